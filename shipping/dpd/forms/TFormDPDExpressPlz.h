#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <memory>

class QToolButton;

namespace vx::db {
class DataSource;
}
namespace vx::shipping::dpd {
class TDatenModulDPD;
}
namespace vx::ui {
class DbEdit;
}

// The postcodes Express 8:30 does not reach, kept by hand or read again from the carrier's file.
class TFormDPDExpressPlz : public vx::shell::TextKeyListForm<TFormDPDExpressPlz> {
    Q_OBJECT

public:
    explicit TFormDPDExpressPlz(vx::shipping::dpd::TDatenModulDPD& m, QWidget* parent = nullptr);
    ~TFormDPDExpressPlz() override;

    // "Daten aus "Ausschluss.txt" importieren".
    void ButtonImportClick();

    QToolButton* ButtonImport = nullptr;
    vx::ui::DbEdit *EditPlz = nullptr, *EditOrt = nullptr;

protected:
    QString takenText() const override;
    void changeEvent(QEvent* event) override;

private:
    vx::shipping::dpd::TDatenModulDPD& m_;
    Qt::WindowStates lastState_;
};
