/*
 * Prints lists, reports, dunning letters, ledgers, payment forms and turnover statistics. The
 * bodies follow one pattern: check the areas, zero the counters, mark tables, walk the records
 * while engine.Running holds, then close with the last area. Everything outside the tables arrives
 * through ListBodyHooks, and a hook that is not set is skipped or replaced by a plain fallback.
 * Lists and the two turnover bodies can also collect records during the walk and print them
 * afterwards in sorted order. Table numbers and counters in BodyContext tell the printed areas
 * which record is meant, so they are set before the print.
 */
#include "printforms/bodies/ListBodies.h"

#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/bodies/BodySteps.h"
#include "printforms/bodies/ListSteps.h"

#include <algorithm>
#include <optional>

namespace vx::printforms {

namespace {

// The table numbers a list runs over, as closed ranges.
constexpr std::pair<int, int> kListTables[] = {
    {1, 1},   {4, 6},   {9, 15},  {19, 22}, {25, 34}, {36, 36}, {38, 42},   {45, 45},
    {47, 47}, {50, 57}, {60, 72}, {74, 74}, {86, 86}, {95, 95}, {110, 111}, {115, 115}};

void tables(BodyContext& c, int current, int header) {
    c.run.CurrentTableNumber = current;
    c.run.HeaderTableNumber = header;
}

// Without a conversion hook the amount goes through unchanged, whatever its currency.
double toClient(const ListBodyHooks& h, double amount, const QString& currency) {
    return h.toClientCurrency ? h.toClientCurrency(amount, currency) : amount;
}

// Without a calculated open amount the item owes what is not yet paid.
double openAmount(const ListBodyHooks& h, db::Table& item) {
    if (h.openAmount)
        return h.openAmount(item);
    // An item of 100 with 30 paid and 2 taken as discount leaves 68 open.
    return fieldFloat(item, "Betrag") - fieldFloat(item, "BisherBezahlt") -
           fieldFloat(item, "BisherBezahltSkonto");
}

QDate netDate(const ListBodyHooks& h, db::Table& item) {
    if (h.netDate)
        return h.netDate(item);
    const QDate date = item.fieldByName(QStringLiteral("BelegDatum")).asDate();
    // A document of 10 March with 14 net days falls due on 24 March. An invalid date is passed on
    // as it is, and callers test for that.
    return date.isValid() ? date.addDays(fieldNumber(item, "NettoTage")) : date;
}

// False for an absent or closed table as well as for a key that is not found, so callers need no
// checks of their own.
bool locateOn(db::Table* t, const char* fields, const QVariantList& key) {
    return t && t->isOpen() && t->locate(QString::fromLatin1(fields), key);
}

// Lists and reports walk the table of their list from the first record, or from the current
// one; backwards when asked.
void PrintListe(BodyContext& c, const ListTables&, const ListBodyHooks& h, bool report) {
    if (!checkAreas(c))
        return;
    EngineState& e = c.engine;
    db::Table* list = nullptr;
    int number = e.FormTableNumber;
    if (!report) {
        // An unknown number is refused before anything is bound or counted.
        if (!isListTableNumber(number)) {
            ui::showError(QStringLiteral("Unbekannte Tabelle für Liste (") +
                          QString::number(number) + QStringLiteral(")!"));
            e.Running = false;
            return;
        }
        c.run.RunGruppeID = 0;
        countersToZero(c);
        // The hook supplies the table to walk; without a hook or a table the run ends here with no
        // message from this function.
        list = h.bindList ? h.bindList(c, number) : nullptr;
        if (!list) {
            e.Running = false;
            return;
        }
        progressMaximum(h, *list);
        // Extra tables are optional, and a number of 0 or less means there is none.
        for (int extra : {e.ExtraTableNumber1, e.ExtraTableNumber2})
            if (extra > 0)
                c.run.markUsed(extra);
        tables(c, number, number);
        // A lone # in the form's Initialisierung has the list start at the current record instead
        // of the first.
        if (fieldText(c.form, "Initialisierung") == QStringLiteral("#"))
            e.StartAtCurrent = true;
    } else {
        countersToZero(c);
        // Reports always run under table number 69, whatever number the form carries.
        number = 69;
        tables(c, 69, 69);
        list = h.reportTable
                   ? h.reportTable(c, reportDefinition(fieldText(c.form, "Initialisierung")))
                   : nullptr;
        if (!list) {
            e.Running = false;
            return;
        }
        // An empty selection is told to the user and ends the run before any record area is
        // printed.
        if (list->isEmpty()) {
            ui::showInformation(QStringLiteral("Kein Datensatz entspricht Ihrer Selektion!"));
            e.Running = false;
            return;
        }
        progressMaximum(h, *list);
        c.run.markUsed(69);
    }
    const bool reverse = !report && e.ReverseOrder;
    // A report ignores StartAtCurrent. A reversed list has to start at the last record, since it
    // walks towards bof.
    if (report || !e.StartAtCurrent) {
        if (reverse)
            list->last();
        else
            list->first();
    }
    // Written out instead of using loopOver, because the walk may go backwards and may begin in
    // the middle of the table.
    while (e.Running && !(reverse ? list->bof() : list->eof())) {
        if (report)
            stepMessages(h);
        else
            stepList(h);
        ++e.RecordCounter;
        // The sublists' records are placed before area 3 prints, so that the area can already read
        // them.
        if (h.locateSubListRecord)
            h.locateSubListRecord(c, number);
        reset(c, h);
        printArea(c, h.printArea, 3);
        // A stop raised in area 3 ends the walk before the record is collected or its sublists are
        // printed.
        if (c.run.StopLoop)
            break;
        if (!e.Running)
            break;
        // While collecting, the record goes to the sort table and its sublists are left out of
        // this pass.
        if (collecting(c, h)) {
            if (h.writeSortRecord)
                h.writeSortRecord(c);
        } else if (h.printSubLists) {
            h.printSubLists(c);
        }
        // Tested again because printing the sublists may have raised the stop.
        if (c.run.StopLoop)
            break;
        if (reverse)
            list->prior();
        else
            list->next();
    }
    // The sorted output comes after the whole walk and before the closing area, and not at all
    // once the run was stopped.
    if (e.Running && collecting(c, h) && h.printSorted)
        h.printSorted(c);
    if (e.Running)
        closeRun(c, h.printArea);
}

void PrintAusdruck(BodyContext& c, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    c.run.markUsed(c.engine.FormTableNumber);
    tables(c, c.engine.FormTableNumber, c.engine.FormTableNumber);
    // A plain printout is one area with no records, so there is neither a walk nor a closing area.
    printArea(c, h.printArea, 1);
}

void PrintTerminblatt(BodyContext& c, const ListBodyHooks& h) {
    if (checkAreas(c))
        printArea(c, h.printArea, 1);
}

// Prints a dunning letter or statement in two passes over the same items, first those due and then
// the rest, followed by any credits.
void PrintMahnung(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    if (!t.opMahn) {
        c.engine.Running = false;
        return;
    }
    db::Table& items = *t.opMahn;
    items.first();
    // The first item's document decides for the whole letter. The eof test comes before the lookup
    // because an empty table has no item to read.
    if (h.waehrungsDruck && h.waehrungsDruck() == 1 && !items.eof() && h.clientCountry &&
        locateOn(t.belege, "GruppeID;ID", {4, fieldNumber(items, "BelegID")}) &&
        fieldText(*t.belege, "LandIDa") != h.clientCountry())
        c.run.ForeignCustomer = true;
    c.run.RunGruppeID = 0;
    c.run.markUsed(40);
    tables(c, 40, 40);
    // A statement is addressed also without items: the address table stands on its address.
    const bool adresse = !items.eof()
                             ? locateOn(t.adressenLink, "ID", {fieldNumber(items, "AdresseID")})
                             : c.engine.KontoauszugModus && t.adressenLink &&
                                   t.adressenLink->isOpen() && !t.adressenLink->isEmpty();
    if (adresse) {
        c.run.markUsed(10);
        // The additional address of type M is looked up only after the main address was found,
        // since its key needs that address's ID.
        if (locateOn(t.zusatzadressen, "AdresseID;TypIDa",
                     {fieldNumber(*t.adressenLink, "ID"), QStringLiteral("M")}))
            c.run.markUsed(12);
    }
    // Without a given dunning date, today decides what is due.
    const QDate dunningDate = h.dunningDate ? h.dunningDate() : QDate::currentDate();
    // Pass 1 prints area 3 per due item and ends with area 4; pass 2 uses areas 6 and 7 for the
    // others. Each item fits one pass at most, because its due state must match the pass.
    for (int pass = 1; pass <= 2 && c.engine.Running; ++pass) {
        c.engine.RecordCounter = 0;
        c.run.PositionNumber = 0;
        bool first = true;
        loopOver(c, items, [&] {
            const int max = fieldNumber(items, "MaxAnzahlMahnungen");
            // With a maximum of 3, an item already dunned 3 times is left out. A maximum of 0 sets
            // no limit, and statements list the item regardless.
            if (!c.engine.KontoauszugModus && max > 0 && fieldNumber(items, "Mahnungen") >= max)
                return;
            const QDate net = netDate(h, items);
            // An item without a value date or a valid net date counts as not due. One whose net
            // date is the dunning date itself is due.
            const bool due = !items.fieldByName(QStringLiteral("Valuta")).isNull() &&
                             net.isValid() && net <= dunningDate;
            if (due != (pass == 1))
                return;
            // Assigned and not added: the slot holds the open amount of the item about to be
            // printed.
            c.run.RunTotal[33] = toClient(h, openAmount(h, items), fieldText(items, "WaehrungIDa"));
            ++c.run.RunCounter[pass == 1 ? 13 : 14];
            // Area 5 introduces the items not yet due, so it prints once, and not at all when pass
            // 2 finds none.
            if (pass == 2 && first) {
                ++c.engine.RecordCounter;
                ++c.run.PositionNumber;
                printArea(c, h.printArea, 5);
            }
            first = false;
            printArea(c, h.printArea, pass == 1 ? 3 : 6);
        });
        // Printed after each pass even when no item matched, as long as the run goes on.
        printArea(c, h.printArea, pass == 1 ? 4 : 7);
    }
    // The passes leave the cursor at the end, so it is put back on the first item for the areas
    // that follow.
    items.first();
    c.run.markUsed(41);
    c.run.CurrentTableNumber = 41;
    if (t.zahlungenMahn && !t.zahlungenMahn->isEmpty() && c.engine.Running) {
        db::Table& credits = *t.zahlungenMahn;
        // This also clears counters 13 and 14, so when there are credits, areas 8 and later no
        // longer see the item counts of the two passes.
        countersToZero(c);
        printArea(c, h.printArea, 8);
        loopOver(c, credits, [&] {
            c.run.RunTotal[33] =
                toClient(h, fieldFloat(credits, "BetragFrei"), fieldText(credits, "WaehrungIDa"));
            ++c.run.RunCounter[15];
            ++c.engine.RecordCounter;
            ++c.run.PositionNumber;
            printArea(c, h.printArea, 9);
        });
        printArea(c, h.printArea, 10);
    }
    // The closing area reads the items again, not the credits.
    c.run.CurrentTableNumber = 40;
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

// True only when both dates are valid and the record lies past the period's end. The last day
// itself still belongs to the period, and without an end nothing is cut off.
bool afterPeriod(const ListBodyHooks& h, db::Table& t, const char* dateField) {
    if (!h.periodEnd)
        return false;
    const QDate end = h.periodEnd();
    const QDate date = t.fieldByName(QString::fromLatin1(dateField)).asDate();
    return end.isValid() && date.isValid() && date > end;
}

void PrintAusgangsbuch(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    countersToZero(c);
    c.run.markUsed(38);
    tables(c, 38, 38);
    if (t.belegeLink) {
        db::Table& docs = *t.belegeLink;
        loopOver(c, docs, [&] {
            stepMessages(h);
            // Returning from the step skips just this record; loopOver carries on with the next.
            if (afterPeriod(h, docs, "Belegdatum"))
                return;
            ++c.engine.RecordCounter;
            printArea(c, h.printArea, 3);
            // Group 4 adds to the totals and any other group subtracts: 100 in group 4 and 30 in
            // another leave 70. Area 3 has printed by then, so it sees the sums without its own
            // record.
            const double sign = fieldNumber(docs, "GruppeID") == 4 ? 1 : -1;
            c.run.RunTotal[1] += sign * fieldFloat(docs, "BetragNetto");
            // The three tax amounts of a document share one total.
            for (const char* vat : {"MwStBetrag1", "MwStBetrag2", "MwStBetrag3"})
                c.run.RunTotal[3] += sign * fieldFloat(docs, vat);
            c.run.RunTotal[2] += sign * fieldFloat(docs, "BetragBrutto");
        });
    }
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

void PrintEingangsbuch(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    countersToZero(c);
    c.run.markUsed(40);
    tables(c, 40, 40);
    if (t.opMahn) {
        db::Table& items = *t.opMahn;
        loopOver(c, items, [&] {
            stepMessages(h);
            if (afterPeriod(h, items, "BelegDatum"))
                return;
            ++c.engine.RecordCounter;
            printArea(c, h.printArea, 3);
            // Items with status S are printed and counted but stay out of the sum.
            if (fieldText(items, "Status") == QStringLiteral("S"))
                return;
            const bool credit = items.fieldByName(QStringLiteral("Gutschrift")).asBoolean();
            // Credits reduce the sum: an item of 500 and a credit of 120 give 380.
            c.run.RunTotal[1] += (credit ? -1 : 1) * fieldFloat(items, "Betrag");
        });
    }
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

void PrintZahlungStorno(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    countersToZero(c);
    tables(c, 41, 41);
    c.run.markUsed(41);
    c.run.markUsed(42);
    if (!t.zahlungen || !t.zahlungBuchungen) {
        c.engine.Running = false;
        return;
    }
    db::Table& payments = *t.zahlungen;
    // Restores the range and index that are dropped halfway through this body.
    db::ViewGuard paymentsView(payments);
    loopOver(c, payments, [&] {
        stepMessages(h);
        ++c.engine.RecordCounter;
        reset(c, h);
        printArea(c, h.printArea, 3);
    });
    // The bookings below look up payments by ID, and a range still in force could hide the one
    // they name.
    payments.cancelRange();
    payments.setIndexName({});
    c.run.markUsed(40);
    // Set ahead of closeRun, so area 4 and the bookings already print as part of the last page.
    c.run.LastPage = true;
    printArea(c, h.printArea, 4);
    db::Table& bookings = *t.zahlungBuchungen;
    loopOver(c, bookings, [&] {
        stepMessages(h);
        ++c.engine.RecordCounter;
        if (payments.locate(QStringLiteral("ID"), {fieldNumber(bookings, "ZahlungID")}))
            c.run.markUsed(41);
        const int item = fieldNumber(bookings, "OffenePostenID");
        bool found = false;
        // An ID of 0 names no item, so no lookup is made and found stays false.
        if (item > 0)
            found = locateOn(t.opMahn, "ID", {item});
        // Written for each booking in both directions; otherwise the item of an earlier booking
        // would still count as present.
        c.run.TableUsed[40] = found;
        printArea(c, h.printArea, 5);
    });
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

// The address cursor stands on the address of the walked items.
void markAddressCursor(BodyContext& c, const ListTables& t, db::Table& items) {
    // Compares without moving the cursor: the address table is marked only if it already stands on
    // the matching address.
    if (t.adressenLink && t.adressenLink->isOpen() && !t.adressenLink->eof() &&
        fieldNumber(*t.adressenLink, "ID") == fieldNumber(items, "AdresseID"))
        c.run.markUsed(49);
}

void countRecord(BodyContext& c) {
    ++c.engine.RecordCounter;
    ++c.run.PositionNumber;
}

void PrintKundenOPs(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    c.run.RunGruppeID = 0;
    countersToZero(c);
    c.run.markUsed(40);
    c.run.markUsed(43);
    tables(c, 40, 40);
    if (t.offenePosten) {
        db::Table& items = *t.offenePosten;
        // The first item has to be current before its address is compared; loopOver then starts
        // from the top again.
        items.first();
        if (!items.eof())
            markAddressCursor(c, t, items);
        loopOver(c, items, [&] {
            stepMessages(h);
            countRecord(c);
            printArea(c, h.printArea, 3);
            if (t.offenePostenZahlungen)
                loopOver(c, *t.offenePostenZahlungen, [&] { printArea(c, h.printArea, 4); });
        });
    }
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

void PrintKundenZahlungen(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    c.run.RunGruppeID = 0;
    countersToZero(c);
    c.run.markUsed(41);
    c.run.markUsed(42);
    tables(c, 41, 41);
    // Kept outside the condition so that the view is restored at the end of the function and not
    // right after the index change.
    std::optional<db::ViewGuard> itemsView;
    if (t.opMahn) {
        itemsView.emplace(*t.opMahn);
        t.opMahn->setIndexName({});
    }
    if (t.zahlungen) {
        db::Table& payments = *t.zahlungen;
        payments.first();
        if (!payments.eof())
            markAddressCursor(c, t, payments);
        loopOver(c, payments, [&] {
            stepMessages(h);
            countRecord(c);
            printArea(c, h.printArea, 3);
            if (!t.zahlungBuchungen)
                return;
            db::Table& bookings = *t.zahlungBuchungen;
            loopOver(c, bookings, [&] {
                // Each booking sets the flag anew, so area 4 sees an open item only if this
                // booking's own item was found.
                c.run.TableUsed[40] =
                    locateOn(t.opMahn, "ID", {fieldNumber(bookings, "OffenePostenID")});
                printArea(c, h.printArea, 4);
            });
        });
    }
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

void PrintNurBereiche(BodyContext& c) {
    // The result is not needed: a failed check has already shown its message and stopped the run.
    // Nothing is printed here in either case.
    checkAreas(c);
}

// The sorted pass: each record collected is found again in the walked table and printed; one
// that is gone stops the run.
template <typename Step, typename Print>
void sortedPass(BodyContext& c, const ListBodyHooks& h, Step step, Print print) {
    c.run.SortedPass = true;
    c.run.markUsed(97);
    const SortWalk& w = h.sortWalk;
    // If the hook for the first or the next record is absent, the pass simply ends there.
    for (bool more = w.first && w.first(); more && c.engine.Running; more = w.next && w.next()) {
        step();
        if (!w.locate || !w.locate(c)) {
            c.engine.Running = false;
            ui::showError(QStringLiteral("Datensatz nicht gefunden!"));
            break;
        }
        print();
    }
    // Reached after a failed lookup as well, so the sort walk is closed on both paths.
    if (w.close)
        w.close();
    // The flag is reset before the collected records are cleared, which also happens after an
    // error.
    c.run.SortedPass = false;
    if (h.clearSort)
        h.clearSort(c);
}

void PrintUmsatzStatistik(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    countersToZero(c);
    c.run.markUsed(38);
    tables(c, 38, 38);
    if (!t.belegeLink) {
        c.engine.Running = false;
        return;
    }
    db::Table& docs = *t.belegeLink;
    db::ViewGuard docsView(docs);
    // Optional because the address table may be absent; declared here so that the restored view
    // comes back only when the function ends.
    std::optional<db::ViewGuard> addressView;
    if (t.adressenLink) {
        addressView.emplace(*t.adressenLink);
        t.adressenLink->setIndexName({});
    }
    const auto [from, to] = h.statisticsPeriod ? h.statisticsPeriod() : std::pair<QDate, QDate>{};
    // The range below selects by group and date, so the master link must not narrow the documents
    // as well.
    docs.setMasterSource(nullptr);
    docs.setIndexName(QStringLiteral("DatumIdx"));
    // Group 4 prints first in area 3, then group 5 in area 4, both over the same period.
    for (const auto& [gruppe, area] : {std::pair{4, 3}, std::pair{5, 4}}) {
        if (!c.engine.Running)
            break;
        docs.setRange({gruppe, from}, {gruppe, to});
        loopOver(c, docs, [&] {
            stepMessages(h);
            countRecord(c);
            // Marked only when the document's address was found and the address cursor therefore
            // stands on it.
            if (locateOn(t.adressenLink, "ID", {fieldNumber(docs, "AdresseID")}))
                c.run.markUsed(49);
            reset(c, h);
            printArea(c, h.printArea, area);
            // Collected after the area has run, and only if that did not stop the run.
            if (c.engine.Running && collecting(c, h) && h.writeSortRecord)
                h.writeSortRecord(c);
        });
    }
    if (c.engine.Running && collecting(c, h)) {
        // After the walks the range still covers a single group. Filter, range and index are
        // lifted so that the sorted pass can find documents of both groups.
        docs.setFiltered(false);
        docs.cancelRange();
        docs.setIndexName({});
        // The records counted in the first walk are the length of the sorted pass.
        if (h.progressVisible && h.progressVisible() && h.progressRange)
            h.progressRange(c.engine.RecordCounter);
        sortedPass(
            c, h, [&] { stepMessages(h); },
            [&] {
                reset(c, h);
                // Credit notes keep their own area in the sorted order too.
                printArea(c, h.printArea, fieldNumber(docs, "GruppeID") == 5 ? 4 : 3);
            });
    }
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

// The months of the article's turnover within the run's period: areas 4 to 6 when it has
// any, area 7 in every case.
void PrintArtikelUmsatz(BodyContext& c, const ListBodyHooks& h, db::Table& article,
                        db::Table& turnover) {
    const int client = h.clientId ? h.clientId() : 0;
    const QString key = fieldText(article, "IDa");
    const QDate from = c.engine.TurnoverFrom;
    const QDate to = c.engine.TurnoverTo;
    // The key orders by year and then month: November 2023 to February 2024 runs from (2023, 11)
    // to (2024, 2) and takes in December and January. An invalid start becomes year 0 and month 0,
    // an invalid end year 9999 and month 12, which leaves that side open.
    turnover.setRange(
        {client, key, from.isValid() ? from.year() : 0, from.isValid() ? from.month() : 0},
        {client, key, to.isValid() ? to.year() : 9999, to.isValid() ? to.month() : 12});
    if (!turnover.isEmpty()) {
        // The first two totals start afresh for each article that has turnover.
        c.run.RunTotal[1] = 0;
        c.run.RunTotal[2] = 0;
        printArea(c, h.printArea, 4);
        for (turnover.first(); c.engine.Running && !turnover.eof(); turnover.next()) {
            printArea(c, h.printArea, 5);
            // This stop ends the months of the current article only; area 6 and the remaining
            // articles still follow.
            if (h.takeSubListStop && h.takeSubListStop(c))
                break;
        }
        printArea(c, h.printArea, 6);
    }
    printArea(c, h.printArea, 7);
}

void PrintArtikelUmsaetze(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    countersToZero(c);
    c.run.markUsed(20);
    c.run.markUsed(62);
    tables(c, 20, 20);
    if (!t.artikel || !t.artikelUmsatz) {
        c.engine.Running = false;
        return;
    }
    db::Table& articles = *t.artikel;
    db::Table& turnover = *t.artikelUmsatz;
    db::ViewGuard turnoverView(turnover);
    // Unlinked once for the whole run, since PrintArtikelUmsatz sets a range for each article
    // itself.
    turnover.setMasterSource(nullptr);
    turnover.setIndexName({});
    progressMaximum(h, articles);
    // Shared by the direct walk and the sorted pass, so both print an article in the same way.
    const auto printArticle = [&] {
        reset(c, h);
        printArea(c, h.printArea, 3);
        // A stop raised in area 3 leaves out the article's turnover areas.
        if (!c.run.StopLoop && c.engine.Running)
            PrintArtikelUmsatz(c, h, articles, turnover);
    };
    loopOver(c, articles, [&] {
        stepList(h);
        // While collecting, area 3 still runs but the turnover areas wait for the sorted pass.
        if (collecting(c, h)) {
            reset(c, h);
            printArea(c, h.printArea, 3);
            if (!c.run.StopLoop && c.engine.Running && h.writeSortRecord)
                h.writeSortRecord(c);
            return;
        }
        printArticle();
    });
    if (c.engine.Running && collecting(c, h)) {
        // The progress starts over, because the sorted pass goes through the articles a second
        // time.
        progressMaximum(h, articles);
        sortedPass(
            c, h,
            [&] {
                stepList(h);
                ++c.engine.RecordCounter;
            },
            printArticle);
    }
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

}  // namespace

// Unlike stepList, this steps the progress and also turns the message loop in the same call.
void stepMessages(const ListBodyHooks& h) {
    if (h.progressVisible && h.progressVisible() && h.progressStep)
        h.progressStep();
    if (h.processEvents)
        h.processEvents();
}

// A list steps its progress when the window shows, else turns the message loop.
void stepList(const ListBodyHooks& h) {
    if (h.progressVisible && h.progressVisible() && h.progressStep)
        h.progressStep();
    else if (h.processEvents)
        h.processEvents();
}

// The record count is asked for only when a progress window is showing.
void progressMaximum(const ListBodyHooks& h, db::Table& t) {
    if (h.progressVisible && h.progressVisible() && h.progressRange)
        h.progressRange(t.recordCount());
}

void reset(BodyContext& c, const ListBodyHooks& h) {
    if (h.recordReset)
        h.recordReset(c);
}

bool collecting(BodyContext& c, const ListBodyHooks& h) {
    // Without the hook nothing is collected, and records print directly in table order.
    return h.collecting && h.collecting(c);
}

// Both ends of a range belong to it: 6 and 9 are accepted, while 7 and 8 fall into the gap between
// two ranges.
bool isListTableNumber(int tableNumber) {
    return std::any_of(std::begin(kListTables), std::end(kListTables), [&](const auto& range) {
        return tableNumber >= range.first && tableNumber <= range.second;
    });
}

// Takes the report definition out of an {O...} block at the start of the text; a text without one
// is used whole.
QString reportDefinition(const QString& initialisierung) {
    QString text = initialisierung;
    const qsizetype open = text.indexOf(QStringLiteral("{O"));
    // Only blanks may stand before the block. An {O further in belongs to the text and is left
    // alone.
    if (open >= 0 && text.left(open).trimmed().isEmpty()) {
        int depth = 0;
        // Stands for a block that is never closed: everything after the {O is then taken.
        qsizetype close = text.size();
        for (qsizetype i = open; i < text.size(); ++i) {
            if (text.at(i) == u'{') {
                // Counting the depth lets inner braces pass: in "{O a{b}c}" the brace after b
                // brings it from 2 to 1, the last one to 0, and the result is " a{b}c".
                ++depth;
            } else if (text.at(i) == u'}' && --depth == 0) {
                close = i;
                break;
            }
        }
        text = text.mid(open + 2, close - open - 2);
    }
    // Line breaks vanish without a blank in their place, so a word ending one line joins the first
    // word of the next.
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// Each body holds its own copy of the table set and the hooks, so later changes to the caller's
// copies do not reach it.
void addListBodies(BodyRegistry& registry, ListTables t, ListBodyHooks h) {
    registry.add(2, [t, h](BodyContext& c) { PrintMahnung(c, t, h); });
    registry.add(3, [t, h](BodyContext& c) { PrintListe(c, t, h, false); });
    // Types 3 and 20 share one body; the last argument tells a list from a report.
    registry.add(20, [t, h](BodyContext& c) { PrintListe(c, t, h, true); });
    for (int typ : {4, 8})
        registry.add(typ, [h](BodyContext& c) { PrintAusdruck(c, h); });
    registry.add(18, [h](BodyContext& c) { PrintTerminblatt(c, h); });
    registry.add(11, [t, h](BodyContext& c) { PrintAusgangsbuch(c, t, h); });
    registry.add(19, [t, h](BodyContext& c) { PrintEingangsbuch(c, t, h); });
    registry.add(22, [t, h](BodyContext& c) { PrintZahlungStorno(c, t, h); });
    registry.add(26, [t, h](BodyContext& c) { PrintKundenOPs(c, t, h); });
    registry.add(27, [t, h](BodyContext& c) { PrintKundenZahlungen(c, t, h); });
    for (int typ : {28, 29})
        registry.add(typ, [](BodyContext& c) { PrintNurBereiche(c); });
    registry.add(30, [t, h](BodyContext& c) { PrintUmsatzStatistik(c, t, h); });
    registry.add(23, [t, h](BodyContext& c) { PrintArtikelUmsaetze(c, t, h); });
}

}  // namespace vx::printforms
