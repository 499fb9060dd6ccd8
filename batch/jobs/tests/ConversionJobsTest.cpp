/*
 * Checks two conversions of stored data: plain passwords become hashes, and the fax and PDF
 * printers move from slots 6 and 7 to 8 and 9. Each test writes rows in the old form, runs the
 * conversion by action code and reads the rows back. Counter1 counts converted employees, Counter2
 * converted print entries.
 */
#include "batch/jobs/tests/JobsFixture.h"
#include "core/employees/EmployeePassword.h"
#include "core/employees/LegacyPassword.h"
#include "core/employees/PasswordHash.h"

#include <QDir>

namespace vx::batch::test {
namespace {

const QString kIdFeld = QStringLiteral("ID");

class ConversionJobs : public JobsFixture {
protected:
    void addEmployee(int id, Values values) {
        db::Table t(*dm->database());
        t.setTableName(QStringLiteral("Benutzer"));
        t.open();
        t.append();
        t.fieldByName(kIdFeld).setValue(id);
        for (const auto& [field, v] : values)
            t.fieldByName(QString::fromLatin1(field)).setValue(v);
        t.post();
    }
    QVariant employee(int id, const char* field) {
        return value(*dm->TBenutzer, kIdFeld, {id}, field);
    }
    void addClient(int id, const QVariant& folder, bool ownDatabase) {
        insert(*dm->TMandanten, {{"ID", id},
                                 {"Bezeichnung", QStringLiteral("Firma %1").arg(id)},
                                 {"DatenVerzeichnis", folder},
                                 {"EigeneDatenbank", ownDatabase}});
    }
    // Print definition entries with these slots in the data folder `folder`.
    void addPrintEntries(const QString& folder, std::initializer_list<int> slots) {
        db::Table t(*dm->database());
        t.setFolder(folder);
        t.setTableName(QStringLiteral("DruckPositionen"));
        t.open();
        for (int slot : slots) {
            t.append();
            t.fieldByName(QStringLiteral("Drucker")).setValue(slot);
            t.post();
        }
    }
    QList<int> printSlots(const QString& folder) {
        db::Table t(*dm->database());
        t.setFolder(folder);
        t.setTableName(QStringLiteral("DruckPositionen"));
        t.open();
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("Drucker")).asInteger();
        return out;
    }
};

// --- stored passwords

TEST_F(ConversionJobs, ShortPlainPasswordsBecomeHashesAndTheJobCanRunTwice) {
    // A scrambled password must not be taken for a plain one. Hashing it would lock the employee
    // out, since the login would then compare "alt" with the hash of the scrambled text.
    const QString legacy = core::ScramblePassword(QStringLiteral("alt"), 6);
    ASSERT_EQ(legacy.size(), 30);
    addEmployee(5, {{"Passwort", "geheim"}});
    addEmployee(6, {{"Passwort", legacy}});
    // This employee already has a hash, which wins: the leftover x must not replace it.
    addEmployee(7, {{"Passwort", "x"}, {"PasswortHash", core::hashPassword("schon")}});
    addEmployee(8, {});
    addEmployee(9, {{"Passwort", core::NoPasswordMarker}});
    // The conversions run without a logged-in employee.
    core::toolsGlobals().CurrentUserID = 0;

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        run(kAktionPasswoerter);
        EXPECT_TRUE(state().JobOk);
        // Employees 5 (hashed) and 9 (marker removed) count in round one. Round two finds nothing
        // to convert, and the hash of 5 must still match "geheim", so the emptied field may not be
        // hashed in its place.
        EXPECT_EQ(state().Counter1, round == 1 ? 2 : 0);
        EXPECT_TRUE(employee(5, "Passwort").toString().isEmpty());
        EXPECT_TRUE(core::verifyPasswordHash(employee(5, "PasswortHash").toString(), "geheim"));
        EXPECT_EQ(employee(6, "Passwort").toString(), legacy);
        EXPECT_TRUE(employee(6, "PasswortHash").toString().isEmpty());
        EXPECT_EQ(employee(7, "Passwort").toString(), QStringLiteral("x"));
        EXPECT_TRUE(core::verifyPasswordHash(employee(7, "PasswortHash").toString(), "schon"));
        EXPECT_TRUE(employee(9, "Passwort").toString().isEmpty());
        EXPECT_TRUE(employee(9, "PasswortHash").toString().isEmpty());
    }
    // The data module's employee table shows the new state: the login checks the hash.
    ASSERT_TRUE(dm->TBenutzer->locate(kIdFeld, {5}));
    EXPECT_EQ(core::passwordState(*dm->TBenutzer), core::PasswordState::Hashed);
    EXPECT_TRUE(core::passwordMatches(*dm->TBenutzer, QStringLiteral("geheim")));
    EXPECT_FALSE(core::passwordMatches(*dm->TBenutzer, QStringLiteral("falsch")));
    ASSERT_TRUE(dm->TBenutzer->locate(kIdFeld, {9}));
    EXPECT_TRUE(core::hasNoPassword(*dm->TBenutzer));
}

// --- fax and PDF printer slots

TEST_F(ConversionJobs, PrinterSlotsMoveForEmployeesAndEveryDataFolderOnce) {
    addEmployee(5, {{"Drucker6", "Fax"}, {"Drucker7", "PDF"}});
    // Slot 8 is already taken, so employee 6 is left whole: moving Fax there would overwrite "PDF
    // neu".
    addEmployee(6, {{"Drucker6", "Fax"}, {"Drucker8", "PDF neu"}});
    const QString shared = dm->TDruckPositionen->folder();
    // The 6 and 7 become 8 and 9, while the 3 and the existing 8 stay, which gives 8, 9, 3, 8.
    addPrintEntries(shared, {6, 7, 3, 8});
    // Client 2 keeps its own database; client 3 shares the folder of client 1; the folder of
    // client 4 does not exist.
    addClient(2, QStringLiteral("Firma2"), true);
    core::MandantOrdnerDaten second;
    second.ID = 2;
    second.DatenVerzeichnis = QStringLiteral("Firma2");
    second.EigeneDatenbank = true;
    // Prepares client 2's tables before addPrintEntries opens one of them in that folder.
    dm->CheckTables(second, false);
    const QString own = QDir(program.path()).filePath(QStringLiteral("Firma2"));
    addPrintEntries(own, {7});
    addClient(3, {}, false);
    addClient(4, QStringLiteral("Fehlt"), true);
    core::toolsGlobals().CurrentUserID = 0;

    run(kAktionDruckerUmtragen);

    EXPECT_TRUE(state().JobOk);
    EXPECT_EQ(state().Counter1, 1);
    // Two entries from the shared folder and one from Firma2. Client 3 shares the first folder, so
    // its entries are not counted again.
    EXPECT_EQ(state().Counter2, 3);
    EXPECT_EQ(employee(5, "Drucker8").toString(), QStringLiteral("Fax"));
    EXPECT_EQ(employee(5, "Drucker9").toString(), QStringLiteral("PDF"));
    EXPECT_TRUE(employee(5, "Drucker6").toString().isEmpty());
    EXPECT_TRUE(employee(5, "Drucker7").toString().isEmpty());
    EXPECT_EQ(employee(6, "Drucker6").toString(), QStringLiteral("Fax"));
    EXPECT_EQ(employee(6, "Drucker8").toString(), QStringLiteral("PDF neu"));
    EXPECT_EQ(printSlots(shared), (QList<int>{8, 9, 3, 8}));
    EXPECT_EQ(printSlots(own), (QList<int>{9}));
    // A missing folder is passed over without failing the job, and looking for it must not create
    // it.
    EXPECT_FALSE(QDir(program.filePath(QStringLiteral("Fehlt"))).exists());
}

TEST_F(ConversionJobs, AbortedFolderKeepsItsOldSlots) {
    const QString shared = dm->TDruckPositionen->folder();
    addPrintEntries(shared, {6, 7, 6});
    // The display is refreshed once per employee before the folders are reached. With 3 employees
    // the abort would come at refresh 5, the second print entry.
    const int employees = int(count(*dm->TBenutzer));
    // The abort comes while the second entry of the folder is converted.
    runAborting(kAktionDruckerUmtragen, employees + 2);
    EXPECT_FALSE(state().JobOk);
    EXPECT_EQ(state().Counter2, 0);
    // The first entry was already reached when the abort came, yet the folder changes as a whole
    // or not at all. A half-converted folder would be ambiguous, because an 8 may be a moved 6 or
    // a slot that was 8 before.
    EXPECT_EQ(printSlots(shared), (QList<int>{6, 7, 6}));
}

}  // namespace
}  // namespace vx::batch::test
