// The article rules' benchmarks: each case runs once through the data module with the article
// rules installed and once as the same statements in plain SQLite in one transaction.

#include "bench/ArticleCases.h"
#include "bench/BenchRun.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return vx::bench::runBenchmarks(argc, argv, &vx::bench::registerArticleCases,
                                    &vx::bench::prepareArticleData);
}
