// Steps 2.05.15 to 2.05.24 on older databases: every table's rows before and after, compared
// field by field, and the layouts the program itself creates.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/VatSplit.h"
#include "updater/tests/LegacyDb.h"
#include "updater/tests/ScriptedUpdateUi.h"
#include "updater/tests/StepFixture.h"

#include "platform/db/Database.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cmath>
#include <map>
#include <set>

namespace vx::updater::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;
using vx::test::ScriptedDialogs;
using vx::test::TempProgramFolder;

// Target positions of the driver's list.
constexpr int k20515 = 2, k20519 = 4, k20520 = 5, k20524 = 6;

// Rounding to whole cents removes binary noise before amounts are compared. An empty value also
// comes out as 0, so where an amount may be empty, its null state has to be checked separately.
double cents(const QVariant& v) {
    return std::round(v.toDouble() * 100);
}

using LaterSteps = StepFixture;

// --- 2.05.15 ------------------------------------------------------------------------------

TEST(VatSplit, EveryAmountUpTo2000SplitsIntoWholeCentsAsTheRuleReckonedInCents) {
    // The expected split is reckoned in integers so that no floating-point rounding can enter the
    // reference. Gross 1018 shows the whole path: 101800 / 119 gives net 855, leaving VAT 163, but
    // 19 % of 855 is 162.45, so the check is 162. As 163 exceeds it, one cent moves over and the
    // result is 856 and 162.
    for (long long gross = 1; gross <= 200000; ++gross) {
        // The net is the cent nearest to gross / 1.19 (never a tie at 19 %).
        long long net = gross * 100 / 119;
        // The division above truncates, so the nearest cent is either net or net + 1. Both
        // distances are scaled by 119, which avoids a fraction. For gross 59 the start is 49, with
        // distances 69 and 50, so net becomes 50.
        if (std::llabs(119 * (net + 1) - 100 * gross) < std::llabs(119 * net - 100 * gross))
            ++net;
        // The net's own VAT to the cent, a tie going to the even cent.
        long long check = net * 19 / 100;
        // These are the distances, in hundredths of a cent, from the exact VAT to the cent below
        // and the cent above. Net 50 gives 9.5 cents and the odd 9 goes up to 10; net 150 gives
        // 28.5 cents and the even 28 stays.
        const long long below = 19 * net - 100 * check, above = 100 * (check + 1) - 19 * net;
        if (above < below || (above == below && check % 2 != 0))
            ++check;
        long long vat = gross - net;
        // The correction runs in one direction. VAT above the check gives a cent to the net, while
        // VAT below it stays: gross 59 splits into 50 and 9 although the check is 10. Either way
        // the two parts still add up to the gross.
        if (vat > check) {
            ++net;
            --vat;
        }
        const NetAndVat s = splitGross(double(gross) / 100, 19, true);
        // The comparison is exact on purpose: the result must be the very double that the cent
        // count divided by 100 yields, not a value that merely prints the same.
        ASSERT_EQ(s.netto, double(net) / 100) << gross;
        ASSERT_EQ(s.mwst, double(vat) / 100) << gross;
        ASSERT_EQ(std::llround(s.netto * 100) + std::llround(s.mwst * 100), gross) << gross;
    }
}

// One run covers all the ways a supplier item can find its rate, plus the rounding corrections, an
// existing split and a receivable that must stay without net and VAT. Each case is one row, and
// its name is stored in Bemerkung.
TEST_F(LaterSteps, SupplierItemsAreSplitIntoNetAndVatAtTheRateOfTheirDate) {
    build(20508);
    const QString f = clientFolder();
    // Both tables are emptied first, so the IDs given below cannot collide with rows of the built
    // database and only the rates listed here can apply.
    exec(f, "DELETE FROM OffenePosten");
    exec(f, "DELETE FROM MwStSaetze");
    // Key 1: 16 % until 2007, then 19 %; key 2: the new rate only later; key 3: no date.
    exec(f,
         "INSERT INTO MwStSaetze (ID, MwStSatzAlt, AbDatum, MwStSatzNeu) VALUES "
         "(1, 16, '2007-01-01', 19), (2, 16, '2099-01-01', 19), (3, 16, NULL, 19)");
    struct Case {
        const char* name;
        const char* art;
        double gross;
        QVariant key, date, split, betrag1, betrag2;
        QVariant netto1, mwst1, netto2;
        int splitAfter;  // 0: empty
    };
    // A default-constructed QVariant is null. It is bound as an empty field on insert and means
    // "must be empty" among the expected values.
    const QVariant n;
    const QVariant d = "2007-03-01";
    // The date 2007-03-01 lies after the change for key 1, so 119.00 splits at 19 % into 100.00
    // and 19.00. Where the new rate starts later, has no start date or the item has no document
    // date, the old 16 % applies: 102.59 and 16.41. Without a usable key the whole gross becomes
    // the net and the VAT stays empty. In the row already split, 50.00 becomes 42.02 and 7.98,
    // while the second part's 30.00 is carried over whole as netto2.
    const std::vector<Case> cases = {
        {"119.00", "V", 119.00, 1, d, 0, n, n, 100.00, 19.00, n, 1},
        {"100.00 unsplit empty", "V", 100.00, 1, d, n, n, n, 84.03, 15.97, n, 1},
        {"10.18 corrected", "V", 10.18, 1, d, 0, n, n, 8.56, 1.62, n, 1},
        {"0.16 corrected", "V", 0.16, 1, d, 0, n, n, 0.14, 0.02, n, 1},
        {"10.06 in cents", "V", 10.06, 1, d, 0, n, n, 8.45, 1.61, n, 1},
        {"0.49 in cents", "V", 0.49, 1, d, 0, n, n, 0.41, 0.08, n, 1},
        {"split", "V", 80.00, 1, d, 2, 50.0, 30.0, 42.02, 7.98, 30.0, 2},
        {"key unknown", "V", 119.00, 99, d, 0, n, n, 119.00, n, n, 1},
        {"no key", "V", 119.00, n, d, 0, n, n, 119.00, n, n, 1},
        {"new rate later", "V", 119.00, 2, d, 0, n, n, 102.59, 16.41, n, 1},
        {"no date of the new rate", "V", 119.00, 3, d, 0, n, n, 102.59, 16.41, n, 1},
        {"no document date", "V", 119.00, 1, n, 0, n, n, 102.59, 16.41, n, 1},
        {"receivable", "O", 119.00, 1, d, n, n, n, n, n, n, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The ID is the case's index plus one, and the checks after the run find the row again by
        // the same sum.
        exec(f,
             "INSERT INTO OffenePosten (ID, OPArt, Status, Betrag, MwStSatzID, BelegDatum, "
             "FiBuSplitt, Betrag1, Betrag2, Bemerkung) VALUES (?, ?, 'O', ?, ?, ?, ?, ?, ?, ?)",
             {int(i) + 1, c.art, c.gross, c.key, c.date, c.split, c.betrag1, c.betrag2, c.name});
    }
    const Rows before = readRows(f, "OffenePosten", "ID");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20515), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(storedVersion(), 20515);
    const Rows after = readRows(f, "OffenePosten", "ID");
    // Field names in the rows are lower case. The list names what the step may fill or alter; a
    // difference in any other field counts as damage to existing data.
    expectOnlySetFieldsChanged(
        before, after,
        {"mwstsatzid1", "verwendungszweck", "netto1", "mwst1", "netto2", "fibusplitt"});
    expectProgramLayout(f, "OffenePosten");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Row& r = after.at(QString::number(i + 1));
        // The old key is expected unchanged in the new field, even when it is unknown to the rate
        // table or empty.
        EXPECT_TRUE(sameValue(r.at("mwstsatzid1"), c.key));
        EXPECT_EQ(r.at("verwendungszweck").toInt(), 0);
        // The first element is spelled out as a std::pair because the element type of the list
        // cannot be deduced from the plain braces that follow.
        for (const auto& [field, want] :
             {std::pair{"netto1", c.netto1}, {"mwst1", c.mwst1}, {"netto2", c.netto2}}) {
            EXPECT_EQ(r.at(field).isNull(), want.isNull()) << field;
            if (!want.isNull()) {
                EXPECT_EQ(cents(r.at(field)), cents(want)) << field;
                // Whole cents, not a binary neighbour of them.
                EXPECT_EQ(r.at(field).toDouble(), cents(want) / 100) << field;
            }
        }
        // An empty or zero split mark becomes 1 on the supplier items, an existing 2 is kept, and
        // the receivable's mark stays empty.
        if (c.splitAfter == 0)
            EXPECT_TRUE(r.at("fibusplitt").isNull());
        else
            EXPECT_EQ(r.at("fibusplitt").toInt(), c.splitAfter);
    }
    EXPECT_TRUE(
        logText().contains("Update auf 2.05.15\r\nMandant 1: Offene Posten ok\r\n-\r\n1 Mandanten "
                           "aktualisiert\r\n"));
}

// The payment date is expected only on an item that has both a payment and a value date. The same
// run shows that rebuilding the table does not set back its number counter.
TEST_F(LaterSteps, SettledReceivablesGetTheirLastPaymentDateAndItemsKeepTheirNumbers) {
    build(20508);
    const QString f = clientFolder();
    exec(f, "DELETE FROM OffenePosten");
    exec(f, "DELETE FROM Zahlungen");
    exec(f, "DELETE FROM ZahlungBuchungen");
    exec(f,
         "INSERT INTO OffenePosten (ID, OPArt, Status, Valuta, Betrag) VALUES "
         "(7, 'O', 'E', '2008-02-01', 10), (8, 'O', 'E', NULL, 10), (12, 'O', 'E', '2008-02-01', "
         "10), (13, 'O', 'O', '2008-02-01', 10)");
    // The highest number ever given was 13.
    exec(f, "DELETE FROM OffenePosten WHERE ID = 13");
    exec(f, "INSERT INTO Zahlungen (ID, Datum) VALUES (1, '2008-02-17'), (2, '2008-02-03')");
    // Item 7: two payments; item 8: a payment but no value date; item 12: none.
    exec(f,
         "INSERT INTO ZahlungBuchungen (ZahlungID, OffenePostenID) VALUES (1, 7), (2, 7), (2, 8)");
    const Rows before = readRows(f, "OffenePosten", "ID");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20515), StepDriver::Outcome::Succeeded);
    const Rows after = readRows(f, "OffenePosten", "ID");
    expectOnlySetFieldsChanged(before, after, {"verwendungszweck", "bezahltdatum"});
    ASSERT_EQ(after.size(), 3u);
    // The latest date wins, not the latest payment number: payment 1 is dated the 17th and payment
    // 2 the 3rd.
    EXPECT_EQ(after.at("7").at("bezahltdatum").toString(), "2008-02-17");
    EXPECT_TRUE(after.at("8").at("bezahltdatum").isNull());
    EXPECT_TRUE(after.at("12").at("bezahltdatum").isNull());
    // Inserting without an ID makes the table give out the next number. The highest remaining ID
    // is 12, so a counter rebuilt from the rows would hand out 13 again, a number already used by
    // the deleted item.
    exec(f, "INSERT INTO OffenePosten (OPArt) VALUES ('O')");
    db::Database db(f);
    EXPECT_GE(UpdaterSql(db.handle()).value("SELECT max(ID) FROM OffenePosten").toInt(), 14);
}

// All four tables are needed by the step. With any one of them gone the run must fail, show the
// error for the client and leave the stored version at 2.05.08.
TEST_F(LaterSteps, AMissingTableOfTheOpenItemsIsAnErrorForTheClientAndStampsNothing) {
    struct Case {
        const char* table;
        const char* shown;
    };
    // The message does not always repeat the table's name as stored: one case shows an umlaut and
    // another a file extension, so the shown text is kept beside the name.
    for (const Case& c :
         {Case{"MwStSaetze", "MwStSätze"}, Case{"Zahlungen", "Zahlungen.DB"},
          Case{"ZahlungBuchungen", "ZahlungBuchungen"}, Case{"OffenePosten", "OffenePosten"}}) {
        SCOPED_TRACE(c.table);
        // Each case drops a table, so the next one has to start from an emptied folder and a
        // freshly built database.
        QDir(folder.path()).removeRecursively();
        build(20508);
        db::Database(clientFolder()).dropTable(clientFolder(), c.table);
        ScriptedDialogs dialogs;
        backup(dialogs);
        // The error appears while the step is running, so it must be announced to the scripted
        // dialogs before run is called.
        dialogs.expect(MessageKind::Error, QString("Update-Fehler: Mandant 1\nTabelle \"%1\" "
                                                   "existiert nicht")
                                               .arg(c.shown));
        EXPECT_EQ(run(k20515), StepDriver::Outcome::Failed);
        EXPECT_EQ(storedVersion(), 20508);
    }
}

TEST_F(LaterSteps, AClientWithItsOwnVatRatesReadsThemFromItsOwnFolder) {
    LegacyClient c;
    c.eigeneDatenbank = false;
    c.eigeneMwStSaetze = true;
    build(20508, {c});
    // The data folder has none.
    const QString data = LegacyDb::folders(folder.path(), c).dataFolder();
    // These two checks guard the test itself. If both folders were the same, or the data folder
    // held its own rate table, reading from the wrong place would go unnoticed.
    ASSERT_NE(QDir::cleanPath(data), QDir::cleanPath(clientFolder()));
    ASSERT_FALSE(db::Database(data).tableExists(data, "MwStSaetze"));
    exec(clientFolder(), "UPDATE OffenePosten SET Betrag = 119 WHERE ID = 2");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20515), StepDriver::Outcome::Succeeded);
    const Rows after = readRows(clientFolder(), "OffenePosten", "ID");
    // 119.00 must come out as 100.00 and 19.00, which requires the 19 % rate to have been found in
    // the client's own folder.
    EXPECT_EQ(cents(after.at("2").at("netto1")), 10000);
    EXPECT_EQ(cents(after.at("2").at("mwst1")), 1900);
}

// --- 2.05.17, 2.05.19, 2.05.20 ---------------------------------------------------------------

TEST_F(LaterSteps, TheGlobalTablesAreRebuiltAndTheNextStepReadsTheNewClientTable) {
    build(20515, LegacyDb::threeClients());
    // ID and Position differ in this extra task, so the check on gruppepos below can tell which of
    // the two was copied. It expects the ID, 10, and not the Position, 100.
    exec(folder.path(), "INSERT INTO Aufgaben (ID, Position) VALUES (10, 100)");
    const Rows clientsBefore = readRows(folder.path(), "Mandanten", "ID");
    const Rows tasksBefore = readRows(folder.path(), "Aufgaben", "ID");
    const Rows roundingBefore = readRows(folder.path(), "AZRundung", "DatumAb");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20524), StepDriver::Outcome::Succeeded);
    // A single call runs every step between the stored version and the target, in ascending order.
    EXPECT_EQ(ui.versions, std::vector<int>({20517, 20519, 20520, 20524}));

    const Rows clients = readRows(folder.path(), "Mandanten", "ID");
    expectOnlySetFieldsChanged(clientsBefore, clients, {"briefbogendruck", "rechnungspermail"});
    for (const auto& [id, r] : clients) {
        SCOPED_TRACE(qPrintable(id));
        // Records numbered zero or below are not real clients. The new print and mail settings
        // stay empty there, while real clients get an explicit 0.
        const bool lock = id.toInt() <= 0;
        EXPECT_EQ(r.at("briefbogendruck").isNull(), lock);
        EXPECT_EQ(r.at("rechnungspermail").isNull(), lock);
        if (!lock) {
            EXPECT_EQ(r.at("briefbogendruck").toInt(), 0);
            EXPECT_EQ(r.at("rechnungspermail").toInt(), 0);
        }
    }
    EXPECT_EQ(clients.size(), 4u);  // clients 1, 2, 3 and the lock record

    const Rows tasks = readRows(folder.path(), "Aufgaben", "ID");
    expectOnlySetFieldsChanged(tasksBefore, tasks, {"gruppepos"});
    ASSERT_EQ(tasks.size(), 3u);
    for (const char* id : {"4", "9", "10"})
        EXPECT_EQ(tasks.at(id).at("gruppepos").toString(), id);

    const Rows rounding = readRows(folder.path(), "AZRundung", "DatumAb");
    expectOnlySetFieldsChanged(roundingBefore, rounding, {"rundenanfang", "rundenende"});
    for (const auto& [key, r] : rounding) {
        // The start of rounding is set to 0 in every row. For the end it is only required that
        // some value was entered.
        EXPECT_EQ(r.at("rundenanfang").toInt(), 0);
        EXPECT_FALSE(r.at("rundenende").isNull());
    }
    for (const char* t : {"Mandanten", "Aufgaben", "AZRundung", "PreisRundung"})
        expectProgramLayout(folder.path(), t);
    // The expected text is one unbroken piece, so it fixes the order of the steps and also rules
    // out extra lines between them.
    EXPECT_TRUE(logText().contains(
        "Update auf 2.05.17\r\n-\r\nTabelle Mandanten aktualisiert\r\n\r\nUpdate auf "
        "2.05.19\r\n-\r\nTabelle Aufgaben aktualisiert\r\n\r\nUpdate auf 2.05.20\r\n-\r\nTabelle "
        "Arbeitszeit-Rundunswerte aktualisiert\r\n\r\nUpdate auf 2.05.24\r\n"));
    // 2.05.24 walked the rebuilt client table in the same run.
    EXPECT_TRUE(logText().contains("Mandant 2: Preisfindung ok\r\n-\r\n2 Mandanten aktualisiert"));
    EXPECT_TRUE(ui.headlines.contains("Update auf 2.05.19 - Aufgaben erweitern"));
    EXPECT_TRUE(
        ui.headlines.contains("Update auf 2.05.20 - Rundungswerte Arbeitszeiten erweitern"));
}

// Unlike the open items' tables, these two may be absent: the step counts as done, its version is
// stored and no error dialog is expected.
TEST_F(LaterSteps, AMissingTaskOrRoundingTableIsPassedAndItsVersionStored) {
    struct Case {
        const char* table;
        int position, version;
        const char* log;
    };
    for (const Case& c : {Case{"Aufgaben", k20519, 20519,
                               "Update auf 2.05.19\r\nTabelle \"Aufgaben\" existiert nicht\r\n"},
                          Case{"AZRundung", k20520, 20520, "Update auf 2.05.20\r\n"}}) {
        SCOPED_TRACE(c.table);
        QDir(folder.path()).removeRecursively();
        // The database is built one version below the step, so that the step under test is the one
        // that runs.
        build(c.version - 1);
        db::Database(folder.path()).dropTable(folder.path(), c.table);
        ScriptedDialogs dialogs;
        backup(dialogs);
        EXPECT_EQ(run(c.position), StepDriver::Outcome::Succeeded);
        EXPECT_EQ(storedVersion(), c.version);
        // Comparing the end of the log also proves that nothing follows. For the tasks the absence
        // is noted; for the rounding table the heading is all that is written.
        EXPECT_TRUE(logText().endsWith(c.log)) << qPrintable(logText());
        // The step must not create the missing table on its own account.
        EXPECT_FALSE(db::Database(folder.path()).tableExists(folder.path(), c.table));
    }
}

// --- 2.05.24 --------------------------------------------------------------------------------

TEST_F(LaterSteps, TheRoundingBandsComeFromTheSettingsFile) {
    struct Case {
        const char* name;
        const char* ini;
        std::vector<std::vector<QVariant>> rows;  // PreisBis, Teiler, RestRundenAuf, Maximal
    };
    const QVariant n;
    // A Wert0 above zero yields a first row one cent below it with the other fields empty: 10,5
    // gives 10.49. Wert0=0 yields no such row, and without the section a single row at 0.99
    // remains. Both comma and point are read as decimal signs. Runden4=9,004 arrives as 9.0, the
    // unreadable Wert5 drops its band in spite of its divisor, and the 5 given as Wert6 gives way
    // to the fixed upper bound.
    const std::vector<Case> cases = {
        {"no section", "[System]\nModus=0\n", {{0.99, n, n, n}}},
        {"first band, comma and point",
         "[Rundung]\nWert0=0\nWert1=50\nTeiler1=1\nRunden1=0,95\nAbrunden1=0.1\n",
         {{50.0, 1.0, 0.95, 0.1}}},
        {"a band without divisor is left out, the sixth is bound at ten million",
         "[Rundung]\nWert0=10,5\nWert3=100\nTeiler3=0\nRunden3=0,9\nAbrunden3=0,2\n"
         "Wert4=200\nTeiler4=10\nRunden4=9,004\nAbrunden4=2\nWert5=unlesbar\nTeiler5=1\n"
         "Runden5=1\nAbrunden5=1\nWert6=5\nTeiler6=100\nRunden6=99\nAbrunden6=20\n",
         {{10.49, n, n, n}, {200.0, 10.0, 9.0, 2.0}, {10000000.0, 100.0, 99.0, 20.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder.path()).removeRecursively();
        build(20520, LegacyDb::oneClient(), c.ini);
        ScriptedDialogs dialogs;
        backup(dialogs);
        ASSERT_EQ(run(k20524), StepDriver::Outcome::Succeeded);
        EXPECT_EQ(storedVersion(), 20524);
        db::Database db(folder.path());
        // Sorting by the bound makes the rows line up with the expected lists, which are written
        // in ascending order.
        const auto rows = UpdaterSql(db.handle())
                              .rows(
                                  "SELECT PreisBis, Teiler, RestRundenAuf, MaximalAbrungen "
                                  "FROM PreisRundung ORDER BY PreisBis");
        // The count is asserted rather than merely expected, because the loop below indexes both
        // lists by the same position.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(rows[i][k].isNull(), c.rows[i][k].isNull()) << i << " " << k;
                if (!c.rows[i][k].isNull()) {
                    EXPECT_DOUBLE_EQ(rows[i][k].toDouble(), c.rows[i][k].toDouble())
                        << i << " " << k;
                }
            }
        }
        EXPECT_TRUE(
            logText().contains("Update auf 2.05.24\r\nRundungswerte für Preisfindung "
                               "übernommen\r\nMandant 1: Preisfindung ok\r\n"));
    }
}

// Wert1 and Wert2 both name 50, so two bands would claim the same upper price. The bands are taken
// over first, and their failure must stop the step before the price rules are touched.
TEST_F(LaterSteps, TwoBandsWithOneBoundFailTheStepBeforeAnyPriceRule) {
    build(20520, LegacyDb::oneClient(),
          "[Rundung]\nWert0=0\nWert1=50\nTeiler1=1\nRunden1=1\nAbrunden1=1\nWert2=50\n"
          "Teiler2=2\nRunden2=2\nAbrunden2=2\n");
    const Rows before = readRows(articleFolder(), "Preisfindung", "IDa");
    ScriptedDialogs dialogs;
    backup(dialogs);
    dialogs.expect(MessageKind::Error,
                   "Update-Fehler: Die Rundungswerte für die Preisfindung "
                   "konnten nicht übernommen werden!");
    EXPECT_EQ(run(k20524), StepDriver::Outcome::Failed);
    EXPECT_EQ(storedVersion(), 20520);
    // No half-filled table may stay behind after the failure.
    EXPECT_FALSE(db::Database(folder.path()).tableExists(folder.path(), "PreisRundung"));
    const Rows after = readRows(articleFolder(), "Preisfindung", "IDa");
    expectOnlySetFieldsChanged(before, after, {});
    // An index of -1 means the field does not exist. This looks at the table's layout, where the
    // row comparison looks at its contents.
    EXPECT_EQ(db::Database(articleFolder())
                  .describe(articleFolder(), "Preisfindung")
                  ->fieldIndex("Checked"),
              -1);
}

TEST_F(LaterSteps, FixedAmountsMoveOutOfTheFactorsOfThePriceRules) {
    build(20520);
    const QString f = articleFolder();
    // This rule adds the edge cases to those already in the built database. Basis5 = 5 moves 3.25
    // from Faktor5 to Betrag5, Basis1 = 2 leaves the 7 in Faktor1, and the empty factors beside
    // BasisBrutto = 4 and Basis2 = 5 must give empty amounts rather than zeros.
    exec(f,
         "INSERT INTO Preisfindung (IDa, BasisBrutto, FaktorBrutto, Basis1, Faktor1, Basis2, "
         "Faktor2, Basis5, Faktor5) VALUES ('LEER', 4, NULL, 2, 7, 5, NULL, 5, 3.25)");
    const Rows before = readRows(f, "Preisfindung", "IDa");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20524), StepDriver::Outcome::Succeeded);
    const Rows after = readRows(f, "Preisfindung", "IDa");
    expectOnlySetFieldsChanged(
        before, after,
        {"checked", "faktornetto", "betragnetto", "faktor2", "betrag2", "faktor5", "betrag5"});
    expectProgramLayout(f, "Preisfindung");
    struct Case {
        const char* ida;
        const char* field;
        QVariant want;
    };
    const QVariant n;
    // Moved values are checked on both sides: the amount must have arrived and the factor must be
    // empty, since a value left in both fields would be a copy and not a move. The rule AUF shows
    // the opposite, factors that stay while their amounts remain empty.
    for (const Case& c : {
             Case{"FEST", "betragnetto", 2.5},
             Case{"FEST", "faktornetto", n},
             Case{"FEST", "betrag2", 12.5},
             Case{"FEST", "faktor2", n},
             Case{"AUF", "faktornetto", 1.2},
             Case{"AUF", "betragnetto", n},
             Case{"AUF", "faktor2", 1.5},
             Case{"AUF", "betrag2", n},
             Case{"LEER", "betragbrutto", n},
             Case{"LEER", "faktor1", 7.0},
             Case{"LEER", "betrag2", n},
             Case{"LEER", "betrag5", 3.25},
             Case{"LEER", "faktor5", n},
         }) {
        SCOPED_TRACE(std::string(c.ida) + " " + c.field);
        EXPECT_TRUE(sameValue(after.at(c.ida).at(c.field), c.want))
            << qPrintable(after.at(c.ida).at(c.field).toString());
    }
    for (const auto& [ida, r] : after)
        EXPECT_EQ(r.at("checked").toInt(), 0) << qPrintable(ida);
}

// Two clients point to the same data folder, so the step meets the same price rules twice. Once
// converted, FEST has no factor left to move, and the second visit must not overwrite its amount.
TEST_F(LaterSteps, SharedPriceRulesOfClientsWithoutTheirOwnDatabaseAreConvertedOnce) {
    LegacyClient a;
    a.id = 2;
    a.bezeichnung = "Filiale Nord";
    a.datenVerzeichnis = "Gemeinsam";
    a.eigeneDatenbank = false;
    LegacyClient b = a;
    b.id = 3;
    b.bezeichnung = "Filiale Süd";
    build(20520, {a, b});
    // Without a folder that is really shared the test would prove nothing. The paths are cleaned
    // first so that differences in spelling do not matter.
    ASSERT_EQ(QDir::cleanPath(articleFolder(0)), QDir::cleanPath(articleFolder(1)));
    const Rows before = readRows(articleFolder(), "Preisfindung", "IDa");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20524), StepDriver::Outcome::Succeeded);
    const Rows after = readRows(articleFolder(), "Preisfindung", "IDa");
    expectOnlySetFieldsChanged(before, after,
                               {"checked", "faktornetto", "betragnetto", "faktor2", "betrag2"});
    EXPECT_DOUBLE_EQ(after.at("FEST").at("betragnetto").toDouble(), 2.5);
    // Both clients are reported and counted, although their rules lie in one table.
    EXPECT_TRUE(
        logText().contains("Mandant 2: Preisfindung ok\r\nMandant 3: Preisfindung "
                           "ok\r\n-\r\n2 Mandanten aktualisiert\r\n"));
}

}  // namespace
}  // namespace vx::updater::test
