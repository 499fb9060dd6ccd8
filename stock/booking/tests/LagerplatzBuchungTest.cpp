#include "stock/booking/tests/LagerFixture.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/booking/tests/JaDialoge.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

#include <QRegularExpression>

namespace {

using vx::test::TestPosition;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Multi-warehouse mode: A1 lies at HL 1-1-1 (20) and in the Kanban store KB (row 2), A2 at
// HL 1-1-2 (10) with an average price of 12.
class LagerplatzBuchungTest : public vx::test::LagerFixture {
protected:
    LagerplatzBuchungTest()
        : LagerFixture("Lager=1\nMultiLager=1\nArtikelLose=1"),
          plaetze(*dm->database()),
          andere(*dm->database()) {
        plaetze.setFolder(dm->TArtikel->folder());
        plaetze.setTableName(QStringLiteral("LagerArtikel"));
        plaetze.open();
        zeile(1, "A1", "HL", "  1", 0, 20);
        zeile(2, "A1", "KB", "  1", 1, 0);
        zeile(3, "A2", "HL", "  2", 0, 10);
        artikelSetzen("A2", "EKDurchschnitt", 12.0);
        add(*dm->TArtikel, {{"IDa", QStringLiteral("L1")}, {"ArtikelTyp", 9}});
        vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Name", QStringLiteral("Meier")}});
        dm->TBenutzerLink->refresh();
    }
    void zeile(int id, const char* artikel, const char* ort, const char* platz, int kein,
               double bestand) {
        add(plaetze, {{"ID", id},
                      {"ArtikelIDa", QString::fromLatin1(artikel)},
                      {"LagerOrtIDa", QString::fromLatin1(ort)},
                      {"Regal", QStringLiteral("  1")},
                      {"Boden", QStringLiteral("  1")},
                      {"Platz", QString::fromLatin1(platz)},
                      {"KeinBestand", kein},
                      {"Bestand", bestand}});
    }
    QVariant platz(int id, const char* field) {
        plaetze.refresh();
        if (!plaetze.findKey({id}))
            return {};
        return plaetze.fieldByName(QString::fromLatin1(field)).value();
    }
    void platzSetzen(int id, std::initializer_list<std::pair<const char*, QVariant>> werte) {
        plaetze.refresh();
        ASSERT_TRUE(plaetze.findKey({id}));
        plaetze.edit();
        for (const auto& [f, v] : werte)
            plaetze.fieldByName(QString::fromLatin1(f)).setValue(v);
        plaetze.post();
    }
    // A delivery note of 4 of A1 from HL 1-1-1.
    void lieferschein(std::vector<std::pair<const char*, QVariant>> extra = {}) {
        std::vector<std::pair<const char*, QVariant>> felder = {
            {"AbLagerArtikelID", 1},
            {"AbLagerOrtIDa", QStringLiteral("HL")},
            {"AbLagerRegal", QStringLiteral("  1")},
            {"AbLagerBoden", QStringLiteral("  1")},
            {"AbLagerPlatz", QStringLiteral("  1")}};
        felder.insert(felder.end(), extra.begin(), extra.end());
        beleg(3, 2, {{"A1", 4, felder}});
        fakes.wahlen = {1};
    }
    size_t zeilen(const QString& tabelle) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(tabelle);
        t.open();
        size_t n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }
    QString lockStore() {
        vx::db::Database& db = *dm->database();
        return db.folderOfStore(db.storeOf(dm->TArtikel->folder()));
    }
    vx::db::Table plaetze, andere;
};

// The issue takes q from the from-place and stamps the row with the position; its reversal
// brings it back with the negated group. The article's own stock stays; row 0 is free after.
TEST_F(LagerplatzBuchungTest, AnIssueTakesFromItsPlaceAndItsReversalBringsItBack) {
    lieferschein();
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 16.0);
    EXPECT_EQ(platz(1, "BelegGruppeID").toInt(), 3);
    EXPECT_EQ(platz(1, "BelegID").toInt(), nr);
    EXPECT_EQ(platz(1, "BelegPositionID").toInt(), 1);
    EXPECT_TRUE(platz(1, "BelegPositionID2").isNull());
    EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 100.0);
    EXPECT_EQ(umsatz("A1", "LMenge").toDouble(), 4.0);
    EXPECT_TRUE(platz(0, "BelegGruppeID").isNull());
    EXPECT_TRUE(platz(0, "BelegID").isNull());

    dialogs.expect(MessageKind::Confirmation, "Lagerbuchung stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 20.0);
    EXPECT_EQ(platz(1, "BelegGruppeID").toInt(), -3);
    EXPECT_TRUE(platz(0, "BelegGruppeID").isNull());
}

// A Kanban place keeps no stock: nothing moves there and no lock is needed, so a booking held
// elsewhere does not stand in the way. A place text that no longer fits its row is taken from it.
TEST_F(LagerplatzBuchungTest, AKanbanPlaceMovesNothingAndTheTextsFollowTheRows) {
    vx::db::LockRegistry registry(dm->NetzwerkOrdner(), QStringLiteral("andere"));
    vx::db::RegistryLockService sperren(registry);
    sperren.lockRecord(lockStore(), QStringLiteral("lagerartikel"), QStringLiteral("0"));
    beleg(3, 2, {{"A1", 4, {{"ZuLagerArtikelID", 2}, {"ZuLagerOrtIDa", QStringLiteral("XX")}}}});
    fakes.wahlen = {1};
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(platz(2, "Bestand").toDouble(), 0.0);
    EXPECT_TRUE(platz(2, "BelegID").isNull());
    vx::db::Table pos(*dm->database());
    pos.setFolder(dm->TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    ASSERT_TRUE(pos.locate("BelegGruppeID;BelegID", {gruppe, nr}));
    EXPECT_EQ(pos.fieldByName("ZuLagerOrtIDa").asString(), QStringLiteral("KB"));
    EXPECT_EQ(pos.fieldByName("ZuLagerPlatz").asString(), QStringLiteral("  1"));
    sperren.unlockRecord(lockStore(), QStringLiteral("lagerartikel"), QStringLiteral("0"));
}

// Another booking holds row 0: its marker names it, and nothing is booked. A marker whose lock
// nobody holds (its holder is gone) is free.
TEST_F(LagerplatzBuchungTest, ABookingHeldElsewhereIsNamedAndAStaleMarkerIsFree) {
    vx::db::LockRegistry registry(dm->NetzwerkOrdner(), QStringLiteral("andere"));
    vx::db::RegistryLockService sperren(registry);
    struct Case {
        int gruppe, mitarbeiter;
        const char* text;
    };
    const Case cases[] = {
        {3, 7,
         "MultiLagerBuchung: Die Buchung des Lieferschein Nummer 4711 durch Meier wurde noch "
         "nicht erfolgreich abgeschlossen\nVersuchen Sie den Vorgang erneut"},
        {-3, 7,
         "MultiLagerBuchung: Die Stornierung des Lieferschein Nummer 4711 durch Meier wurde noch "
         "nicht erfolgreich abgeschlossen\nVersuchen Sie den Vorgang erneut"},
        {3, 8,
         "MultiLagerBuchung: Die Buchung des Lieferschein Nummer 4711 durch unbekannt (8) wurde "
         "noch nicht erfolgreich abgeschlossen\nVersuchen Sie den Vorgang erneut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platzSetzen(0, {{"BelegGruppeID", c.gruppe},
                        {"BelegID", 4711},
                        {"GeaendertBenutzerID", c.mitarbeiter}});
        sperren.lockRecord(lockStore(), QStringLiteral("lagerartikel"), QStringLiteral("0"));
        lieferschein();
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.text));
        buchung.BelegBuchen(true);
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), 2);
        EXPECT_EQ(platz(1, "Bestand").toDouble(), 20.0);
        sperren.unlockRecord(lockStore(), QStringLiteral("lagerartikel"), QStringLiteral("0"));
    }
    // A holder whose marker is not written yet is named by its lock.
    platzSetzen(0, {{"BelegGruppeID", QVariant()}, {"BelegID", QVariant()}});
    sperren.lockRecord(lockStore(), QStringLiteral("lagerartikel"), QStringLiteral("0"));
    lieferschein();
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral(
            "^Der Datensatz 0 in LagerArtikel wird von andere .+\\nVersuchen Sie den "
            "Vorgang erneut$")));
    buchung.BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 2);
    sperren.unlockRecord(lockStore(), QStringLiteral("lagerartikel"), QStringLiteral("0"));
    platzSetzen(0, {{"BelegGruppeID", 3}, {"BelegID", 4711}});
    // Its holder gone, the marker left behind holds nobody up.
    lieferschein();
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 16.0);
    EXPECT_TRUE(platz(0, "BelegGruppeID").isNull());
}

// The stock-taking date holds in this mode too: no place moves, the status is still written.
TEST_F(LagerplatzBuchungTest, ADocumentOnTheStockTakingDateMovesNoPlace) {
    dm->Mandant.InventurDatum = QDate(2026, 4, 1);
    lieferschein();
    dialogs.expect(MessageKind::Information,
                   "Das Datum des Beleges (3-" + QString::number(nr) +
                       ", 01.04.2026) liegt vor der letzten Inventur (01.04.2026).\rEs werden "
                       "keine Mengen gebucht!");
    buchung.BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 20.0);
    EXPECT_TRUE(platz(1, "BelegID").isNull());
}

TEST_F(LagerplatzBuchungTest, AMissingRowZeroIsMadeAgainAndTheBookingGoesOn) {
    plaetze.refresh();
    ASSERT_TRUE(plaetze.findKey({0}));
    plaetze.deleteRecord();
    lieferschein();
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 16.0);
    EXPECT_TRUE(plaetze.findKey({0}));
}

// A row the position names that is not there refuses the booking, a reversal too.
TEST_F(LagerplatzBuchungTest, AMissingAssignmentRowRefusesTheBooking) {
    beleg(3, 2, {{"A1", 4, {{"AbLagerArtikelID", 1}}}, {"A2", 1, {{"AbLagerArtikelID", 99}}}});
    fakes.wahlen = {1};
    dialogs.expect(MessageKind::Error,
                   "Lagerbuchung Position 2: Artikel-Lagerzuweisung Nummer 99 nicht gefunden");
    buchung.BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 20.0);
    EXPECT_TRUE(umsatz("A1", "LMenge").isNull());
}

// A goods in puts q at its to-place; the average price weighs the stock of the article's places.
// A position without a to-place is asked about before: no leaves the document unbooked.
TEST_F(LagerplatzBuchungTest, AGoodsInFillsItsPlaceAndAsksAboutAPositionWithout) {
    const QString frage = QStringLiteral(
        "Der Position 2 mit Artikel Nummer A1 ist kein Lagerplatz zugewiesen!\r"
        "Beleg dennoch buchen?");
    for (const DialogResult antwort : {DialogResult::No, DialogResult::Yes}) {
        SCOPED_TRACE(antwort == DialogResult::Yes ? "yes" : "no");
        beleg(12, 2, {{"A2", 10, {{"ZuLagerArtikelID", 3}, {"EinzelPreis", 14.0}}}, {"A1", 1}});
        dialogs.expect(MessageKind::Confirmation, "Eingangslieferschein im Warenbestand buchen?",
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, frage, antwort);
        buchung.BelegBuchen(true);
        dialogs.verifyAllUsed();
        if (antwort == DialogResult::No) {
            EXPECT_EQ(status(), 2);
            EXPECT_EQ(platz(3, "Bestand").toDouble(), 10.0);
            continue;
        }
        EXPECT_EQ(status(), 7);
        EXPECT_EQ(platz(3, "Bestand").toDouble(), 20.0);
        EXPECT_EQ(artikel("A2", "EKDurchschnitt").toDouble(), 13.0);
        EXPECT_EQ(artikel("A2", "EKLetzter").toDouble(), 14.0);
        EXPECT_EQ(artikel("A2", "Bestand").toDouble(), 100.0);
        EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 100.0);
    }
}

// A write failing anywhere in a multi-warehouse issue or its reversal leaves every table as it
// was and row 0 free; then the step goes through once.
TEST_F(LagerplatzBuchungTest, AStepFailingAtAnyWriteLeavesThePlacesAsTheyWere) {
    const QStringList tabellen = {"Belege",       "BelegPositionen", "Artikel",
                                  "LagerArtikel", "ArtikelUmsatz",   "BuchungsJournal"};
    struct Case {
        const char* what;
        int status;
        bool storno;
        int danach;
        double bestand;
    };
    const Case cases[] = {
        {"issue", 2, false, 4, 16},
        {"reversal", 4, true, 2, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platzSetzen(1, {{"Bestand", 20.0}});
        beleg(3, c.status,
              {{"A1", 4, {{"AbLagerArtikelID", 1}, {"AbLagerOrtIDa", QStringLiteral("XX")}}},
               {"A2", 1, {{"AbLagerArtikelID", 3}}}});
        int n = 0;
        ASSERT_NO_FATAL_FAILURE(bisSchrittDurchgeht(tabellen, c.status, c.storno, n, {1}));
        // The place texts, row 0 taken and given back, two rows, two articles' months, ...
        EXPECT_GT(n, 8);
        EXPECT_EQ(status(), c.danach);
        EXPECT_EQ(platz(1, "Bestand").toDouble(), c.bestand);
        EXPECT_TRUE(platz(0, "BelegGruppeID").isNull());
    }
}

// A booking process killed at each write of its step, and inside its commit: every table comes
// back as it was, row 0 free for the next one, whose run books each position once.
TEST_F(LagerplatzBuchungTest, AProcessKilledAtAnyWriteLeavesThePlacesAndBatchesAsTheyWere) {
    const QStringList tabellen = {"Belege",         "BelegPositionen", "Artikel",
                                  "ArtikelUmsatz",  "ArtikelLose",     "LagerArtikel",
                                  "BuchungsJournal"};
    const std::vector<TestPosition> ausgang = {{"A1", 4, {{"AbLagerArtikelID", 1}}},
                                               {"A2", 1, {{"AbLagerArtikelID", 3}}}};
    const std::vector<TestPosition> eingang = {
        {"A2", 10, {{"ZuLagerArtikelID", 3}, {"EinzelPreis", 14.0}}}, {"L1", 50}};
    struct Case {
        const char* what;
        int art, status;
        const std::vector<TestPosition>& positionen;
        const char* modus;
        int danach;
        double platz1, platz3;  // what the run that gets through moves there
        int lose;
    };
    const Case cases[] = {
        {"issue", 3, 2, ausgang, "book", 4, -4, -1, 0},
        {"goods in with a batch", 12, 2, eingang, "book", 7, 0, 10, 1},
        {"reversal of an issue", 3, 4, ausgang, "cancel", 2, 4, 1, 0},
    };
    vx::test::ProbeRuns kinder(QStringLiteral(VX_STOCK_BOOKING_PROBE));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool imCommit : {false, true}) {
            beleg(c.art, c.status, c.positionen);
            const std::string vorher = tabellenStand(tabellen);
            const double platz1 = platz(1, "Bestand").toDouble(),
                         platz3 = platz(3, "Bestand").toDouble();
            const size_t lose = zeilen(QStringLiteral("ArtikelLose"));
            int n = imCommit ? -1 : 1;
            for (;; n += imCommit ? -1 : 1) {
                ASSERT_LT(std::abs(n), 100);
                if (kinder.run({program.path(), QString::number(n), QString::fromLatin1(c.modus),
                                QString::number(gruppe), QString::number(nr)}))
                    break;
                ASSERT_EQ(tabellenStand(tabellen), vorher) << "killed at " << n;
            }
            EXPECT_GT(std::abs(n), imCommit ? 1 : 6) << qPrintable(kinder.output());
            EXPECT_EQ(status(), c.danach);
            EXPECT_EQ(platz(1, "Bestand").toDouble(), platz1 + c.platz1);
            EXPECT_EQ(platz(3, "Bestand").toDouble(), platz3 + c.platz3);
            EXPECT_EQ(zeilen(QStringLiteral("ArtikelLose")), lose + c.lose);
            EXPECT_TRUE(platz(0, "BelegGruppeID").isNull());
        }
    }
}

}  // namespace
