/*
 * Checks the rules for set elements and accessories, and the weight a set gets from its elements.
 * Records are appended and posted through the data module's cursors, so the installed rules run as
 * they do on any save. BaugruppeNeuBerechnen works on the set named in ElementeZuArtikelIDa or,
 * when that is empty, on the current article. Tests that name a set there do so after addElement,
 * which clears the field. Expected dialogs are announced before the step that raises them, and
 * verifyAllUsed then proves they appeared.
 */
#include "articles/sets/tests/SetFixture.h"

#include "core/records/AuditStamp.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"

using vx::ui::MessageKind;

namespace {

class SetRulesTest : public vx::test::SetFixture {};

// One row of the element choice test. `name` becomes part of the test's name, so it may hold only
// letters and digits.
struct ElementCase {
    const char* name;
    const char* article;
    int typ;
    const char* error;  // nullptr: allowed
};

// The parameter comes in through WithParamInterface because the fixture is already a googletest
// class; TestWithParam would add a second Test base.
class ElementChoiceTest : public SetRulesTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(ElementChoiceTest, TheSetItselfAndEverySetAreRefused) {
    const ElementCase& c = GetParam();
    sets->ElementeZuArtikelIDa = QStringLiteral("SET1");
    // A message is announced only for the refused cases, so the allowed one has to pass without a
    // dialog.
    if (c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    EXPECT_EQ(sets->ElementErlaubt(QString::fromLatin1(c.article), c.typ), c.error == nullptr);
    dialogs.verifyAllUsed();
}

// SET1 is both the edited set and of type 5, so either refusal would fit it; its expected text
// shows that the check for the set itself wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementChoiceTest,
    ::testing::Values(
        ElementCase{"Itself", "SET1", 5, "Dies ist der Artikel, dessen Elemente Sie gerade "
                                         "bearbeiten!"},
        ElementCase{"OtherSet", "SET2", 5, "Set-Artikel können nicht als Elemente verwendet "
                                           "werden!"},
        ElementCase{"Plain", "A1", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Each counted element adds quantity times weight divided by price unit: E1 gives 20 * 5.0 / 100 =
// 1.0 and E3 gives 2 * 0.25 / 1 = 0.5, together 1.5. If the search code counted, E2 would add
// another 3 * 7.0 = 21.
TEST_F(SetRulesTest, WeightCountsArticleElementsPerPriceUnitOnly) {
    saveArticle(QStringLiteral("E1"), {{"PreisEinheit", 100}, {"Gewicht", 5.0}});
    saveArticle(QStringLiteral("E2"), {{"Gewicht", 7.0}});
    saveArticle(QStringLiteral("E3"), {{"PreisEinheit", 1}, {"Gewicht", 0.25}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 20.0);
    addElement(QStringLiteral("SET"), QStringLiteral("E2"), 0.0009);   // too small to count
    addElement(QStringLiteral("SET"), QStringLiteral("E2"), 3.0, true);  // a search code
    addElement(QStringLiteral("SET"), QStringLiteral("E3"), 2.0);
    // Another article is current: the set is saved through a cursor of its own, stamped.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("E1")}));
    sets->ElementeZuArtikelIDa = QStringLiteral("SET");
    sets->BaugruppeNeuBerechnen();
    EXPECT_DOUBLE_EQ(articleValue(QStringLiteral("SET"), "Gewicht").toDouble(), 1.5);
    EXPECT_FALSE(articleValue(QStringLiteral("SET"), "GeaendertDatum").isNull());
}

// The sum is 5 * 0.0001 = 0.0005, and the field becomes null rather than holding that value. The
// set starts with 2.0 so that an untouched weight would fail the test.
TEST_F(SetRulesTest, ASumBelowAThousandthEmptiesTheWeight) {
    saveArticle(QStringLiteral("E1"), {{"Gewicht", 0.0001}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}, {"Gewicht", 2.0}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 5.0);
    sets->ElementeZuArtikelIDa = QStringLiteral("SET");
    sets->BaugruppeNeuBerechnen();
    EXPECT_TRUE(articleValue(QStringLiteral("SET"), "Gewicht").isNull());
}

// The elements sum to 2 * 1.0 + 1 * 0.008 / 10 = 2.0008 against a stored 2.0. A difference of
// 0.0008 is not written, so the old value stays exactly as it was.
TEST_F(SetRulesTest, ASmallDifferenceLeavesTheSetUnsaved) {
    saveArticle(QStringLiteral("E1"), {{"Gewicht", 1.0}});
    saveArticle(QStringLiteral("E2"), {{"PreisEinheit", 10}, {"Gewicht", 0.008}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}, {"Gewicht", 2.0}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 2.0);
    addElement(QStringLiteral("SET"), QStringLiteral("E2"), 1.0);  // 0.0008 more
    sets->ElementeZuArtikelIDa = QStringLiteral("SET");
    sets->BaugruppeNeuBerechnen();
    EXPECT_DOUBLE_EQ(articleValue(QStringLiteral("SET"), "Gewicht").toDouble(), 2.0);
    EXPECT_TRUE(articleValue(QStringLiteral("SET"), "GeaendertDatum").isNull());
}

// ElementeZuArtikelIDa is empty after addElement, so the set is taken from the article cursor. WEG
// was never saved as an article: it is named in a warning and adds nothing, while the sum goes on
// to 2 * 1.5 = 3.0.
TEST_F(SetRulesTest, TheCurrentSetIsSavedWithoutEditStampAndAMissingElementIsNamed) {
    saveArticle(QStringLiteral("E1"), {{"Gewicht", 1.5}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 2.0);
    addElement(QStringLiteral("SET"), QStringLiteral("WEG"), 1.0);
    ASSERT_TRUE(artikel().findKey({QStringLiteral("SET")}));
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Artikel WEG zum Summieren der Gewichte nicht gefunden!"));
    sets->BaugruppeNeuBerechnen();
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(f("Gewicht").asFloat(), 3.0);
    EXPECT_TRUE(articleValue(QStringLiteral("SET"), "GeaendertDatum").isNull());
    // The save above left no edit stamp, yet the switch has to be on again afterwards, or later
    // edits would go unstamped too.
    EXPECT_TRUE(vx::core::auditSwitch().StampEdits);
}

TEST_F(SetRulesTest, TheListsPrintBoxesDecideTheClassesAndQuantitiesAreRounded) {
    bool shown = false;
    int boxes = 0;
    // Both callbacks read the locals by reference, so changing `shown` further down changes what
    // the rules see without setting the callbacks again.
    sets->list().shown = [&shown] { return shown; };
    sets->list().druck = [&boxes] { return boxes; };
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 1.23456789);
    // A range still set on the shared cursor could hide the element just saved.
    elemente().cancelRange();
    ASSERT_FALSE(elemente().isEmpty());
    elemente().first();
    // While the list is not shown its boxes are ignored: Druck becomes 255 although `boxes` is 0.
    EXPECT_EQ(elemente().fieldByName(QStringLiteral("Druck")).asInteger(), 255);
    EXPECT_TRUE(elemente().fieldByName(QStringLiteral("Drucken")).asBoolean());
    EXPECT_DOUBLE_EQ(elemente().fieldByName(QStringLiteral("Menge")).asFloat(),
                     vx::core::RundeWert(dm->Mandant.NachKommaMenge, 1.23456789));
    // The element was saved without a position and takes its own ID as one.
    EXPECT_EQ(elemente().fieldByName(QStringLiteral("Position")).asInteger(),
              elemente().fieldByName(QStringLiteral("ID")).asInteger());
    EXPECT_TRUE(sets->ElementeGeaendert);

    shown = true;
    // Posting without changing a field is enough to run the save rules, which now take the 0 from
    // the list's boxes.
    elemente().edit();
    elemente().post();
    EXPECT_EQ(elemente().fieldByName(QStringLiteral("Druck")).asInteger(), 0);
    sets->ElementeZuArtikelIDa = QStringLiteral("SET");
    // The values are read between append and cancel, so they come from the insert and not from a
    // save.
    elemente().append();
    EXPECT_TRUE(elemente().fieldByName(QStringLiteral("SuchCode")).asBoolean());
    EXPECT_EQ(elemente().fieldByName(QStringLiteral("ArtikelIDa")).asString(), u"SET");
    elemente().cancel();
}

TEST_F(SetRulesTest, AnAccessoryOfItselfIsRefused) {
    saveArticle(QStringLiteral("A1"), {{"Bezeichnung", QStringLiteral("Deckel\r\nrot")}});
    vx::db::Table& g = *dm->TArtikelGehoertZu;
    g.append();
    EXPECT_FALSE(g.fieldByName(QStringLiteral("AutoAngebot")).asBoolean());
    g.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("A1"));
    g.fieldByName(QStringLiteral("GehoertZuIDa")).setValue(QStringLiteral("A1"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ein Artikel kann nicht sich selber zugewiesen werden!"));
    EXPECT_THROW(g.post(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    // The refused post leaves the insert pending; it is dropped before the rows are counted.
    g.cancel();
    EXPECT_EQ(rowsOf(g, "ArtikelIDa", QStringLiteral("A1")), 0);
}

}  // namespace
