/*
 * Tests the stocktaking commands: entering counts, booking them, rebooking stocks or turnovers,
 * and moving Kanban demand between articles. The stocktaking fixtures build on each other, each
 * adding the jobs and helpers that the next group of tests needs. Jobs are replaced by fakes in
 * the registry, windows are closed at once and messages are answered from a list queued before the
 * call. What a command did is then read from the started actions in ran, the InventurStatus field,
 * the log file and the exclusive state of the article table.
 */
#include "articles/forms/TFormArtikel.h"
#include "articles/mass/Inventur.h"
#include "articles/mass/forms/InventurBefehle.h"
#include "articles/mass/tests/MandantFelder.h"
#include "articles/stocktaking/StockTakingActions.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/stocktaking/forms/tests/StockTakingFixture.h"
#include "articles/tests/ArticleFixture.h"
#include "core/datamodule/ClientRules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Two articles of different ArtikelTyp exist, but the grid may show just one, which proves that
// the command filters the table before it opens the window.
class InventurBefehle : public vx::test::StockTakingFixture {
protected:
    InventurBefehle() {
        dm->Mandant.EigeneArtikelDaten = true;
        saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 2}});
        saveArticle(QStringLiteral("A2"), {{"ArtikelTyp", 6}});
        installFakeAction(vx::articles::kAktionInventurZuruecksetzen, 1);
        // Cancel closes either window at once, so the command returns and the test can go on.
        for (const char* form : {"TFormArtikelInventur", "TFormArtikelLosInventur"})
            windows.onModal(QLatin1String(form), [this](vx::ui::Form& f) {
                // The cast gives null for a form of another class, which is then closed without
                // these two checks.
                if (auto* grid = qobject_cast<TFormArtikelInventur*>(&f)) {
                    EXPECT_EQ(grid->mode(), 1);
                    EXPECT_EQ(artikel().recordCount(), 1) << "the stock-keeping articles";
                }
                return DialogResult::Cancel;
            });
    }
    int status() { return vx::test::mandantFeld(*dm, "InventurStatus").toInt(); }
    void setStatus(int s) { vx::test::setMandantFeld(*dm, "InventurStatus", s); }
    // Runs the same scenario through either entry command, so that one test body covers articles
    // and batches.
    void erfassen(bool lose) {
        if (lose)
            vx::articles::LosInventurbestaendeErfassen(*dm, nullptr, *runner, nullptr);
        else
            vx::articles::InventurbestaendeErfassen(*dm, *runner, nullptr);
    }
};

// Both items: the first entry resets the counts and moves to state 1, the next one opens the
// grid at once, an unfinished booking refuses it.
TEST_F(InventurBefehle, TheCountsAreResetOnceAndRefusedWhileABookingIsUnfinished) {
    for (const bool lose : {false, true}) {
        SCOPED_TRACE(lose ? "batches" : "articles");
        // The second pass starts from the state 2 that the first one left, and ran still holds its
        // reset; both must be set back or the pass would fail at once.
        setStatus(0);
        ran.clear();
        erfassen(lose);
        EXPECT_EQ(ran, QList<int>{vx::articles::kAktionInventurZuruecksetzen});
        EXPECT_EQ(status(), 1);
        erfassen(lose);
        EXPECT_EQ(ran.size(), 1) << "no second reset";
        // State 2 is a booking that was started and not finished. The entry must then stop with
        // the error and open no window.
        setStatus(2);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Die Buchung der letzten Inventur wurde nicht vollständig "
                                      "durchgeführt!"));
        erfassen(lose);
        dialogs.verifyAllUsed();
    }
    // Each pass opens its window twice, at the reset and at the second entry; the refused third
    // call adds none, which makes four in this order.
    const QString grid = QStringLiteral("TFormArtikelLosInventur");
    EXPECT_EQ(windows.shown(), (QStringList{QStringLiteral("TFormArtikelInventur"),
                                            QStringLiteral("TFormArtikelInventur"), grid, grid}));
    // The filter set for the grid must be gone again, as the article table is shared with other
    // users of the data module.
    EXPECT_FALSE(artikel().filtered());
}

// Status 0 would normally lead to the reset, so an unchanged status and an empty ran show that the
// refusal comes before it.
TEST_F(InventurBefehle, AReaderStartsNothing) {
    login(1, true, true);
    erfassen(false);
    erfassen(true);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_EQ(status(), 0);
}

// Adds what a booking needs: a fake for the booking itself and one for the reservation check,
// which is expected to follow because the reservation option is switched on.
class InventurBuchung : public InventurBefehle {
protected:
    InventurBuchung() {
        installFakeAction(vx::articles::kAktionInventurBuchen, 0);
        installFakeAction(vx::articles::kAktionReservierungenPruefen, 0);
        ini->Belege.ArtikelReservierung = true;
    }
    // Stands in for the dialog that asks for the booking date. The pair is the date and whether
    // all stocks are deleted; nullopt is a cancelled dialog. The function keeps a pointer to the
    // fixture and records the proposed date there.
    vx::articles::InventurBuchenDialog dialog(std::optional<std::pair<QDate, bool>> wahl) {
        return [this, wahl](const QDate& heute, QWidget*) {
            vorgabe = heute;
            return wahl;
        };
    }
    QVariant mandant(const char* feld) { return vx::test::mandantFeld(*dm, feld); }
    // Queues the question about exclusive access, comparing just the start of its text. Call it at
    // the place where the question is due among the other expected messages.
    void exklusiv(DialogResult answer) {
        dialogs.expectMatch(
            MessageKind::Confirmation,
            QRegularExpression(
                QStringLiteral("^Diese Funktion benötigt exklusiven Zugriff auf den Artikelstamm")),
            answer);
    }

    // Stays invalid until the dialog function is called, so it also tells whether the user was
    // asked at all.
    QDate vorgabe;
};

TEST_F(InventurBuchung, WithoutCountsNothingIsBookedAndTheLastBookingIsNamed) {
    vx::test::setMandantFeld(*dm, "InventurDatum", QDate(2025, 12, 31));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es wurde keine Inventur erfasst!\rLetzte gebuchte Inventur: "
                                  "31.12.2025"));
    vx::articles::InventurBuchen(*dm, *runner, dialog(std::pair{QDate(2026, 1, 5), true}), nullptr);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(vorgabe.isValid());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(InventurBuchung, ABookingAfterTheQuestionsStoresItsOptionAndChecksTheReservations) {
    // Status 1 means that counts were entered; without it the command would stop at the error of
    // the test above.
    setStatus(1);
    const QString frage = QStringLiteral("Inventur auf den 05.01.2026 buchen?");
    // Declined at each step: nothing is booked, the article table is shared again.
    exklusiv(DialogResult::No);
    vx::articles::InventurBuchen(*dm, *runner, dialog(std::pair{QDate(2026, 1, 5), true}), nullptr);
    exklusiv(DialogResult::Yes);
    vx::articles::InventurBuchen(*dm, *runner, dialog(std::nullopt), nullptr);
    // The dialog was reached this time, and the date proposed to it is today and not the last
    // booking.
    EXPECT_EQ(vorgabe, QDate::currentDate());
    exklusiv(DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    vx::articles::InventurBuchen(*dm, *runner, dialog(std::pair{QDate(2026, 1, 5), true}), nullptr);
    // After three refusals, one at each question, the status is still 1, so the fourth call can
    // book the same counts.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(status(), 1);
    EXPECT_FALSE(artikel().exclusive());
    exklusiv(DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Inventurbuchung erfolgreich abgeschossen!"));
    vx::articles::InventurBuchen(*dm, *runner, dialog(std::pair{QDate(2026, 1, 5), true}), nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(ran, (QList<int>{vx::articles::kAktionInventurBuchen,
                               vx::articles::kAktionReservierungenPruefen}));
    // The true in the chosen pair reaches the job as parameter 2, and the same 2 is kept in
    // InventurAltbestand below.
    EXPECT_EQ(params.first(), 2) << "alle Bestände löschen is stored as 2";
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(mandant("InventurAltbestand").toInt(), 2);
    EXPECT_EQ(mandant("InventurDatum").toDate(), QDate(2026, 1, 5));
    EXPECT_FALSE(artikel().exclusive());
}

TEST_F(InventurBuchung, ABookingThatDidNotFinishEndsTheProgramFromTheList) {
    // The constructor has already registered a fake for this action, so it is taken out before the
    // failing one goes in.
    registry.remove(vx::articles::kAktionInventurBuchen);
    registry.add(vx::articles::kAktionInventurBuchen,
                 vx::batch::actionOwner(vx::articles::kAktionInventurBuchen),
                 [](vx::batch::JobContext& job) { job.state().JobOk = false; });
    setStatus(1);
    TFormArtikel list;
    exklusiv(DialogResult::Yes);
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Inventur auf den 05.01.2026 buchen?"),
                DialogResult::Yes)
        .expect(MessageKind::Error,
                QStringLiteral("Fehler bei der Buchung der Inventur!\rVelmarix wird beendet!"));
    vx::articles::InventurBuchen(*dm, *runner, dialog(std::pair{QDate(2026, 1, 5), false}), &list);
    dialogs.verifyAllUsed();
    EXPECT_EQ(list.nextModule(), 10);
    // The failing job touches only JobOk, so the step from 1 to 2 was made before it ran. With 2
    // kept, the next entry of counts is refused.
    EXPECT_EQ(status(), 2) << "the booking stays started";
    EXPECT_FALSE(artikel().exclusive());
}

// Sets the date of the last stocktaking, which the rebooking question quotes. The rebooking jobs
// are left to the tests, since a missing job is a case of its own.
class NeuBuchung : public InventurBuchung {
protected:
    NeuBuchung() { vx::test::setMandantFeld(*dm, "InventurDatum", QDate(2025, 12, 31)); }
    // The stock job: 3 deviations, or a failure after its first line.
    void stockJob(bool endet) {
        registry.add(vx::articles::kAktionBestaendeNeuBuchen,
                     vx::batch::actionOwner(vx::articles::kAktionBestaendeNeuBuchen),
                     [this, endet](vx::batch::JobContext& job) {
                         // This job is registered directly and not through installFakeAction, so
                         // it has to note its own run in ran.
                         ran << vx::articles::kAktionBestaendeNeuBuchen;
                         dm->UniqueFileText.writeLine(QStringLiteral("A1 Bestand 5 statt 4"));
                         job.state().Counter1 = 3;
                         if (!endet)
                             job.state().JobOk = false;
                     });
    }
    // The second question is worded the other way round: Yes would mean second thoughts, so No is
    // the answer that goes on. Exclusive access is asked for last.
    void fragen() {
        dialogs
            .expect(
                MessageKind::Confirmation,
                QStringLiteral("Alle Bestände seit letzter Inventur vom 31.12.2025 neu buchen?"),
                DialogResult::Yes)
            .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                    DialogResult::No);
        exklusiv(DialogResult::Yes);
    }
    // Gives an empty text when the file cannot be opened, so a missing log fails the contains
    // checks.
    QString log() {
        QFile f(dm->UniqueFileName);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(NeuBuchung, TheStocksAreRebookedIntoALogAndTheReservationsCheckedAfterwards) {
    stockJob(true);
    fragen();
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Protokoll der Buchung in\r.+")));
    vx::articles::NeuBuchen(*dm, *runner, vx::articles::NeuBuchungArt::Bestaende, nullptr);
    dialogs.verifyAllUsed();
    // The order counts: the reservations are checked against the stocks after these have been
    // rebooked.
    EXPECT_EQ(ran, (QList<int>{vx::articles::kAktionBestaendeNeuBuchen,
                               vx::articles::kAktionReservierungenPruefen}));
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel-Bestände seit letzter Inventur neu buchen")));
    EXPECT_TRUE(text.contains(QStringLiteral("A1 Bestand 5 statt 4")));
    EXPECT_TRUE(text.contains(QStringLiteral("3 Abweichungen gefunden")));
    EXPECT_FALSE(text.contains(QStringLiteral("Abbruch nach Fehler!")));
    EXPECT_FALSE(artikel().exclusive());
}

TEST_F(NeuBuchung, AJobThatDidNotFinishIsLoggedAndReportedAsAnError) {
    stockJob(false);
    fragen();
    dialogs
        .expectMatch(MessageKind::Error,
                     QRegularExpression(QStringLiteral("^Fehler bei der Buchung!")))
        .expectMatch(MessageKind::Information,
                     QRegularExpression(QStringLiteral("^Protokoll der Buchung in\r.+")));
    // The log is announced after a failure too, following the error, so the user can see how far
    // the job came.
    vx::articles::NeuBuchen(*dm, *runner, vx::articles::NeuBuchungArt::Bestaende, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(ran, QList<int>{vx::articles::kAktionBestaendeNeuBuchen}) << "no reservation check";
    EXPECT_TRUE(log().contains(QStringLiteral("Abbruch nach Fehler!")));
}

TEST_F(NeuBuchung, NothingRunsWithoutItsJobOrAfterANo) {
    // No reservation job here: nothing is asked.
    vx::articles::NeuBuchen(*dm, *runner, vx::articles::NeuBuchungArt::Reservierungen, nullptr);
    // With the job registered the question does appear. The No ends the command there, before the
    // warning and the exclusive access.
    stockJob(true);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Bestände seit letzter Inventur vom 31.12.2025 neu buchen?"),
                   DialogResult::No);
    vx::articles::NeuBuchen(*dm, *runner, vx::articles::NeuBuchungArt::Bestaende, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(NeuBuchung, TheTurnoversOfTheChosenYearAreRebookedAndAnEmptyYearIsNamed) {
    int jahr = 1950;
    // Reads jahr by reference, so setting the variable later changes the year that the dialog
    // returns.
    vx::ui::setPeriodDialog([&jahr](const vx::ui::PeriodRequest& r) {
        EXPECT_EQ(r.mode, 4);
        EXPECT_EQ(r.caption, u" Artikel-Umsatz neu buchen");
        return std::optional(vx::ui::Period{jahr, 0, 0, {}, {}});
    });
    // The period dialog is global and refers to the local jahr. The guard is declared after jahr
    // and so runs before jahr is gone, leaving no dangling reference for later tests.
    const auto ohneDialog = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    int jobJahr = 0;
    // The job notes its year and sets no counter, which stands for a year without turnovers.
    registry.add(vx::articles::kAktionUmsaetzeNeuBuchen,
                 vx::batch::actionOwner(vx::articles::kAktionUmsaetzeNeuBuchen),
                 [&jobJahr](vx::batch::JobContext& job) { jobJahr = job.state().JobYear; });
    // 1950, which a cancelled dialog also gives, does nothing.
    vx::articles::NeuBuchen(*dm, *runner, vx::articles::NeuBuchungArt::Umsaetze, nullptr);
    jahr = 2025;
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Alle Umsätze für 2025 neu buchen?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No);
    exklusiv(DialogResult::Yes);
    // The message about the empty year comes in addition to the log, not in place of it.
    dialogs
        .expectMatch(MessageKind::Information,
                     QRegularExpression(QStringLiteral("^Protokoll der Buchung in\r.+")))
        .expect(MessageKind::Information, QStringLiteral("Keine Umsätze für 2025 vorhanden!"));
    vx::articles::NeuBuchen(*dm, *runner, vx::articles::NeuBuchungArt::Umsaetze, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(jobJahr, 2025);
    EXPECT_TRUE(log().contains(QStringLiteral("Artikel-Umsätze 2025 neu buchen")));
}

// The hidden single-article rebooking books nothing and says so.
TEST_F(NeuBuchung, TheHiddenSingleArticleRebookingSaysItIsNotAvailable) {
    vx::ui::Catalogue c;
    vx::articles::registerInventurCommands(c, {});
    // The stock job is registered on purpose: an empty ran then shows that the command did not
    // start it, and not merely that there was none.
    stockJob(true);
    dialogs.expect(MessageKind::Information, QStringLiteral("Funktion derzeit nicht verfügbar.\r"
                                                            "Wird in Bestandsprüfung umgeändert."));
    EXPECT_TRUE(c.run(QStringLiteral("BestanddesaktuellenArtikelsseitInventurneubuchen1")));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(ran.isEmpty());
}

class KanbanBefehl : public vx::test::ArticleFixture {
protected:
    KanbanBefehl() : ArticleFixture("Modus=1\nLager=1\nMultiLager=1") {}
};

// The storage page's button moves the demand places of the current article only, to the
// remembered article.
TEST_F(KanbanBefehl, TheButtonMovesTheDemandOfTheCurrentArticle) {
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("A2"));
    vx::db::Table plaetze(*dm->database());
    plaetze.setFolder(artikel().folder());
    plaetze.setTableName(QStringLiteral("LagerArtikel"));
    plaetze.open();
    // Both articles get a row that differs only in ID and article. The row of A2 is the control
    // that must not move.
    for (const auto& [id, ida] : {std::pair{1, "A1"}, std::pair{2, "A2"}}) {
        plaetze.append();
        plaetze.fieldByName("ID").setValue(id);
        plaetze.fieldByName("ArtikelIDa").setValue(QString::fromLatin1(ida));
        plaetze.fieldByName("LagerOrtIDa").setValue(QStringLiteral("HL"));
        plaetze.fieldByName("KeinBestand").setValue(1);
        plaetze.post();
    }
    QString gemerkt = QStringLiteral("A1");
    vx::ui::Catalogue c;
    // The command asks for the remembered article through this function, so changing gemerkt
    // between two runs changes the target of the same button.
    vx::articles::registerKanbanCommand(c, [&gemerkt] { return gemerkt; });
    // The cursor decides the source article. With A1 both current and remembered, the first click
    // must be refused.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    dialogs.expect(MessageKind::Error, QStringLiteral("Quell- und Zielartikel gleich!"));
    EXPECT_TRUE(c.run(QStringLiteral("ButtonBedarfVerlegen")));
    gemerkt = QStringLiteral("B2");
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral(
                    "Soll der gesamte KanBan-Bedarf dieses Artikels zu Artikel B2 verlegt werden?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No)
        .expect(MessageKind::Information,
                QStringLiteral("1 Bedarfspositionen zu Artikel B2 verlegt."));
    EXPECT_TRUE(c.run(QStringLiteral("ButtonBedarfVerlegen")));
    dialogs.verifyAllUsed();
    // One row has moved from A1 to B2, matching the 1 in the message, and the row of A2 is where
    // it was.
    EXPECT_EQ(rowsOf(plaetze, "ArtikelIDa", QStringLiteral("B2")), 1);
    EXPECT_EQ(rowsOf(plaetze, "ArtikelIDa", QStringLiteral("A2")), 1);
}

}  // namespace
