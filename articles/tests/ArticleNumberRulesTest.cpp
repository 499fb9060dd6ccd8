/*
 * Drives the save, rename and delete rules of the article number schemes through their table and
 * checks the part number checks on their own. Areas and their keys share one table: an area is a
 * row of level 0 with an empty UnterIDa, its keys are rows of higher levels with the same IDa. A
 * table test first sets the list's level, and for key rows the area, then fills or changes a row,
 * queues the dialogs it expects and posts or deletes. Renaming or deleting an area also needs the
 * number jobs in the registry, so the tests that expect it to succeed register them before they
 * start.
 */
#include "articles/ArticleNumberRules.h"
#include "articles/tests/ArticleFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::articles::ArticleNumberRules;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kUmbenennen = QStringLiteral(
    "Sind Sie sicher, dass Sie die Bereichskennung von \"AB\" in \"AC\" ändern wollen?\r"
    "(Vorhandene Artikel werden dadurch nicht verändert.)");
const QString kJobsFehlen =
    QStringLiteral("Die Unterlisten der Bereichskennung können derzeit nicht angepasst werden!");

// The number schemes' rules over the client's scheme table, their jobs run by the test's own
// runner.
class ArticleNumberRulesTest : public vx::test::ArticleFixture {
protected:
    // The data module and the runner belong to the base fixture, which is built before numbers and
    // outlives it, so the rules can hold on to both.
    ArticleNumberRulesTest() : numbers(*dm, runner.get()) {
        numbers.install();
        if (!nummer().isOpen())
            nummer().open();
    }
    ~ArticleNumberRulesTest() override {
        // A refused post leaves the row in insert or edit state. It is dropped here so that no
        // test ends with a half-filled row.
        if (nummer().state() != vx::db::State::Browse)
            nummer().cancel();
        // The jobs were registered with numbers, a member that is destroyed as soon as this body
        // ends, so they must leave the registry first.
        vx::articles::removeArticleNumberJobs(registry);
    }

    vx::db::Table& nummer() { return *dm->TArtikelNummer; }
    vx::db::Field& n(const char* name) { return nummer().fieldByName(QLatin1String(name)); }
    // An area row in insert state.
    void startArea(const char* ida, vx::test::FieldValues values = {}) {
        // A new row takes its level from NummernStufe, so the level has to be set before append.
        // The area itself is typed in by hand on level 0.
        numbers.NummernStufe = 0;
        nummer().append();
        n("IDa").setValue(QString::fromLatin1(ida));
        n("Bezeichnung").setValue(QStringLiteral("Bereich"));
        for (const vx::test::FieldValue& v : values)
            n(v.field).setValue(v.value);
    }
    // Level and area are given outright here, so the list's current level and area need not fit
    // the key. The refresh lets the open table see the new row.
    void addKey(int stufe, const char* area, const char* key) {
        vx::test::addPlain(
            nummer(),
            {{"Stufe", stufe}, {"IDa", area}, {"UnterIDa", key}, {"Bezeichnung", "Kennung"}});
        nummer().refresh();
    }
    // The area AB with first number AB1 and two key rows, and the area XY with one.
    void areasWithKeys() {
        // AB ends up with three rows, one area and two keys, and XY with two. The counts in the
        // rename and delete tests rest on these numbers.
        startArea("AB", {{"VorgabeIDa", "AB1"}, {"UnterLaenge1", 2}});
        nummer().post();
        startArea("XY");
        nummer().post();
        addKey(1, "AB", "K1");
        addKey(2, "AB", "K2");
        addKey(1, "XY", "K1");
    }
    // The search key is level, area and key in that order, with an empty key for the area row
    // itself. A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    void editArea(const char* ida) {
        numbers.NummernStufe = 0;
        ASSERT_TRUE(nummer().findKey({0, QString::fromLatin1(ida), QString()}));
        nummer().edit();
    }
    int rows(const char* ida) { return rowsOf(nummer(), "IDa", QString::fromLatin1(ida)); }

    ArticleNumberRules numbers;
};

struct SaveCase {
    const char* name;
    int stufe;
    std::vector<vx::test::FieldValue> values;
    // The text is UTF-8 and is compared with the whole message of the dialog.
    const char* error;  // nullptr: saved
};

class NumberSaveChecks : public ArticleNumberRulesTest,
                         public ::testing::WithParamInterface<SaveCase> {};

TEST_P(NumberSaveChecks, RefusedInOrderOrSaved) {
    const SaveCase& c = GetParam();
    numbers.NummernStufe = c.stufe;
    // Only key rows take this area. NoArea on level 0 is still refused for a blank area, while
    // KeyRow on level 2 is saved with nothing but its UnterIDa.
    numbers.NummernBereich = QStringLiteral("ART");
    nummer().append();
    // Filled in before the case's own values, so that NoText can blank it again and the other
    // cases get past that check.
    n("Bezeichnung").setValue(QStringLiteral("Bereich"));
    for (const vx::test::FieldValue& v : c.values)
        n(v.field).setValue(v.value);
    if (c.error) {
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        EXPECT_THROW(nummer().post(), vx::db::Aborted);
        // The refusal must not lose the input: the row stays in insert state and can be corrected
        // and posted again.
        EXPECT_EQ(nummer().state(), vx::db::State::Insert);
    } else {
        EXPECT_NO_THROW(nummer().post());
        EXPECT_EQ(nummer().state(), vx::db::State::Browse);
    }
}

// The total length counts the first number, the three key lengths and one separator before each
// key. ART0001 has 7 characters and the keys 2 + 3 + 2 = 7, so with "-" it comes to 7 + 7 + 3 = 17
// and is refused, without it to 14 and is saved. ShortFirstNumber gets past the check of the
// start, since AB does begin with AB, and fails on its two characters.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberSaveChecks,
    ::testing::Values(
        SaveCase{"NoArea", 0, {}, "Geben Sie eine Bereichskennung ein!"},
        SaveCase{"NoKey", 1, {}, "Geben Sie eine Kennung ein!"},
        SaveCase{
            "NoText", 0, {{"IDa", "ART"}, {"Bezeichnung", ""}}, "Geben Sie eine Bezeichnung ein!"},
        SaveCase{"OtherStart",
                 0,
                 {{"IDa", "ART"}, {"VorgabeIDa", "XRT1"}},
                 "Der Anfang der \"Erste Nummer\" entspricht nicht der Bereichskennung!"},
        SaveCase{"ShortFirstNumber",
                 0,
                 {{"IDa", "AB"}, {"VorgabeIDa", "AB"}},
                 "Die \"Erste Nummer\" muss mindestens drei Zeichen lang sein!"},
        SaveCase{"CountingAtOne",
                 0,
                 {{"IDa", "ART"}, {"VorgabeIDa", "ART1"}, {"Erhoehen", 1}},
                 "Der Wert für die Position der Erhöhung ist zu klein!"},
        SaveCase{"DotSeparator",
                 0,
                 {{"IDa", "ART"}, {"Trennzeichen", "."}},
                 "Ein Punkt als Trennzeichen ist nicht zulässig!"},
        SaveCase{"KeyOfSix",
                 0,
                 {{"IDa", "ART"}, {"UnterLaenge2", 6}},
                 "Die Kennungen von Unterlisten dürfen maximal fünf Zeichen lang sein!"},
        SaveCase{"SeventeenWithSeparator",
                 0,
                 {{"IDa", "ART"},
                  {"VorgabeIDa", "ART0001"},
                  {"UnterLaenge1", 2},
                  {"UnterLaenge2", 3},
                  {"UnterLaenge3", 2},
                  {"Trennzeichen", "-"}},
                 "Die Artikelnummer mit allen Unternummern darf eine Länge von 16 Zeichen nicht "
                 "überschreiten!"},
        SaveCase{"FourteenWithout",
                 0,
                 {{"IDa", "ART"},
                  {"VorgabeIDa", "ART0001"},
                  {"UnterLaenge1", 2},
                  {"UnterLaenge2", 3},
                  {"UnterLaenge3", 2}},
                 nullptr},
        SaveCase{"KeyRow", 2, {{"UnterIDa", "K1"}}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A key row gets its level and area from the list.
TEST_F(ArticleNumberRulesTest, KeyRowsBelongToTheAreaShown) {
    numbers.NummernStufe = 3;
    numbers.NummernBereich = QStringLiteral("AB");
    nummer().append();
    EXPECT_EQ(n("Stufe").asInteger(), 3);
    EXPECT_EQ(n("IDa").asString(), "AB");
    nummer().cancel();
}

// A rename answered No keeps the old key and first number and saves the rest.
TEST_F(ArticleNumberRulesTest, RenameAnsweredNoKeepsTheArea) {
    vx::articles::registerArticleNumberJobs(registry, numbers);
    areasWithKeys();
    editArea("AB");
    n("IDa").setValue(QStringLiteral("AC"));
    n("VorgabeIDa").setValue(QStringLiteral("AC1"));
    n("Bezeichnung").setValue(QStringLiteral("Neu"));
    dialogs.expect(MessageKind::Warning, kUmbenennen, DialogResult::No);
    // No does not abort the post. It goes through with the old IDa and VorgabeIDa put back, so the
    // key rows still fit their area.
    nummer().post();
    ASSERT_TRUE(nummer().findKey({0, QStringLiteral("AB"), QString()}));
    EXPECT_EQ(n("VorgabeIDa").asString(), "AB1");
    EXPECT_EQ(n("Bezeichnung").asString(), "Neu");
    EXPECT_EQ(rows("AB"), 3);
    EXPECT_EQ(rows("AC"), 0);
}

// Yes moves the key rows with the area; other areas keep theirs.
TEST_F(ArticleNumberRulesTest, RenameMovesTheKeyRows) {
    vx::articles::registerArticleNumberJobs(registry, numbers);
    areasWithKeys();
    editArea("AB");
    n("IDa").setValue(QStringLiteral("AC"));
    n("VorgabeIDa").setValue(QStringLiteral("AC1"));
    dialogs.expect(MessageKind::Warning, kUmbenennen, DialogResult::Yes);
    nummer().post();
    EXPECT_EQ(rows("AB"), 0);
    EXPECT_EQ(rows("AC"), 3);
    // XY has a key K1 on level 1 just as AB has, so this count would drop if the rows were picked
    // by key without the area.
    EXPECT_EQ(rows("XY"), 2);
}

// Without a runner free for the jobs neither a rename nor a deletion of an area goes ahead.
TEST_F(ArticleNumberRulesTest, AreaJobsNeededBeforeRenameOrDelete) {
    // No jobs are registered in this test, which is what makes both changes fail.
    areasWithKeys();
    editArea("AB");
    n("IDa").setValue(QStringLiteral("AC"));
    n("VorgabeIDa").setValue(QStringLiteral("AC1"));
    // Two dialogs come up in the one post: the question, answered Yes, and then the error that
    // stops the save.
    dialogs.expect(MessageKind::Warning, kUmbenennen, DialogResult::Yes)
        .expect(MessageKind::Error, kJobsFehlen);
    EXPECT_THROW(nummer().post(), vx::db::Aborted);
    // The aborted post leaves the row in edit state with the new key in it; cancel brings back the
    // stored one before the rows are counted.
    nummer().cancel();
    EXPECT_EQ(rows("AB"), 3);

    ASSERT_TRUE(nummer().findKey({0, QStringLiteral("AB"), QString()}));
    dialogs.expect(MessageKind::Error, kJobsFehlen);
    EXPECT_THROW(nummer().deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(rows("AB"), 3);
}

// A deletion takes the area's key rows first and spares the other areas.
TEST_F(ArticleNumberRulesTest, DeleteTakesTheKeyRows) {
    vx::articles::registerArticleNumberJobs(registry, numbers);
    areasWithKeys();
    ASSERT_TRUE(nummer().findKey({0, QStringLiteral("AB"), QString()}));
    numbers.NummernStufe = 0;
    nummer().deleteRecord();
    EXPECT_EQ(rows("AB"), 0);
    EXPECT_EQ(rows("XY"), 2);
}

// Both checks return the message to show, or an empty text when the input fits. With 8 as the
// second argument a length of 8 is refused and 7 accepted; with 0 the lengths 9 and 0 fall outside
// the range from 1 to 8.
TEST(ArticleNumberParts, LengthAndRoom) {
    EXPECT_EQ(ArticleNumberRules::TeilLaengePruefen(8, 8),
              "In der Artikelnummer ist nur noch Platz für 7 Zeichen!");
    EXPECT_EQ(ArticleNumberRules::TeilLaengePruefen(7, 8), "");
    EXPECT_EQ(ArticleNumberRules::TeilLaengePruefen(9, 0),
              "Die Länge der Teilnummer muß zwischen 1 und 8 liegen!");
    EXPECT_EQ(ArticleNumberRules::TeilLaengePruefen(0, 0),
              "Die Länge der Teilnummer muß zwischen 1 und 8 liegen!");
    // The last argument asks for the exact length. "12" against 3 passes as a maximum and fails as
    // an exact length; "1234" fails both ways, with a different message each time.
    EXPECT_EQ(ArticleNumberRules::TeilNummerPruefen(QStringLiteral("12"), 3, false), "");
    EXPECT_EQ(ArticleNumberRules::TeilNummerPruefen(QStringLiteral("12"), 3, true),
              "Die Teil-Nummer muß genau 3 Zeichen lang sein!");
    EXPECT_EQ(ArticleNumberRules::TeilNummerPruefen(QStringLiteral("1234"), 3, false),
              "Die Teil-Nummer darf maximal 3 Zeichen lang sein!");
    EXPECT_EQ(ArticleNumberRules::TeilNummerPruefen(QStringLiteral("1234"), 3, true),
              "Die Teil-Nummer muß genau 3 Zeichen lang sein!");
}

}  // namespace
