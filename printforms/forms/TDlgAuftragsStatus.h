#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace vx::db {
class Table;
}

// The order-status (mode 1) and object-status (mode 2) report's choices: form, printer, the
// details to print and a selection of order types or object places. It prints nothing itself.
class TDlgAuftragsStatus : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgAuftragsStatus(QWidget* parent = nullptr);

    // `orderTypes`: "key - name" of the order types, when that module is there.
    void SetMode(int mode, bool orderTypesSwitch, bool sorvanta, const QStringList& orderTypes);
    void setFormTable(vx::db::Table* formulare) { formulare_ = formulare; }
    void setPrinterItems(const QStringList& items);
    // The remembered keys ("-k-k-") that come checked.
    void setRemembered(const QString& keys) { remembered_ = keys; }

    int formType() const { return mode_ == 2 ? 12 : 10; }
    QString chosenForm() const { return chosenForm_; }
    int chosenSlot() const { return chosenSlot_; }
    int printRequested() const { return printRequested_; }
    QString selectionKeys() const { return keys_; }
    QString selectionText() const { return text_; }

    QComboBox* ComboBoxFormular = nullptr;
    QComboBox* ComboBoxDrucker = nullptr;
    QGroupBox* GroupAngaben = nullptr;
    std::array<QCheckBox*, 6> CheckBoxAngabe{};
    QCheckBox* CheckBoxSpeichern = nullptr;
    QCheckBox* CheckBoxAuswahl = nullptr;
    QListWidget* ListAuswahl = nullptr;
    QPushButton* ButtonAlle = nullptr;
    QPushButton* ButtonKeine = nullptr;
    QPushButton* ButtonDrucken = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    void fillSelection(bool on);
    void print();
    void followPositions();

    vx::db::Table* formulare_ = nullptr;
    int mode_ = 1;
    QStringList orderTypes_;
    QString remembered_;
    QString chosenForm_;
    int chosenSlot_ = 0;
    int printRequested_ = 2;
    QString keys_;
    QString text_;
};
