#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::banking {

struct EinzugLauf;

// What one instalment mark sets on an item: the amount to collect and its discount (0: none).
struct RatenMarke {
    int id = 0;
    qint64 nochOffenCent = 0;  // what was open when the mark was worked out
    double betrag = 0, skonto = 0;
};

// The mark of one item of an instalment payer whose budget is `budget` (lowered by what the
// item takes): the whole item when it fits, else the rest of the budget. `frage` decides a part
// below the client's minimum (the three answers of the run's question); false: the item stays
// unmarked.
struct RatenPosten {
    double nochOffen = 0;
    double skontoProzent = 0;  // 0: no discount for this item
    bool sammelAbbuchung = false;
    double mindestRate = 0;
    int stellen = 2;
};
enum class RatenAntwort { Teilbetrag, Alles, Nichts };
bool RateBerechnen(const RatenPosten& p, double& budget, RatenMarke& m,
                   const std::function<RatenAntwort(double betrag, double rest)>& frage);

// The question of a part below the minimum: "Mindestbetrag von … unterschritten!" with the
// amount collected and the rest left open, each with its currency.
QString MindestbetragText(double minimum, double betrag, double rest, const QString& waehrung,
                          int stellen);

// Job 23: marks the items of the debit view for the instalment payers due by the run date, each
// address's instalment spread over its items in the view's order, one budget per address for the
// whole run. The questions come first; the marks are then written in one transaction, which an
// item changed meanwhile rolls back. `e.markiert` gets the number of items marked.
void RatenzahlerMarkieren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

}  // namespace vx::accounting::banking
