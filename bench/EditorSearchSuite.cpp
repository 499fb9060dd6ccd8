// The document editor's suite, third program: the document search through every document of a
// group for a text only the last position holds, against a hand-written scan of the same rows.

#include "bench/BenchCases.h"
#include "bench/EditorSearchCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerEditorSearchCases, prepareEditorSearchData, {}};
    return suite;
}

}  // namespace vx::bench
