#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

class MengenBuchung;
class UmsatzBuchung;

// What a re-booking of the month statistics books a document of the year with: the statistics of
// its goods movement (MengenBuchung action, 0 none) and whether its article turnover.
struct UmsatzNeuBuchungsWahl {
    int mengenAktion = 0;
    bool umsatz = false;
    bool operator==(const UmsatzNeuBuchungsWahl&) const = default;
};
UmsatzNeuBuchungsWahl UmsatzNeuBuchungsAktion(int status, int art);

// Rebuilds the article month statistics (`ArtikelUmsatz`) of one year from its documents: the
// five check sums are kept, the value fields emptied, the documents booked again through the
// booking's own rules and every record whose sums moved is protocolled. The client's booking
// lock is held; the documents are added up in memory first, then every record that changes is
// written once in one transaction, so an abort or a failed write leaves the statistics and their
// check fields as they were.
class UmsatzNeuBuchung {
public:
    UmsatzNeuBuchung(TDatenModul& dm, MengenBuchung& mengen, UmsatzBuchung& umsatz);

    // Job 150 for the runner's JobYear. Counter1: the records protocolled; Counter2: 1 when a
    // record of the year holds any quantity afterwards.
    void ArtikelUmsaetzeBuchen(batch::JobContext& job);

private:
    struct Lauf;
    bool gruppeBuchen(Lauf& l, int gruppe);
    bool schreiben(Lauf& l, const QString& kontext);
    void protokollieren(Lauf& l);

    TDatenModul& dm_;
    MengenBuchung& mengen_;
    UmsatzBuchung& umsatz_;
};

inline constexpr int kAktionArtikelUmsaetzeBuchen = 150;

bool registerUmsatzNeuBuchungJob(batch::ActionRegistry& registry, UmsatzNeuBuchung& job);
void removeUmsatzNeuBuchungJob(batch::ActionRegistry& registry);

}  // namespace vx::stock
