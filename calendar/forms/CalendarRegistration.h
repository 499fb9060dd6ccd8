#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::calendar {

// Puts the calendar subsystem's windows into the catalogue.
void registerCalendar(ui::Catalogue& catalogue);

}  // namespace vx::calendar
