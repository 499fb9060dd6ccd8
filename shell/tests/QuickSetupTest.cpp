#include "shell/QuickSetup.h"

#include "shell/forms/TFormQuickStart.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/LockService.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QRegularExpression>
#include <stdexcept>

using namespace vx::shell;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(QuickSetup, NumberRangesPerYearAndSize) {
    struct Case {
        const char* name;
        int year, years;
        RechnungsMenge menge;
        bool gemeinsam;
        std::vector<NummernkreisZeile> rows;
    };
    const std::vector<Case> cases = {
        {"no years", 2026, 0, RechnungsMenge::Unter500, false, {}},
        {"below 500",
         2026,
         2,
         RechnungsMenge::Unter500,
         false,
         {{2, QDate(2026, 1, 1), 260001, 0, false},
          {3, QDate(2026, 1, 1), 2026, 1, false},
          {2, QDate(2027, 1, 1), 270001, 0, false},
          {3, QDate(2027, 1, 1), 2027, 1, false}}},
        {"above 500",
         2026,
         1,
         RechnungsMenge::Ueber500,
         true,
         {{2, QDate(2026, 1, 1), 2600001, 0, true}, {3, QDate(2026, 1, 1), 2026, 1, false}}},
        {"above 5000",
         2009,
         1,
         RechnungsMenge::Ueber5000,
         false,
         {{2, QDate(2009, 1, 1), 9000001, 0, false}, {3, QDate(2009, 1, 1), 2009, 1, false}}},
        {"the year 2000 starts at one",
         2000,
         1,
         RechnungsMenge::Ueber5000,
         false,
         {{2, QDate(2000, 1, 1), 1, 0, false}, {3, QDate(2000, 1, 1), 2000, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quickSetupRanges(c.year, c.years, c.menge, c.gemeinsam), c.rows);
    }
}

TEST(QuickSetup, FirstAddressNumberText) {
    const std::vector<std::pair<QString, int>> cases = {
        {"", -1}, {"   ", -1}, {"0", 0}, {" 100000 ", 100000}, {"12a", -10}, {"1.000", -10}};
    for (const auto& [textIn, expected] : cases)
        EXPECT_EQ(ReadNumberText(textIn), expected) << textIn.toStdString();
}

class QuickSetupSave : public ::testing::Test {
protected:
    void SetUp() override {
        vx::core::toolsGlobals().ReportDir = program.path() + QStringLiteral("/");
        dm = std::make_unique<TDatenModul>(program.path());
        ASSERT_TRUE(dm->DatenModulCreate());
        m().first();
        m().edit();
        m().fieldByName("Name1").setValue(QStringLiteral("Muster GmbH"));
        m().fieldByName("Ort").setValue(QStringLiteral("Stuttgart"));
        m().fieldByName("WaehrungIDa").setValue(QStringLiteral("€"));
        m().fieldByName("Formular1").setValue(QStringLiteral("STD"));
        bank().append();
        bank().fieldByName("ID").setValue(1200);
        bank().fieldByName("MandantID").setValue(1);
    }
    void TearDown() override {
        dm.reset();
        vx::core::toolsGlobals().ReportDir.clear();
    }
    vx::db::Table& m() { return *dm->TMandanten; }
    vx::db::Table& bank() { return *dm->TMandantBanken; }
    int counter(int code, int index) {
        vx::core::NumberRanges r(*dm->TMandantNummern, {1, 1, false, {}});
        return r.NummerVergeben(vx::core::NummerLesen, code, index, QDate::currentDate());
    }
    vx::test::TempProgramFolder program;
    std::unique_ptr<TDatenModul> dm;
};

TEST_F(QuickSetupSave, ChecksInOrder) {
    QuickSetupChoices c;
    c.ersteAdressnummer = 0;
    EXPECT_EQ(quickSetupFailedCheck(m(), c), 1);
    c.ersteAdressnummer = 100;
    m().fieldByName("Ort").clear();
    EXPECT_EQ(quickSetupFailedCheck(m(), c), 2);
    m().fieldByName("Ort").setValue(QStringLiteral("Ulm"));
    m().fieldByName("WaehrungIDa").clear();
    EXPECT_EQ(quickSetupFailedCheck(m(), c), 3);
    m().fieldByName("WaehrungIDa").setValue(QStringLiteral("EUR"));
    EXPECT_FALSE(quickSetupCheck(m(), c));
    EXPECT_TRUE(bankIncomplete(bank(), c));
    c.blanko = false;
    EXPECT_FALSE(bankIncomplete(bank(), c));
}

TEST_F(QuickSetupSave, WritesClientRangesCountersAndPrinters) {
    QuickSetupChoices c;
    c.ersteAdressnummer = 5000;
    c.years = 2;
    c.firstYear = 2030;
    c.gemeinsam = true;
    c.blanko = false;
    c.drucker1 = QStringLiteral("Laser");
    c.drucker2 = QStringLiteral("Briefbogen");
    c.umsatzsteuerSystem = 2;
    saveQuickSetup(*dm, c);

    EXPECT_EQ(dm->Mandant.ID, -1);
    EXPECT_EQ(bank().recordCount(), 0);  // no bank details: nothing stored
    ASSERT_TRUE(m().locate("ID", {1}));
    EXPECT_EQ(m().fieldByName("Bezeichnung").asString(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(m().fieldByName("BriefbogenDruck").asInteger(), 0);
    EXPECT_EQ(m().fieldByName("Formular12").asString(), QStringLiteral("STD"));
    EXPECT_EQ(m().fieldByName("UmsatzsteuerSystem").asInteger(), 2);

    vx::db::Table& n = *dm->TMandantNummern;
    ASSERT_TRUE(n.findKey({1, 2, QDate(2031, 1, 1)}));
    EXPECT_EQ(n.fieldByName("Nummer1").asInteger(), 310001);
    EXPECT_EQ(n.fieldByName("Nummer4").asInteger(), 310001);
    EXPECT_TRUE(n.fieldByName("Nummer5").isNull());
    EXPECT_EQ(n.fieldByName("GutschriftWieRechnung").asInteger(), 1);
    ASSERT_TRUE(n.findKey({1, 3, QDate(2030, 1, 1)}));
    EXPECT_EQ(n.fieldByName("Nummer1").asInteger(), 2030);

    EXPECT_EQ(counter(vx::core::NummernStamm, 1), 5000);
    EXPECT_EQ(counter(vx::core::NummernStamm, 2), 10000);
    EXPECT_EQ(counter(vx::core::NummernStamm, 3), 70000);
    EXPECT_EQ(counter(vx::core::NummernMitarbeiter, 1), 10);

    ASSERT_TRUE(dm->TBenutzer->locate("ID", {1}));
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker1").asString(), QStringLiteral("Laser"));
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker2").asString(), QStringLiteral("Briefbogen"));
}

TEST_F(QuickSetupSave, AnExistingRangeFrom2000OnGetsNoNewOnes) {
    vx::db::Table& n = *dm->TMandantNummern;
    n.append();
    n.fieldByName("MandantID").setValue(1);
    n.fieldByName("Code").setValue(2);
    n.fieldByName("AbDatum").setValue(QDate(2001, 1, 1));
    n.fieldByName("Nummer1").setValue(7);
    n.post();
    const qint64 before = n.recordCount();
    bank().fieldByName("Bank").setValue(QStringLiteral("Sparkasse"));
    bank().fieldByName("IBAN").setValue(QStringLiteral("DE02120300000000202051"));
    bank().fieldByName("BIC").setValue(QStringLiteral("BYLADEM1001"));
    QuickSetupChoices c;
    c.firstYear = 2030;
    saveQuickSetup(*dm, c);
    EXPECT_FALSE(n.findKey({1, 2, QDate(2030, 1, 1)}));
    ASSERT_TRUE(bank().findKey({1, 1200}));
    // The recipient is the firm's name when no owner is given.
    EXPECT_EQ(bank().fieldByName("Empfaenger").asString(), QStringLiteral("Muster GmbH"));
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {1}));
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker2").asString(),
              dm->TBenutzer->fieldByName("Drucker1").asString());
    EXPECT_GE(n.recordCount(), before);
}

// A save whose transaction rolled back leaves the dialog's records as they were typed, so that
// the next try saves them all, the bank record among them.
TEST_F(QuickSetupSave, AFailedSaveCanBeRetriedAndSavesTheBankRecord) {
    bank().fieldByName("Bank").setValue(QStringLiteral("Sparkasse"));
    bank().fieldByName("IBAN").setValue(QStringLiteral("DE02120300000000202051"));
    bank().fieldByName("BIC").setValue(QStringLiteral("BYLADEM1001"));
    vx::db::Table& b = *dm->TBenutzer;
    auto rules = std::move(b.beforePost);
    b.beforePost = [](vx::db::Table&) { throw std::runtime_error("Datenträger voll"); };
    QuickSetupChoices c;
    c.firstYear = 2030;
    EXPECT_THROW(saveQuickSetup(*dm, c), std::runtime_error);
    EXPECT_EQ(bank().state(), vx::db::State::Insert);
    EXPECT_EQ(bank().fieldByName("IBAN").asString(), QStringLiteral("DE02120300000000202051"));
    EXPECT_FALSE(dm->TMandantNummern->findKey({1, 2, QDate(2030, 1, 1)}));
    EXPECT_EQ(m().state(), vx::db::State::Edit);

    b.beforePost = std::move(rules);
    saveQuickSetup(*dm, c);
    ASSERT_TRUE(bank().findKey({1, 1200}));
    EXPECT_EQ(bank().fieldByName("BIC").asString(), QStringLiteral("BYLADEM1001"));
    EXPECT_TRUE(dm->TMandantNummern->findKey({1, 2, QDate(2030, 1, 1)}));
    EXPECT_EQ(counter(vx::core::NummernStamm, 2), 10000);
}

namespace {

// Another workstation holds the counter records for the first `refusals` attempts to lock them.
class CounterHolder : public vx::db::LockService {
public:
    explicit CounterHolder(vx::db::Database& db) : db_(db), previous_(db.lockService()) {
        db.setLockService(this);
    }
    ~CounterHolder() override { db_.setLockService(previous_); }
    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        if (table.compare(u"MandantNummern", Qt::CaseInsensitive) == 0 && refusals > 0) {
            --refusals;
            throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"),
                                  table);
        }
        if (previous_)
            previous_->lockRecord(store, table, key);
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        if (previous_)
            previous_->unlockRecord(store, table, key);
    }
    void openTable(const QString& store, const QString& table, bool exclusive) override {
        if (previous_)
            previous_->openTable(store, table, exclusive);
    }
    void closeTable(const QString& store, const QString& table, bool exclusive) override {
        if (previous_)
            previous_->closeTable(store, table, exclusive);
    }
    bool inUseByOthers(const QString& store, const QString& table) override {
        return previous_ && previous_->inUseByOthers(store, table);
    }
    int refusals = 0;

private:
    vx::db::Database& db_;
    vx::db::LockService* previous_;
};

// One round of attempts of the counters before they give up.
constexpr int kOneRound = 6;

}  // namespace

// A counter locked elsewhere rolls the set-up back without a box; the next try saves it all.
TEST_F(QuickSetupSave, ALockedCounterRollsBackWithoutABoxAndTheRetrySavesAll) {
    bank().fieldByName("IBAN").setValue(QStringLiteral("DE02120300000000202051"));
    CounterHolder holder(*dm->database());
    holder.refusals = kOneRound;
    vx::test::ScriptedDialogs dialogs;
    QuickSetupChoices c;
    c.firstYear = 2030;
    EXPECT_THROW(saveQuickSetup(*dm, c), ZaehlerGesperrt);
    EXPECT_TRUE(dialogs.transcript().empty());
    EXPECT_FALSE(dm->database()->inTransaction());
    EXPECT_EQ(bank().state(), vx::db::State::Insert);
    EXPECT_FALSE(dm->TMandantNummern->findKey({1, 2, QDate(2030, 1, 1)}));

    saveQuickSetup(*dm, c);
    ASSERT_TRUE(bank().findKey({1, 1200}));
    EXPECT_EQ(bank().fieldByName("IBAN").asString(), QStringLiteral("DE02120300000000202051"));
    EXPECT_EQ(counter(vx::core::NummernMitarbeiter, 1), 10);
}

// The dialog asks "Erneut versuchen?" once the transaction is gone: No leaves it open with
// nothing saved, Yes saves the whole set-up again.
TEST_F(QuickSetupSave, TheDialogAsksAfterTheRollbackAndRetriesOnYes) {
    CounterHolder holder(*dm->database());
    TFormQuickStart dlg(*dm);
    dlg.show();
    vx::test::ScriptedDialogs dialogs;
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        SCOPED_TRACE(int(answer));
        holder.refusals = kOneRound;
        dialogs.expectMatch(MessageKind::Warning, QRegularExpression("^Sie haben den Druck"),
                            DialogResult::Yes);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Fehler beim Laden der Nummer!\nErneut versuchen?"), answer);
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        dialogs.verifyAllUsed();
        const bool saved = answer == DialogResult::Yes;
        EXPECT_EQ(dlg.Ergebnis, saved ? 0 : -1);
        EXPECT_EQ(counter(vx::core::NummernStamm, 2), saved ? 10000 : -1);
        if (!saved) {
            EXPECT_EQ(m().state(), vx::db::State::Edit);
        }
    }
}

// After a quick set-up the records keep no other currency than the client's, and the euro
// countries take the client's euro sign.
class QuickSetupCurrency : public vx::test::ClientFixture {};

TEST_F(QuickSetupCurrency, AddressesArticlesAndEuroCountriesTakeTheClientsCurrency) {
    vx::db::Table& m = mandanten();
    ASSERT_TRUE(m.locate("ID", {1}));
    m.edit();
    m.fieldByName("WaehrungIDa").setValue(QStringLiteral("€"));
    m.post();
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1}, {"WaehrungIDa", "USD"}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 2}});
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"WaehrungIDa", "CHF"}});
    vx::test::addPlain(*dm->TLaender, {{"IDa", "D"}, {"WaehrungIDa", "EUR"}});
    vx::test::addPlain(*dm->TLaender, {{"IDa", "CH"}, {"WaehrungIDa", "CHF"}});
    for (vx::db::Table* t : {dm->TAdressen, dm->TArtikel, dm->TLaender})
        t->refresh();

    WaehrungNachSchnellstart(*dm);

    const auto currencies = [](vx::db::Table& t) {
        QStringList list;
        for (t.first(); !t.eof(); t.next())
            list << t.fieldByName("WaehrungIDa").asString();
        return list;
    };
    EXPECT_EQ(currencies(*dm->TAdressen), (QStringList{"€", "€"}));
    EXPECT_EQ(currencies(*dm->TArtikel), QStringList{"€"});
    EXPECT_TRUE(dm->TLaender->locate("IDa", {"D"}));
    EXPECT_EQ(dm->TLaender->fieldByName("WaehrungIDa").asString(), QStringLiteral("€"));
    EXPECT_TRUE(dm->TLaender->locate("IDa", {"CH"}));
    EXPECT_EQ(dm->TLaender->fieldByName("WaehrungIDa").asString(), QStringLiteral("CHF"));
}
