#pragma once

#include "shell/lists/forms/ListUnits.h"

class QTabWidget;

namespace vx::ui {
class DbEdit;
}

// The product groups ("Warengruppen"); the key taken is the text of the grid's first column.
class TFormWarengruppen : public vx::shell::TextKeyListForm<TFormWarengruppen> {
    Q_OBJECT

public:
    explicit TFormWarengruppen(QWidget* parent = nullptr);

    // The account picker for `field`.
    void FibuKontoWaehlen(const QString& field);

    vx::ui::DbEdit* EditIDa = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetVerwendung = nullptr;
    QWidget* TabSheetZusatzsteuern = nullptr;
    QWidget* TabSheetFibukonten = nullptr;

protected:
    QString takenText() const override { return firstColumnText(); }
};
