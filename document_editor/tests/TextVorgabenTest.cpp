/*
 * Exercises the text presets of the document editor in two layers. Plain functions come first:
 * they find the word at the caret, put a preset in its place, name the section around the caret
 * and insert a preset into the lines of a block, working on strings and a BlockTextStand without a
 * database. The fixture tests then store presets through the data module, whose current label
 * decides both which label a new record gets and which records are listed and looked up. That
 * label stays set between calls, so a test has to set it again before it reads under another one.
 */
#include "core/tools/ToolsGlobals.h"
#include "document_editor/TDatenModulVorgabe.h"
#include "document_editor/TextVorgaben.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDate>

namespace {

using vx::beleg::BlockTextStand;
using vx::beleg::Wortstelle;
using vx::ui::MessageKind;

// Positions count from 0 and the end is exclusive: in "Stahl M4" the blank is at 5, so a caret at
// 8 gives {6, 8}. An empty range such as {6, 6} means there is no word to replace, and a preset
// would go in at the caret.
struct WortCase {
    const char* name;
    const char* text;
    int selStart, selEnd;
    Wortstelle stelle;
};

TEST(VorgabeWortstelle, TheSelectionOrTheWordBeforeTheCaret) {
    const WortCase cases[] = {
        {"word at the end", "Stahl M4", 8, 8, {6, 8}},
        {"word in the middle", "Stahl M4", 5, 5, {0, 5}},
        {"after a blank: nothing", "Stahl ", 6, 6, {6, 6}},
        {"after a line break", "ab\ncd", 5, 5, {3, 5}},
        {"selection", "Stahl M4", 2, 4, {2, 4}},
        {"selection made backwards", "Stahl M4", 4, 2, {2, 4}},
        {"caret past the end", "ab", 9, 9, {0, 2}},
    };
    for (const WortCase& c : cases)
        EXPECT_EQ(vx::beleg::VorgabeWortstelle(QString::fromUtf8(c.text), c.selStart, c.selEnd),
                  c.stelle)
            << c.name;
    // The range {5, 7} covers "M4"; the text before it, including the blank at 4, must survive.
    EXPECT_EQ(vx::beleg::VorgabeAnWortstelle(QStringLiteral("2 st M4"), {5, 7},
                                             QStringLiteral("Mutter M4")),
              QStringLiteral("2 st Mutter M4"));
}

TEST(BlockBeschriftung, TheNameOfTheLastSectionAtOrAboveTheCaret) {
    const QString a = QChar(3) + QStringLiteral("Druckvorstufe");
    const QString b = QChar(127) + QStringLiteral("Siebdruck auf Textil mit Farbe");
    BlockTextStand s{{"x", "y", "z", "w"}, {a, QString(), b, QString()}, 1};
    EXPECT_EQ(vx::beleg::BlockBeschriftung(s), QStringLiteral("Druckvorstufe"));
    s.zeile = 3;
    EXPECT_EQ(vx::beleg::BlockBeschriftung(s), QStringLiteral("Siebdruck auf Te"))
        << "cut to the label's 16 characters";
    // With no entry up to the top of the block the search must end with an empty label.
    s.eintraege = {QString(), QString(), QString(), QString()};
    EXPECT_TRUE(vx::beleg::BlockBeschriftung(s).isEmpty());
}

TEST(VorgabeEinfuegen, TheFirstLineReplacesTheCaretLineTheOthersFollowWithEmptyEntries) {
    const QString kopf = QChar(1) + QStringLiteral("Kopf");
    const QString fuss = QChar(2) + QStringLiteral("Fuss");
    struct Case {
        const char* name;
        int zeile;
        const char* vorgabe;
        QStringList zeilen, eintraege;
    };
    const Case cases[] = {
        {"one line", 1, "Neu", {"K", "Neu", "F"}, {kopf, QString(), fuss}},
        {"a section's first line keeps its entry",
         0,
         "Neu",
         {"Neu", "a", "F"},
         {kopf, QString(), fuss}},
        {"three lines",
         1,
         "N1\r\nN2\nN3",
         {"K", "N1", "N2", "N3", "F"},
         {kopf, QString(), QString(), QString(), fuss}},
        {"below the last line", 3, "N", {"K", "a", "F", "N"}, {kopf, QString(), fuss, QString()}},
    };
    for (const Case& c : cases) {
        BlockTextStand s{{"K", "a", "F"}, {kopf, QString(), fuss}, c.zeile};
        vx::beleg::VorgabeEinfuegen(s, QString::fromUtf8(c.vorgabe));
        EXPECT_EQ(s.zeilen, c.zeilen) << c.name;
        EXPECT_EQ(s.eintraege, c.eintraege) << c.name;
    }
}

// The presets of client 1 through the module the editor creates on demand.
class VorgabeModulTest : public vx::test::ClientFixture {
protected:
    VorgabeModulTest() : modules(*dm) {
        vorgaben = vx::beleg::CheckDMVorgabe(modules);
        EXPECT_NE(vorgaben, nullptr);
    }
    vx::db::Table& t() { return vorgaben->TVorgaben; }
    // The label is set before append because the new record takes it over. It remains the current
    // label afterwards.
    void neu(const QString& label, const char* ida, const char* text) {
        vorgaben->setBeschriftung(label);
        t().append();
        t().fieldByName(QStringLiteral("IDa")).setValue(QString::fromUtf8(ida));
        t().fieldByName(QStringLiteral("Text")).setValue(QString::fromUtf8(text));
        t().post();
    }

    vx::core::OptionalModules modules;
    vx::beleg::TDatenModulVorgabe* vorgaben = nullptr;
};

// Both presets share the key "VZ", so the count of 1 and the two different texts show that list
// and lookup keep to the current label. An unknown key gives nullopt rather than an empty text.
TEST_F(VorgabeModulTest, ANewPresetTakesTheLabelAndItsStampsAndTheListShowsOneLabel) {
    neu(QStringLiteral("SCHRAUBE"), "VZ", "verzinkt\r\nnach DIN 933");
    neu(QStringLiteral("MUTTER"), "VZ", "Mutter verzinkt");
    vorgaben->setBeschriftung(QStringLiteral("SCHRAUBE"));
    ASSERT_EQ(t().recordCount(), 1);
    t().first();
    EXPECT_EQ(t().fieldByName(QStringLiteral("Beschriftung")).asString(),
              QStringLiteral("SCHRAUBE"));
    EXPECT_EQ(t().fieldByName(QStringLiteral("ErfasstBenutzerID")).asInteger(), 1);
    EXPECT_EQ(t().fieldByName(QStringLiteral("ErfasstDatum")).asDate(), QDate::currentDate());
    // The grid column shows the text on one line: the "\r\n" becomes a single blank, while the
    // stored text keeps its break.
    EXPECT_EQ(t().fieldByName(QStringLiteral("TextGrid")).asString(),
              QStringLiteral("verzinkt nach DIN 933"));
    EXPECT_EQ(vorgaben->VorgabeText(QStringLiteral("VZ")),
              QStringLiteral("verzinkt\r\nnach DIN 933"));
    EXPECT_EQ(vorgaben->VorgabeText(QStringLiteral("XX")), std::nullopt);
    vorgaben->setBeschriftung(QStringLiteral("MUTTER"));
    EXPECT_EQ(vorgaben->VorgabeText(QStringLiteral("VZ")), QStringLiteral("Mutter verzinkt"));
}

TEST_F(VorgabeModulTest, AReadOnlyEmployeeCannotSaveOrDeleteWhateverWindowHeUses) {
    // The preset has to be stored before the read-only login, which would refuse it too.
    neu(QStringLiteral("SCHRAUBE"), "VZ", "verzinkt");
    login(1, true, true);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"new preset",
         [this] {
             t().append();
             t().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("BL"));
             t().post();
         }},
        {"changed preset",
         [this] {
             t().first();
             t().edit();
             t().fieldByName(QStringLiteral("Text")).setValue(QStringLiteral("blank"));
             t().post();
         }},
        {"deleted preset",
         [this] {
             t().first();
             t().deleteRecord();
         }},
    };
    for (const Case& c : cases) {
        dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
        EXPECT_THROW(c.change(), vx::db::Aborted) << c.name;
        // A refused post leaves the table in insert or edit state, so the change is dropped before
        // the next case starts.
        t().cancel();
        dialogs.verifyAllUsed();
    }
    // The row count would reveal an added or deleted preset, the text a changed one.
    EXPECT_EQ(rowsOf(t(), "Beschriftung", QStringLiteral("SCHRAUBE")), 1);
    EXPECT_EQ(vorgaben->VorgabeText(QStringLiteral("VZ")), QStringLiteral("verzinkt"));
}

}  // namespace
