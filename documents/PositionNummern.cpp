/*
 * Rewrites the ID and ID2 keys of a document's positions after an insert, a move, a deletion or a
 * gap. Inserting, renumbering and clearing out empty rows walk TBelegPosSumme and then refresh
 * TBelegPositionen, while a move works on TBelegPositionen itself. These operations hold the
 * switches off through SchalterAus and do their writes inside alleOderKeine, so a failure leaves
 * neither half-shifted rows nor changed head counters. PositionNummerSetzen and renumber() open no
 * transaction of their own and depend on the caller for it.
 */
#include "documents/PositionNummern.h"
#include "documents/FeldZugriff.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegSchalter.h"
#include "documents/FilterAus.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace vx::documents {

namespace {

int id(db::Table& t) {
    return feld(t, "ID").asInteger();
}
// An empty ID2 counts as 0.
int id2(db::Table& t) {
    return feld(t, "ID2").asInteger();
}
// Both switches off for the run; afterwards set, or back to what they were.
class SchalterAus {
public:
    // The initialisers read both switches before the body clears them, so the saved values are the
    // caller's.
    SchalterAus(BelegSchalter& s, bool danachSetzen)
        : s_(s), setzen_(danachSetzen), pruefung_(s.PositionsPruefung), summen_(s.SummenAutomatik) {
        s.PositionsPruefung = false;
        s.SummenAutomatik = false;
    }
    // With setzen_ both switches end up on even if the caller had them off; without it each gets
    // its saved value back. As a destructor this also runs when the rewrite throws.
    ~SchalterAus() {
        s_.PositionsPruefung = setzen_ || pruefung_;
        s_.SummenAutomatik = setzen_ || summen_;
    }
    SchalterAus(const SchalterAus&) = delete;
    SchalterAus& operator=(const SchalterAus&) = delete;

private:
    BelegSchalter& s_;
    bool setzen_, pruefung_, summen_;
};

// The head's numbering fields, put back when the rewrite of the positions is rolled back.
class KopfStand {
public:
    explicit KopfStand(db::Table& belege)
        : b_(belege),
          letzteId_(feld(belege, "LetzteID").value()),
          positionen_(feld(belege, "Positionen").value()) {}
    // The head is still open, so its two numbers are unsaved field values that a database rollback
    // does not reach. When it is not being edited there is nothing to put back, because the
    // rewrites set these fields only on an open head.
    void zurueck() {
        if (!bearbeitet(b_))
            return;
        feld(b_, "LetzteID").setValue(letzteId_);
        feld(b_, "Positionen").setValue(positionen_);
    }

private:
    db::Table& b_;
    QVariant letzteId_, positionen_;
};

// Runs `rewrite` in one transaction; on an error everything is rolled back, the cursors read
// afresh, the head's numbers put back, and the error goes on to the caller.
template <class F>
void alleOderKeine(TDatenModul& dm, F&& rewrite) {
    // Taken before the rewrite starts, so that it holds the numbers to return to.
    KopfStand kopf(*dm.TBelege);
    db::Transaction tx(*dm.database());
    try {
        rewrite();
        // Inside the try, so that a failing commit is cleaned up like a failing row.
        tx.commit();
    } catch (...) {
        tx.rollback();
        for (db::Table* t : {dm.TBelegPositionen, dm.TBelegPosSumme}) {
            if (bearbeitet(*t))
                t->cancel();
            t->refresh();
        }
        kopf.zurueck();
        throw;
    }
}

}  // namespace

PositionNummern::PositionNummern(TDatenModul& dm, BelegSchalter& schalter)
    : dm_(dm), schalter_(schalter) {}

// Example: positions 1, 2, 3 with the cursor on 2 give p = 2 and q = 0. The walk turns 3 into 4
// and then 2 into 3, and the blank row is saved as 2.
void PositionNummern::BelegPositionEinfuegen() {
    db::Table& e = *dm_.TBelegPositionen;
    db::Table& s = *dm_.TBelegPosSumme;
    db::Table& b = *dm_.TBelege;
    if (bearbeitet(e))
        e.post();
    SchalterAus aus(schalter_, true);
    FilterAus alle(s);
    // The target place is read before the walk and the refresh change the rows. An empty document
    // starts with position 1.
    const int p = e.isEmpty() ? 1 : id(e);
    const int q = e.isEmpty() ? 0 : id2(e);
    bool kopfFehlt = false;

    // The required marks are lifted for the blank row's save only.
    struct Pflicht {
        db::Field &artikel, &mwst;
        explicit Pflicht(db::Table& t)
            : artikel(feld(t, "ArtikelIDa")), mwst(feld(t, "MwStSatzID")) {
            artikel.setRequired(false);
            mwst.setRequired(false);
        }
        ~Pflicht() {
            artikel.setRequired(true);
            mwst.setRequired(true);
        }
    };

    alleOderKeine(dm_, [&] {
        int letzte = 0;
        if (!s.isEmpty()) {
            // The last number is read before the shift, which makes letzte + 1 the last number
            // after it.
            s.last();
            letzte = id(s);
        }
        // From the last row back; rows move up before the row below them takes their number.
        for (bool weiter = !s.isEmpty(); weiter; weiter = s.prior()) {
            const int i = id(s), k = id2(s);
            if (!(i > p || (i == p && k >= q)))
                break;
            // Inside a position just ID2 moves. With p = 2 and q = 2, the rows 2/3 and 2/2 become
            // 2/4 and 2/3, and 2/1 ends the walk; rows of later positions are passed over.
            if (q > 0) {
                if (i != p)
                    continue;
                if (feld(s, "ID2").isNull() || k < q)
                    break;
                s.edit();
                feld(s, "ID2").setValue(k + 1);
                s.post();
            } else {
                s.edit();
                // Sub-positions take the new ID and keep their ID2, so 3, 3/1, 3/2 become 4, 4/1,
                // 4/2, beginning with 3/2.
                feld(s, "ID").setValue(i + 1);
                s.post();
            }
        }
        if (q == 0) {
            if (bearbeitet(b)) {
                feld(b, "LetzteID").setValue(letzte + 1);
                feld(b, "Positionen").setValue(feld(b, "Positionen").asInteger() + 1);
            } else {
                // Reported after the transaction: the insert goes through even though the head
                // cannot take the counters.
                kopfFehlt = true;
            }
        }
        e.refresh();
        // The blank row has neither article nor VAT rate, so its post() would fail while both are
        // required. The object ends with the lambda, so the marks are back before the commit or
        // rollback.
        Pflicht pflicht(e);
        e.insert();
        if (feld(e, "BelegGruppeID").isNull())
            feld(e, "BelegGruppeID").setValue(feld(b, "GruppeID").value());
        if (feld(e, "BelegID").isNull())
            feld(e, "BelegID").setValue(feld(b, "ID").value());
        // Set without a null check, because newRecord() in PositionRegeln numbers a new row after
        // the last one, while this row belongs in the gap at p.
        feld(e, "ID").setValue(p);
        if (q > 0)
            feld(e, "ID2").setValue(q);
        e.post();
    });
    if (kopfFehlt)
        core::ReportError(QStringLiteral("BelegPositionEinfuegen"),
                          QStringLiteral("TBelegPositionen"),
                          QStringLiteral("Beleg zum Erhöhen von LetzteID und Positionen nicht im "
                                         "Bearbeitenmoduls"));
    // Open again and marked as changed, so that leaving it runs the checks and the totals.
    e.edit();
    // The switches come back on when `aus` ends with this method, so the later save of this row is
    // the one that gets checked.
    feld(e, "ID").setValue(feld(e, "ID").value());
}

// One forward pass: n counts the top-level rows, k the sub-positions below the current one.
// Example: 1, 3, 3/2, 5 become 1, 2, 2/1, 3, with LetzteID 3 and Positionen 4, since Positionen
// counts sub-positions too.
void PositionNummern::renumber() {
    db::Table& s = *dm_.TBelegPosSumme;
    db::Table& b = *dm_.TBelege;
    int rows = 0, n = 0, k = 0;
    // Each number given is at most the row's own and above every row before it: no row is in
    // the way of another.
    for (s.first(); !s.eof(); s.next()) {
        ++rows;
        // Null decides, because id2() returns 0 for an empty ID2 as well as for a stored 0.
        const bool oben = feld(s, "ID2").isNull();
        if (oben) {
            ++n;
            k = 0;
        } else {
            ++k;
        }
        // Rows that already have the right numbers are not written at all.
        if (id(s) == n && (oben || id2(s) == k))
            continue;
        s.edit();
        if (id(s) != n)
            feld(s, "ID").setValue(n);
        if (!oben && id2(s) != k)
            feld(s, "ID2").setValue(k);
        s.post();
    }
    if (bearbeitet(b)) {
        feld(b, "LetzteID").setValue(n);
        feld(b, "Positionen").setValue(rows);
    }
}

void PositionNummern::PositionenNeuNummerieren() {
    SchalterAus aus(schalter_, true);
    FilterAus alle(*dm_.TBelegPosSumme);
    alleOderKeine(dm_, [&] { renumber(); });
    db::Table& e = *dm_.TBelegPositionen;
    e.refresh();
    // The numbers were stored by beforeDelete() in PositionRegeln. After deleting 3 of 5, the
    // former 4 is now 3, so the cursor lands on the row that followed the deleted one.
    QVariantList key = {feld(*dm_.TBelege, "GruppeID").value(), feld(*dm_.TBelege, "ID").value(),
                        schalter_.GeloeschtePosID};
    if (schalter_.GeloeschtePosID2 > 0)
        key << int(schalter_.GeloeschtePosID2);
    e.findKey(key);
}

void PositionNummern::DeleteLeereSummenPositionen() {
    db::Table& s = *dm_.TBelegPosSumme;
    bool geloescht = false;
    SchalterAus aus(schalter_, true);
    FilterAus alle(s);
    alleOderKeine(dm_, [&] {
        // Deleting brings up the following row, so next() is called just for rows that stay;
        // otherwise the second of two adjacent empty rows would be skipped.
        for (s.first(); !s.eof();) {
            const db::Field& a = feld(s, "ArtikelIDa");
            if (a.isNull() || a.asString().isEmpty()) {
                s.deleteRecord();
                geloescht = true;
            } else {
                s.next();
            }
        }
        // In the same transaction as the deletions, so that no gaps remain if the renumbering
        // fails.
        if (geloescht)
            renumber();
    });
    if (geloescht)
        dm_.TBelegPositionen->refresh();
}

void PositionNummern::PositionNummerSetzen(int alt, int neu) {
    // Without this return the loop below would not end, since a row rewritten with the same number
    // stays in the range.
    if (alt == neu)
        return;
    db::Table& e = *dm_.TBelegPositionen;
    const QVariant g = feld(*dm_.TBelege, "GruppeID").value();
    const QVariant d = feld(*dm_.TBelege, "ID").value();
    db::ViewGuard view(e);
    e.setMasterSource(nullptr);
    e.setFiltered(false);
    e.setIndexName(QString());
    // The range fixes the first three key parts and leaves ID2 open, which brings in the
    // sub-positions.
    e.setRange({g, d, alt}, {g, d, alt});
    // Each changed row leaves the range, so the next one comes up first.
    for (e.first(); !e.isEmpty(); e.first()) {
        e.edit();
        feld(e, "ID").setValue(neu);
        e.post();
    }
}

void PositionNummern::PositionAnsteuern(int i, int i2) {
    db::Table& e = *dm_.TBelegPositionen;
    QVariantList key = {feld(*dm_.TBelege, "GruppeID").value(), feld(*dm_.TBelege, "ID").value(),
                        i};
    if (i2 > 0)
        key << i2;
    e.findNearest(key);
}

// Swaps two whole positions by way of the unused number -1. With c = 2 and b = 3, group 2 is
// parked on -1, 3 becomes 2, and -1 becomes 3. Without the parking both groups would share one ID
// and could no longer be told apart.
void PositionNummern::moveGroup(int c, int b) {
    PositionNummerSetzen(c, -1);
    PositionNummerSetzen(b, c);
    PositionNummerSetzen(-1, b);
}

void PositionNummern::PositionVerschieben(bool hoch) {
    db::Table& e = *dm_.TBelegPositionen;
    if (bearbeitet(e)) {
        e.post();
        // Still in edit mode means the save did not go through, so nothing is moved.
        if (bearbeitet(e))
            return;
    }
    if (e.isEmpty())
        return;
    db::ControlsGuard frozen(e);
    struct Knoepfe {
        const std::function<void(bool)>& f;
        explicit Knoepfe(const std::function<void(bool)>& fn) : f(fn) {
            if (f)
                f(false);
        }
        ~Knoepfe() {
            if (f)
                f(true);
        }
    } knoepfe(verschiebenKnoepfe);
    FilterAus filterAus(e);
    SchalterAus aus(schalter_, false);

    const int c = id(e), c2 = id2(e);
    const bool sub = !feld(e, "ID2").isNull();
    const bool satz = feld(e, "ArtikelTyp").asInteger() == 5;
    // Looking for ID2 = 1 is enough, because sub-positions are numbered from 1 without gaps.
    const auto hatUnterpositionen = [&](int i) {
        return !e.lookup(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"),
                         {feld(*dm_.TBelege, "GruppeID").value(), feld(*dm_.TBelege, "ID").value(),
                          i, 1},
                         QStringLiteral("ID"))
                    .isEmpty();
    };

    bool bewegt = false;
    // prior() and next() also move the cursor: from here on e stands on the neighbour, which is
    // why c, c2, sub and satz were read before.
    const bool amRand = hoch ? !e.prior() : !e.next();
    if (!amRand) {
        const bool nachbarOben = feld(e, "ID2").isNull();
        // The last position cannot go down, even when next() succeeded on its own first
        // sub-position. A sub-position must find a neighbour under the same ID.
        const bool abgelehnt = (!sub && !hoch && c >= feld(*dm_.TBelege, "LetzteID").asInteger()) ||
                               (sub && (nachbarOben || id(e) != c));
        if (!abgelehnt) {
            int b = id(e);
            const int b2 = id2(e);
            const bool nachbarSatz = feld(e, "ArtikelTyp").asInteger() == 5;
            // A position with sub-positions always moves with them, whichever side has them.
            const bool gruppe = satz || nachbarSatz || (!sub && !nachbarOben) ||
                                (!sub && (hatUnterpositionen(c) || hatUnterpositionen(b)));
            alleOderKeine(dm_, [&] {
                if (!gruppe) {
                    e.edit();
                    // Swap of two single rows: the neighbour is parked on -1, the current row
                    // takes its number, the parked row takes the old one. Moving 2/1 down past 2/2
                    // gives -1/2, then 2/2, then 2/1.
                    feld(e, "ID").setValue(-1);
                    e.post();
                    PositionAnsteuern(c, c2);
                    e.edit();
                    if (sub)
                        feld(e, "ID2").setValue(b2);
                    else
                        feld(e, "ID").setValue(b);
                    e.post();
                    // -1 sorts before the real numbers, so the parked row is the first one.
                    e.first();
                    e.edit();
                    feld(e, "ID").setValue(c);
                    if (sub)
                        feld(e, "ID2").setValue(c2);
                    e.post();
                } else {
                    // Going down, the neighbour may be the position's own sub-position. From 2 the
                    // loop passes 2/1 and 2/2 and stops at 3, so b becomes 3; the lambda holds b
                    // by reference, and the positioning afterwards uses that value.
                    if (!hoch && b == c) {
                        while (id(e) == c && e.next()) {
                        }
                        b = id(e);
                    }
                    moveGroup(c, b);
                }
            });
            if (gruppe)
                PositionAnsteuern(b, 0);
            else
                PositionAnsteuern(b, b2);
            bewegt = true;
        }
    }
    // A refused move has already left the row through prior() or next(), so the cursor goes back.
    if (!bewegt)
        PositionAnsteuern(c, c2);
}

}  // namespace vx::documents
