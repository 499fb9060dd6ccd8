/*
 * Drives the stock-taking sequence through its stored status: 0 is idle, 1 lets counts be entered,
 * 2 means a booking was started and has not ended. The fixture registers recording jobs for the
 * reset and the booking, so a test decides through finishes whether a job succeeds and reads back
 * how often it ran and with which parameter. Status, date and option live in the client's record,
 * which the tests set before a call and read again after it. Expected dialogs must be queued
 * before the call that shows them. The last test needs no database and compares the texts built
 * for the rebooking actions.
 */
#include "articles/mass/Inventur.h"
#include "articles/mass/tests/MandantFelder.h"
#include "articles/stocktaking/StockTakingActions.h"
#include "articles/tests/ArticleFixture.h"
#include "core/datamodule/ClientRules.h"
#include "core/jobs/ActionCodes.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <map>

using vx::articles::InventurAblauf;
using vx::ui::MessageKind;
using Buchung = InventurAblauf::Buchung;

namespace {

class Inventur : public vx::test::ArticleFixture {
protected:
    // Both action codes share one recorder. The code is captured by value because the loop
    // variable is gone when the job runs later.
    Inventur() : ablauf(*dm, *runner) {
        dm->Mandant.EigeneArtikelDaten = true;
        for (const int code :
             {vx::articles::kAktionInventurZuruecksetzen, vx::articles::kAktionInventurBuchen})
            registry.add(code, vx::batch::actionOwner(code),
                         [this, code](vx::batch::JobContext& job) {
                             ++runs[code];
                             params[code] = job.state().ParamID;
                             // Copied while the job runs, since the flag is already back to false
                             // when BookInventur returns.
                             behalten = ablauf.InventurAltbestandBehalten;
                             // A job reports failure only by clearing JobOk. A code without an
                             // entry in finishes would count as failing, because operator[]
                             // inserts false.
                             if (!finishes[code])
                                 job.state().JobOk = false;
                         });
    }
    int status() { return vx::test::mandantFeld(*dm, "InventurStatus").toInt(); }
    void setStatus(int s) { vx::test::setMandantFeld(*dm, "InventurStatus", s); }
    QVariant mandant(const char* feld) { return vx::test::mandantFeld(*dm, feld); }

    InventurAblauf ablauf;
    std::map<int, int> runs, params;
    // The keys are the literal action codes of the two jobs, 2 for the reset and 3 for the
    // booking; both succeed unless a test says otherwise.
    std::map<int, bool> finishes{{2, true}, {3, true}};
    bool behalten = false;
};

TEST_F(Inventur, EnteringCountsResetsThemOnlyFromTheIdleState) {
    struct Fall {
        int von;
        bool resetEndet;
        bool erlaubt;
        int nach;
        int resets;
    };
    // From 0 the reset runs once and leads to 1; from 1 nothing is reset, so counts already
    // entered survive. A reset that fails leaves 0, so the next attempt resets again. From 2 the
    // entry is refused before any job runs.
    const Fall faelle[] = {{0, true, true, 1, 1},
                           {1, true, true, 1, 0},
                           {0, false, false, 0, 1},
                           {2, true, false, 2, 0}};
    for (const Fall& f : faelle) {
        setStatus(f.von);
        // Cleared for each case, otherwise runs[2] would carry the resets of the cases before.
        runs.clear();
        finishes[2] = f.resetEndet;
        if (f.von == 2)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Die Buchung der letzten Inventur wurde nicht "
                                          "vollständig durchgeführt!"));
        EXPECT_EQ(ablauf.InventurVorbereiten(), f.erlaubt) << f.von;
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), f.nach) << f.von;
        EXPECT_EQ(runs[2], f.resets) << f.von;
    }
}

TEST_F(Inventur, ABookingEndsInTheIdleStateOrStaysStartedAndRunsAgainWithItsOptions) {
    const QDate datum(2026, 12, 31);
    setStatus(1);
    // The booking job runs but reports failure, so status 2 stays behind as the mark of an open
    // booking.
    finishes[3] = false;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler bei der Buchung der Inventur!\rVelmarix wird beendet!"));
    EXPECT_EQ(ablauf.BookInventur(datum, true), Buchung::NichtBeendet);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 2);
    // Passing true is stored as 2 and handed to the job as ParamID 2; passing false is stored as
    // 0, as the last block shows.
    EXPECT_EQ(mandant("InventurAltbestand").toInt(), 2);
    EXPECT_EQ(mandant("InventurDatum").toDate(), datum);
    EXPECT_EQ(params[3], 2);
    EXPECT_EQ(ablauf.InventurDatumLetzte, datum);
    // The repeat keeps the stored date and option.
    finishes[3] = true;
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Inventurbuchung erfolgreich abgeschossen!"));
    // Status is still 2, so the new arguments are ignored: the date stays 31.12.2026 instead of
    // becoming 05.01.2027.
    EXPECT_EQ(ablauf.BookInventur(datum.addDays(5), false), Buchung::Beendet);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(mandant("InventurDatum").toDate(), datum);
    // One failed run plus its repeat.
    EXPECT_EQ(runs[3], 2);
    // Keeping the present stock is known to the booking while it runs, and only then.
    setStatus(1);
    // The status had to be set to 1 again, because the successful repeat ended in 0 and this block
    // needs a fresh booking that takes its own arguments.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Inventurbuchung erfolgreich abgeschossen!"));
    EXPECT_EQ(ablauf.BookInventur(datum, false), Buchung::Beendet);
    EXPECT_TRUE(behalten);
    EXPECT_FALSE(ablauf.InventurAltbestandBehalten);
    EXPECT_EQ(mandant("InventurAltbestand").toInt(), 0);
}

TEST_F(Inventur, ABookingThatCannotStartChangesNothing) {
    setStatus(1);
    // A busy runner: the booking does not start, and says so instead of failing.
    Buchung inJob = Buchung::Beendet;
    // The booking is called from inside a running job, so the runner is occupied at that moment.
    // inJob begins as Beendet, so the test also fails if the outer job never runs.
    registry.add(100, vx::batch::actionOwner(100), [&](vx::batch::JobContext&) {
        inJob = ablauf.BookInventur(QDate(2026, 12, 31), false);
    });
    runner->SetAktion(100);
    runner->Execute();
    EXPECT_EQ(inJob, Buchung::NichtGestartet);
    EXPECT_EQ(runs[3], 0);
    EXPECT_EQ(status(), 1);
    // Without a registered job the booking cannot start either, and the status must not be moved
    // to 2 beforehand.
    registry.remove(vx::articles::kAktionInventurBuchen);
    EXPECT_EQ(ablauf.BookInventur(QDate(2026, 12, 31), false), Buchung::NichtGestartet);
    EXPECT_EQ(status(), 1);
    // Not a main client: the check says so, nothing starts.
    dm->Mandant.EigeneArtikelDaten = false;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Hauptmandanten")));
    EXPECT_FALSE(ablauf.InventurVorbereiten());
    dialogs.verifyAllUsed();
}

TEST(NeuBuchungTexte, TitlesFollowTheLastStockTakingAndAnAbortIsNoSuccess) {
    // An empty date stands for no earlier stock-taking and selects the short titles.
    const auto ohne = vx::articles::BestaendeNeuBuchen({});
    EXPECT_EQ(ohne.frage, u"Alle Bestände neu buchen?");
    EXPECT_EQ(ohne.logTitel, u"Artikel-Bestände neu buchen");
    EXPECT_EQ(ohne.aktion, 4);
    // The date appears only in the question. The log title and headline name the last stock-taking
    // without it, and logName stays the same in both variants.
    const auto mit = vx::articles::BestaendeNeuBuchen(QDate(2025, 12, 31));
    EXPECT_EQ(mit.frage, u"Alle Bestände seit letzter Inventur vom 31.12.2025 neu buchen?");
    EXPECT_EQ(mit.logName, u"Artikel-Bestände neu buchen");
    EXPECT_EQ(mit.logTitel, u"Artikel-Bestände seit letzter Inventur neu buchen");
    EXPECT_EQ(mit.headline, u"Bestände seit letzter Inventur neu buchen");
    EXPECT_EQ(vx::articles::ReservierungenNeuBuchen().frage, u"Alle Reservierungen neu buchen?");
    const auto umsatz = vx::articles::UmsaetzeNeuBuchen(2025);
    EXPECT_EQ(umsatz.archivName, u"Artikel-Umsätze 2025 neu buchen.txt");
    EXPECT_EQ(umsatz.fehlerRoutine, u"Umsätze2025NeuBuchen");
    EXPECT_EQ(umsatz.aktion, 150);
    const std::pair<int, const char*> abw[] = {{0, "keine Abweichung gefunden"},
                                               {1, "eine Abweichung gefunden"},
                                               {7, "7 Abweichungen gefunden"}};
    for (const auto& [n, text] : abw)
        EXPECT_EQ(vx::articles::AbweichungText(n), QString::fromUtf8(text));
    // The same single deviation gives two messages: the flag true opens with the success text,
    // false replaces it by the abort line, while the count and the place of the log are kept.
    EXPECT_EQ(vx::articles::NeuBuchungMeldung(ohne, 1, true),
              u"Bestände neu gebucht, eine Abweichung gefunden!\rProtokoll in der allgemeinen "
              u"Dateiablage der Artikel abgelegt.");
    EXPECT_EQ(vx::articles::NeuBuchungMeldung(ohne, 1, false),
              u"Abbruch nach Fehler!\reine Abweichung gefunden!\rProtokoll in der allgemeinen "
              u"Dateiablage der Artikel abgelegt.");
}

}  // namespace
