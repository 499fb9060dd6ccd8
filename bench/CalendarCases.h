#pragma once

namespace vx::bench {

// The week calendar's appointment view over 200,000 appointments, 30,000 tasks and 20,000
// working-time rows: three weeks read by the calendar's keyed walks and built into their day
// lists, against range queries and the same line building.
void registerCalendarCases();
void prepareCalendarData();

}  // namespace vx::bench
