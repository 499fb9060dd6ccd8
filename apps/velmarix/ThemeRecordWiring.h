#pragma once

namespace vx::calendar {
class RecordLinks;
}

namespace vx::app {

// The windows that keep their record in a cursor of their own module (work processes,
// appointments, web-shop categories) become the record links' sources of those kinds, and the
// global keys' resolver reaches the record links for every such kind.
void installThemeRecords(calendar::RecordLinks& links);
void removeThemeRecords();

}  // namespace vx::app
