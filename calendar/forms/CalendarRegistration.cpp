/*
 * Enters the index search dialog in the window catalogue as a plain window.
 */
#include "calendar/forms/CalendarRegistration.h"

#include "calendar/forms/TDlgIndexSuche.h"
#include "platform/ui/Catalogue.h"

namespace vx::calendar {

void registerCalendar(ui::Catalogue& c) {
    c.addWindow(ui::plainWindow<TDlgIndexSuche>());
}

}  // namespace vx::calendar
