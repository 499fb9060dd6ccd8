// The editor's article take-over: a set expanded into a document, against plain SQLite
// statements doing the same inserts and head update.

#include "bench/BenchCases.h"
#include "bench/EditorSetCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerEditorSetCases, prepareEditorSetData, {}};
    return suite;
}

}  // namespace vx::bench
