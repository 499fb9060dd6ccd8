// The article list's suite, one of the articles suite's programs: opening with calculated
// fields, index changes, the nearest-key search and a quick filter over 100,000 articles.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerArticleListCases();
void prepareArticleListData();

const Suite& benchSuite() {
    static const Suite suite{
        [] { registerArticleListCases(); }, [] { prepareArticleListData(); }, {}};
    return suite;
}

}  // namespace vx::bench
