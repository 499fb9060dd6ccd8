/*
 * Runs the invoice journal command with jobs that only record their runs, and checks which jobs
 * start, in what order, and which dialogs appear. The constructor registers jobs 41 (preparation),
 * 42 (print) and 43 (booking) and lets the service callbacks answer from the fixture's members. A
 * test creates documents, adjusts those members or the planned outcomes, queues dialogs and calls
 * run(), which also checks that lock, index and range are gone afterwards. The command writes the
 * chosen date back into bis, so it carries over to the next run.
 */
#include "core/datamodule/BookingLock.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/commands/RechnungsAusgangsbuch.h"
#include "documents/tests/BelegFixture.h"
#include "testsupport/ForeignBookingLock.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace vx::documents;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kFrageDruck = QStringLiteral(
    "Ist der Druck des Rechnungs-Ausgangsbuches in Ordnung?\rWählen Sie \"Nein\" um den Druck "
    "zu wiederholen.");
const QString kFrageBuchung = QStringLiteral(
    "Fehler bei Buchung des Rechnungsausgangs!\rUrsächlich kann ein Benutzer sein, der einen zu "
    "buchenden Beleg gerade bearbeitet.\rErneut versuchen?");

// The journal jobs record their runs; each one's outcomes come from a list, true when it is
// used up.
class RechnungsAusgangsbuchTest : public vx::test::BelegFixture {
protected:
    RechnungsAusgangsbuchTest() {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        hooks.employeeExists = [](int) { return true; };
        // Each run notes whether the booking lock is held at that moment. With ergebnisse[43] =
        // {false} the first booking sets JobOk to false and uses up the entry; the second finds an
        // empty list and leaves JobOk as it was.
        for (int job : {41, 42, 43})
            registry.add(job, job == 41 ? 8 : 11, [this, job](vx::batch::JobContext& j) {
                laeufe.push_back(job);
                sperre.push_back(dm->bookingLock().held());
                if (job == 43)
                    buchDatum.push_back(j.state().ParamID);
                std::vector<bool>& plan = ergebnisse[job];
                if (!plan.empty()) {
                    j.state().JobOk = plan.front();
                    plan.erase(plan.begin());
                }
            });
        d.runner = &runner;
        d.datum = [this](const QDate& alt) -> std::optional<AusgangsbuchWahl> {
            vorgabe = alt;
            return wahl;
        };
        d.formularWahl = [this](int typ, const QString& name) -> std::optional<QString> {
            EXPECT_EQ(typ, 11);
            EXPECT_EQ(name, QStringLiteral("RechAusBuch"));
            return formular;
        };
        d.formularVorhanden = [](const QString& name) { return name == u"RechAusBuch"; };
        d.zuBeleg = [this](int gruppe, int id) { angesprungen = {gruppe, id}; };
    }
    // A statusGruppe of 4 makes a document that is ready for the journal, 1 one that is still
    // open; ArtID and Status are derived to go with the two groups.
    void doc(int gruppe, int id, int statusGruppe, const QDate& datum) {
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe == 4 ? 4 : 8},
                                      {"AdresseID", 1000},
                                      {"Status", statusGruppe == 4 ? 15 : 2},
                                      {"StatusGruppe", statusGruppe},
                                      {"Belegdatum", datum}});
    }
    void run() {
        RechnungsAusgangsbuch(*dm, d, bis).ausfuehren();
        EXPECT_FALSE(dm->bookingLock().held());
        EXPECT_TRUE(dm->TBelegeLink->indexName().isEmpty());
        EXPECT_FALSE(dm->TBelegeLink->hasRange());
    }

    // Members are initialised in this order, and the runner takes registry and hooks, so both must
    // be declared before it.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
    AusgangsbuchDienste d;
    QDate bis{2026, 2, 28}, vorgabe;
    std::optional<AusgangsbuchWahl> wahl = AusgangsbuchWahl{QDate(2026, 3, 31), true};
    std::optional<QString> formular = QStringLiteral("RechAusBuch");
    std::map<int, std::vector<bool>> ergebnisse;
    std::vector<int> laeufe;
    std::vector<bool> sperre;
    std::vector<qint32> buchDatum;  // the journal date each booking got
    std::pair<int, int> angesprungen{0, 0};
};

// Of the five documents only 5/1 and 5/2 count: 5/3 and 4/2 are open too but dated after 31 March,
// and 4/1 is ready. The question therefore names two.
TEST_F(RechnungsAusgangsbuchTest, OpenDocumentsUpToTheDateAreAskedForAndNoEndsTheRun) {
    doc(4, 1, 4, QDate(2026, 3, 1));
    doc(5, 1, 1, QDate(2026, 3, 2));
    doc(5, 2, 1, QDate(2026, 3, 3));
    doc(5, 3, 1, QDate(2026, 4, 1));  // after the date
    doc(4, 2, 1, QDate(2026, 4, 2));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Es liegen noch 2 offene Gutschriften bis 31.03.2026 vor!\r"
                                  "Rechnungs-Ausgangsbuch dennoch drucken und buchen?"),
                   DialogResult::No);
    run();
    EXPECT_EQ(vorgabe, QDate(2026, 2, 28));
    EXPECT_EQ(bis, QDate(2026, 3, 31));  // kept for the next run
    EXPECT_TRUE(laeufe.empty());
}

TEST_F(RechnungsAusgangsbuchTest, NothingReadyUpToTheDate) {
    // Ready, but dated one day after the chosen 31 March.
    doc(4, 1, 4, QDate(2026, 4, 1));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Kein Beleg bis 31.03.2026 für Ausgangsbuch vorhanden!"));
    run();
    EXPECT_TRUE(laeufe.empty());
}

// Print, No, print again, Yes, failed booking, Yes, second booking: hence 42, 42, 43, 43, with the
// lock held during each of the four jobs. 31 March 2026 reaches the booking as 2026 * 10000 + 3 *
// 100 + 31 = 20260331.
TEST_F(RechnungsAusgangsbuchTest, PrintIsRepeatedOnNoAndBookingRetriedOnYes) {
    doc(4, 1, 4, QDate(2026, 3, 1));
    ergebnisse[43] = {false};
    dialogs.expect(MessageKind::Confirmation, kFrageDruck, DialogResult::No)
        .expect(MessageKind::Confirmation, kFrageDruck, DialogResult::Yes)
        .expect(MessageKind::Error, kFrageBuchung, DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("Rechnungsausgang erfolgreich gebucht!"));
    run();
    EXPECT_EQ(laeufe, (std::vector<int>{42, 42, 43, 43}));
    EXPECT_EQ(sperre, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(buchDatum, (std::vector<qint32>{20260331, 20260331}));
}

TEST_F(RechnungsAusgangsbuchTest, AFailedBookingGivenUpTellsToKeepTheFirstPrint) {
    doc(4, 1, 4, QDate(2026, 3, 1));
    ergebnisse[43] = {false};
    dialogs.expect(MessageKind::Confirmation, kFrageDruck, DialogResult::Yes)
        .expect(MessageKind::Error, kFrageBuchung, DialogResult::No)
        .expect(MessageKind::Information,
                QStringLiteral("Wenn Sie es später erneut versuchen, wird der Ausdruck mit dem "
                               "Beleg beginnen, der nicht gebucht werden konnte. Verwenden sie "
                               "in jedem Fall den ersten Ausdruck!"));
    run();
    EXPECT_EQ(laeufe, (std::vector<int>{42, 43}));
}

TEST_F(RechnungsAusgangsbuchTest, AnAbortedPrintOrCancelBooksNothing) {
    doc(4, 1, 4, QDate(2026, 3, 1));
    // The failed print must end the first run before any question, so no dialog is queued for it.
    // The entry is then used up, and the second run gets as far as the question that Cancel
    // answers.
    ergebnisse[42] = {false};
    run();
    dialogs.expect(MessageKind::Confirmation, kFrageDruck, DialogResult::Cancel);
    run();
    EXPECT_EQ(laeufe, (std::vector<int>{42, 42}));
}

TEST_F(RechnungsAusgangsbuchTest, ARefusedLockOrAMissingFormRunsNoJob) {
    doc(4, 1, 4, QDate(2026, 3, 1));
    // The formularVorhanden callback knows only RechAusBuch, so this choice is refused before a
    // job starts.
    formular = QStringLiteral("Anders");
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular Anders nicht gefunden!"));
    run();
    formular = QStringLiteral("RechAusBuch");
    {
        vx::test::ForeignBookingLock fremd(*dm->database());
        dialogs.expectMatch(MessageKind::Error, fremd.refusal());
        RechnungsAusgangsbuch(*dm, d, bis).ausfuehren();
    }
    dialogs.verifyAllUsed();
    EXPECT_FALSE(dm->bookingLock().held());
    EXPECT_TRUE(laeufe.empty());
}

TEST_F(RechnungsAusgangsbuchTest, AStoppedPreparationShowsItsDocumentAndPrintsNothing) {
    mandanten().edit();
    // Only this test sets the field, and only here is job 41 among the recorded runs.
    mandanten().fieldByName(QStringLiteral("FiBuSchnittstelle")).setValue(3);
    mandanten().post();
    doc(4, 1, 4, QDate(2026, 3, 1));
    doc(4, 2, 4, QDate(2026, 3, 2));
    // The constructor has already registered 41; this replacement stops on the last of the two
    // documents.
    registry.remove(41);
    registry.add(41, 8, [this](vx::batch::JobContext& j) {
        laeufe.push_back(41);
        EXPECT_EQ(j.state().PresetMax, 2);
        dm->TBelegeLink->last();
        j.state().JobOk = false;
    });
    run();
    EXPECT_EQ(laeufe, (std::vector<int>{41}));
    // The jump goes to the document on which the job left TBelegeLink, 4/2, not to the first one.
    EXPECT_EQ(angesprungen, (std::pair{4, 2}));
}

}  // namespace
