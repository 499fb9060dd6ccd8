#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QTableWidget;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// " Wer ist angemeldet?": who clocked in today, green while present, red once gone.
class TDlgAnmeldung : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgAnmeldung(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);

    // True when at least one row was added.
    bool FillGrid();

    QTableWidget* StringGrid = nullptr;
    QPushButton *ButtonRefresh = nullptr, *ButtonClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sizeColumns();

    TDatenModulArbeitszeit& az_;
    int zeilen_ = 0;
};

// The menu's "&Wer ist angemeldet?": the list, or "Heute war kein Mitarbeiter angemeldet!".
void ZeigeAnmeldungen(TDatenModulArbeitszeit& az, QWidget* origin = nullptr);

}  // namespace vx::worktime
