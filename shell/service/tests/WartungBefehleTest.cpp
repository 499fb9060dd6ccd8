#include "shell/service/forms/WartungBefehle.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/tests/lockhelper/LockHelperProcess.h"
#include "platform/ui/Catalogue.h"
#include "shell/service/ServicePruefungen.h"
#include "shell/service/tests/BefehleFixture.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The destructor takes these names out of the command catalogue. A command that is registered but
// not listed here would stay behind with callbacks that point to a destroyed fixture.
const char* const kWartungBefehle[] = {"MatchcodeaufBelegenanpassen1",
                                       "MahnstatusbeiLiefersperresetzen1",
                                       "AlleVerbindlichkeitenerledigen1",
                                       "FibuErledigungbisJahr1",
                                       "BelegfelderinPositionensetzen1",
                                       "Lieferantenimportieren1",
                                       "Suchindexaktualisieren1",
                                       "TelefonnummernIndexAktualisieren",
                                       "Suchindexaktualisieren2",
                                       "BaugruppenderBelegpositionenprfen1",
                                       "InRechnungsGutschriftnummernnachLckensuchen1",
                                       "PruefundenSorvanta"};

// Compared as a whole, including its line breaks, so a change to the wording in the command must
// be made here too.
const QString kAdressFrage = QStringLiteral(
    "Diese Funktion aktualisiert den Adress-Suchindex und sollte\nnur durchgeführt werden, wenn "
    "der Index fehlerhaft ist.\nDazu müssen alle anderen Benutzer das Programm verlassen!\n"
    "Jetzt ausführen?");
// Shared by the assembly check and the working-time command, which both ask it before they start.
const QString kRuecksprache = QStringLiteral(
    "Dieser Menüpunkt darf nur in Rücksprache mit der Tarq GmbH ausgeführt werden!\n"
    "Fortfahren?");

const QString kFrage = QStringLiteral(
    "Datenkorrektur: OP-Buchung\nAlle Verbuchungen von Zahlungen neu summieren und "
    "vergleichen.\nJetzt durchführen?");

class WartungBefehleTest : public vx::test::BefehleFixture {
protected:
    // Sets client 1 before anything runs; the lock test later replaces it with a client that does
    // not exist. The commands are registered anew for each test, because their callbacks refer to
    // this fixture object.
    WartungBefehleTest() {
        dm->Mandant.ID = 1;
        // The allocations follow the current payment, as the open-item rules link them.
        dm->TZahlungBuchungen->setMasterFields(QStringLiteral("ID"));
        dm->TZahlungBuchungen->setMasterSource(dm->dataSource(dm->TZahlungen));
        vx::shell::registerWartungBefehle(
            vx::ui::catalogue(), [this] { return dm.get(); }, &runner);
    }
    // This body runs before the base class and its data module are torn down, so the link between
    // the two tables is cut and the commands are removed while everything they refer to still
    // exists.
    ~WartungBefehleTest() override {
        dm->TZahlungBuchungen->setMasterSource(nullptr);
        for (const char* n : kWartungBefehle)
            vx::ui::catalogue().removeCommand(QString::fromUtf8(n));
    }
    // A payment of 100 with `frei` left and allocations of `verbucht`.
    void zahlung(int id, int belegId, double frei, double verbucht) {
        // The difference the check looks for is 100 - frei - verbucht, so with frei 50 and
        // verbucht 30 it is 20.
        vx::test::addPlain(*dm->TZahlungen, {{"ID", id},
                                             {"OPArt", "O"},
                                             {"BelegID", belegId},
                                             {"Betrag", 100.0},
                                             {"BetragFrei", frei}});
        vx::test::addPlain(*dm->TZahlungBuchungen,
                           {{"ZahlungID", id}, {"OffenePostenID", belegId}, {"Betrag", verbucht}});
    }
    // The store folder and name under which another process registers its use of `t`.
    QStringList useOf(const vx::db::Table& t) {
        // The two strings go to the helper process as the arguments of its "open" and "close"
        // requests. The table name is put in lower case for this.
        vx::db::Database& db = *dm->database();
        return {db.folderOfStore(db.storeOf(t.folder())), t.tableName().toLower()};
    }
    double frei(int id) {
        // Refreshes first, because the row may have been changed since the table was last read.
        // Locating the payment also moves the allocations, which follow it as their master.
        vx::db::Table& z = *dm->TZahlungen;
        z.refresh();
        EXPECT_TRUE(z.locate(QStringLiteral("ID"), {id}));
        return z.fieldByName(QStringLiteral("BetragFrei")).asFloat();
    }
};

}  // namespace

// A difference of exactly 0.009 is no difference; 0.0091 is one, named by its open item.
TEST_F(WartungBefehleTest, PaymentsAreRebookedWhereTheirRestIsOffByMoreThan0009) {
    zahlung(1, 501, 10.0, 89.991);   // 100 - 10 - 89.991 = 0.009: not reported
    zahlung(2, 502, 10.0, 89.9909);  // 0.0091: reported, rebooked
    zahlung(3, 503, 50.0, 30.0);     // 20: reported, kept
    vx::test::addPlain(*dm->TOffenePosten,
                       {{"ID", 7}, {"OPArt", "O"}, {"BelegID", 502}, {"MatchCode", "MUSTER"}});
    for (vx::db::Table* t : {dm->TZahlungen, dm->TZahlungBuchungen, dm->TOffenePosten})
        t->refresh();
    // The dialogs are queued in the order in which the command shows them: the question, one per
    // difference, then the summary.
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    // The open item is found through document 502, which gives its ID 7 and match code. The
    // allocation of 89.9909 is shown with two decimals, as 89.99.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Differenz gefunden in OP 7 MUSTER\nZahlung: 100.00 frei 10.00\n"
                                  "Verbuchung: 89.99"),
                   DialogResult::Yes);
    // Document 503 has no open item, so the message names it as 0. The answer No keeps the payment
    // as it is.
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Differenz gefunden in OP 0 ")),
                        DialogResult::No);
    // Both differences count as found, but only the one answered with Yes counts as rebooked.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("2 Differenzen gefunden,\n1 Zahlungen neu gebucht.\nVelmarix muß "
                                  "neu gestartet werden!"));
    run("Lieferantenimportieren1");
    EXPECT_DOUBLE_EQ(frei(1), 10.0);
    // The new rest is 100 - 89.9909 = 10.0091. It comes from a subtraction and is therefore
    // compared with a tolerance, while the two untouched rests must match as stored.
    EXPECT_NEAR(frei(2), 10.0091, 1e-9);
    EXPECT_DOUBLE_EQ(frei(3), 50.0);
    EXPECT_EQ(closes.closes, 1);
    // The command must give the lock back itself, even though the program is about to close.
    EXPECT_FALSE(dm->bookingLock().held());
}

// Without the booking lock nothing is asked further, written or closed.
TEST_F(WartungBefehleTest, ARefusedLockWritesNothing) {
    // The difference is 100 - 10 - 80 = 10, so the check would have something to report if it got
    // past the lock.
    zahlung(2, 502, 10.0, 80.0);
    dm->TZahlungen->refresh();
    dm->Mandant.ID = 8;  // no such client: no lock
    // Only the opening question is queued, because the lock is tried after the user has agreed.
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    run("Lieferantenimportieren1");
    dialogs.verifyAllUsed();
    // Still the rest that was put in; a rebooking would have made it 20.
    EXPECT_DOUBLE_EQ(frei(2), 10.0);
    EXPECT_EQ(closes.closes, 0);
}

// The job items report their counters only when the job ran to its end.
TEST_F(WartungBefehleTest, JobItemsReportTheirCounters) {
    // The jobs hold this by reference, so changing it later also changes the outcome of jobs that
    // are already registered.
    bool fertig = true;
    // Both codes get the same body. Each command picks from the three counters what its own
    // message needs.
    for (const int code : {128, 68})
        ASSERT_EQ(registry.add(code, 11,
                               [&](vx::batch::JobContext& job) {
                                   job.state().Counter1 = 4;
                                   job.state().Counter2 = 5;
                                   job.state().Counter3 = 6;
                                   job.state().JobOk = fertig;
                               }),
                  vx::batch::ActionRegistry::Refusal::None);
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion prüft den Matchcode")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("4 Belege inkl. Positionen,\n5 Beleg-Zusatzadressen und\n6 "
                                  "Offene Posten/Verbindlichkeiten angepasst."));
    run("MatchcodeaufBelegenanpassen1");
    // This command asks nothing beforehand and uses only the first counter.
    dialogs.expect(MessageKind::Information, QStringLiteral("4 Offene Posten überprüft."));
    run("MahnstatusbeiLiefersperresetzen1");
    dialogs.verifyAllUsed();
    // From here on the job ends with JobOk false. No further dialog is queued for the next run.
    fertig = false;
    run("MahnstatusbeiLiefersperresetzen1");
    // The three texts are the one question and the two reports so far; the unfinished job added
    // none.
    EXPECT_TRUE(dialogs.shownTexts().size() == 3);
}

// The position check asks, then runs with its log list shown from the start.
TEST_F(WartungBefehleTest, PositionCheckShowsItsLogFromTheStart) {
    bool logSichtbar = false;
    // The flag is read inside the job, so it must have been set before the job body began.
    addJob(135, 11, [&](vx::batch::JobContext& job) { logSichtbar = job.state().LogVisible; });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Diese Funktion prüft in sämtlichen Belegen, ob die Felder der "
                                  "Positionen mit denen des Beleges übereinstimmen!\nAusführen?"),
                   DialogResult::Yes);
    run("BelegfelderinPositionensetzen1");
    EXPECT_TRUE(logSichtbar);
}

// A word index another process has open is neither emptied nor rebuilt, and is open again
// afterwards; once free it is emptied and its job fills it.
TEST_F(WartungBefehleTest, AnIndexHeldOpenElsewhereIsNotRebuilt) {
    vx::db::Table& index = *dm->TAdressenIndex;
    // One entry to start with, so that an emptied index can be told from one left alone.
    vx::test::addPlain(index, {{"ID", 5}, {"LfdNr", 1}, {"Suchtext", "MUSTER"}});
    index.refresh();
    // A record count can't be negative, so -1 means that the job never ran.
    qint64 vorDemJob = -1;
    addJob(90, 11, [&](vx::batch::JobContext& job) {
        // The job reads and writes through cursors of its own while the index is held.
        vorDemJob = vx::shell::zweiterCursor(index)->recordCount();
        job.state().Counter1 = 3;
    });
    const QStringList use = useOf(index);
    {
        // The helper lives only in this block, so its hold on the index is gone before the second
        // run.
        vx::db::test::LockHelperProcess other(dm->NetzwerkOrdner(), QStringLiteral("Erika"));
        ASSERT_TRUE(other.ready()) << other.greeting().toStdString();
        // A shared use by the other process is enough to keep the command from getting the index
        // for itself.
        ASSERT_EQ(other.send({"open", use[0], use[1], "shared"}), "ok");
        dialogs.expect(MessageKind::Confirmation, kAdressFrage, DialogResult::Yes);
        // The pattern fixes only the end of the message: a carriage return and the error number.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral(".+\\rFehler E106$")));
        run("Suchindexaktualisieren1");
        dialogs.verifyAllUsed();
        EXPECT_EQ(vorDemJob, -1) << "the job ran";
        // After the refusal the table must be open again in shared mode, with its entry still
        // there. Later users of the data module rely on an open table.
        EXPECT_TRUE(index.isOpen());
        EXPECT_FALSE(index.exclusive());
        EXPECT_EQ(index.recordCount(), 1);
        EXPECT_EQ(other.send({"close", use[0], use[1], "shared"}), "ok");
    }
    dialogs.expect(MessageKind::Confirmation, kAdressFrage, DialogResult::Yes);
    // The 3 is the job's first counter, not a count of the rows in the index.
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Adressen indexiert."));
    run("Suchindexaktualisieren1");
    dialogs.verifyAllUsed();
    // The one entry was gone before the job started, so the command emptied the index and not the
    // job.
    EXPECT_EQ(vorDemJob, 0);
    EXPECT_TRUE(index.isOpen());
    EXPECT_FALSE(index.exclusive());
}

// The phone index is shared by all clients: its rebuild leaves the table to the job, which
// replaces only the entries it writes again.
TEST_F(WartungBefehleTest, ThePhoneRebuildKeepsOtherClientsEntries) {
    vx::db::Table& index = *dm->TTelefonIndex;
    // Belongs to client 9, while the fixture works as client 1.
    vx::test::addPlain(
        index, {{"TableNr", 1}, {"MandantID", 9}, {"ID", 4}, {"LfdNr", 1}, {"Suchtext", "0301"}});
    // Stays at -1 unless the job runs; inside the job it takes the number of entries of client 9.
    int fremde = -1;
    addJob(122, 11, [&](vx::batch::JobContext& job) {
        fremde = rowsOf(index, "MandantID", 9);
        job.state().Counter1 = 7;
    });
    const QRegularExpression frage(
        QStringLiteral("^Diese Funktion aktualisiert den Telefonnummern-Suchindex"));
    {
        // Held open elsewhere: its own error number, and no job.
        const QStringList use = useOf(index);
        vx::db::test::LockHelperProcess other(dm->NetzwerkOrdner(), QStringLiteral("Erika"));
        ASSERT_TRUE(other.ready()) << other.greeting().toStdString();
        ASSERT_EQ(other.send({"open", use[0], use[1], "shared"}), "ok");
        dialogs.expectMatch(MessageKind::Confirmation, frage, DialogResult::Yes);
        // The phone index reports E104 where the address index reports E106, so the two commands
        // can't share one fixed number.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral(".+\\rFehler E104$")));
        run("TelefonnummernIndexAktualisieren");
        dialogs.verifyAllUsed();
        EXPECT_EQ(fremde, -1) << "the job ran";
        EXPECT_TRUE(index.isOpen());
    }
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion aktualisiert den "
                                                          "Telefonnummern-Suchindex")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Telefonnummern von 7 Mitarbeitern, Adressen, Ansprechpartnern "
                                  "und Zusatzadressen indexiert."));
    run("TelefonnummernIndexAktualisieren");
    dialogs.verifyAllUsed();
    // The entry was still there when the job began. A command that emptied the table first, as the
    // address index does, would give 0 here.
    EXPECT_EQ(fremde, 1);
    EXPECT_TRUE(index.isOpen());
}

// Without its job the article index is not touched: the user is told before anything is asked.
TEST_F(WartungBefehleTest, AnIndexWithoutItsJobIsLeftAlone) {
    // No job is registered in this test, which is the condition it is about.
    vx::test::addPlain(*dm->TArtikelIndex,
                       {{"IDa", "4711"}, {"LfdNr", 1}, {"Suchtext", "SCHRAUBE"}});
    // This message is the only dialog queued. A question first would make the user agree to
    // something that can't run.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Funktion \"Artikel-Suchindex aktualisieren\" ist in "
                                  "diesem Programm nicht verfügbar!"));
    run("Suchindexaktualisieren2");
    dialogs.verifyAllUsed();
    // The entry survives, so the command looked for its job before it touched the table.
    EXPECT_EQ(rowsOf(*dm->TArtikelIndex, "Suchtext", "SCHRAUBE"), 1);
}

// The assembly check reports its counts, an abort and its errors, and then ends the program.
TEST_F(WartungBefehleTest, TheAssemblyCheckReportsAndEndsTheProgram) {
    // The first case is a full run without errors, the second an aborted run with one error. The
    // lines about the abort and the errors appear only in the second.
    const struct {
        bool fertig;
        int fehler;
        const char* text;
    } cases[] = {
        {true, 0,
         "2 Baugruppe ergänzt\nVelmarix muß beendet werden, um die Änderung abzuschließen!"},
        {false, 1,
         "Funktion abgebrochen\n2 Baugruppe ergänzt\n1 Fehler\nVelmarix muß beendet werden, um "
         "die Änderung abzuschließen!"},
    };
    // The job is registered once and reads the current case through this pointer, which the loop
    // moves on before each run.
    const auto* fall = &cases[0];
    bool okVorher = false;
    addJob(117, 9, [&](vx::batch::JobContext& job) {
        // Notes the state before the job changes it. JobOk is already true at the start, so a job
        // has to clear it to count as aborted.
        okVorher = job.state().JobOk;
        job.state().Counter1 = 2;
        job.state().Counter2 = fall->fehler;
        job.state().JobOk = fall->fertig;
    });
    for (const auto& c : cases) {
        fall = &c;
        // The counter runs on through the whole test, so each round compares with its value before
        // the run.
        const int vorher = closes.closes;
        dialogs.expect(MessageKind::Confirmation, kRuecksprache, DialogResult::Yes);
        dialogs.expect(MessageKind::Information, QString::fromUtf8(c.text));
        run("BaugruppenderBelegpositionenprfen1");
        dialogs.verifyAllUsed();
        EXPECT_TRUE(okVorher);
        // The program is closed after an aborted run as well.
        EXPECT_EQ(closes.closes, vorher + 1);
    }
    // The screen-printing edition keeps no assemblies in its positions: nothing is asked.
    setSystemSwitches("Modus=4\nLeistungen=0\n");
    // Stops here if the switches did not select this edition, since the checks below would then
    // test the wrong thing.
    ASSERT_TRUE(vx::core::switches().EditionSorvanta);
    const int vorher = closes.closes;
    // Still true from the rounds above, so it must be cleared to show whether the job runs once
    // more.
    okVorher = false;
    run("BaugruppenderBelegpositionenprfen1");
    EXPECT_FALSE(okVorher) << "the job ran";
    EXPECT_EQ(closes.closes, vorher);
}

// Each employee gets the standard working-time row once: one whose first row is older, or who
// has none, gets it on the first run; the second run appends nothing.
TEST_F(WartungBefehleTest, StandardWorkingTimeRowsAreAppendedOnce) {
    vx::db::Database& db = *dm->database();
    db.createTable(dm->programDir(),
                   vx::core::schema::Catalogue::instance().byTable(u"BenutzerAZ")->definition(0));
    // A table object of the test's own, which is refreshed at the end before the rows written by
    // the command are read.
    vx::db::Table az(db);
    az.setFolder(dm->programDir());
    az.setTableName(QStringLiteral("BenutzerAZ"));
    az.open();
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 2}, {"Name", "Alt"}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 3}, {"Name", "Eingetragen"}});
    // Older than the standard row of 1 January 2006, so this employee gets a second row and keeps
    // the first.
    vx::test::addPlain(az, {{"BenutzerID", 2}, {"DatumAb", QDate(2005, 3, 1)}});
    // Dated exactly like the standard row, so this employee must get nothing.
    vx::test::addPlain(az, {{"BenutzerID", 3}, {"DatumAb", QDate(2006, 1, 1)}});
    dm->TBenutzer->refresh();
    // Everyone but employee 3 lacks the row. The number is taken from the table, so it holds
    // however many employees the fixture brings along.
    const int ohne = int(dm->TBenutzer->recordCount()) - 1;
    dialogs.expect(MessageKind::Confirmation, kRuecksprache, DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QString::number(ohne) + QStringLiteral(" Daten eingetragen!"));
    run("PruefundenSorvanta");
    dialogs.expect(MessageKind::Confirmation, kRuecksprache, DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("0 Daten eingetragen!"));
    run("PruefundenSorvanta");
    dialogs.verifyAllUsed();
    az.refresh();
    // The key is the employee and the start date, so this finds the appended row and not the one
    // from 2005.
    ASSERT_TRUE(az.findKey({2, QDate(2006, 1, 1)}));
    EXPECT_EQ(az.fieldByName(QStringLiteral("JahresUrlaub")).asInteger(), 30);
    EXPECT_EQ(az.fieldByName(QStringLiteral("ZeitenIDa")).asString(), QStringLiteral("STANDARD"));
    EXPECT_EQ(az.fieldByName(QStringLiteral("GrenzenIDa")).asString(), QStringLiteral("+15-5"));
    EXPECT_EQ(rowsOf(az, "BenutzerID", 2), 2);
    EXPECT_EQ(rowsOf(az, "BenutzerID", 3), 1);
    // One row for each employee, plus the second one of employee 2.
    EXPECT_EQ(az.recordCount(), dm->TBenutzer->recordCount() + 1);
}
