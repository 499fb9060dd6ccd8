#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <functional>
#include <memory>

class QComboBox;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::shipping::dpd {
class TDatenModulDPD;
}
namespace vx::ui {
class DbLookupComboBox;
}

// "DPD-Mandanten": the DPD sender accounts with their depot, number range, sender lines, forms
// and label printer.
class TFormDPDMandanten : public vx::shell::TextKeyListForm<TFormDPDMandanten> {
    Q_OBJECT

public:
    // `printerNames`: the employee's printers of slots 1 to 7 (index 0 unused).
    TFormDPDMandanten(vx::shipping::dpd::TDatenModulDPD& m, const QStringList& printerNames,
                      QWidget* parent = nullptr);
    ~TFormDPDMandanten() override;

    // "Pakete anzeigen": today's parcels of the current sender.
    void ButtonPaketeClick();
    // Shows the parcel list of a sender for today with a caption.
    std::function<void(const QString& senderIDa, const QString& caption)> showParcels;

    QToolButton* ButtonPakete = nullptr;
    QComboBox* ComboBoxDrucker = nullptr;
    vx::ui::DbLookupComboBox *ComboFormularInit = nullptr, *ComboFormularDruck = nullptr,
                             *ComboFormularExit = nullptr, *ComboFormularListe = nullptr;

protected:
    void showList() override;
    void gridActivated() override;
    void changeEvent(QEvent* event) override;

private:
    void showPrinter();
    void choosePrinter(int index);

    vx::shipping::dpd::TDatenModulDPD& m_;
    QStringList printerNames_;
    std::unique_ptr<vx::db::Table> labelForms_, listForms_;
    std::unique_ptr<vx::db::DataSource> labelSource_, listSource_;
    Qt::WindowStates lastState_;
};
