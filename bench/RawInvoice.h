#pragma once

#include "bench/BenchCases.h"

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;

namespace vx::bench {

// The raw twin of a take-over into an invoice: the head and the rows of a source document of
// group `gruppe` copied with INSERT ... SELECT, dated 1 April 2026 with their references, and
// the invoice's head updated once with its totals at 19 %, in one transaction.
class RawInvoice {
public:
    RawInvoice(sqlite3* h, const QString& belege, const QString& positionen, int gruppe);
    void copy(int rechnung, int quelle);

private:
    sqlite3* h_;
    Stmt kopf_, zeilen_, werte_, summen_;
    std::vector<QVariant> r_;
};

}  // namespace vx::bench
