/*
 * Checks what happens to an article between append or edit and the stored record: defaults,
 * required fields, a changed number, rounding, the order of the scale columns, the shop state and
 * the content check. Most tests fill a row through the fixture's helpers, queue the dialogs they
 * expect before the post, and then read the record back. A changed number also needs a job that
 * carries it into other tables; tests install a counting fake, the real job or none at all. The
 * default type and the shop state are also checked as plain functions, without a table.
 */
#include "articles/ArticleSaveSteps.h"
#include "articles/tests/ArticleFixture.h"
#include "core/settings/Switches.h"
#include "platform/db/DbError.h"

#include <array>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

using ArticleSaveTest = vx::test::ArticleFixture;

// The old number goes into %1 and the new one into %2, so a test passes them to arg in that order.
const QString kFrage = QStringLiteral(
    "Sie haben die Artikelnummer geändert.\nAlt: %1   Neu: %2\nSind Sie sicher, daß Sie das "
    "wollen?");

// mandantTyp is the default type set for the client, lose the switch for lots, and typ the type a
// new article should get.
struct TypCase {
    const char* name;
    int mandantTyp;
    bool lose;
    int typ;
};

class DefaultTypeTest : public ::testing::TestWithParam<TypCase> {};

TEST_P(DefaultTypeTest, ClientDefaultAppliesOnlyInItsRange) {
    const TypCase& c = GetParam();
    EXPECT_EQ(vx::articles::VorgabeArtikelTyp(c.mandantTyp, c.lose), c.typ);
}

// The client's default counts from 1 to 9; 0 and 10 fall back to type 2. Type 9 also needs the
// lots switched on, so 9 without them gives 2 as well, while 6 and 8 do not depend on the switch.
INSTANTIATE_TEST_SUITE_P(Table, DefaultTypeTest,
                         ::testing::Values(TypCase{"LotWithLots", 9, true, 9},
                                           TypCase{"LotWithoutLots", 9, false, 2},
                                           TypCase{"Zero", 0, true, 2}, TypCase{"Ten", 10, true, 2},
                                           TypCase{"Service", 6, false, 6},
                                           TypCase{"LongText", 8, false, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

class ArticleLotDefaultTest : public vx::test::ArticleFixture {
protected:
    // The setting goes to the base constructor so that lots are on before the test body runs.
    // Without it a client default of 9 would give type 2, as LotWithoutLots shows.
    ArticleLotDefaultTest() : ArticleFixture("ArtikelLose=1") {}
};

TEST_F(ArticleLotDefaultTest, NewArticleTakesTheClientsLotTypeAndTheDefaults) {
    // The client's record is changed and posted before append, because the new row takes its
    // defaults at that moment.
    mandanten().edit();
    mandanten().fieldByName(QStringLiteral("ArtikelTyp")).setValue(9);
    mandanten().post();
    artikel().append();
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 9);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(artikel().fieldByName(QStringLiteral("StaffelCode%1").arg(n)).asInteger(), 3);
    EXPECT_EQ(f("PreisEinheit").asInteger(), 1);
    EXPECT_TRUE(f("RabattFaehig").asBoolean());
    EXPECT_TRUE(f("NeuePreiseAbMandant").asBoolean());
    EXPECT_EQ(f("Shop").asInteger(), 0);
    // Only the defaults are of interest, so the row is dropped without a save.
    artikel().cancel();
}

TEST_F(ArticleSaveTest, TypedNumberLosesBlanksAndFullStops) {
    startArticle(QStringLiteral("X"));
    // setText takes the way of typed input, where the number is cleaned: " 12.345 " becomes 12345.
    // The record is then found under the cleaned number.
    f("IDa").setText(QStringLiteral(" 12.345 "));
    EXPECT_EQ(f("IDa").asString(), QStringLiteral("12345"));
    artikel().post();
    EXPECT_TRUE(artikel().findKey({QStringLiteral("12345")}));
}

// Each required field left blank refuses the save, named as the article window shows it; set,
// the same article is saved.
TEST_F(ArticleSaveTest, EachBlankRequiredFieldRefusesTheSave) {
    // The first name is the field's, the second the caption that must appear in the message. For
    // MwStSatzID that is USt-Satz, so the message cannot be built from the field name.
    const std::pair<const char*, const char*> required[] = {{"Bezeichnung", "Bezeichnung"},
                                                            {"WaehrungIDa", "Währung"},
                                                            {"SpracheIDa", "Sprache"},
                                                            {"MwStSatzID", "USt-Satz"}};
    for (const auto& [name, caption] : required) {
        startArticle(QStringLiteral("R"));
        f(name).setValue(QString());
        try {
            artikel().post();
            // ADD_FAILURE lets the loop go on to the cancel below and to the remaining fields,
            // where FAIL would leave the test with the row still open.
            ADD_FAILURE() << "saved without " << name;
        } catch (const vx::db::DbError& e) {
            EXPECT_EQ(e.code(), vx::db::ErrorCode::RequiredMissing) << name;
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Feld '%1' muss einen Wert haben.").arg(QString::fromUtf8(caption)))
                << name;
        }
        // The refused row is still in insert state and must go before the next round starts a new
        // article.
        artikel().cancel();
    }
    saveArticle(QStringLiteral("R"));
    EXPECT_TRUE(artikel().findKey({QStringLiteral("R")}));
}

TEST_F(ArticleSaveTest, FullStopAloneClearsTheNumberAndTheSaveIsRefused) {
    startArticle(QStringLiteral("X"));
    f("IDa").setText(QStringLiteral("."));
    // Once the full stop is taken out nothing is left, and the field becomes null rather than an
    // empty text. That is why the post fails as a missing required field.
    EXPECT_TRUE(f("IDa").isNull());
    try {
        artikel().post();
        FAIL() << "saved without a number";
    } catch (const vx::db::DbError& e) {
        EXPECT_EQ(e.code(), vx::db::ErrorCode::RequiredMissing);
    }
    EXPECT_EQ(artikel().state(), vx::db::State::Insert);
    artikel().cancel();
}

TEST_F(ArticleSaveTest, NoKeepsTheOldNumber) {
    // The job has to be there although it must not run: without one the save reports an error
    // instead of asking, as NumberJobMissingTest shows.
    installFakeJob();
    saveArticle(QStringLiteral("A1"));
    editArticle(QStringLiteral("A1"));
    f("IDa").setValue(QStringLiteral("A2"));
    dialogs.expect(MessageKind::Confirmation,
                   kFrage.arg(QStringLiteral("A1"), QStringLiteral("A2")), DialogResult::No);
    // The post goes through without an exception. No only puts A1 back into the row, and with the
    // number unchanged there is nothing for the job to carry.
    artikel().post();
    EXPECT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    EXPECT_FALSE(artikel().findKey({QStringLiteral("A2")}));
    EXPECT_EQ(jobRuns, 0);
}

TEST_F(ArticleSaveTest, UsedNumberIsRefusedAndTheSaveKeepsTheOldOne) {
    installFakeJob();
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("A2"), {{"SuchBegriff", "Zwei"}});
    editArticle(QStringLiteral("A2"));
    f("IDa").setValue(QStringLiteral("A1"));
    f("SuchBegriff").setValue(QStringLiteral("Zweite"));
    // The question comes first and is answered Yes; only then is the new number found to be taken.
    // Both dialogs belong to the one post below.
    dialogs.expect(MessageKind::Confirmation,
                   kFrage.arg(QStringLiteral("A2"), QStringLiteral("A1")), DialogResult::Yes);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Artikel mit der Nummer \"A1\"!"));
    artikel().post();
    // The taken number does not refuse the save. The article goes back to A2, its other change is
    // stored, and the search index is brought up to date with it.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A2")}));
    EXPECT_EQ(f("SuchBegriff").asString(), QStringLiteral("Zweite"));
    EXPECT_EQ(jobRuns, 0);
    EXPECT_EQ(rowsOf(*dm->TArtikelIndex, "Suchtext", QStringLiteral("Zweite")), 1);
}

TEST_F(ArticleSaveTest, ChangeConfirmedOnLeavingTheFieldRunsTheJobOnceAfterTheCommit) {
    installFakeJob();
    saveArticle(QStringLiteral("A1"), {{"SuchBegriff", "Rot Blau"}});
    editArticle(QStringLiteral("A1"));
    f("IDa").setValue(QStringLiteral("B1"));
    dialogs.expect(MessageKind::Confirmation,
                   kFrage.arg(QStringLiteral("A1"), QStringLiteral("B1")), DialogResult::Yes);
    // This is the check made on leaving the field. Its Yes is remembered for the post, so only one
    // question is queued.
    rules->ArtikelNrAenderungPruefen();
    f("SuchBegriff").setValue(QStringLiteral("Grün"));
    artikel().post();  // not asked again
    EXPECT_EQ(jobRuns, 1);
    // The job must find the article already committed under its new number, so it may start only
    // once the transaction of the save has ended.
    EXPECT_FALSE(jobInsideTransaction);
    EXPECT_FALSE(artikel().findKey({QStringLiteral("A1")}));
    EXPECT_TRUE(artikel().findKey({QStringLiteral("B1")}));
    // The index rows move with the number: none may stay under A1, and B1 has one row, for the new
    // search word, in place of those for "Rot Blau".
    EXPECT_EQ(rowsOf(*dm->TArtikelIndex, "IDa", QStringLiteral("A1")), 0);
    EXPECT_EQ(rowsOf(*dm->TArtikelIndex, "IDa", QStringLiteral("B1")), 1);
    EXPECT_EQ(rowsOf(*dm->TArtikelIndex, "Suchtext", QStringLiteral("Grün")), 1);
}

// Either condition is enough to stop the change: no job registered, or a runner that may not open.
struct JobCase {
    const char* name;
    bool registered;
    bool runnerMayOpen;
};

class NumberJobMissingTest : public vx::test::ArticleFixture,
                             public ::testing::WithParamInterface<JobCase> {};

TEST_P(NumberJobMissingTest, ChangedNumberIsNotSavedButTheRestIs) {
    const JobCase& c = GetParam();
    if (c.registered)
        installFakeJob();
    rules->hooks().runnerMayOpen = [&c] { return c.runnerMayOpen; };
    saveArticle(QStringLiteral("A1"));
    editArticle(QStringLiteral("A1"));
    f("IDa").setValue(QStringLiteral("B1"));
    f("Bezeichnung").setValue(QStringLiteral("Mutter"));
    // Only the error is queued, no question: the user is not asked about a change that could not
    // be carried out.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es konnten nicht alle Verweise umgetragen werden"));
    // The post succeeds with the number set back to A1, so the other fields of the same edit are
    // not lost.
    artikel().post();
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    EXPECT_EQ(f("Bezeichnung").asString(), QStringLiteral("Mutter"));
    EXPECT_FALSE(artikel().findKey({QStringLiteral("B1")}));
    EXPECT_EQ(jobRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberJobMissingTest,
                         ::testing::Values(JobCase{"NotRegistered", false, true},
                                           JobCase{"RunnerCannotOpen", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArticleSaveTest, TheJobCarriesTheNumberIntoTheReferringRows) {
    installRealJob();
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    // A1 stands once in each of the two columns, so the job has to look through both of them.
    add(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "A1"}, {"GehoertZuIDa", "SET"}});
    add(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "SET"}, {"GehoertZuIDa", "A1"}});
    add(*dm->TBaugruppen, {{"ArtikelIDa", "SET"}, {"UnterArtikelIDa", "A1"}, {"Menge", 1.0}});
    // One turnover row for each of two clients; the job must move both and not only those of one
    // client.
    for (int mandant : {1, 2})
        add(*dm->TArtikelUmsatzBook,
            {{"MandantID", mandant}, {"ArtikelIDa", "A1"}, {"Jahr", 2026}, {"Monat", 3}});
    editArticle(QStringLiteral("A1"));
    f("IDa").setValue(QStringLiteral("B1"));
    dialogs.expect(MessageKind::Confirmation,
                   kFrage.arg(QStringLiteral("A1"), QStringLiteral("B1")), DialogResult::Yes);
    artikel().post();
    EXPECT_TRUE(runner->state().JobOk);
    // Every changed row counts once: two in TArtikelGehoertZu, one in TBaugruppen and two in
    // TArtikelUmsatzBook make 5.
    EXPECT_EQ(runner->state().Counter1, 5);
    EXPECT_EQ(rowsOf(*dm->TArtikelGehoertZu, "ArtikelIDa", QStringLiteral("B1")), 1);
    EXPECT_EQ(rowsOf(*dm->TArtikelGehoertZu, "GehoertZuIDa", QStringLiteral("B1")), 1);
    EXPECT_EQ(rowsOf(*dm->TBaugruppen, "UnterArtikelIDa", QStringLiteral("B1")), 1);
    EXPECT_EQ(rowsOf(*dm->TArtikelUmsatzBook, "ArtikelIDa", QStringLiteral("B1")), 2);
    EXPECT_EQ(rowsOf(*dm->TArtikelUmsatzBook, "ArtikelIDa", QStringLiteral("A1")), 0);
}

TEST_F(ArticleSaveTest, TheJobRunAgainCarriesOnlyWhatIsLeft) {
    installRealJob();
    vx::test::addPlain(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "A1"}, {"GehoertZuIDa", "Z1"}});
    vx::test::addPlain(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "B1"}, {"GehoertZuIDa", "Z2"}});
    vx::test::addPlain(*dm->TArtikelUmsatzBook,
                       {{"MandantID", 1}, {"ArtikelIDa", "A1"}, {"Jahr", 2026}, {"Monat", 1}});
    // The numbers are handed to the job directly, without a save, so that it can be run twice over
    // the same change.
    rules->state().ArtikelIDaAlt = QStringLiteral("A1");
    rules->state().ArtikelIDaNeu = QStringLiteral("B1");
    // The first run moves one row in each of the two tables, the second finds nothing under A1 and
    // still ends well. TArtikelGehoertZu shows two rows under B1 after both runs, because one
    // stood there from the start.
    for (int moved : {2, 0}) {
        // The action is chosen anew before each Execute.
        ASSERT_TRUE(runner->SetAktion(vx::articles::kAktionArtikelNrAendern));
        runner->Execute();
        EXPECT_TRUE(runner->state().JobOk);
        EXPECT_EQ(runner->state().Counter1, moved);
        EXPECT_EQ(rowsOf(*dm->TArtikelGehoertZu, "ArtikelIDa", QStringLiteral("B1")), 2);
        EXPECT_EQ(rowsOf(*dm->TArtikelUmsatzBook, "ArtikelIDa", QStringLiteral("B1")), 1);
    }
}

struct NormCase {
    const char* name;
    const char* field;
    QVariant input;
    int mengeDecimals;
    // A null here asks for an empty field, which is not the same as a stored 0.
    QVariant stored;  // null: saved empty
    // Stands last with a default so that the cases can leave it out; only the lot case sets it.
    int typ = 2;
};

class NormalisationTest : public vx::test::ArticleFixture,
                          public ::testing::WithParamInterface<NormCase> {};

TEST_P(NormalisationTest, SaveRoundsToTheFieldsDecimals) {
    const NormCase& c = GetParam();
    // Prices, discounts and quantities take their decimals from the client's settings, so these
    // must be set before the save. Weight and content quantity keep 3 and 5 decimals although no
    // setting here says so.
    dm->Mandant.NachKommaPreis = 2;
    dm->Mandant.NachKommaRabatt = 3;
    dm->Mandant.NachKommaMenge = c.mengeDecimals;
    saveArticle(QStringLiteral("N1"), {{"ArtikelTyp", c.typ}, {c.field, c.input}});
    if (c.stored.isNull())
        EXPECT_TRUE(f(c.field).isNull()) << f(c.field).asFloat();
    else
        EXPECT_DOUBLE_EQ(f(c.field).asFloat(), c.stored.toDouble());
}

// Besides the rounding, some values are replaced. A multiplier of 1 is stored as empty, and so is
// any multiplier tried with type 9, here 3. A price unit of 0 and an empty packaging unit become
// 1, while an empty price stays empty and does not turn into 0. Stock levels follow the quantity
// setting: 2.345678 gives 2.35 with two decimals and 2.346 with three.
INSTANTIATE_TEST_SUITE_P(
    Table, NormalisationTest,
    ::testing::Values(NormCase{"Weight", "Gewicht", 1.23456, 2, 1.235},
                      NormCase{"Content", "InhaltMenge", 1.1234567, 2, 1.12346},
                      NormCase{"Price", "VKNetto", 12.3456, 2, 12.35},
                      NormCase{"NewScalePrice", "NeuStaffelPreis3", 0.126, 2, 0.13},
                      NormCase{"Discount", "EKRabatt1", 5.12345, 2, 5.123},
                      NormCase{"StockLevel", "MeldeBestand", 2.345678, 2, 2.35},
                      NormCase{"StockLevelThreeDecimals", "BestellMenge", 2.345678, 3, 2.346},
                      NormCase{"EmptyPriceStaysEmpty", "VKBrutto", QVariant(), 2, QVariant()},
                      NormCase{"MultiplierOne", "Multiplikator", 1.0, 2, QVariant()},
                      NormCase{"Multiplier", "Multiplikator", 2.345678, 2, 2.35},
                      NormCase{"MultiplierOfALot", "Multiplikator", 3.0, 2, QVariant(), 9},
                      NormCase{"PriceUnitZero", "PreisEinheit", 0, 2, 1},
                      NormCase{"PackagingUnitEmpty", "VerpackungsEinheit", QVariant(), 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class SorvantaSaveTest : public vx::test::ArticleFixture,
                         public ::testing::WithParamInterface<std::pair<double, double>> {
protected:
    // These settings switch on the edition whose multiplier rule is tested; the ASSERT_TRUE in the
    // test stops it if they did not.
    SorvantaSaveTest() : ArticleFixture("Modus=4\nLeistungen=0") {}
};

TEST_P(SorvantaSaveTest, MultiplierIsAWholeNumber) {
    ASSERT_TRUE(vx::core::switches().EditionSorvanta);
    saveArticle(QStringLiteral("S1"), {{"Multiplikator", GetParam().first}});
    EXPECT_DOUBLE_EQ(f("Multiplikator").asFloat(), GetParam().second);
}

// The multiplier is rounded to a whole number here: 2.6 gives 3 and 2.345678 gives 2, where the
// usual rule would store 2.35. A 1 is kept as 1 and not emptied.
INSTANTIATE_TEST_SUITE_P(Table, SorvantaSaveTest,
                         ::testing::Values(std::pair{1.0, 1.0}, std::pair{2.6, 3.0},
                                           std::pair{2.345678, 2.0}));

TEST_F(ArticleSaveTest, NotCashDiscountableLosesItsDiscountWithAMessage) {
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Nicht skontofähige Artikel dürfen nicht rabattfähig sein!"));
    // The message does not stop the save. The article is stored with RabattFaehig turned off.
    saveArticle(QStringLiteral("R1"), {{"SkontoFaehig", false}, {"RabattFaehig", true}});
    EXPECT_FALSE(f("RabattFaehig").asBoolean());
}

// shopAlt tells whether the article was in the shop before the save, shop is the flag being saved,
// and shopStatusA is the earlier transfer state.
struct ShopCase {
    const char* name;
    bool shopAlt;
    int shop, shopStatusA;
    std::optional<int> result;  // nothing: stays
};

class ShopStatusTest : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ShopStatusTest, TransferStateFollowsTheShopFlag) {
    const ShopCase& c = GetParam();
    EXPECT_EQ(vx::articles::ShopStatusNachSpeichern(c.shopAlt, c.shop, c.shopStatusA), c.result);
}

// Taken out of the shop, an article gets 0 if shopStatusA is 0 and 5 if it is 1. Saved with flag 1
// it gets 5, whether it was in the shop before or not. When it was not and the flag is 0 or 2, no
// state comes back and the field is left alone, whatever shopStatusA holds.
INSTANTIATE_TEST_SUITE_P(Table, ShopStatusTest,
                         ::testing::Values(ShopCase{"OffNeverTransferred", true, 0, 0, 0},
                                           ShopCase{"OffTransferred", true, 0, 1, 5},
                                           ShopCase{"SwitchedOn", false, 1, 0, 5},
                                           ShopCase{"ShopArticleSaved", true, 1, 1, 5},
                                           ShopCase{"NoShopArticle", false, 0, 0, std::nullopt},
                                           ShopCase{"OtherShopFlag", false, 2, 1, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Off the shop and not switched, the state stays as the record has it: blank, or any value.
struct StaysCase {
    const char* name;
    QVariant status;
};

class ShopStatusStaysTest : public vx::test::ArticleFixture,
                            public ::testing::WithParamInterface<StaysCase> {};

TEST_P(ShopStatusStaysTest, ASaveOffTheShopLeavesTheStateAsItIs) {
    saveArticle(QStringLiteral("W2"), {});
    editArticle(QStringLiteral("W2"));
    f("ShopStatus").setValue(GetParam().status);
    // The first save sets the state itself, the second changes only the description. Neither may
    // touch the state.
    artikel().post();
    // The whole value is compared, not its integer, so that a blank state is checked as blank.
    EXPECT_EQ(f("ShopStatus").value(), GetParam().status);
    editArticle(QStringLiteral("W2"));
    f("Bezeichnung").setValue(QStringLiteral("anders"));
    artikel().post();
    EXPECT_EQ(storedValue(QStringLiteral("W2"), "ShopStatus"), GetParam().status);
    EXPECT_EQ(storedValue(QStringLiteral("W2"), "Bezeichnung"), QStringLiteral("anders"));
}

INSTANTIATE_TEST_SUITE_P(Table, ShopStatusStaysTest,
                         ::testing::Values(StaysCase{"Blank", QVariant()}, StaysCase{"Zero", 0},
                                           StaysCase{"Removed", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArticleSaveTest, SwitchingTheShopOffForATransferredArticleMarksItForTransfer) {
    // A new article with flag 1 counts as switched on and gets state 5.
    saveArticle(QStringLiteral("W1"), {{"Shop", 1}});
    EXPECT_EQ(f("ShopStatus").asInteger(), 5);
    editArticle(QStringLiteral("W1"));
    f("Shop").setValue(0);
    // The article leaves the shop with shopStatusA at 1, so the state must be 5 for the removal to
    // be transferred.
    f("ShopStatusA").setValue(1);
    artikel().post();
    EXPECT_EQ(f("ShopStatus").asInteger(), 5);
    editArticle(QStringLiteral("W1"));
    // With shopStatusA at 0 a switch-off would give state 0. The flag was already 0 before this
    // edit, though, so nothing is switched and the 5 remains.
    f("ShopStatusA").setValue(0);
    artikel().post();
    EXPECT_EQ(f("ShopStatus").asInteger(), 5);  // not switched: stays
}

// The editor's content check: only while the editor shows its content field.
class FakeEditor : public vx::articles::ArticleEditor {
public:
    bool isVisible() const override { return true; }
    bool inhaltMengeVisible() const override { return true; }
    // Counts the calls, so that a test can tell whether the save led the user to the content
    // field: once when refused, otherwise not at all.
    void showInhaltMenge() override { ++shown; }
    void writeBlockText() override {}
    void reloadBlockText() override {}
    QString neuePreiseAbText() const override { return date; }
    bool isActiveEditingWindow() const override { return false; }
    int shown = 0;
    QString date;
};

// editor tells whether the rules get an editor at all, and refused whether the post must abort.
struct InhaltCase {
    const char* name;
    bool editor;
    QVariant inhalt;
    bool refused;
};

class ContentCheckTest : public vx::test::ArticleFixture,
                         public ::testing::WithParamInterface<InhaltCase> {};

TEST_P(ContentCheckTest, BasePriceUnitNeedsAContentQuantityInTheEditor) {
    const InhaltCase& c = GetParam();
    FakeEditor editor;
    // The hook hands out the address of a local, so every save that may ask for the editor has to
    // run before this test body ends.
    if (c.editor)
        rules->hooks().editor = [&editor] { return &editor; };
    if (c.refused)
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Die \"Menge des Inhalts\" zur Berechnung des Grundpreises "
                                      "fehlt oder ist ungültig!"));
    // The base price unit of 1 is what makes the content quantity necessary.
    startArticle(QStringLiteral("G1"), {{"GrundpreisEinheit", 1}, {"InhaltMenge", c.inhalt}});
    if (c.refused)
        EXPECT_THROW(artikel().post(), vx::db::Aborted);
    else
        EXPECT_NO_THROW(artikel().post());
    // A refused article stays open in insert state, an accepted one is back in browse state.
    EXPECT_EQ(artikel().state() != vx::db::State::Browse, c.refused);
    EXPECT_EQ(editor.shown, c.refused ? 1 : 0);
    if (artikel().state() != vx::db::State::Browse)
        artikel().cancel();
}

// The limit lies between the first and third case: 0.0009 is refused and 0.001 passes. A blank
// quantity is refused as well, but only with an editor; without one the same article is saved.
INSTANTIATE_TEST_SUITE_P(Table, ContentCheckTest,
                         ::testing::Values(InhaltCase{"TooSmall", true, 0.0009, true},
                                           InhaltCase{"Empty", true, QVariant(), true},
                                           InhaltCase{"Enough", true, 0.001, false},
                                           InhaltCase{"NoEditor", false, QVariant(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArticleSaveTest, NewPricesDateSetInASaveBecomesTheDefault) {
    saveArticle(QStringLiteral("D1"));
    // A save without a date must not set the default, so it is still invalid before the first date
    // is entered.
    EXPECT_FALSE(rules->NeuePreiseAbVorgabe.isValid());
    editArticle(QStringLiteral("D1"));
    f("NeuePreiseAb").setValue(QDate(2026, 7, 1));
    artikel().post();
    // The default is taken from a date set during the save and kept in the rules, not in the
    // article, which is why clearing the article's date later does not reach it.
    EXPECT_EQ(rules->NeuePreiseAbVorgabe, QDate(2026, 7, 1));
    editArticle(QStringLiteral("D1"));
    f("NeuePreiseAb").clear();
    artikel().post();
    EXPECT_EQ(rules->NeuePreiseAbVorgabe, QDate(2026, 7, 1));  // a removed date leaves it
}

struct KeptRoundingCase {
    const char* name;
    const char* field;
    double raw;     // as another cursor without the rules stored it
    double stored;  // after a save that changed another field
};

class UntouchedRoundingTest : public vx::test::ArticleFixture,
                              public ::testing::WithParamInterface<KeptRoundingCase> {};

TEST_P(UntouchedRoundingTest, ASaveRoundsAFieldItLeftAlone) {
    const KeptRoundingCase& c = GetParam();
    dm->Mandant.NachKommaPreis = 2;
    dm->Mandant.NachKommaRabatt = 3;
    dm->Mandant.NachKommaMenge = 2;
    saveArticle(QStringLiteral("R1"));
    // A second cursor on the same articles, without the save rules, so a value can be stored
    // unrounded. Through artikel() it would be rounded on the way in.
    vx::db::Table& roh = *dm->TArtikelLink;
    ASSERT_TRUE(roh.isOpen());
    ASSERT_TRUE(roh.findKey({QStringLiteral("R1")}));
    roh.edit();
    roh.fieldByName(QString::fromLatin1(c.field)).setValue(c.raw);
    roh.post();
    // Makes sure the raw value did reach the record; otherwise the check after the save would
    // prove nothing.
    ASSERT_DOUBLE_EQ(storedValue(QStringLiteral("R1"), c.field).toDouble(), c.raw);
    editArticle(QStringLiteral("R1"));
    // The edit leaves the tested field alone, so any change in it comes from the save itself,
    // which rounds all the same: a weight of 1.23456 becomes 1.235.
    f("Bezeichnung").setValue(QStringLiteral("Mutter"));
    artikel().post();
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R1"), c.field).toDouble(), c.stored);
    EXPECT_EQ(storedValue(QStringLiteral("R1"), "Bezeichnung").toString(), u"Mutter");
}

INSTANTIATE_TEST_SUITE_P(
    Table, UntouchedRoundingTest,
    ::testing::Values(KeptRoundingCase{"Weight", "Gewicht", 1.23456, 1.235},
                      KeptRoundingCase{"Price", "VKNetto", 12.3456, 12.35},
                      KeptRoundingCase{"RoundedAlready", "VKBrutto", 12.35, 12.35},
                      KeptRoundingCase{"Discount", "EKRabatt2", 5.12345, 5.123},
                      KeptRoundingCase{"ScalePrice", "StaffelPreis4", 0.126, 0.13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArticleSaveTest, AFieldsRuleHearsTheRoundingOfAValueRoundedAlready) {
    int heard = 0;
    // Set before the article is filled, so that it hears the helper's assignment as well as the
    // one made by the save.
    f("VKNetto").onChange = [&heard](vx::db::Field&) { ++heard; };
    saveArticle(QStringLiteral("R2"), {{"VKNetto", 12.5}});
    // The handler refers to the local counter and must be taken off the field before that goes out
    // of scope.
    f("VKNetto").onChange = nullptr;
    // 12.5 needs no rounding, yet the save assigns it again, and the handler runs a second time.
    // Skipping equal values in the save would leave it at 1.
    EXPECT_EQ(heard, 2) << "the test's assignment and the save's";
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R2"), "VKNetto").toDouble(), 12.5);
}

TEST_F(ArticleSaveTest, TheSaveRoundsAndSortsAfterTheTableIsOpenedAnew) {
    dm->Mandant.NachKommaPreis = 2;
    saveArticle(QStringLiteral("R3"), {{"VKNetto", 1.234}});
    // Closing and opening the table must not detach the save rules, so R4 is saved afterwards and
    // has to be rounded and sorted just as before.
    artikel().close();
    artikel().open();
    saveArticle(QStringLiteral("R4"), {{"VKNetto", 2.346},
                                       {"StaffelCode1", 3},
                                       {"StaffelMenge1", 10.0},
                                       {"StaffelPreis1", 9.0},
                                       {"StaffelCode2", 3},
                                       {"StaffelMenge2", 5.0},
                                       {"StaffelPreis2", 9.5}});
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R3"), "VKNetto").toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R4"), "VKNetto").toDouble(), 2.35);
    // The columns came in as 10 at 9.0 and 5 at 9.5. Sorted by quantity they change places, and
    // each price goes along with its quantity.
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R4"), "StaffelMenge1").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R4"), "StaffelPreis1").toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("R4"), "StaffelMenge2").toDouble(), 10.0);
}

// The columns of code 3 and those of code 4 are sorted by quantity apart; a blank code, a
// blank quantity or one of 0.009 or less keeps its column's place.
struct SortCase {
    // All three arrays run over the columns 1 to 5: codes and mengen are what is entered, sortiert
    // the quantities expected after the save.
    const char* name;
    std::array<QVariant, 5> codes, mengen, sortiert;
};

class ColumnSortTest : public vx::test::ArticleFixture,
                       public ::testing::WithParamInterface<SortCase> {
protected:
    // A column's price, told apart from its quantity and not changed by the rounding.
    static QVariant preis(const QVariant& menge) {
        // A quantity of 5 gives the price 501 and 0.005 gives 1.5, so no two quantities of a case
        // share a price. A blank quantity gets a blank price.
        return menge.isNull() ? QVariant() : QVariant(menge.toDouble() * 100 + 1);
    }
};

TEST_P(ColumnSortTest, ASaveSortsTheColumnsOfEachCodeByQuantity) {
    const SortCase& c = GetParam();
    startArticle(QStringLiteral("S9"));
    for (int n = 1; n <= 5; ++n) {
        // Columns are numbered from 1 in the field names and from 0 in the arrays.
        artikel().fieldByName(QStringLiteral("StaffelCode%1").arg(n)).setValue(c.codes[n - 1]);
        artikel().fieldByName(QStringLiteral("StaffelMenge%1").arg(n)).setValue(c.mengen[n - 1]);
        artikel()
            .fieldByName(QStringLiteral("StaffelPreis%1").arg(n))
            .setValue(preis(c.mengen[n - 1]));
    }
    artikel().post();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // storedValue takes a plain character pointer, so the built name is kept in a variable
        // that lives through the call.
        const QByteArray menge = "StaffelMenge" + QByteArray::number(n);
        const QByteArray preisFeld = "StaffelPreis" + QByteArray::number(n);
        EXPECT_EQ(storedValue(QStringLiteral("S9"), menge.constData()), c.sortiert[n - 1]);
        // The price moves with its quantity.
        EXPECT_EQ(storedValue(QStringLiteral("S9"), preisFeld.constData()),
                  preis(c.sortiert[n - 1]));
    }
}

// A null value, used in the cases below for a blank code or a blank quantity.
const QVariant kLeer;

// In the first case the columns 2 and 4 hold 3 and 1 under code 3 and change places; 4 and 2 stay
// put because their codes are blank, and column 5 because its quantity is. In the second, code 4
// turns 9, 7, 5 into 5, 7, 9 within columns 1, 3 and 5, and code 3 turns 8, 6 into 6, 8 within 2
// and 4. In the third, 0.005 keeps column 2 while 5, 3, 1 are sorted around it. Codes 2 and 5 in
// the last are not sorted.
INSTANTIATE_TEST_SUITE_P(Table, ColumnSortTest,
                         ::testing::Values(SortCase{"BlankCodesKeepTheirPlace",
                                                    {kLeer, 3, kLeer, 3, 3},
                                                    {4.0, 3.0, 2.0, 1.0, kLeer},
                                                    {4.0, 1.0, 2.0, 3.0, kLeer}},
                                           SortCase{"CodesThreeAndFourApart",
                                                    {4, 3, 4, 3, 4},
                                                    {9.0, 8.0, 7.0, 6.0, 5.0},
                                                    {5.0, 6.0, 7.0, 8.0, 9.0}},
                                           SortCase{"SmallQuantitiesKeepTheirPlace",
                                                    {3, 3, 3, 3, 3},
                                                    {5.0, 0.005, 3.0, kLeer, 1.0},
                                                    {1.0, 0.005, 3.0, kLeer, 5.0}},
                                           SortCase{"OtherCodesStay",
                                                    {2, 5, 3, kLeer, 3},
                                                    {9.0, 8.0, 7.0, 6.0, 5.0},
                                                    {9.0, 8.0, 5.0, 6.0, 7.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
