/*
 * Tests the post-calculation of one order position from its arithmetic up to its window. The
 * fixture sets up the order and a cost centre, `modul()` opens the calculation's tables on them,
 * and `arbeit` and `zeile` add lines whose amounts and sums are then read back. Above that,
 * `ShowKalkulation` opens or creates a calculation and hands the module to a callback, while
 * `ShowKalkulationFenster` runs the real form, driven by a handler registered with
 * `ScriptedWindows`. Message boxes and window handlers have to be queued before the call that
 * brings them up. The delete tests repeat one action with the failure placed at write 1, 2, 3 and
 * so on, and compare a snapshot of rows and order fields each time.
 */
#include "articles/ArticleCalcFields.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "production/orders/KalkulationSummen.h"
#include "production/orders/KalkulationUebernahme.h"
#include "production/orders/TDatenModulKalkulation.h"
#include "production/orders/forms/TFormKalkulation.h"
#include "production/tests/AuftragFixture.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ProbeRuns.h"

#include <QPushButton>

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::production {

namespace {

// The post-calculation of order 2/1, position 11, whose order has the wages 40, 30 and 20.
class KalkulationTest : public AuftragFixture {
protected:
    // The rows go in first, then the two tables are refreshed, and the position is located last,
    // when the order behind it can be read. The order starts with Kalkulation set, so tests of a
    // missing calculation must clear that flag themselves.
    KalkulationTest() {
        beleg(1, 1);
        test::addPlain(*dm->TKostenstellen, {{"ID", 4}, {"Bezeichnung", "Zuschnitt"}});
        test::addPlain(*auftrag->TAuftraege, {{"BelegGruppeID", 2},
                                              {"BelegID", 1},
                                              {"Barcode", 11},
                                              {"Kalkulation", true},
                                              {"Stundenlohn1", 40.0},
                                              {"Stundenlohn2", 30.0},
                                              {"Stundenlohn3", 20.0}});
        dm->TKostenstellen->refresh();
        auftrag->TAuftraege->refresh();
        stehen();
    }
    // The tests locate the position and then read TAuftraege without locating the order itself, so
    // this has to run again after anything that may have moved the cursor. It is a void function
    // of its own because ASSERT_TRUE returns from the function it stands in and cannot be used in
    // a constructor. A failure therefore leaves this function but not its caller.
    void stehen() {
        ASSERT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                                 {2, 1, 11}));
    }
    // Database names are set before the tables are opened. The caller owns the module, and a test
    // that needs a second one lets the first go out of scope beforehand, so the second has to read
    // what was really stored.
    std::unique_ptr<TDatenModulKalkulation> modul() {
        auto k = std::make_unique<TDatenModulKalkulation>(*dm, *auftrag);
        k->SetDatabaseNames();
        k->OpenTables();
        return k;
    }
    // Sets rate and raising flag directly instead of going through `TakeKostenstelle`, so a test
    // can pick values that differ from the cost centre's record. The time goes in as text and thus
    // passes through the field's own parsing. The posted line stays current, which lets the caller
    // read its calculated fields at once.
    void arbeit(TDatenModulKalkulation& k, int zeit1, double satz, bool erhoehend) {
        Table& a = k.TArbeit;
        a.append();
        a.fieldByName("KostenstelleID").setValue(4);
        a.fieldByName("KostenstellenSatz").setValue(satz);
        a.fieldByName("StundensatzErhoehend").setValue(erhoehend);
        a.fieldByName("Zeit1").setText(zeitText(zeit1));
        a.post();
    }
    // Minutes are padded to two digits: 90 gives "1:30" and 65 gives "1:05". Meant for values from
    // zero up, since a negative one would put a sign into both parts.
    static QString zeitText(int minutes) {
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    // Fills in neither the keys nor Position nor ArtikelTyp. The first two are left to the module;
    // a test that depends on the type must set it or go through `TakeArtikel`.
    void zeile(Table& t, const char* artikel, double menge, double preis) {
        t.append();
        t.fieldByName("ArtikelIDa").setValue(QString::fromLatin1(artikel));
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Teil"));
        t.fieldByName("Menge").setValue(menge);
        t.fieldByName("Preis").setValue(preis);
        t.post();
    }
    // Opens a cursor of its own on the whole table, so the count is not limited to the lines the
    // module shows, and the module's cursors stay where they are.
    int count(const char* table) {
        Table t(*dm->database());
        t.setFolder(auftrag->TAuftraege->folder());
        t.setTableName(QString::fromLatin1(table));
        t.open();
        return int(t.recordCount());
    }
};

}  // namespace

// A labour line's amount is its minutes at the order's wage, raised by the cost centre's rate
// only when the cost centre says so; its times show as hours and minutes.
TEST_F(KalkulationTest, ALabourLineIsPricedWithTheWageAndTheRaisingRate) {
    // 90 minutes are 1.5 hours. With the raising flag the wage of 40 becomes 50 and the amount 75;
    // without it the rate of 10 is ignored and 1.5 x 40 gives 60.
    const struct {
        bool erhoehend;
        double betrag;
    } cases[] = {{true, 75.0}, {false, 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.erhoehend);
        auto k = modul();
        arbeit(*k, 90, 10.0, c.erhoehend);
        Table& a = k->TArbeit;
        EXPECT_EQ(a.fieldByName("SummeBetrag").asFloat(), c.betrag);
        EXPECT_EQ(a.fieldByName("SummeZeit").displayText(), QStringLiteral("1:30"));
        // A time that was not entered shows as empty text, not as "0:00".
        EXPECT_EQ(a.fieldByName("Zeit2").displayText(), QString());
        EXPECT_EQ(a.fieldByName("Kostenstelle").asString(), QStringLiteral("Zuschnitt"));
        EXPECT_EQ(k->SummeArbeit(), c.betrag);
        // The line is stored, so it must go before the next round, or `SummeArbeit` would add both
        // cases together.
        a.deleteRecord();
    }
}

// A bad time is answered with a message box and an empty field, not with an exception, and the
// value entered before it is not restored.
TEST_F(KalkulationTest, AnInvalidTimeIsRefusedAndEmptiesTheField) {
    auto k = modul();
    Table& a = k->TArbeit;
    a.append();
    // Colon, comma and point all separate hours from minutes. "1,15" is therefore 60 + 15 = 75
    // minutes, not 1.15 hours, which would be 69.
    for (const char* typed : {"1:15", "1,15", "1.15"}) {
        a.fieldByName("Zeit1").setText(QString::fromLatin1(typed));
        EXPECT_EQ(a.fieldByName("Zeit1").asInteger(), 75) << typed;
    }
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert!"));
    a.fieldByName("Zeit1").setText(QStringLiteral("x"));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(a.fieldByName("Zeit1").isNull());
    // The field gets a value first so that clearing it has something to remove. Empty text is
    // valid input here and no error box is queued for it.
    a.fieldByName("Zeit2").setText(QStringLiteral("2:00"));
    a.fieldByName("Zeit2").setText(QString());
    EXPECT_TRUE(a.fieldByName("Zeit2").isNull());
    // The appended line was never posted; cancelling drops it.
    a.cancel();
}

// New lines take the position's keys, their ID as position and come last; another position's
// lines are not shown.
TEST_F(KalkulationTest, NewLinesBelongToThePositionAndComeLast) {
    auto k = modul();
    for (Table* t : {&k->TMaterial, &k->TFremdleistung}) {
        SCOPED_TRACE(t->tableName().toStdString());
        zeile(*t, "M1", 2, 1.5);
        zeile(*t, "M2", 1, 3);
        t->first();
        EXPECT_EQ(t->fieldByName("ArtikelIDa").asString(), QStringLiteral("M1"));
        EXPECT_EQ(t->fieldByName("Barcode").asInteger(), 11);
        // Position is filled from the ID, which is why M1 is found first and M2 last in the order
        // they were added.
        EXPECT_EQ(t->fieldByName("Position").asInteger(), t->fieldByName("ID").asInteger());
        EXPECT_EQ(t->fieldByName("Gesamt").asFloat(), 3.0);
        t->last();
        EXPECT_EQ(t->fieldByName("ArtikelIDa").asString(), QStringLiteral("M2"));
    }
    // Each table holds 2 x 1.5 and 1 x 3, so both sums are 6.
    EXPECT_EQ(k->SummeMaterial(), 6.0);
    EXPECT_EQ(k->SummeFremd(), 6.0);
}

// Each part gets its own mark-up, the total its own; an empty mark-up adds nothing.
TEST(KalkulationSummen, MarkUpsOfThePartsAndOfTheTotal) {
    // 100 plus 10% is 110 and 50 plus 20% is 60, together 170. The total's 5% is taken from this
    // raised sum, giving 8.5 and an end amount of 178.5. The production costs leave out every
    // mark-up: 100 + 50 = 150.
    const KalkulationSummen s = BerechneKalkulation(100.0, 50.0, 0.0, {10.0, 20.0, {}, 5.0}, 2);
    EXPECT_EQ(s.arbeit.mitAufschlag, 110.0);
    EXPECT_EQ(s.material.mitAufschlag, 60.0);
    EXPECT_EQ(s.fremd.mitAufschlag, 0.0);
    EXPECT_EQ(s.summe, 170.0);
    EXPECT_EQ(s.aufschlagGesamt, 8.5);
    EXPECT_EQ(s.endbetrag, 178.5);
    EXPECT_EQ(s.produktionskosten, 150.0);
    // Mark-up amounts are rounded as they are formed.
    const KalkulationSummen r = BerechneKalkulation(0.05, 0, 0, {10.0, {}, {}, {}}, 2);
    // 10% of 0.05 is 0.005, and the expected amount is 0, not 0.01.
    EXPECT_EQ(r.arbeit.aufschlag, 0.0);
}

// A document that may not be changed shows only an existing post-calculation; a missing one is
// made on request from the client's defaults, and closing writes the results into the order.
TEST_F(KalkulationTest, OpeningMakesAMissingCalculationFromTheClientsDefaults) {
    // The fixture's order already has a calculation, so the flag is cleared to make it count as
    // missing.
    Table& a = *auftrag->TAuftraege;
    a.edit();
    a.fieldByName("Kalkulation").setValue(false);
    a.post();
    // Counts how often the callback runs. It must stay at zero as long as no calculation may be
    // shown.
    int shown = 0;
    dialogs.expect(MessageKind::Information, QStringLiteral("Keine Kalkulation vorhanden!"));
    ShowKalkulation(*dm, *auftrag, false, [&](TDatenModulKalkulation&) { ++shown; });
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 0);

    // The order may be changed now, so the box asks instead of informing. Answering No must leave
    // the flag unset as well as skip the callback.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::No);
    ShowKalkulation(*dm, *auftrag, true, [&](TDatenModulKalkulation&) { ++shown; });
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(a.fieldByName("Kalkulation").asBoolean());

    // The defaults are changed to values the order does not have: its wage is 40 and the client's
    // is 50, so a later 50 can only have come from the client.
    Table& m = *dm->TMandanten;
    ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    m.edit();
    m.fieldByName("Stundenlohn1").setValue(50.0);
    m.fieldByName("AufschlagGesamt").setValue(5.0);
    m.post();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::Yes);
    // The callback takes the window's place and therefore has to call `ErgebnisSchreiben` itself.
    // One hour at the client's wage of 50 gives a KalkulationEK of 50, and the total mark-up of 5%
    // makes the KalkulationVK 52.5.
    ShowKalkulation(*dm, *auftrag, true, [&](TDatenModulKalkulation& k) {
        ++shown;
        EXPECT_TRUE(k.editable());
        arbeit(k, 60, 0, false);
        k.ErgebnisSchreiben();
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 1);
    stehen();
    // The order must not be left in edit mode once the calculation is closed.
    EXPECT_EQ(a.state(), db::State::Browse);
    EXPECT_TRUE(a.fieldByName("Kalkulation").asBoolean());
    EXPECT_EQ(a.fieldByName("Stundenlohn1").asFloat(), 50.0);
    EXPECT_EQ(a.fieldByName("KalkulationEK").asFloat(), 50.0);
    EXPECT_EQ(a.fieldByName("KalkulationVK").asFloat(), 52.5);
}

// A client record out of reach stops a new calculation before anything is made.
TEST_F(KalkulationTest, AnUnreachableClientMakesNoCalculation) {
    Table& a = *auftrag->TAuftraege;
    a.edit();
    a.fieldByName("Kalkulation").setValue(false);
    a.post();
    // Kept to show later that the client's wage was not copied into the order before the failure.
    const QVariant lohn = a.fieldByName("Stundenlohn1").value();
    const int mandant = dm->Mandant.ID;
    // No client has this number. Two errors follow the Yes, first the one naming the missing
    // client, then the one about the failed access.
    dm->Mandant.ID = 999;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("Mandant 999 nicht gefunden!"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler beim Zugriff auf Mandanten!"));
    int shown = 0;
    ShowKalkulation(*dm, *auftrag, true, [&](TDatenModulKalkulation&) { ++shown; });
    // The real number is put back before the checks, so that nothing after this point works with
    // the missing client.
    dm->Mandant.ID = mandant;
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(a.state(), db::State::Browse);
    // Rereads the order so that the comparison uses the stored values and not a leftover buffer.
    a.refresh();
    EXPECT_FALSE(a.fieldByName("Kalkulation").asBoolean());
    EXPECT_EQ(a.fieldByName("Stundenlohn1").value(), lohn);
}

// The whole delete takes the lines of the three tables and the order's calculation fields in
// one transaction: a failing write anywhere keeps all of them.
TEST_F(KalkulationTest, DeletingTheWholeCalculationTakesEverythingOrNothing) {
    {
        // The block closes this module before the delete is tried on a fresh one, so the lines
        // must have been stored and not just be held by an open table.
        auto k = modul();
        arbeit(*k, 30, 0, false);
        zeile(k->TMaterial, "M1", 1, 2);
        zeile(k->TFremdleistung, "F1", 1, 2);
    }
    Table& a = *auftrag->TAuftraege;
    // The snapshot holds three row counts, the flag and the wage as whole numbers. An empty wage
    // reads as 0 here, so emptiness needs a check of its own after the delete.
    const auto stand = [&] {
        return QList<int>{count("Arbeit"), count("Material"), count("Fremdleistung"),
                          int(a.fieldByName("Kalkulation").asBoolean()),
                          int(a.fieldByName("Stundenlohn1").asFloat())};
    };
    ASSERT_EQ(stand(), (QList<int>{1, 1, 1, 1, 40}));
    auto k = modul();
    // Watches the four tables that the delete writes to: the three with lines and the order's own.
    test::SchreibFehler fehler(
        *dm, {&k->TArbeit, &k->TMaterial, &k->TFremdleistung, auftrag->TAuftraege.get()});
    int n = 1;
    // Round n refuses the n-th write. The first round in which nothing was refused is the one that
    // got through, so n ends one above the number of writes.
    for (;; ++n) {
        SCOPED_TRACE(n);
        // Ends the test if the refusals never stop, where the loop would otherwise run for ever.
        ASSERT_LT(n, 20);
        // A refused delete may have moved the cursor, so each round starts from the position
        // again.
        stehen();
        fehler.arm(n);
        bool failed = false;
        try {
            k->KalkulationLoeschen();
        } catch (const std::exception&) {
            failed = true;
        }
        if (!fehler.fired()) {
            EXPECT_FALSE(failed);
            break;
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(stand(), (QList<int>{1, 1, 1, 1, 40}));
    }
    // Three lines and the order make at least four writes, and each of them must have been refused
    // once.
    EXPECT_GT(n, 4);
    // The last armed number was not reached, so it is withdrawn before going on.
    fehler.arm(0);
    EXPECT_EQ(stand(), (QList<int>{0, 0, 0, 0, 0}));
    // Tells an emptied field from a stored 0, which the snapshot cannot do.
    EXPECT_TRUE(a.fieldByName("Stundenlohn1").isNull());
    EXPECT_TRUE(a.fieldByName("KalkulationEK").isNull());
}

// A typed cost centre brings its rate and raising flag; an unknown one opens the choice, and
// what the choice does not give, or a text that is no number, puts the previous entry back.
TEST_F(KalkulationTest, ACostCentreIsTakenOverOrThePreviousEntryComesBack) {
    test::addPlain(
        *dm->TKostenstellen,
        {{"ID", 7}, {"Bezeichnung", "Naht"}, {"Satz", 12.5}, {"StundensatzErhoehend", 1}});
    dm->TKostenstellen->refresh();
    // In turn: a known number is taken without asking; an unknown one takes 7 from the choice; a
    // cancelled choice, and a choice naming the unknown 99, both bring back 4. "x" brings back 4
    // without asking, although the choice would have offered 7. Empty text clears the cost centre
    // and its rate.
    const struct {
        const char* eingabe;
        std::optional<int> gewaehlt;
        int gefragt;
        QVariant id;
        double satz;
    } cases[] = {
        {"7", {}, 0, 7, 12.5}, {"9", 7, 1, 7, 12.5}, {"9", {}, 1, 4, 1.0},
        {"9", 99, 1, 4, 1.0},  {"x", 7, 0, 4, 1.0},  {"", {}, 0, QVariant(), 0.0},
    };
    auto k = modul();
    Table& a = k->TArbeit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eingabe);
        a.append();
        a.fieldByName("KostenstelleID").setValue(4);
        // Cost centre 4 was created without a rate, so finding 1.0 afterwards shows that the
        // line's own rate was left alone and not read again.
        a.fieldByName("KostenstellenSatz").setValue(1.0);
        int gefragt = 0;
        KalkulationWahl wahl;
        wahl.kostenstelle = [&] {
            ++gefragt;
            return c.gewaehlt;
        };
        TakeKostenstelle(*dm, a, QString::fromLatin1(c.eingabe), QStringLiteral("4"), wahl);
        EXPECT_EQ(gefragt, c.gefragt);
        EXPECT_EQ(a.fieldByName("KostenstelleID").value(), c.id);
        EXPECT_EQ(a.fieldByName("KostenstellenSatz").asFloat(), c.satz);
        // Among the cases only cost centre 7 has the raising flag, so the expected value follows
        // from the expected ID.
        EXPECT_EQ(a.fieldByName("StundensatzErhoehend").asBoolean(), c.id == 7);
        a.cancel();
    }
}

// An article brings its description, type and purchase price: the computed net price only
// when the client uses it and it is above 0.0009; an emptied entry clears the line's article.
TEST_F(KalkulationTest, AnArticleBringsItsPriceByTheNetPriceRule) {
    articles::TArtikelCalcFields calc(*dm);
    calc.install();
    // 0.0005 is below the limit, so the last purchase price of 2.5 is taken. 4.0 is taken when the
    // client uses net prices and gives way to 2.5 when it does not.
    const struct {
        double netto;
        bool verwenden;
        double preis;
    } cases[] = {{0.0005, true, 2.5}, {4.0, true, 4.0}, {4.0, false, 2.5}};
    auto k = modul();
    Table& art = *dm->TArtikel;
    Table& m = *dm->TMandanten;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.netto);
        SCOPED_TRACE(c.verwenden);
        ASSERT_TRUE(art.locate(QStringLiteral("IDa"), {QStringLiteral("M1")}));
        art.edit();
        art.fieldByName("EKLetzter").setValue(2.5);
        art.fieldByName("EKNetto").setValue(c.netto);
        art.fieldByName("Bezeichnung").setValue(QStringLiteral("Futterstoff"));
        art.post();
        ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        m.fieldByName("EKNettoVerwenden").setValue(c.verwenden);
        m.post();
        Table& line = k->TMaterial;
        line.append();
        // `TakeArtikel` works from the article already in the line, so the field is set before the
        // call.
        line.fieldByName("ArtikelIDa").setValue(QStringLiteral("M1"));
        TakeArtikel(*dm, line, true, QString(), {});
        EXPECT_EQ(line.fieldByName("Preis").asFloat(), c.preis);
        EXPECT_EQ(line.fieldByName("ArtikelTyp").asInteger(), 2);
        EXPECT_EQ(line.fieldByName("Bezeichnung").asString(), QStringLiteral("Futterstoff"));
        // Gives the clearing below a lot to remove; without it the check on LosID would pass on a
        // field that was empty anyway.
        line.fieldByName("LosID").setValue(7);
        line.fieldByName("ArtikelIDa").setValue(QVariant());
        // The previous entry M1 is passed along, yet an emptied article counts as a wish to clear
        // and is not put back.
        TakeArtikel(*dm, line, true, QStringLiteral("M1"), {});
        for (const char* name : {"ArtikelTyp", "LosID", "Bezeichnung", "Preis"})
            EXPECT_TRUE(line.fieldByName(name).isNull()) << name;
        line.cancel();
    }
}

// A lot article goes on to the lot choice over its open lots: a chosen lot brings its number,
// description and purchase price; nothing chosen clears a lot that is gone and keeps a live
// one; the lot table's view comes back.
TEST_F(KalkulationTest, ALotArticleChoosesALotAndTakesItsPrice) {
    articles::TArtikelCalcFields calc(*dm);
    calc.install();
    add(*dm->TArtikel, {{"IDa", QStringLiteral("L9")}, {"ArtikelTyp", 9}, {"EKLetzter", 2.5}});
    test::addPlain(*dm->TArtikelLose, {{"ID", 21},
                                       {"ArtikelIDa", QStringLiteral("L9")},
                                       {"Erledigt", QStringLiteral("N")},
                                       {"Bezeichnung", QStringLiteral("Los Sommer")},
                                       {"EKNetto", 3.75}});
    // This lot has neither description nor price, so a line that takes it keeps the article's 2.5
    // and an empty description.
    test::addPlain(
        *dm->TArtikelLose,
        {{"ID", 22}, {"ArtikelIDa", QStringLiteral("L9")}, {"Erledigt", QStringLiteral("N")}});
    // `knopf`: the lot button on a line that has its article already, else a typed article.
    const struct {
        // A typed article takes the article's price first and then the lot's, hence 3.75 with lot
        // 21 and 2.5 with lot 22 or none. It also drops old lot 22 although that lot still exists.
        // The button leaves the price alone unless a chosen lot brings one, hence 0.0 in the two
        // cases without a valid choice. There, old lot 5 is cleared because no such lot exists,
        // while 22 stays.
        const char* name;
        bool knopf;
        std::optional<int> gewaehlt;
        QVariant vorher, los;
        const char* bezeichnung;
        double preis;
    } cases[] = {
        {"chosen", false, 21, QVariant(), 21, "Los Sommer", 3.75},
        {"chosen without a price", false, 22, QVariant(), 22, "", 2.5},
        {"a new article drops the old lot", false, {}, 22, QVariant(), "", 2.5},
        {"button, unknown chosen, old gone", true, 99, 5, QVariant(), "", 0.0},
        {"button, nothing chosen, old lives", true, {}, 22, 22, "", 0.0},
        {"button, chosen", true, 21, 22, 21, "Los Sommer", 3.75},
    };
    auto k = modul();
    Table& lose = *dm->TArtikelLose;
    Table& line = k->TMaterial;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets an index that the choice has to restore. It is set in each round, so one case
        // cannot hide a loss in another.
        lose.setIndexName(QStringLiteral("LosIdx"));
        int gefragt = 0;
        KalkulationWahl wahl;
        // The choice receives the lot table narrowed to the two open lots of L9 and returns a
        // lot's ID, or nothing when it was cancelled.
        wahl.los = [&](Table& t, bool editierbar) {
            ++gefragt;
            EXPECT_TRUE(editierbar);
            EXPECT_EQ(t.recordCount(), 2);
            return c.gewaehlt;
        };
        line.append();
        line.fieldByName("LosID").setValue(c.vorher);
        line.fieldByName("ArtikelIDa").setValue(QStringLiteral("L9"));
        if (c.knopf)
            TakeLos(*dm, line, true, wahl);
        else
            TakeArtikel(*dm, line, true, QString(), wahl);
        EXPECT_EQ(gefragt, 1);
        EXPECT_EQ(line.fieldByName("LosID").value(), c.los);
        EXPECT_EQ(line.fieldByName("Bezeichnung").asString(), QString::fromUtf8(c.bezeichnung));
        EXPECT_EQ(line.fieldByName("Preis").asFloat(), c.preis);
        EXPECT_EQ(lose.indexName(), QStringLiteral("LosIdx"));
        line.cancel();
    }
    // An article without open lots and one of another type ask nothing; a read-only
    // calculation only shows the lots.
    add(*dm->TArtikel, {{"IDa", QStringLiteral("L0")}, {"ArtikelTyp", 9}});
    int gefragt = 0;
    KalkulationWahl wahl;
    // Would hand out lot 21 whenever asked, so an empty LosID and a count of 0 together show that
    // it was not consulted.
    wahl.los = [&](Table&, bool) {
        ++gefragt;
        return std::optional<int>(21);
    };
    for (const char* ida : {"L0", "M1"}) {
        line.append();
        line.fieldByName("ArtikelIDa").setValue(QString::fromLatin1(ida));
        TakeArtikel(*dm, line, true, QString(), wahl);
        EXPECT_TRUE(line.fieldByName("LosID").isNull()) << ida;
        line.cancel();
    }
    EXPECT_EQ(gefragt, 0);
    line.append();
    line.fieldByName("ArtikelIDa").setValue(QStringLiteral("L9"));
    // With editing off the choice still opens once, but the 21 it returns is not written into the
    // line.
    TakeLos(*dm, line, false, wahl);
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(line.fieldByName("LosID").isNull());
    line.cancel();
}

// A workstation killed at any write of the whole delete, or inside its commit, leaves the
// lines and the order's calculation fields all there or all gone.
TEST_F(KalkulationTest, AKilledWholeDeleteLeavesEverythingOrNothing) {
    // Serves both as the first setup and as the way back after a completed delete. It adds lines
    // without removing old ones, so it fits only a state in which they are gone; otherwise the
    // counts would become 2.
    const auto anlegen = [&] {
        {
            auto k = modul();
            arbeit(*k, 30, 0, false);
            zeile(k->TMaterial, "M1", 1, 2);
            zeile(k->TFremdleistung, "F1", 1, 2);
        }
        Table& a = *auftrag->TAuftraege;
        stehen();
        a.edit();
        a.fieldByName("Kalkulation").setValue(true);
        a.fieldByName("Stundenlohn1").setValue(40.0);
        a.post();
    };
    // Values are kept as text so that an emptied wage, "", differs from a stored 0.
    const auto stand = [&] {
        QStringList s;
        for (const char* t : {"Arbeit", "Material", "Fremdleistung"})
            s << QString::number(count(t));
        for (const char* f : {"Kalkulation", "Stundenlohn1"})
            s << wert("Auftraege", "Barcode", 11, f).toString();
        return s;
    };
    anlegen();
    const QStringList vorher = stand();
    ASSERT_EQ(vorher, (QStringList{"1", "1", "1", "true", "40"}));
    test::ProbeRuns kind{QStringLiteral(VX_PRODUCTION_PROBE)};
    // The parts are, in order: the run that is killed at step n, the snapshot, the restoring step,
    // and the two states allowed afterwards, before and after the delete.
    const test::KilledRuns runs{
        [&](int n) {
            return kind.run({program.path(), QString::number(n), QStringLiteral("postcalc")});
        },
        stand,
        [&] {
            // Another process changed the order, so this process rereads it before editing it
            // again.
            auftrag->TAuftraege->refresh();
            anlegen();
        },
        vorher,
        {"0", "0", "0", "false", ""}};
    EXPECT_GE(test::eachKillLeavesBeforeOrAfter(20, runs, kind), 3);
}

// A document that may not be changed shows its post-calculation read-only: no "Löschen", lists
// that take nothing, and closing writes nothing into the order.
TEST_F(KalkulationTest, AReadOnlyOrderShowsItsCalculationAndWritesNothing) {
    Table& a = *auftrag->TAuftraege;
    a.edit();
    // A marker value: the calculation itself comes to 40, so an unwanted write on closing would
    // replace the 1.0.
    a.fieldByName("KalkulationEK").setValue(1.0);
    a.post();
    {
        auto k = modul();
        arbeit(*k, 60, 0, false);
    }
    test::ScriptedWindows windows;
    int shown = 0;
    // The handler runs while the window is open and must close it, or the call that opened it
    // would not return. The cast relies on the class name given here.
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulation&>(f);
        ++shown;
        EXPECT_FALSE(w.ButtonLoeschen->isVisible());
        for (ui::DbGrid* g : {w.GridArbeit, w.GridMaterial, w.GridFremd})
            EXPECT_TRUE(g->isReadOnly());
        EXPECT_FALSE(w.ButtonZeileLoeschen->isEnabled());
        // Both actions are called directly, past the disabled and the hidden button, to show that
        // the methods themselves refuse. No question is queued, and the line must still be there
        // at the end.
        w.DeleteLine();
        w.ButtonLoeschenClick();
        EXPECT_EQ(w.EditProduktionskosten->text().trimmed(), QStringLiteral("40,00"));
        w.ButtonSchliessen->click();
        return f.modalResult();
    });
    ShowKalkulation(*dm, *auftrag, false, [&](TDatenModulKalkulation& k) {
        ShowKalkulationFenster(*dm, k, {}, {}, nullptr);
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 1);
    stehen();
    EXPECT_EQ(a.state(), db::State::Browse);
    EXPECT_EQ(a.fieldByName("KalkulationEK").asFloat(), 1.0);
    EXPECT_EQ(count("Arbeit"), 1);
}

// Up and down exchange a line's place with its neighbour's among the order's lines.
TEST_F(KalkulationTest, UpAndDownMoveALineAmongTheOrdersLines) {
    auto k = modul();
    for (const char* artikel : {"A", "B", "C"})
        zeile(k->TMaterial, artikel, 1, 1);
    test::ScriptedWindows windows;
    QStringList order;
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulation&>(f);
        // The buttons and `MoveLine` work on the page in front, and material lines are on page 1.
        w.PageControl->setCurrentIndex(1);
        Table& m = k->TMaterial;
        EXPECT_TRUE(m.locate(QStringLiteral("ArtikelIDa"), {QStringLiteral("C")}));
        // C goes from A B C to A C B and then to C A B, staying the current line throughout. The
        // third move finds no neighbour above and changes nothing. Moving A down then gives C B A.
        w.MoveLine(true);
        w.MoveLine(true);
        w.MoveLine(true);  // at the top already
        EXPECT_TRUE(m.locate(QStringLiteral("ArtikelIDa"), {QStringLiteral("A")}));
        w.MoveLine(false);
        for (m.first(); !m.eof(); m.next())
            order << m.fieldByName("ArtikelIDa").asString();
        w.ButtonSchliessen->click();
        return f.modalResult();
    });
    ShowKalkulationFenster(*dm, *k, {}, {}, nullptr);
    EXPECT_EQ(order, (QStringList{"C", "B", "A"}));
}

// "Zeile löschen" asks first; No keeps the line, Yes deletes it and the sums follow.
TEST_F(KalkulationTest, DeletingALineAsksFirst) {
    auto k = modul();
    zeile(k->TMaterial, "A", 1, 5);
    zeile(k->TMaterial, "B", 1, 7);
    test::ScriptedWindows windows;
    QStringList seen;
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulation&>(f);
        w.PageControl->setCurrentIndex(1);
        Table& m = k->TMaterial;
        // B was added last, so A has to be made current before the delete button is used.
        EXPECT_TRUE(m.locate(QStringLiteral("ArtikelIDa"), {QStringLiteral("A")}));
        for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Zeile wirklich löschen?"),
                           answer);
            w.ButtonZeileLoeschen->click();
            // Records line count and sum after each answer: No leaves 2 lines with 5 + 7 = 12, Yes
            // leaves one line with 7.
            seen << QString::number(m.recordCount()) + u'/' + w.EditSummeMaterial->text().trimmed();
        }
        w.ButtonSchliessen->click();
        return f.modalResult();
    });
    ShowKalkulationFenster(*dm, *k, {}, {}, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(seen, (QStringList{"2/12,00", "1/7,00"}));
}

// The choice button takes the chosen cost centre or article into the current line, a new one
// on an empty page, as if it had been typed.
TEST_F(KalkulationTest, TheChoiceButtonTakesTheChosenKeyIntoTheLine) {
    articles::TArtikelCalcFields calc(*dm);
    calc.install();
    test::addPlain(
        *dm->TKostenstellen,
        {{"ID", 7}, {"Bezeichnung", "Naht"}, {"Satz", 12.5}, {"StundensatzErhoehend", 1}});
    dm->TKostenstellen->refresh();
    auto k = modul();
    test::ScriptedWindows windows;
    QStringList seen;
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulation&>(f);
        // The window's choices are replaced before the clicks, so no selection window opens and
        // the keys are known.
        w.wahl.kostenstelle = [] { return std::optional(7); };
        w.wahl.artikel = [] { return std::optional(QStringLiteral("M2")); };
        // The labour page is in front and empty, so the click has to add a line before it can fill
        // it.
        w.ButtonAuswahl->click();
        Table& a = k->TArbeit;
        seen << a.fieldByName("KostenstelleID").asString() + u'/' +
                    a.fieldByName("KostenstellenSatz").asString();
        w.PageControl->setCurrentIndex(1);
        w.ButtonAuswahl->click();
        seen << k->TMaterial.fieldByName("ArtikelIDa").asString() + u'/' +
                    k->TMaterial.fieldByName("ArtikelTyp").asString();
        w.ButtonSchliessen->click();
        return f.modalResult();
    });
    ShowKalkulationFenster(*dm, *k, {}, {}, nullptr);
    EXPECT_EQ(seen, (QStringList{"7/12,5", "M2/3"}));
    // The test itself never posts these lines; finding one in each table shows that they had been
    // stored by the time the window closed.
    EXPECT_EQ(count("Arbeit"), 1);
    EXPECT_EQ(count("Material"), 1);
}

// The lot button chooses the lot of a lot article's material line, and only of such a line.
TEST_F(KalkulationTest, TheLotButtonChoosesTheLotOfTheMaterialLine) {
    add(*dm->TArtikel, {{"IDa", QStringLiteral("L9")}, {"ArtikelTyp", 9}});
    test::addPlain(*dm->TArtikelLose, {{"ID", 21},
                                       {"ArtikelIDa", QStringLiteral("L9")},
                                       {"Erledigt", QStringLiteral("N")},
                                       {"EKNetto", 3.75}});
    auto k = modul();
    zeile(k->TMaterial, "L9", 1, 2);
    zeile(k->TMaterial, "M1", 1, 2);
    Table& m = k->TMaterial;
    // `zeile` writes the article without its type, and the lot button depends on the type, so it
    // is filled in by hand: 9 for L9, 2 for M1.
    for (m.first(); !m.eof(); m.next()) {
        m.edit();
        m.fieldByName("ArtikelTyp")
            .setValue(m.fieldByName("ArtikelIDa").asString() == "L9" ? 9 : 2);
        m.post();
    }
    test::ScriptedWindows windows;
    QStringList seen;
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulation&>(f);
        EXPECT_TRUE(w.ButtonLos->isVisibleTo(&w));
        int gefragt = 0;
        w.wahl.los = [&](Table&, bool) {
            ++gefragt;
            return std::optional(21);
        };
        // Clicked on the labour page, where there is no material line to choose for. The count of
        // 0 recorded for M1 below covers this click too.
        w.ButtonLos->click();
        w.PageControl->setCurrentIndex(1);
        // M1 comes first so that its empty lot and count of 0 are recorded before L9 asks once and
        // receives lot 21.
        for (const char* ida : {"M1", "L9"}) {
            EXPECT_TRUE(m.locate(QStringLiteral("ArtikelIDa"), {QString::fromLatin1(ida)}));
            w.ButtonLos->click();
            seen << QString::fromLatin1(ida) + u'/' + m.fieldByName("LosID").asString() + u'/' +
                        QString::number(gefragt);
        }
        w.ButtonSchliessen->click();
        return f.modalResult();
    });
    ShowKalkulationFenster(*dm, *k, {}, {}, nullptr);
    EXPECT_EQ(seen, (QStringList{"M1//0", "L9/21/1"}));
    // The line was entered with a price of 2; the stored row now has the 3.75 of lot 21.
    EXPECT_EQ(wert("Material", "LosID", 21, "Preis").toDouble(), 3.75);
}

}  // namespace vx::production
