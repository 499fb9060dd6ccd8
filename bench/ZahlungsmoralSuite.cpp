// An address's payment behaviour: the totals of the dialog over a customer with many
// receivables and orders, against plain SQLite. A program of the reports suite.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerZahlungsmoralCases();
void prepareZahlungsmoralData();

const Suite& benchSuite() {
    static const Suite suite{registerZahlungsmoralCases, prepareZahlungsmoralData, {}};
    return suite;
}

}  // namespace vx::bench
