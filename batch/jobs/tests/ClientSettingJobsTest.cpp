/*
 * Runs the client-setting jobs by action code against a test database and compares job state and
 * stored rows with what each setting promises. A test writes its rows, sets the hooks and expected
 * dialogs it needs, calls run or runAborting, then reads JobOk, Counter1 and the tables. Several
 * helpers use table objects of their own, so handlers, indexes and master links on the data
 * module's tables can be part of what is tested.
 */
#include "batch/jobs/ClientSettingJobs.h"
#include "batch/jobs/JobSupport.h"
#include "batch/jobs/tests/JobsFixture.h"

#include <stdexcept>
#include <type_traits>

namespace vx::batch::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

const QString kId = QStringLiteral("ID");

class ClientSettingJobs : public JobsFixture {
protected:
    // Writes the address, adding it when it does not exist yet.
    void addAddress(int id, Values values) {
        db::Table t(*dm->database());
        t.setFolder(dm->TAdressen->folder());
        t.setTableName(dm->TAdressen->tableName());
        t.open();
        // An existing address is edited, so fields missing from values keep what they held. The
        // invoice-copy test relies on this to reset its flags between cases.
        if (t.locate(kId, {id})) {
            t.edit();
        } else {
            t.append();
            t.fieldByName(kId).setValue(id);
        }
        for (const auto& [field, v] : values)
            t.fieldByName(QString::fromLatin1(field)).setValue(v);
        t.post();
    }
    void addAccount(int addressId, const QString& empfaenger, const QString& iban = {}) {
        insert(*dm->TBankverbindungen,
               {{"AdresseID", addressId}, {"Empfaenger", empfaenger}, {"IBAN", iban}});
    }
    // The listed accounts of an address as "Empfaenger/Bank/Blz/KontoNr/BIC/IBAN", in order.
    QStringList accounts(int addressId) {
        db::Table t(*dm->database());
        t.setFolder(dm->TBankverbindungen->folder());
        t.setTableName(dm->TBankverbindungen->tableName());
        t.open();
        // The index is chosen before the range, because setRange takes its limits as key values of
        // the current index. Equal limits leave the accounts of one address.
        t.setIndexName(QStringLiteral("AdresseIdx"));
        t.setRange({addressId}, {addressId});
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList parts;
            for (const char* f : {"Empfaenger", "Bank", "Blz", "KontoNr", "BIC", "IBAN"})
                parts << t.fieldByName(QString::fromLatin1(f)).asString();
            out << parts.join(QLatin1Char('/'));
        }
        return out;
    }
};

// --- duplicate-check key

TEST_F(ClientSettingJobs, DuplicateKeyIsSavedOnlyWhereItChangedAndFailedAddressesAreLogged) {
    // Address 3 throws to show that an unreadable key costs only that address: it is logged, the
    // others go on and JobOk stays true.
    jobHooks.doppeltSchluessel = [](db::Table& a) -> QString {
        if (a.fieldByName(kId).asInteger() == 3)
            throw std::runtime_error("Schlüssel nicht lesbar");
        return QStringLiteral("K") + a.fieldByName(QStringLiteral("Plz")).asString();
    };
    addAddress(1, {{"Plz", "10115"}, {"DoppeltIndex", "K10115"}});
    addAddress(2, {{"Plz", "20095"}, {"DoppeltIndex", "ALT"}});
    addAddress(3, {{"Plz", "30159"}, {"DoppeltIndex", "ALT"}});
    addAddress(4, {{"Plz", "80331"}});

    run(kAktionDoppeltIndex);

    EXPECT_TRUE(state().JobOk);
    // Addresses 2 (ALT to K20095) and 4 (no key to K80331) count. Address 1 already holds K10115
    // and is not saved again; address 3 failed.
    EXPECT_EQ(state().Counter1, 2);
    EXPECT_EQ(address(1, "DoppeltIndex").toString(), QStringLiteral("K10115"));
    EXPECT_EQ(address(2, "DoppeltIndex").toString(), QStringLiteral("K20095"));
    EXPECT_EQ(address(3, "DoppeltIndex").toString(), QStringLiteral("ALT"));
    EXPECT_EQ(address(4, "DoppeltIndex").toString(), QStringLiteral("K80331"));
    EXPECT_TRUE(
        runner->logLines().contains(QStringLiteral("Adresse Nr. 3: Schlüssel nicht lesbar")))
        << runner->logLines().join(QLatin1Char('\n')).toStdString();
}

// A hook lambda that returns "K" + field text without naming its result type answers a string
// builder pointing at its own temporaries, which are gone before the job reads the key (only an
// optimised build showed it). The hook refuses such a callable; one answering a text is taken.
TEST(ClientSettingJobHooks, TheKeyHookTakesOnlyCallablesThatAnswerAText) {
    const auto builder = [](db::Table& a) {
        return QStringLiteral("K") + a.fieldByName(QStringLiteral("Plz")).asString();
    };
    const auto text = [](db::Table& a) -> QString {
        return QStringLiteral("K") + a.fieldByName(QStringLiteral("Plz")).asString();
    };
    using Hook = decltype(ClientSettingJobHooks::doppeltSchluessel);
    // Assignment and construction are checked separately, since a hook can be filled either way
    // and both have to refuse the builder type.
    EXPECT_FALSE((std::is_assignable_v<Hook&, decltype(builder)>));
    EXPECT_FALSE((std::is_constructible_v<Hook, decltype(builder)>));
    EXPECT_TRUE((std::is_assignable_v<Hook&, decltype(text)>));
    ClientSettingJobHooks hooks;
    hooks.doppeltSchluessel = text;
    EXPECT_TRUE(bool(hooks.doppeltSchluessel));
    hooks.doppeltSchluessel = nullptr;
    EXPECT_FALSE(bool(hooks.doppeltSchluessel));
}

// No key hook is set, so there is nothing to compute a key from. The job has to fail as a whole
// and leave ALT in place.
TEST_F(ClientSettingJobs, DuplicateKeyWithoutTheAddressModuleChangesNothingAndFails) {
    addAddress(1, {{"Plz", "10115"}, {"DoppeltIndex", "ALT"}});
    run(kAktionDoppeltIndex);
    EXPECT_FALSE(state().JobOk);
    EXPECT_EQ(state().Counter1, 0);
    EXPECT_EQ(address(1, "DoppeltIndex").toString(), QStringLiteral("ALT"));
}

// --- invoice-copy flag

TEST_F(ClientSettingJobs, InvoiceCopyFlagFollowsTheChoice) {
    struct Case {
        int choice;
        bool jobOk;
        int changed;
        std::array<bool, 3> after;
    };
    // The cases start from true, false, true. Clearing changes the two set flags and counts 2;
    // inverting touches all three and counts 3.
    const Case cases[] = {
        {int(RechnungskopieWahl::HakenEntfernen), true, 2, {false, false, false}},
        {int(RechnungskopieWahl::AuswahlUmkehren), true, 3, {false, true, false}},
        // Choice 3 runs no job; a job started without a choice must not change anything.
        {-1, false, 0, {true, false, true}},
        {3, false, 0, {true, false, true}},
    };
    addAddress(1, {});
    addAddress(2, {});
    addAddress(3, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const bool before[] = {true, false, true};
        for (int i = 0; i < 3; ++i)
            addAddress(i + 1, {{"RechnungsKopie", before[i]}});
        run(kAktionRechnungsKopie, c.choice);
        EXPECT_EQ(state().JobOk, c.jobOk);
        EXPECT_EQ(state().Counter1, c.changed);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(address(i + 1, "RechnungsKopie").toBool(), c.after[size_t(i)]) << i + 1;
    }
}

// --- stopping between records

TEST_F(ClientSettingJobs, EveryAddressJobStopsAtTheAbortBetweenRecords) {
    // NEU differs from the stored ALT, so the key job has a change to make at every address. A
    // lone QStringLiteral is already a QString, which is why this lambda needs no named result
    // type.
    jobHooks.doppeltSchluessel = [](db::Table&) { return QStringLiteral("NEU"); };
    struct Case {
        int code;
        int variante;
    };
    const Case cases[] = {{kAktionDoppeltIndex, -1},
                          {kAktionBankInListe, -1},
                          {kAktionBankInAdresse, -1},
                          {kAktionRechnungsKopie, int(RechnungskopieWahl::AuswahlUmkehren)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (int id = 1; id <= 3; ++id) {
            // The action code in the names makes the data new in each case. Accounts from the case
            // before stay listed, and a copy into the list that found its data there already would
            // count nothing.
            addAddress(id, {{"DoppeltIndex", "ALT"},
                            {"RechnungsKopie", true},
                            {"KontoInhaber", QStringLiteral("Inhaber %1").arg(c.code)}});
            addAccount(id, QStringLiteral("Liste %1").arg(c.code));
        }
        dialogs.expect(MessageKind::Confirmation, kAbortQuestion, DialogResult::Yes);
        // The 1 places the abort at the first record. That record is still finished, so Counter1
        // is 1 although three addresses had work to do.
        runAborting(c.code, 1, c.variante);
        EXPECT_FALSE(state().JobOk);
        EXPECT_EQ(state().Counter1, 1);
        dialogs.verifyAllUsed();
    }
}

// --- bank data into the list

TEST_F(ClientSettingJobs, BankDataGoesIntoTheListOnceWithoutTheSaveCheck) {
    int checks = 0;
    // Stands for the check that refuses an account without a recipient. Address 1 has only an
    // IBAN, so its account can reach the list only if the job posts without running this handler.
    dm->TBankverbindungen->beforePost = [&checks](db::Table&) {
        ++checks;
        throw std::runtime_error("Geben Sie einen Empfänger an!");
    };
    addAddress(1, {{"IBAN", "DE02120300000000202051"}});
    addAddress(2, {});
    addAddress(3, {{"KontoInhaber", "Muster"}, {"Bank", "Sparkasse"}, {"IBAN", "DE1"}});
    // Already listed with the same data: switching the setting on again adds nothing.
    insert(*dm->TBankverbindungen,
           {{"AdresseID", 3}, {"Empfaenger", "Muster"}, {"Bank", "Sparkasse"}, {"IBAN", "DE1"}});
    addAddress(4, {{"KontoInhaber", "Neu"}, {"Blz", "12030000"}, {"KontoNr", "202051"}});
    addAccount(4, QStringLiteral("Alt"));

    // The data module leaves the list to the address window to open; the job opens it for itself.
    const bool wasOpen = dm->TBankverbindungen->isOpen();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        run(kAktionBankInListe);
        EXPECT_EQ(dm->TBankverbindungen->isOpen(), wasOpen);
        EXPECT_TRUE(state().JobOk);
        // Round one adds accounts for addresses 1 and 4; address 2 has no bank data and address 3
        // is already listed. Round two finds them all listed.
        EXPECT_EQ(state().Counter1, round == 1 ? 2 : 0);
        EXPECT_EQ(accounts(1), QStringList{QStringLiteral("/////DE02120300000000202051")});
        EXPECT_TRUE(accounts(2).isEmpty());
        EXPECT_EQ(accounts(3), QStringList{QStringLiteral("Muster/Sparkasse////DE1")});
        EXPECT_EQ(accounts(4), (QStringList{QStringLiteral("Alt/////"),
                                            QStringLiteral("Neu//12030000/202051//")}));
    }
    EXPECT_EQ(checks, 0);
    // The job may go round the handler but has to leave it in place, or later saves through this
    // table would lose the check.
    ASSERT_TRUE(bool(dm->TBankverbindungen->beforePost));
    EXPECT_EQ(address(1, "IBAN").toString(), QStringLiteral("DE02120300000000202051"));
}

TEST_F(ClientSettingJobs, FirstFailureOfACopyIsShownWithItsNumberAndStopsTheJob) {
    struct Case {
        int code;
        const char* message;
    };
    const Case cases[] = {{kAktionBankInListe, "Datenträger voll\rFehler E147"},
                          {kAktionBankInAdresse, "Datenträger voll\rFehler E148"}};
    for (int id = 1; id <= 2; ++id) {
        addAddress(id, {{"KontoInhaber", "Inhaber"}});
        addAccount(id, QStringLiteral("Liste"));
    }
    auto fail = [](db::Table&) { throw std::runtime_error("Datenträger voll"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both handlers are set in both cases; the direction of the copy decides which one fires.
        // The list side fails in beforeInsert, because the copy into the list does not run
        // beforePost. The guards live in the loop body, so the former handlers are back before the
        // next case.
        jobs::RestoreOnExit<db::TableCheckEvent> a(dm->TAdressenLink->beforePost, fail);
        jobs::RestoreOnExit<db::TableCheckEvent> b(dm->TBankverbindungen->beforeInsert, fail);
        // One message is expected although both addresses would fail, so the job has to end at the
        // first.
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        run(c.code);
        EXPECT_FALSE(state().JobOk);
        EXPECT_EQ(state().Counter1, 0);
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(accounts(1).size(), 1);
    EXPECT_EQ(address(1, "KontoInhaber").toString(), QStringLiteral("Inhaber"));
}

// --- first listed account back into the address

TEST_F(ClientSettingJobs, FirstListedAccountGoesBackIntoItsAddressOnly) {
    addAddress(1, {{"KontoInhaber", "Alt"}});
    addAddress(2, {{"KontoInhaber", "Ohne Liste"}});
    addAddress(3, {});
    // Address 5 lies behind the last listed account: a search for its accounts finds none and must
    // not hand it the data of address 3.
    addAddress(5, {{"KontoInhaber", "Hinter allen"}});
    // Zweite is entered before Erste, yet Erste is expected in the address: first means first in
    // the list's order, not in order of entry.
    addAccount(1, QStringLiteral("Zweite"), QStringLiteral("DE2"));
    addAccount(1, QStringLiteral("Erste"), QStringLiteral("DE1"));
    addAccount(3, QStringLiteral("Dritte"), QStringLiteral("DE3"));
    // The data module's list follows the current address; the job must not leave it detached.
    db::DataSource* master = dm->TBankverbindungen->masterSource();

    run(kAktionBankInAdresse);

    EXPECT_TRUE(state().JobOk);
    EXPECT_EQ(state().Counter1, 2);
    EXPECT_EQ(address(1, "KontoInhaber").toString(), QStringLiteral("Erste"));
    EXPECT_EQ(address(1, "IBAN").toString(), QStringLiteral("DE1"));
    EXPECT_EQ(address(2, "KontoInhaber").toString(), QStringLiteral("Ohne Liste"));
    EXPECT_EQ(address(3, "KontoInhaber").toString(), QStringLiteral("Dritte"));
    EXPECT_EQ(address(5, "KontoInhaber").toString(), QStringLiteral("Hinter allen"));
    EXPECT_EQ(address(5, "IBAN").toString(), QString());
    EXPECT_EQ(dm->TBankverbindungen->masterSource(), master);
    EXPECT_EQ(accounts(1).size(), 2);
}

// --- credits from credit notes

class CreditJob : public ClientSettingJobs, public ::testing::WithParamInterface<bool> {
protected:
    void addCreditNote(int group, int id, double brutto, const QString& term = {}) {
        insert(*dm->TBelege, {{"GruppeID", group},
                              {"ID", id},
                              {"Belegdatum", QDate(2011, 5, 3)},
                              {"BetragBrutto", brutto},
                              {"ZahlungsbedingungIDa", term}});
    }
    // Returns the row count as the ID of the new payment, which holds while the table starts
    // empty, IDs run from 1 without gaps and no payment is deleted. The defaults describe an open
    // credit, and the remark "alt" marks a payment the job has not rewritten.
    int addPayment(int belegId, double betrag, double frei, const char* art = "O",
                   const char* erledigt = "N") {
        insert(*dm->TZahlungen, {{"OPArt", art},
                                 {"Erledigt", erledigt},
                                 {"BelegID", belegId},
                                 {"Betrag", betrag},
                                 {"BetragFrei", frei},
                                 {"Bemerkung", "alt"}});
        return int(count(*dm->TZahlungen));
    }
    QVariant payment(int id, const char* field) { return value(*dm->TZahlungen, kId, {id}, field); }
};

TEST_P(CreditJob, OpenCreditsAreRecomputedFromTheirCreditNotes) {
    const bool ohneSkonto = GetParam();
    {
        db::Table t(*dm->database());
        t.setTableName(QStringLiteral("Mandanten"));
        t.open();
        ASSERT_TRUE(t.locate(kId, {1}));
        t.edit();
        t.fieldByName(QStringLiteral("GutschriftOhneSkonto")).setValue(ohneSkonto);
        t.post();
    }
    insert(*dm->TZahlungsbedingungen, {{"IDa", "2P"}, {"SkontoProzent", 2.0}});
    // At 0.0005 percent the discount on 119.00 is about 0.0006, which vanishes when rounded to
    // cents. The amount stays 119.00 and the remark names no discount.
    insert(*dm->TZahlungsbedingungen, {{"IDa", "MINI"}, {"SkontoProzent", 0.0005}});
    addCreditNote(5, 4711, 119.0, QStringLiteral("2P"));
    addCreditNote(5, 4712, 119.0, QStringLiteral("MINI"));
    addCreditNote(5, 4713, 50.0);
    addCreditNote(5, 4714, 119.0, QStringLiteral("XX"));
    // Group 4 instead of 5: the document exists, but the job must not take it for a credit note
    // and reports it as not found.
    addCreditNote(4, 4715, 80.0);

    struct Case {
        int payment;
        double betrag;  // expected Betrag = BetragFrei; < 0: the payment stays as it was
        const char* remark;
    };
    // Starts with a space because it replaces %1 directly behind the number, as in "GS 4711
    // 03.05.2011 -2%".
    const QString date = QStringLiteral(" 03.05.2011");
    // Decides what counts as an unused credit. Here Betrag and BetragFrei differ by 0.005, under a
    // cent, and the payment is recomputed; the 0.01 of the next one means part has been drawn, so
    // it stays untouched.
    const int nearlyFree = addPayment(4711, 100.0, 99.995);
    const int drawnOn = addPayment(4711, 100.0, 99.99);
    const int tinyDiscount = addPayment(4712, 10.0, 10.0);
    const int noTerm = addPayment(4713, 0.0, 0.0);
    const int missingTerm = addPayment(4714, 5.0, 5.0);
    const int notACreditNote = addPayment(4715, 5.0, 5.0);
    const int payable = addPayment(4711, 5.0, 5.0, "V");
    const int settled = addPayment(4711, 5.0, 5.0, "O", "J");
    const int noDocument = addPayment(0, 5.0, 5.0);
    // With the setting on, 2 percent comes off: 119.00 * 0.98 = 116.62. The unknown term XX
    // matters only then; with the setting off the full 119.00 is entered without an error.
    const Case cases[] = {
        {nearlyFree, ohneSkonto ? 116.62 : 119.0, ohneSkonto ? "GS 4711%1 -2%" : "GS 4711%1"},
        {drawnOn, -1, nullptr},
        {tinyDiscount, 119.0, "GS 4712%1"},
        {noTerm, 50.0, "GS 4713%1"},
        {missingTerm, ohneSkonto ? -1 : 119.0, ohneSkonto ? nullptr : "GS 4714%1"},
        {notACreditNote, -1, nullptr},
        {payable, -1, nullptr},
        {settled, -1, nullptr},
        {noDocument, -1, nullptr},
    };
    if (ohneSkonto)
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral(
                "Fehler beim Laden der Zahlungsbedingung \"XX\" zur Gutschrift Nr. 4714!"));
    // Expected with either setting, and JobOk still has to be true: a credit note that is not
    // found skips its payment, not the job.
    dialogs.expect(MessageKind::Error, QStringLiteral("Gutschrift Nr. 4715 nicht gefunden!"));
    QStringList calls;
    jobHooks.setZahlungenFilterAktiv = [&calls](bool on) { calls << (on ? "an" : "aus"); };
    jobHooks.zahlungenZumOPFiltern = [&calls] { calls << QStringLiteral("filtern"); };
    dm->TZahlungen->setIndexName(QStringLiteral("BelegIdx"));

    run(kAktionGutschriften);

    EXPECT_TRUE(state().JobOk);
    // Recomputed are nearlyFree, tinyDiscount and noTerm, plus missingTerm when no discount is
    // taken off.
    EXPECT_EQ(state().Counter1, ohneSkonto ? 3 : 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payment);
        if (c.betrag < 0) {
            EXPECT_EQ(payment(c.payment, "Bemerkung").toString(), QStringLiteral("alt"));
            continue;
        }
        EXPECT_DOUBLE_EQ(payment(c.payment, "Betrag").toDouble(), c.betrag);
        EXPECT_DOUBLE_EQ(payment(c.payment, "BetragFrei").toDouble(), c.betrag);
        EXPECT_EQ(payment(c.payment, "Bemerkung").toString(),
                  QString::fromUtf8(c.remark).arg(date));
    }
    // The order matters: the filter is switched on again before the payments are filtered anew, so
    // the caller gets back a filtered table with its former index and no leftover range.
    EXPECT_EQ(calls, (QStringList{"aus", "an", "filtern"}));
    EXPECT_EQ(dm->TZahlungen->indexName(), QStringLiteral("BelegIdx"));
    EXPECT_FALSE(dm->TZahlungen->hasRange());
}

INSTANTIATE_TEST_SUITE_P(GutschriftOhneSkonto, CreditJob, ::testing::Bool());

}  // namespace
}  // namespace vx::batch::test
