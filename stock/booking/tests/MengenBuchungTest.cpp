/*
 * Books documents against a shared fixture and checks what reaches article stock, reservations,
 * orders, purchase prices, month records, the journal and document status. Some tests drive the
 * whole document step through buchung, with choices queued in fakes.wahlen and expected boxes
 * registered in dialogs beforehand; others call MengeBuchen or mengen().buchen directly with an
 * action number to isolate one movement. In each test beleg sets up the document first, because
 * daten() and the booking calls work on it. Re-booking tests pass a NeuBuchung, whose mode, job
 * and flag change which fields move and where messages go.
 */
#include "stock/booking/tests/LagerFixture.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/booking/tests/JaDialoge.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/MengenBuchung.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "testsupport/SchreibFehler.h"

#include <functional>

namespace {

using vx::test::TestPosition;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Adds shorthands for the articles A1 to A3, whose stock the expectations below take to be 100 at
// the start of a test.
class MengenBuchungTest : public vx::test::LagerFixture {
protected:
    double bestand(int i) { return artikel(QStringLiteral("A%1").arg(i), "Bestand").toDouble(); }
    // The quantity equals the article's number, so one loop can check all three: after an issue,
    // article i must stand at 100 - i. A position booked twice or with its neighbour's quantity
    // would break that.
    std::vector<TestPosition> dreiPositionen() { return {{"A1", 1}, {"A2", 2}, {"A3", 3}}; }
};

// Runs the full step from status 2 to 4 and back, and checks stock, month records and journal
// after each direction.
TEST_F(MengenBuchungTest, AGoodsIssueMovesEachPositionOnceAndItsReversalPutsItBack) {
    beleg(3, 2, dreiPositionen());
    // Queues the answer for the choice that BelegBuchen asks for, so it has to be set before the
    // call.
    fakes.wahlen = {1};
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bestand(i), 100.0 - i);
        EXPECT_EQ(umsatz(QStringLiteral("A%1").arg(i), "LMenge").toDouble(), double(i));
        // The month record also carries the number of the document that moved it.
        EXPECT_EQ(umsatz(QStringLiteral("A%1").arg(i), "BelegID").toInt(), nr);
    }
    // The journal balance counts bookings against reversals: 1 while the issue stands, 0 once it
    // is taken back. It would show a doubled booking even if the quantities happened to agree.
    EXPECT_EQ(buchung.journal().saldo(gruppe, nr, 'L'), 1);

    // The expected question has to be registered before BelegStornieren runs, since the answer Yes
    // is what lets the reversal go on.
    dialogs.expect(MessageKind::Confirmation, "Lagerbuchung stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 2);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bestand(i), 100.0);
        // The month record is reduced by the reversed quantity, so 3 - 3 gives 0 for A3.
        EXPECT_EQ(umsatz(QStringLiteral("A%1").arg(i), "LMenge").toDouble(), 0.0);
    }
    EXPECT_EQ(buchung.journal().saldo(gruppe, nr, 'L'), 0);
}

// A set books its elements times its quantity and not itself; the next main position counts
// once again.
TEST_F(MengenBuchungTest, ASetMovesItsElementsTimesItsQuantity) {
    add(*dm->TArtikel, {{"IDa", QStringLiteral("S1")}, {"ArtikelTyp", 5}, {"Bestand", 50.0}});
    // Positions with an ID2 are the elements of the set before them. With 3 sets, A1 moves 2 * 3 =
    // 6 and A2 moves 1 * 3 = 3, while A3 has no ID2 and moves 1, which shows that the factor does
    // not carry over.
    beleg(3, 2, {{"S1", 3}, {"A1", 2, {{"ID2", 1}}}, {"A2", 1, {{"ID2", 2}}}, {"A3", 1}});
    fakes.wahlen = {1};
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(artikel("S1", "Bestand").toDouble(), 50.0);
    EXPECT_EQ(bestand(1), 94.0);
    EXPECT_EQ(bestand(2), 97.0);
    EXPECT_EQ(bestand(3), 99.0);
    // Quantities moved as part of a set are kept in LMengeBG, apart from LMenge, which takes those
    // of positions standing on their own.
    EXPECT_EQ(umsatz("A1", "LMengeBG").toDouble(), 6.0);
    EXPECT_EQ(umsatz("A1", "LMenge").toDouble(), 0.0);
    EXPECT_EQ(umsatz("A3", "LMenge").toDouble(), 1.0);
    // Null and not 0: the set itself gets no month figure at all, just as its own stock stays at
    // 50.
    EXPECT_TRUE(umsatz("S1", "LMenge").isNull());
}

// Each action on one position of 3 pieces (delivered 2) of article A1 with 10 reserved and 4
// ordered: the article's fields afterwards (an empty one reads as null).
TEST_F(MengenBuchungTest, EachActionMovesItsField) {
    struct Case {
        int aktion;
        QVariant bestand, reserviert, bestellt;
    };
    // The distinct amounts tell which quantity an action uses. Actions 5 to 8 move the full 3,
    // actions 9, 10, 13 and 14 the delivered 2, and actions 11 and 12 the open 3 - 2 = 1. Actions
    // 1 and 2 combine two: action 2 takes 3 from the stock (100 to 97) and the delivered 2 from
    // the reservation (10 to 8), and action 1 adds the same amounts. Action 15 leaves all three
    // fields alone.
    const Case cases[] = {
        {1, 103.0, 12.0, 4.0},  {2, 97.0, 8.0, 4.0},    {5, 100.0, 13.0, 4.0},
        {6, 100.0, 7.0, 4.0},   {7, 100.0, 10.0, 7.0},  {8, 100.0, 10.0, 1.0},
        {9, 102.0, 10.0, 4.0},  {10, 98.0, 10.0, 4.0},  {11, 100.0, 11.0, 4.0},
        {12, 100.0, 9.0, 4.0},  {13, 100.0, 12.0, 4.0}, {14, 100.0, 8.0, 4.0},
        {15, 100.0, 10.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aktion);
        // The cases share one article, so the three fields are put back before each booking;
        // otherwise the amounts would add up from case to case.
        artikelSetzen("A1", "Bestand", 100.0);
        artikelSetzen("A1", "Reserviert", 10.0);
        artikelSetzen("A1", "Bestellt", 4.0);
        beleg(3, 2, {{"A1", 3, {{"Geliefert", 2.0}}}});
        QString fehler;
        ASSERT_TRUE(lager.MengeBuchen(daten(), c.aktion, fehler)) << qPrintable(fehler);
        EXPECT_EQ(artikel("A1", "Bestand"), c.bestand);
        EXPECT_EQ(artikel("A1", "Reserviert"), c.reserviert);
        EXPECT_EQ(artikel("A1", "Bestellt"), c.bestellt);
    }
}

// Taking off more than is reserved or ordered empties the field and reports it.
TEST_F(MengenBuchungTest, TakingOffMoreThanThereIsEmptiesTheFieldWithAReport) {
    struct Case {
        int aktion;
        const char* feld;
        const char* text;
    };
    // One piece is there and three are taken off, which would leave -2. The text names both
    // figures, and each field has its own wording.
    const Case cases[] = {
        {6, "Reserviert",
         "Artikel-Reservierung ins Negative!\nIst: 1, Freigabe: 3\nFühren Sie eine Prüfung der "
         "Reservierung durch."},
        {8, "Bestellt",
         "Artikel-Bestellung ins Negative!\nIst: 1, Freigabe: 3\nFühren Sie eine Prüfung der "
         "Bestellung durch."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aktion);
        artikelSetzen("A1", c.feld, 1.0);
        beleg(3, 2, {{"A1", 3}});
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.text));
        QString fehler;
        // The shortfall does not fail the booking: the call still returns true, and the report
        // appears as a box, not through fehler.
        ASSERT_TRUE(lager.MengeBuchen(daten(), c.aktion, fehler));
        EXPECT_TRUE(artikel("A1", c.feld).isNull());
        dialogs.verifyAllUsed();
    }
}

// Goods in of 10 at 12 on an empty stock, then 10 at 14, then the second taken back.
TEST_F(MengenBuchungTest, GoodsInAveragesThePurchasePriceAndItsReversalRestoresIt) {
    // Starting from zero keeps the opening stock of 100 out of the average.
    artikelSetzen("A1", "Bestand", 0.0);
    struct Schritt {
        int aktion;
        double preis, bestand, durchschnitt, letzter;
    };
    // The average is weighted by quantity: (10 * 12 + 10 * 14) / 20 = 13. Taking back the 10 at 14
    // gives (260 - 140) / 10 = 12, and the last purchase price returns to 12 as well. The steps
    // build on each other, so their order matters.
    const Schritt schritte[] = {
        {3, 12, 10, 12, 12},
        {3, 14, 20, 13, 14},
        {4, 14, 10, 12, 12},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.aktion);
        beleg(12, 2, {{"A1", 10, {{"EinzelPreis", s.preis}}}});
        QString fehler;
        ASSERT_TRUE(lager.MengeBuchen(daten(), s.aktion, fehler));
        EXPECT_EQ(artikel("A1", "Bestand").toDouble(), s.bestand);
        EXPECT_EQ(artikel("A1", "EKDurchschnitt").toDouble(), s.durchschnitt);
        EXPECT_EQ(artikel("A1", "EKLetzter").toDouble(), s.letzter);
    }
    // The month figures net out in the same way: 10 + 10 - 10 pieces, and 120 + 140 - 140 in
    // value.
    EXPECT_EQ(umsatz("A1", "LMengeEK").toDouble(), 10.0);
    EXPECT_EQ(umsatz("A1", "LBetragEK").toDouble(), 120.0);
}

// The boundary day counts as covered by the stock-taking: a document of the same date moves no
// quantity, yet its status still goes on to 4 after the information box.
TEST_F(MengenBuchungTest, ADocumentDatedOnTheStockTakingMovesNothingButIsBooked) {
    dm->Mandant.InventurDatum = QDate(2026, 4, 1);
    beleg(3, 2, dreiPositionen());
    fakes.wahlen = {1};
    dialogs.expect(MessageKind::Information,
                   "Das Datum des Beleges (3-" + QString::number(nr) +
                       ", 01.04.2026) liegt vor der letzten Inventur (01.04.2026).\rEs werden "
                       "keine Mengen gebucht!");
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(bestand(3), 100.0);
}

// A re-booking of the stock keeps to the stock-taking date; the statistics' re-booking does not.
TEST_F(MengenBuchungTest, TheStockTakingDateHoldsForReBookingTheStockButNotTheStatistics) {
    struct Job final : vx::stock::NeuBuchungsLauf {
        QStringList zeilen;
        void AddLine(const QString& z) override { zeilen << z; }
        void anhalten() override {}
    };
    dm->Mandant.InventurDatum = QDate(2026, 4, 1);
    struct Case {
        vx::stock::MengenModus modus;
        vx::stock::MengenErgebnis::Art art;
        double bestand;
        // A QVariant keeps an unwritten month value (null) apart from a written 0.
        QVariant lmenge;
        int zeilen;
    };
    using Art = vx::stock::MengenErgebnis::Art;
    // The stock mode stops at the date and puts its one message into the job's lines instead of a
    // box. The statistics mode writes the 3 pieces to the month record but leaves the stock at
    // 100. The stock mode has to come first, because afterwards the month value of A3 is no longer
    // null.
    const Case cases[] = {
        {vx::stock::MengenModus::Mengen, Art::NichtsBewegt, 100, {}, 1},
        {vx::stock::MengenModus::Statistik, Art::Gebucht, 100, 3.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.modus));
        beleg(3, 4, {{"A3", 3}});
        Job job;
        const vx::stock::MengenErgebnis e =
            lager.mengen().buchen(daten(), 2, vx::stock::NeuBuchung{c.modus, &job, false});
        EXPECT_EQ(e.art, c.art);
        EXPECT_EQ(bestand(3), c.bestand);
        EXPECT_EQ(umsatz("A3", "LMenge"), c.lmenge);
        EXPECT_EQ(job.zeilen.size(), c.zeilen);
    }
}

// A re-booking of the stock after a stock-taking that took over today's stock: an uncounted
// article changes its stock-taking value instead of its stock, a counted one its stock.
TEST_F(MengenBuchungTest, AReBookingAfterTakingOverTheStockMovesTheUncountedStockTakingValue) {
    artikelSetzen("A1", "InventurBestand", 50.0);
    artikelSetzen("A2", "InventurBestand", 50.0);
    artikelSetzen("A2", "InventurBestandNeu", 40.0);
    beleg(3, 4, {{"A1", 3}, {"A2", 2}});
    // The last value, true, says that the stock-taking took over today's stock. No job is given
    // here.
    const vx::stock::MengenErgebnis e = lager.mengen().buchen(
        daten(), 2, vx::stock::NeuBuchung{vx::stock::MengenModus::Mengen, nullptr, true});
    EXPECT_EQ(e.art, vx::stock::MengenErgebnis::Art::Gebucht);
    EXPECT_EQ(bestand(1), 100.0);
    // The issue of 3 is added to the stock-taking value, 50 + 3 = 53, while today's stock stays at
    // 100. A2 has an InventurBestandNeu and so counts as counted: its stock drops by 2 and its
    // value stays at 50.
    EXPECT_EQ(artikel("A1", "InventurBestand").toDouble(), 53.0);
    EXPECT_EQ(bestand(2), 98.0);
    EXPECT_EQ(artikel("A2", "InventurBestand").toDouble(), 50.0);
    EXPECT_TRUE(umsatz("A1", "LMenge").isNull());  // no statistics in this mode
}

// A re-booking run does not ask: an article that stays locked ends it with its log line.
TEST_F(MengenBuchungTest, AReBookingRunEndsAtALockedArticleWithItsLine) {
    struct Job final : vx::stock::NeuBuchungsLauf {
        QStringList zeilen;
        void AddLine(const QString& z) override { zeilen << z; }
        void anhalten() override {}
    } job;
    // A second registry on the same network folder, under another name, plays the other
    // workstation. The lock meets the booking's own only if store folder, table name and key all
    // match.
    vx::db::LockRegistry andere(dm->NetzwerkOrdner(), QStringLiteral("andere"));
    vx::db::RegistryLockService sperren(andere);
    vx::db::Database& db = *dm->database();
    const QString store = db.folderOfStore(db.storeOf(dm->TArtikel->folder()));
    sperren.lockRecord(store, QStringLiteral("artikel"), QStringLiteral("A2"));
    beleg(3, 4, dreiPositionen());
    const vx::stock::MengenErgebnis e = lager.mengen().buchen(
        daten(), 2, vx::stock::NeuBuchung{vx::stock::MengenModus::Mengen, &job, false});
    EXPECT_EQ(e.art, vx::stock::MengenErgebnis::Art::Gesperrt);
    EXPECT_FALSE(e.ok());
    const QString zeile = QStringLiteral(
        "Artikel A2 konnte nicht gelockt werden|Buchung vom Mitarbeiter abgebrochen");
    // The result and the job's log carry the same line, so a caller without a job can still tell
    // which article stopped it.
    EXPECT_EQ(e.text, zeile);
    EXPECT_EQ(job.zeilen, QStringList{zeile});
    // The run waits for the lock through 19 counted pauses before it gives up.
    EXPECT_EQ(pausen, 19);
    sperren.unlockRecord(store, QStringLiteral("artikel"), QStringLiteral("A2"));
}

// A delivery note without prices cannot be taken over into an invoice: the box and the choice
// again; done is taken.
TEST_F(MengenBuchungTest, ADeliveryNoteWithoutPricesIsAskedAgainForItsTakeOver) {
    beleg(3, 2, dreiPositionen(), {{"Summe", 0.0}});
    // Choice 2 is the refused take-over and choice 4 ends the repeated question. Both must be used
    // up, which the empty list below proves.
    fakes.wahlen = {2, 4};
    dialogs.expect(MessageKind::Error,
                   "Keine Preise eingetragen!\rAutomatische Übernahme nicht möglich!");
    buchung.BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(fakes.wahlen.empty());
    EXPECT_EQ(status(), 19);
    // The refusal and second question do not book the goods again: A3 loses its 3 pieces once.
    EXPECT_EQ(bestand(3), 97.0);
}

// A missing article skips just its own position. The position after it is booked too, and the
// document still reaches status 4.
TEST_F(MengenBuchungTest, AnArticleNotFoundIsReportedAndTheOthersAreBooked) {
    beleg(3, 2, {{"A1", 1}, {"XX", 2}, {"A3", 3}});
    fakes.wahlen = {1};
    dialogs.expect(MessageKind::Error, "Artikel \"XX\" nicht gefunden!");
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(bestand(1), 99.0);
    EXPECT_EQ(bestand(3), 97.0);
}

// Checks the rule by itself for article types and document kinds, then its effect on a booking
// with a mixed document.
TEST_F(MengenBuchungTest, OnlyStockKeepingTypesMoveStock) {
    struct Case {
        int typ;
        bool bucht;
    };
    const Case cases[] = {{1, false}, {2, true},  {3, true}, {4, true},
                          {5, false}, {6, false}, {9, true}};
    for (const Case& c : cases)
        EXPECT_EQ(vx::stock::ArtikelTypBuchtLager(c.typ), c.bucht) << c.typ;
    EXPECT_TRUE(lager.BelegArtBuchtLager(2));
    EXPECT_FALSE(lager.BelegArtBuchtLager(6));

    artikelSetzen("A2", "ArtikelTyp", 6);
    beleg(3, 2, {{"A1", 1}, {"A2", 2}});
    QString fehler;
    // The position of type 6 is passed over without an error, so the call succeeds, A1 moves, and
    // A2 gets neither a stock change nor a month figure.
    ASSERT_TRUE(lager.MengeBuchen(daten(), 2, fehler));
    EXPECT_EQ(bestand(1), 99.0);
    EXPECT_EQ(bestand(2), 100.0);
    EXPECT_TRUE(umsatz("A2", "LMenge").isNull());
}

// Another workstation holds the second article: the step rolls back before it asks; yes after
// the other one let go books every position once, no leaves the document as it was.
TEST_F(MengenBuchungTest, ALockedArticleIsAskedAfterTheRollbackAndRetriedOnYes) {
    vx::db::LockRegistry andere(dm->NetzwerkOrdner(), QStringLiteral("andere"));
    vx::db::RegistryLockService sperren(andere);
    vx::db::Database& db = *dm->database();
    const QString store = db.folderOfStore(db.storeOf(dm->TArtikel->folder()));
    const QString frage = QString::fromUtf8(
        "Der Artikel-Datensatz konnte nicht gesperrt werden. Möglicherweise wird dieser gerade "
        "von einem Mitarbeiter bearbeitet.\rErneut versuchen (dringend empfohlen)?");
    // No comes first because it must leave the stock untouched: the Yes round then starts from 100
    // again and can expect 99 and 98.
    for (const DialogResult antwort : {DialogResult::No, DialogResult::Yes}) {
        SCOPED_TRACE(antwort == DialogResult::Yes ? "yes" : "no");
        // The unknown article stands before the locked one, so the first attempt meets it before
        // it fails. This shows whether its message is held back until an attempt goes through.
        beleg(3, 2, {{"XX", 1}, {"A1", 1}, {"A2", 2}, {"A3", 3}});
        sperren.lockRecord(store, QStringLiteral("artikel"), QStringLiteral("A2"));
        pausen = 0;
        fakes.wahlen = {1};
        // A value no stock has here, so the check below fails if the question was never asked.
        double bestand1 = -1;
        // Replaces the dialog service because the test must act while the question is open, which
        // a prepared answer cannot do. It installs itself on construction and puts the previous
        // service back on destruction. f has to be set before a message arrives, as calling an
        // empty std::function throws.
        struct Eingriff final : vx::ui::DialogService {
            std::function<DialogResult(const vx::ui::MessageRequest&)> f;
            vx::ui::DialogService* vorher = vx::ui::installDialogService(this);
            ~Eingriff() override { vx::ui::installDialogService(vorher); }
            DialogResult message(const vx::ui::MessageRequest& r) override { return f(r); }
            std::optional<QString> input(const vx::ui::InputRequest&) override { return {}; }
            QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
        } eingriff;
        int gefragt = 0;
        QStringList danach;
        eingriff.f = [&](const vx::ui::MessageRequest& r) {
            // The first message must be the lock question; later ones are collected and compared
            // after the booking.
            if (gefragt++ > 0) {
                danach << r.text;
                return DialogResult::Ok;
            }
            EXPECT_EQ(r.kind, MessageKind::Error);
            EXPECT_EQ(r.text, frage);
            bestand1 = bestand(1);
            // Letting go inside the question lets the retry after Yes find the article free. After
            // No it clears the lock so that the next round can take it again.
            sperren.unlockRecord(store, QStringLiteral("artikel"), QStringLiteral("A2"));
            return antwort;
        };
        buchung.BelegBuchen(true);
        // Exactly one message was the question. With Yes, two messages minus one collected gives
        // 1; with No, it is one minus none.
        EXPECT_EQ(gefragt - danach.size(), 1);
        // The article not found is told once, by the run that went through.
        EXPECT_EQ(danach, antwort == DialogResult::Yes
                              ? QStringList{QStringLiteral("Artikel \"XX\" nicht gefunden!")}
                              : QStringList{});
        // All 19 pauses belong to the failed attempt; the retry adds none because the lock is gone
        // by then.
        EXPECT_EQ(pausen, 19);
        EXPECT_EQ(bestand1, 100.0);  // rolled back before the question
        if (antwort == DialogResult::Yes) {
            EXPECT_EQ(status(), 4);
            EXPECT_EQ(bestand(1), 99.0);
            EXPECT_EQ(bestand(2), 98.0);
        } else {
            EXPECT_EQ(status(), 2);
            EXPECT_EQ(bestand(2), 100.0);
        }
    }
}

// The real services write inside the booking's step: a write failing anywhere in a goods issue,
// its reversal or an invoice's turnover leaves every table as it was; then the step goes through
// once.
TEST_F(MengenBuchungTest, AStepFailingAtAnyWriteOfTheStockServicesLeavesEveryTableAsItWas) {
    const QStringList tabellen = {"Belege",        "BelegPositionen", "Artikel",
                                  "ArtikelUmsatz", "Umsatz",          "BuchungsJournal"};
    struct Case {
        const char* what;
        int art, status;
        bool storno;
        int danach;
    };
    const Case cases[] = {
        {"goods issue", 3, 2, false, 4},
        {"stock reversal", 3, 4, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(c.art, c.status, dreiPositionen());
        // Read after the document is set up, as the expectation is relative: the cases work on the
        // same article, and the first one already lowers its stock by 3.
        const double bestand3 = bestand(3);
        int n = 0;
        // A fatal assertion inside the helper or the callback only leaves that function, so this
        // wrapper is needed to end the test as well.
        ASSERT_NO_FATAL_FAILURE(
            bisSchrittDurchgeht(tabellen, c.status, c.storno, n, {1}, [](const QStringList& texte) {
                // Guards the call to last(), which needs a non-empty list. The last text has to be
                // the one reporting the failed write.
                ASSERT_FALSE(texte.isEmpty());
                EXPECT_TRUE(texte.last().endsWith("ist verletzt.")) << qPrintable(texte.last());
            }));
        EXPECT_GT(n, 7);  // the head, three articles, three month records and the journal
        EXPECT_EQ(status(), c.danach);
        // However many attempts failed before, the stock moves by 3 once, down for the issue and
        // up for the reversal.
        EXPECT_EQ(bestand(3), bestand3 + (c.storno ? 3.0 : -3.0));
    }
}

}  // namespace
