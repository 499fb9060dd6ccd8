// The document editor's suite: moving through documents with the editor's display handlers
// bound, against the same moves without them.

#include "bench/BenchCases.h"
#include "bench/EditorCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerEditorCases, prepareEditorData, {}};
    return suite;
}

}  // namespace vx::bench
