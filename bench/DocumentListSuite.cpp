// The document list's suite, the documents suite's second program: group changes, index
// changes, the match-code search and scanned codes over 200,000 documents.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDocumentListCases();
void prepareDocumentListData();

const Suite& benchSuite() {
    static const Suite suite{
        [] { registerDocumentListCases(); }, [] { prepareDocumentListData(); }, {}};
    return suite;
}

}  // namespace vx::bench
