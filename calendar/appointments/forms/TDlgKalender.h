#pragma once

#include "platform/ui/Form.h"

#include <QDate>

class QCalendarWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::calendar {

// The date picker: one month calendar. A double click takes the date only when the last two
// clicks were on the same date; Enter takes the shown date, Escape closes without one.
class TDlgKalender : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgKalender(QWidget* parent = nullptr);

    // The date to show (invalid: today); afterwards the chosen date, invalid when none was.
    QDate KalenderWahlDatum;

    void clicked(const QDate& date);
    void doubleClicked();

    QCalendarWidget* Calendar = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take();
    QDate last_, beforeLast_;
};

// The catalogue's picker "KalenderDatumWaehlen": the date as "dd.MM.yyyy", nothing when none.
void registerDatumWaehlen(ui::Catalogue& catalogue);

}  // namespace vx::calendar
