#include "batch/jobs/tests/JobsFixture.h"

namespace vx::batch::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// The active client with the phone index switched on, addresses with their attached records
// and index rows as an earlier run left them.
class IndexJobs : public JobsFixture {
protected:
    IndexJobs() {
        setSystemSwitches("TelefonIndex=1");
        owner = dm->Mandant.AdressMandantID;
        employees = int(count(*dm->TBenutzer));
    }

    QStringList words() { return rows(*dm->TAdressenIndex, {"ID", "LfdNr", "Suchtext"}); }
    QStringList phones() {
        return rows(*dm->TTelefonIndex, {"TableNr", "MandantID", "ID", "Typ", "Suchtext"});
    }
    QString phone(int tableNr, int mandant, int id, int typ, const char* digits) {
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(tableNr)
            .arg(mandant)
            .arg(id)
            .arg(typ)
            .arg(QLatin1String(digits));
    }
    void stalePhone(int tableNr, int mandant, int id) {
        insert(*dm->TTelefonIndex, {{"TableNr", tableNr},
                                    {"MandantID", mandant},
                                    {"ID", id},
                                    {"LfdNr", 1},
                                    {"Typ", 1},
                                    {"Suchtext", "0301"}});
    }
    // Gives employee 1 a business phone.
    void employeePhone(const char* number) {
        db::Table t(*dm->database());
        t.setFolder(dm->TBenutzer->folder());
        t.setTableName(dm->TBenutzer->tableName());
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {1}));
        t.edit();
        t.fieldByName(QStringLiteral("DienstTelefon1")).setValue(QString::fromLatin1(number));
        t.post();
    }

    int owner = 0;
    int employees = 0;
};

TEST_F(IndexJobs, TheWordIndexIsBuiltFromBothNamesAndCanBeRebuilt) {
    insert(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Müller GmbH"}, {"Name2", "Bau & Co"}});
    insert(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Sand"}});
    // Left over: a deleted address and a wrong word of a present one.
    insert(*dm->TAdressenIndex, {{"ID", 999}, {"LfdNr", 1}, {"Suchtext", "alt"}});
    insert(*dm->TAdressenIndex, {{"ID", 1000}, {"LfdNr", 7}, {"Suchtext", "falsch"}});
    const QStringList built = {"1000/1/Müller", "1000/2/Bau", "1001/1/Sand"};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        this->run(kAktionAdressenIndex);
        EXPECT_TRUE(state().JobOk);
        EXPECT_EQ(state().Counter1, 2);
        EXPECT_TRUE(state().ShowRest);
        EXPECT_EQ(words(), built);
    }
}

TEST_F(IndexJobs, ThePhoneIndexIsRebuiltForEmployeesAndTheOwnerOnly) {
    employeePhone("089 1");
    insert(*dm->TAdressen,
           {{"ID", 1000}, {"Name1", "Müller"}, {"Telefon1", "0221 55"}, {"Fax", "0221 56"}});
    insert(*dm->TAnsprechpartner, {{"ID", 7}, {"AdresseID", 1000}, {"Telefon", "030 9"}});
    insert(*dm->TZusatzadressen, {{"ID", 8}, {"AdresseID", 1000}, {"Fax", "040 2"}});
    stalePhone(1, 0, 77);           // an employee no more
    stalePhone(10, owner, 999);     // an address of the owner no more
    stalePhone(10, owner + 5, 50);  // another client's address: not this run's to judge
    stalePhone(11, owner + 5, 51);
    const QStringList built = {
        phone(1, 0, 1, 1, "0891"),           phone(10, owner, 1000, 1, "022155"),
        phone(10, owner, 1000, 2, "022156"), phone(10, owner + 5, 50, 1, "0301"),
        phone(11, owner, 7, 1, "0309"),      phone(11, owner + 5, 51, 1, "0301"),
        phone(12, owner, 8, 2, "0402"),
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        this->run(kAktionTelefonIndex);
        EXPECT_TRUE(state().JobOk);
        EXPECT_EQ(state().Counter1, employees + 3);
        EXPECT_EQ(phones(), built);
    }
}

TEST_F(IndexJobs, AnAbortedPhoneRebuildKeepsWhatItIndexedAndStopsItsSteps) {
    employeePhone("089 1");
    insert(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Erste"}, {"Telefon1", "0221 1"}});
    insert(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Zweite"}, {"Telefon1", "0221 2"}});
    insert(*dm->TAnsprechpartner, {{"ID", 7}, {"AdresseID", 1000}, {"Telefon", "030 9"}});
    // The abort is confirmed first.
    dialogs.expect(MessageKind::Confirmation, kAbortQuestion, DialogResult::Yes);
    // The display is refreshed when each step starts and for each record: the abort comes with
    // the first address.
    runAborting(kAktionTelefonIndex, 1 + employees + 2);
    EXPECT_FALSE(state().JobOk);
    EXPECT_EQ(state().Counter1, employees + 1);
    EXPECT_EQ(phones(),
              (QStringList{phone(1, 0, 1, 1, "0891"), phone(10, owner, 1000, 1, "02211")}));
    dialogs.verifyAllUsed();

    // Run again, the index is complete.
    run(kAktionTelefonIndex);
    EXPECT_EQ(phones().size(), 4);
}

}  // namespace
}  // namespace vx::batch::test
