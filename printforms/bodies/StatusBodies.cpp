/*
 * Registers two report bodies, number 10 for orders and number 12 for positions. Body 10 walks the
 * order table, passes the orders that fit the chosen options and, for such an order, prints its
 * follow-up documents, then its positions with material, times and appointments. The steps talk
 * through the run state: the inner functions leave sums in RunTotal that the outer ones read right
 * after, and CurrentTableNumber is set to the table at hand before areas are printed. Clearing
 * Running ends the walks early, and the closing areas are then left out.
 */
#include "platform/db/Table.h"
#include "printforms/bodies/BodySteps.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/bodies/ListSteps.h"

#include <optional>

namespace vx::printforms {

namespace {

// An empty hook counts as switched off, so callers need no test of their own.
bool on(const std::function<bool()>& f) {
    return f && f();
}

// A value of a table that may lack the field in this program's layout: 0 then.
double optionalFloat(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->asFloat() : 0.0;
}

// Whether `key` is chosen in a key list "-k-k-"; an empty list chooses every key.
bool chosen(const QString& keys, const QString& key) {
    // The dashes around the key keep it from matching inside a longer one: in "-12-3-" the key 3
    // is found as "-3-", while 2 is looked up as "-2-" and is not.
    return keys.isEmpty() || keys.contains(u'-' + key + u'-');
}

// Follow-up documents count while they are invoices, credit notes or cancellations in work.
bool countingFollowUp(db::Table& doc) {
    const int art = fieldNumber(doc, "ArtID");
    const int status = fieldNumber(doc, "Status");
    return art >= 4 && art <= 8 && status >= 4 && status <= 17;
}

// Lower and upper bound are the same key, so just the records made from `source` remain. The
// cursor must already stand on the index UebernahmeIdx, whose leading fields the two values have
// to match. The callers loop on eof() straight away, which is why the cursor is put on the first
// record here.
void rangeOnSource(db::Table& t, db::Table& source) {
    const QVariantList key{fieldNumber(source, "ArtID"), fieldNumber(source, "ID")};
    t.setRange(key, key);
    t.first();
}

// The invoices and credit notes made from the order, and what was made from those.
void printFollowUps(BodyContext& c, const ListTables& t, const ListBodyHooks& h, db::Table& order) {
    const StatusChoices& o = c.engine.Status;
    // Cleared before the early return: the caller subtracts this sum from the order's gross, and
    // without a link table the full gross has to remain open.
    c.run.RunTotal[10] = 0;
    if (!t.belegeLink)
        return;
    db::Table& link = *t.belegeLink;
    db::ViewGuard linkView(link);
    link.setMasterSource(nullptr);
    link.setIndexName(QStringLiteral("UebernahmeIdx"));
    rangeOnSource(link, order);
    for (; c.engine.Running && !link.eof(); link.next()) {
        if (!countingFollowUp(link))
            continue;
        c.run.markUsed(38);
        c.run.CurrentTableNumber = 38;
        // The option only governs the printing; the amount below is summed either way.
        if (o.folgeBelege)
            printArea(c, h.printArea, 4);
        const int art = fieldNumber(link, "ArtID");
        const double gross = fieldFloat(link, "BetragBrutto");
        // The filter above lets 4 to 8 through, so 4, 5 and 6 add and 7 and 8 subtract. Documents
        // of 600 with ArtID 4 and 100 with ArtID 7 leave 500.
        c.run.RunTotal[10] += art <= 6 ? gross : -gross;
        // Only documents that added to the sum are followed one level further. What was made from
        // them is printed but changes no total.
        if (art > 6)
            continue;
        db::Table* second = h.followUpCursor ? h.followUpCursor(c) : nullptr;
        if (!second)
            continue;
        // This range relies on the index that PrintAuftragsStatus set on the hook's cursor before
        // the walk.
        rangeOnSource(*second, link);
        for (; c.engine.Running && !second->eof(); second->next()) {
            if (!countingFollowUp(*second))
                continue;
            c.run.markUsed(97);
            c.run.CurrentTableNumber = 97;
            if (o.folgeBelege)
                printArea(c, h.printArea, 5);
        }
        second->cancelRange();
    }
}

// A detail of a position: its header, a line per record and its footer, each when wanted.
template <typename Line>
void printDetail(BodyContext& c, const ListBodyHooks& h, db::Table& records, bool wanted,
                 int header, Line line) {
    // `header` is the first of three consecutive areas: material starting at 7 uses 7 for the
    // header, 8 per record and 9 for the footer. An unwanted detail is still walked, because
    // `line` gathers the totals.
    if (wanted)
        printArea(c, h.printArea, header);
    loopOver(c, records, [&] {
        if (wanted)
            printArea(c, h.printArea, header + 1);
        // Runs after the record's area, so a total shown there does not yet include this record;
        // the footer sees the complete sum.
        line();
    });
    if (wanted)
        printArea(c, h.printArea, header + 2);
}

// Prints one position and its details, each skipped on its own when its hook or table is missing.
// The per-position sums go into RunTotal[11] and RunTotal[34] and are added to the run's totals 2
// and 3.
void printPosition(BodyContext& c, const ListTables& t, const ListBodyHooks& h,
                   db::Table& position) {
    const StatusChoices& o = c.engine.Status;
    if (o.positionen)
        printArea(c, h.printArea, 6);
    if (db::Table* material = h.orderMaterial ? h.orderMaterial(c, position) : nullptr) {
        c.run.markUsed(35);
        c.run.CurrentTableNumber = 35;
        c.run.RunTotal[11] = 0;
        printDetail(c, h, *material, o.material, 7,
                    [&] { c.run.RunTotal[11] += optionalFloat(*material, "Wert"); });
        // Stays inside the block: without a material table RunTotal[11] still holds an earlier
        // position's sum, which would be added twice.
        c.run.RunTotal[2] += c.run.RunTotal[11];
    }
    if (on(h.timeRecording) && t.zeiterfassung && t.zeiterfassung->isOpen()) {
        db::Table& times = *t.zeiterfassung;
        c.run.markUsed(5);
        c.run.CurrentTableNumber = 5;
        c.run.RunTotal[34] = 0;
        c.run.RunCounter[3] = 0;
        QVariantList key{fieldNumber(position, "BelegGruppeID"), fieldNumber(position, "BelegID"),
                         fieldNumber(position, "Barcode")};
        // The client number has to come first in the key when the times are kept globally; without
        // a clientId hook it is 0.
        if (on(h.zeitGlobal))
            key.prepend(h.clientId ? h.clientId() : 0);
        times.setRange(key, key);
        printDetail(c, h, times, o.zeiten, 10, [&] {
            // Hours and minutes become whole minutes, cut off per record: 1.5 hours and 15 minutes
            // give 105.
            c.run.RunCounter[3] +=
                int(optionalFloat(times, "Stunden") * 60 + optionalFloat(times, "Minuten"));
            c.run.RunTotal[34] += optionalFloat(times, "Wert");
        });
        times.cancelRange();
        c.run.RunTotal[3] += c.run.RunTotal[34];
    }
    db::Table* dates =
        on(h.appointmentsOn) && h.appointments ? h.appointments(c, position) : nullptr;
    if (dates) {
        c.run.markUsed(34);
        c.run.CurrentTableNumber = 34;
        // Without appointments neither header nor footer appears, whereas material and times print
        // both even for an empty set.
        if (!dates->isEmpty())
            printDetail(c, h, *dates, o.termine, 13, [] {});
    }
}

void PrintAuftragsStatus(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    EngineState& e = c.engine;
    if (!t.belege || !t.positionen) {
        e.Running = false;
        return;
    }
    const StatusChoices& o = e.Status;
    // Declared at function level so that the guard lasts for the whole walk, not just for the
    // block that fills it.
    std::optional<db::ViewGuard> timesView;
    if (on(h.timeRecording) && t.zeiterfassung) {
        timesView.emplace(*t.zeiterfassung);
        t.zeiterfassung->setMasterSource(nullptr);
        t.zeiterfassung->setIndexName(QStringLiteral("BelegIdx"));
    }
    // Releases the follow-up cursor on whichever path the function is left from here on.
    struct Release {
        BodyContext& c;
        const ListBodyHooks& h;
        ~Release() {
            if (h.releaseFollowUpCursor)
                h.releaseFollowUpCursor(c);
        }
    } release{c, h};
    if (h.followUpCursor)
        if (db::Table* second = h.followUpCursor(c)) {
            second->setMasterSource(nullptr);
            second->setIndexName(QStringLiteral("UebernahmeIdx"));
        }
    c.run.RunGruppeID = 0;
    countersToZero(c);
    for (int used : {30, 31, 32})
        c.run.markUsed(used);
    if (on(h.orderEdition))
        c.run.markUsed(33);
    c.run.CurrentTableNumber = 30;
    c.run.HeaderTableNumber = 30;
    db::Table& orders = *t.belege;
    db::Table& positions = *t.positionen;
    db::ViewGuard positionsView(positions);
    positions.setMasterSource(nullptr);
    positions.setIndexName({});
    loopOver(c, orders, [&] {
        stepMessages(h);
        // A return inside this lambda only skips the current order; the walk goes on with the next
        // one.
        if (fieldNumber(orders, "Status") != 3)
            return;
        if (on(h.orderTypes) && !chosen(o.keys, fieldText(orders, "AuftragsTypIDa")))
            return;
        const double gross = fieldFloat(orders, "BetragBrutto");
        // The limit just below one cent keeps rounding noise out: 0.01 passes, while zero and
        // negative amounts are skipped unless orders without a price are wanted.
        if (!o.ohnePreis && gross <= 0.009)
            return;
        ++e.RecordCounter;
        printArea(c, h.printArea, 3);
        printFollowUps(c, t, h, orders);
        // The follow-ups may have left 38 or 97 here.
        c.run.CurrentTableNumber = 30;
        // What is still open of the order: 1000 gross with 600 in follow-ups leaves 400. With 1200
        // it is -200, which is not added to RunTotal[1], so one order invoiced too high does not
        // lower the sum of the others.
        c.run.RunTotal[12] = gross - c.run.RunTotal[10];
        if (c.run.RunTotal[12] > 0)
            c.run.RunTotal[1] += c.run.RunTotal[12];
        const QVariantList key{fieldNumber(orders, "GruppeID"), fieldNumber(orders, "ID")};
        positions.setRange(key, key);
        loopOver(c, positions, [&] { printPosition(c, t, h, positions); });
        if (!e.Running)
            return;
        if (h.printSubListsFrom)
            h.printSubListsFrom(c, 18, 1);
        c.run.CurrentTableNumber = 30;
        // The order's last area is counted from the end of the form: with an AreaCount of 18 it is
        // area 16.
        printArea(c, h.printArea, e.AreaCount - 2);
    });
    c.run.CurrentTableNumber = 30;
    if (e.Running)
        closeRun(c, h.printArea);
}

// Walks the positions as the table presents them, without setting a range or index. RunTotal 1, 2
// and 3 hold net, gross and VAT here, not the meanings they have in the order body.
void PrintObjektStatus(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    if (!t.positionen) {
        c.engine.Running = false;
        return;
    }
    c.run.RunGruppeID = 0;
    countersToZero(c);
    c.run.markUsed(30);
    c.run.markUsed(31);
    c.run.CurrentTableNumber = 31;
    c.run.HeaderTableNumber = 31;
    db::Table& positions = *t.positionen;
    loopOver(c, positions, [&] {
        stepMessages(h);
        ++c.engine.RecordCounter;
        // The key list only decides about printing; a position left out is still counted and its
        // document still summed.
        if (chosen(c.engine.Status.keys, fieldText(positions, "Aktion")))
            printArea(c, h.printArea, 3);
        // The document of the linked cursor, once for every position.
        if (t.belegeLink && t.belegeLink->isOpen() && !t.belegeLink->eof()) {
            db::Table& doc = *t.belegeLink;
            c.run.RunTotal[1] += fieldFloat(doc, "BetragNetto");
            for (const char* vat : {"MwStBetrag1", "MwStBetrag2", "MwStBetrag3"})
                c.run.RunTotal[3] += fieldFloat(doc, vat);
            c.run.RunTotal[2] += fieldFloat(doc, "BetragBrutto");
        }
    });
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

}  // namespace

// The lambdas keep their own copies of `t` and `h`, but the tables in `t` are pointers and must
// live as long as the bodies can run.
void addStatusBodies(BodyRegistry& registry, ListTables t, ListBodyHooks h) {
    registry.add(10, [t, h](BodyContext& c) { PrintAuftragsStatus(c, t, h); });
    registry.add(12, [t, h](BodyContext& c) { PrintObjektStatus(c, t, h); });
}

}  // namespace vx::printforms
