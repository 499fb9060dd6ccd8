// The article rules' suite: each case runs once through the data module with the article rules
// installed and once as the same statements in plain SQLite in one transaction.

#include "bench/ArticleCases.h"
#include "bench/BenchCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerArticleCases, prepareArticleData, {}};
    return suite;
}

}  // namespace vx::bench
