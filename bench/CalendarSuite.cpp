// The calendar suite: the week calendar's weeks against plain SQLite range queries.

#include "bench/BenchCases.h"
#include "bench/CalendarCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerCalendarCases, prepareCalendarData, {}};
    return suite;
}

}  // namespace vx::bench
