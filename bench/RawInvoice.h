#pragma once

#include "bench/BenchCases.h"

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;

namespace vx::bench {

class BenchClient;

// What both sides of a take-over start from, in one transaction: the VAT rate 1 at 19 %, the
// currency EUR, `positions` articles, and the source document `gruppe`/`id` of its group's kind
// at `status` with one position of each article, prices in cents as a saved position holds them.
void fillSourceDocument(BenchClient& client, int gruppe, int id, int status, int positions);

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
