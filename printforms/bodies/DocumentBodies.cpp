/*
 * Prints documents, job bags and quick letters. Each body checks its areas first, then marks the
 * tables the form may read, sets the current and header table numbers, and prints its areas
 * through the printArea hook. Table views changed on the way are held by ViewGuard objects, so
 * index, range and filter return when the guard goes out of scope. The position walk of a document
 * is the longest path; the letter has no walk at all.
 */
#include "printforms/bodies/DocumentBodies.h"

#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/bodies/BodySteps.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"
#include "printforms/engine/RunState.h"

#include <optional>

namespace vx::printforms {

namespace {

int documentBodiesNumber(db::Table& t, const char* name) {
    return fieldNumber(t, name);
}
QString text(db::Table& t, const char* name) {
    return fieldText(t, name);
}

void print(BodyContext& c, const DocumentBodyHooks& h, int area) {
    printArea(c, h.printArea, area);
}

void close(BodyContext& c, const DocumentBodyHooks& h) {
    closeRun(c, h.printArea);
}

// Positions a lookup table on the record the document names; marks it used when found.
void positionOn(BodyContext& c, db::Table* t, const QString& key, int tableNumber) {
    // An absent table, a closed one or an empty key leaves the table unmarked and its cursor where
    // it was.
    if (!t || !t->isOpen() || key.isEmpty())
        return;
    if (t->locate(QStringLiteral("IDa"), {key}))
        c.run.markUsed(tableNumber);
}

// Decides whether a position gets a number of its own; positions that do not are still printed and
// still raise RecordCounter.
bool countsAsPosition(db::Table& position, int gruppe) {
    const int typ = documentBodiesNumber(position, "ArtikelTyp");
    // Types 0 to 6 and 9 count; 7, 8 and everything from 10 up do not.
    if (typ >= 7 && typ != 9)
        return false;
    // An offer's optional block is no numbered position while block texts are on.
    return !(gruppe == 1 && documentBodiesNumber(position, "Druck") == 1 &&
             core::switches().System.BlockText);
}

void PrintTasche(BodyContext& c, const DocumentTables& t, const DocumentBodyHooks& h) {
    if (!checkAreas(c))
        return;
    for (int n = 30; n <= 34; ++n)
        c.run.markUsed(n);
    c.run.CurrentTableNumber = 30;
    c.run.HeaderTableNumber = 30;
    print(c, h, 1);
    // Matches the area check: outside Sorvanta the job bag has a single area, so there is nothing
    // more to print.
    if (!core::switches().EditionSorvanta || !t.belegPosLink || !t.positionen || !t.belege)
        return;
    {
        db::ViewGuard links(*t.belegPosLink);
        db::Table& l = *t.belegPosLink;
        // The link to the master table has to go first, because the range set below selects the
        // rows instead.
        l.setMasterSource(nullptr);
        l.setIndexName({});
        c.run.markUsed(84);
        const QVariantList key{documentBodiesNumber(*t.belege, "GruppeID"),
                               documentBodiesNumber(*t.belege, "ID"),
                               documentBodiesNumber(*t.positionen, "ID")};
        // The same key at both ends narrows the table to the rows of this one document position.
        l.setRange(key, key);
        loopOver(c, l, [&] {
            if (documentBodiesNumber(l, "ID2") != 0)
                print(c, h, 2);
        });
    }
    print(c, h, 3);
}

void PrintBrief(BodyContext& c, const DocumentTables& t, const DocumentBodyHooks& h) {
    if (!checkAreas(c))
        return;
    c.run.RunGruppeID = t.belege ? documentBodiesNumber(*t.belege, "GruppeID") : 0;
    countersToZero(c);
    c.run.markUsed(30);
    c.run.markUsed(32);
    c.run.CurrentTableNumber = 30;
    c.run.HeaderTableNumber = 30;
    // A letter has no records to walk: area 3 is printed once, then the closing step prints the
    // last area.
    print(c, h, 3);
    if (c.engine.Running)
        close(c, h);
}

}  // namespace

void PrintBelegBody(BodyContext& c, const DocumentTables& t, const DocumentBodyHooks& h) {
    if (!checkAreas(c))
        return;
    if (!t.belege || !t.positionen) {
        // Reports the document table first: 30 when it is absent, 31 when only the positions are.
        missingDataSource(c, t.belege ? 31 : 30);
        return;
    }
    db::Table& beleg = *t.belege;
    db::Table& pos = *t.positionen;
    if (h.waehrungsDruck && h.waehrungsDruck() == 1 && h.clientCountry &&
        text(beleg, "LandIDa") != h.clientCountry())
        c.run.ForeignCustomer = true;

    // Every table re-indexed, ranged or unlinked here gets its view back on every way out.
    std::optional<db::ViewGuard> linkGuard, bankGuard, addressGuard, articleGuard;
    // The source document is looked up only when a net instalment amount is present; otherwise the
    // link table keeps its view.
    if (t.belegeLink && t.belegeLink->isOpen() &&
        beleg.fieldByName(QStringLiteral("AbschlagNetto")).asFloat() != 0) {
        linkGuard.emplace(*t.belegeLink);
        t.belegeLink->setMasterSource(nullptr);
        t.belegeLink->setIndexName(QStringLiteral("UebernahmeIdx"));
        const QVariantList source{documentBodiesNumber(beleg, "UebernommenAusArtID"),
                                  documentBodiesNumber(beleg, "UebernommenAusID")};
        // One key for both ends leaves just the document that this one was taken over from.
        t.belegeLink->setRange(source, source);
    }
    if (const int bank = documentBodiesNumber(beleg, "BankverbindungID");
        bank != 0 && t.bankverbindungen && t.bankverbindungen->isOpen()) {
        bankGuard.emplace(*t.bankverbindungen);
        t.bankverbindungen->setMasterSource(nullptr);
        t.bankverbindungen->setIndexName({});
        if (t.bankverbindungen->locate(QStringLiteral("ID"), {bank}))
            c.run.markUsed(13);
    }
    // Each table is paired with the address of its own guard, so the guard can be filled inside
    // the loop and still outlive it.
    for (auto [table, guard] :
         {std::pair{t.adressenLink, &addressGuard}, std::pair{t.artikelLink, &articleGuard}}) {
        if (table && table->isOpen()) {
            guard->emplace(*table);
            table->setIndexName({});
        }
    }

    const int gruppe = documentBodiesNumber(beleg, "GruppeID");
    c.run.RunGruppeID = gruppe;
    countersToZero(c);
    for (int n : {30, 31, 32, 75, 76, 77})
        c.run.markUsed(n);
    positionOn(c, t.zahlungsbedingungen, text(beleg, "ZahlungsbedingungIDa"), 52);
    positionOn(c, t.lieferbedingungen, text(beleg, "LieferbedingungIDa"), 67);
    if (core::switches().EditionAuftrag)
        c.run.markUsed(33);
    if (core::switches().System.Termine)
        c.run.markUsed(34);
    // During the walk fields refer to the positions, while the header stays with the document.
    c.run.CurrentTableNumber = 31;
    c.run.HeaderTableNumber = 30;

    {
        // The positions print unfiltered and get their filter back as it was.
        db::ViewGuard positions(pos);
        pos.setFiltered(false);
        const bool elements = core::switches().EditionSorvanta || (h.assemblies && h.assemblies());
        loopOver(c, pos, [&] {
            // Runs before the counters and the print, so nothing kept from the previous record
            // reaches this one.
            if (h.recordReset)
                h.recordReset(c);
            ++c.engine.RecordCounter;
            if (countsAsPosition(pos, gruppe))
                ++c.run.PositionNumber;
            // Positions with a nonzero ID2 go to area 4, but only where assemblies are in use;
            // otherwise they print in area 3 like the rest.
            print(c, h, elements && documentBodiesNumber(pos, "ID2") != 0 ? 4 : 3);
        });
    }
    if (!c.engine.Running)
        return;
    // The last area belongs to the document again, so the table number goes back before closing.
    c.run.CurrentTableNumber = 30;
    close(c, h);
}

// The lambdas hold copies of the table pointers and hooks; the tables themselves must outlive the
// registry's use of them.
void addDocumentBodies(BodyRegistry& registry, DocumentTables tables, DocumentBodyHooks hooks) {
    registry.add(1, [tables, hooks](BodyContext& c) { PrintBelegBody(c, tables, hooks); });
    registry.add(5, [tables, hooks](BodyContext& c) { PrintTasche(c, tables, hooks); });
    registry.add(9, [tables, hooks](BodyContext& c) { PrintBrief(c, tables, hooks); });
}

}  // namespace vx::printforms
