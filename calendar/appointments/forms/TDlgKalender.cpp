/*
 * Lets the user pick one date from a month calendar, with KalenderWahlDatum serving as both input
 * and result. formShow() moves the input into the calendar and empties the field, so it stays
 * invalid unless take() stores a choice and closes the window with Ok. Clicks are remembered as
 * the last two dates, which doubleClicked() compares. An event filter sees double clicks and Enter
 * before the calendar does.
 */
#include "calendar/appointments/forms/TDlgKalender.h"

#include "core/tools/Clock.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vx::calendar {

TDlgKalender::TDlgKalender(QWidget* parent) : Form(QStringLiteral("TDlgKalender"), parent) {
    setWindowTitle(QStringLiteral(" Kalender"));
    setHelpCode(86700);
    auto* column = new QVBoxLayout(this);
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    column->addWidget(Calendar);
    connect(Calendar, &QCalendarWidget::clicked, this, [this](QDate d) { clicked(d); });
    // Double clicks and Enter are the window's own: the calendar would take any date.
    if (auto* view = Calendar->findChild<QAbstractItemView*>()) {
        // Key events arrive at the view and mouse events at its viewport, so both need the filter.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
}

void TDlgKalender::formShow() {
    Calendar->setSelectedDate(KalenderWahlDatum.isValid() ? KalenderWahlDatum
                                                          : core::Clock::today());
    // Emptied only after its value has gone into the calendar; closing without a choice then
    // leaves no date.
    KalenderWahlDatum = QDate();
    // Clicks from an earlier showing must not count towards a double click in this one.
    last_ = beforeLast_ = QDate();
    Calendar->setFocus();
}

void TDlgKalender::clicked(const QDate& date) {
    beforeLast_ = last_;
    last_ = date;
}

// Clicks on the 5th and then the 12th leave two different dates, and the double click then takes
// nothing.
void TDlgKalender::doubleClicked() {
    // The first click of a double click on another month's day turned the page.
    if (last_.isValid() && last_ == beforeLast_)
        take();
}

void TDlgKalender::take() {
    // Reads the calendar's selection and not the last click, so a date reached with the arrow keys
    // counts as well.
    KalenderWahlDatum = Calendar->selectedDate();
    setModalResult(ui::DialogResult::Ok);
}

bool TDlgKalender::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        doubleClicked();
        // The event is consumed even if no date was taken, which keeps the calendar from acting on
        // it.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            take();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Handles Enter key presses that reach the form itself and not the filtered calendar view.
bool TDlgKalender::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        take();
        return true;
    }
    return false;
}

void registerDatumWaehlen(ui::Catalogue& catalogue) {
    catalogue.addPicker(
        QStringLiteral("KalenderDatumWaehlen"),
        [](const ui::PickRequest& r) -> std::optional<QString> {
            TDlgKalender dlg(r.control ? r.control->window() : nullptr);
            // A missing or unreadable argument gives an invalid date, and the calendar then opens
            // on today.
            dlg.KalenderWahlDatum = r.args.value(QStringLiteral("datum")).toDate();
            if (ui::runModal(dlg) != ui::DialogResult::Ok || !dlg.KalenderWahlDatum.isValid())
                return std::nullopt;
            return dlg.KalenderWahlDatum.toString(QStringLiteral("dd.MM.yyyy"));
        });
}

}  // namespace vx::calendar
