/*
 * Checks how the input of the general search is validated and turned into criteria, and how an
 * address is found by its match code. applyGeneralSearch runs its checks in a fixed order and
 * fills the criteria just when it returns None; the date helpers complete and step a start date
 * typed as text. resolveMatchCode reads the address table and turns to a callback when the text
 * does not name exactly one address.
 */
#include "shell/search/GeneralSearch.h"

#include "core/schema/Catalogue.h"
#include "core/tools/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::shell;
using vx::ui::MessageKind;

namespace {

// An input that passes the checks, so that a case changes just what it is about. Amount search has
// to be off by default, as Müller is no number.
GeneralSearchInput valid() {
    GeneralSearchInput in;
    in.text1 = QStringLiteral("Müller");
    in.anyPartChosen = true;
    return in;
}

TEST(GeneralSearch, ChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        const char* name;
        std::function<void(GeneralSearchInput&)> change;
        GeneralSearchStop stop;
        MessageKind kind;
        QString message;
    };
    // Where the order matters, a case breaks several rules at once: the first has a bad date, no
    // text and no part, and just the date is reported. The third turns on amount search while the
    // text is still Müller, yet the missing part is reported.
    const std::vector<Case> cases = {
        {"bad date first, before texts and parts",
         [](auto& in) {
             in.dateText = "32.13.2024";
             in.text1.clear();
             in.anyPartChosen = false;
         },
         GeneralSearchStop::Date, MessageKind::Error, "Ungültiges Anfangsdatum!"},
        {"no text before parts",
         [](auto& in) {
             in.text1.clear();
             in.anyPartChosen = false;
         },
         GeneralSearchStop::Text, MessageKind::Information, "Geben Sie einen Suchtext ein!"},
        {"no part before amounts",
         [](auto& in) {
             in.anyPartChosen = false;
             in.amountSearch = true;
         },
         GeneralSearchStop::Parts, MessageKind::Information,
         "Wählen Sie aus, wo gesucht werden soll!"},
        {"amount that is no number", [](auto& in) { in.amountSearch = true; },
         GeneralSearchStop::Amount, MessageKind::Error, "Ungültiger Wert für Betragssuche!"},
        {"second amount that is no number",
         [](auto& in) {
             // The first amount is valid here, so the failure can come from the second alone.
             in.text1 = "12,5";
             in.text2 = "abc";
             in.amountSearch = true;
         },
         GeneralSearchStop::Amount, MessageKind::Error, "Ungültiger Wert für Betragssuche!"},
        {"date before 1900", [](auto& in) { in.dateText = "31.12.1899"; }, GeneralSearchStop::Date,
         MessageKind::Error, "Ungültiges Anfangsdatum!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(c.kind, c.message);
        GeneralSearchInput in = valid();
        c.change(in);
        GeneralSearchCriteria criteria;
        // A marker to show that a stopped search leaves the earlier criteria text as it was.
        criteria.GeneralSearchText1 = "UNCHANGED";
        EXPECT_EQ(applyGeneralSearch(in, criteria), c.stop);
        EXPECT_EQ(criteria.GeneralSearchText1, "UNCHANGED");
    }
}

TEST(GeneralSearch, GermanAmountsAndTexts) {
    struct Case {
        QString text1, text2;
        bool amount;
        bool caseMatters;
        QString want1, want2;
        double amount1, amount2;
    };
    // Amounts use a comma for decimals and a dot for thousands, so 1.234,5 becomes 1234.5, while
    // the text is kept as typed. When case does not matter the text is upper-cased, which turns ß
    // into SS. An empty first field is filled from the second, amount included: 7,25 ends up as
    // amount 1, and amount 2 is 0.
    const std::vector<Case> cases = {
        {"12,5", "", true, false, "12,5", "", 12.5, 0},
        {"1.234,5", "-3", true, false, "1.234,5", "-3", 1234.5, -3},
        {"", "straße", false, false, "STRASSE", "", 0, 0},  // the second takes the first's place
        {"Straße", "Weg", false, true, "Straße", "Weg", 0, 0},
        {"", "7,25", true, false, "7,25", "", 7.25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text1.toStdString() + "/" + c.text2.toStdString());
        vx::test::ScriptedDialogs dialogs;
        GeneralSearchInput in = valid();
        in.text1 = c.text1;
        in.text2 = c.text2;
        in.amountSearch = c.amount;
        in.caseMatters = c.caseMatters;
        GeneralSearchCriteria criteria;
        ASSERT_EQ(applyGeneralSearch(in, criteria), GeneralSearchStop::None);
        EXPECT_EQ(criteria.GeneralSearchText1, c.want1);
        EXPECT_EQ(criteria.GeneralSearchText2, c.want2);
        EXPECT_DOUBLE_EQ(criteria.GeneralSearchAmount1, c.amount1);
        EXPECT_DOUBLE_EQ(criteria.GeneralSearchAmount2, c.amount2);
    }
}

TEST(GeneralSearch, DateDirectionAndOpenDocuments) {
    {
        vx::test::ScriptedDialogs dialogs;
        GeneralSearchInput in = valid();
        in.dateText = "05.03.2024";
        in.und = false;
        in.newestFirst = false;
        in.onlyOpenShown = false;
        in.onlyOpenChecked = true;  // ticked last time, hidden now
        GeneralSearchCriteria c;
        ASSERT_EQ(applyGeneralSearch(in, c), GeneralSearchStop::None);
        EXPECT_EQ(c.GeneralSearchDate, QDate(2024, 3, 5));
        EXPECT_FALSE(c.GeneralSearchAnd);
        EXPECT_FALSE(c.GeneralSearchNewestFirst);
        EXPECT_FALSE(c.GeneralSearchOnlyOpen);
    }
    {
        vx::test::ScriptedDialogs dialogs;
        // A warning and not a stop: the result is still None and the restriction to open documents
        // is kept.
        dialogs.expect(MessageKind::Warning,
                       "Für die Suche in offenen Belegen kann kein Startdatum gewählt werden!");
        GeneralSearchInput in = valid();
        in.dateText = "5.3.2024";
        in.onlyOpenShown = in.onlyOpenChecked = true;
        GeneralSearchCriteria c;
        EXPECT_EQ(applyGeneralSearch(in, c), GeneralSearchStop::None);
        EXPECT_TRUE(c.GeneralSearchOnlyOpen);
    }
    {
        vx::test::ScriptedDialogs dialogs;
        GeneralSearchInput in = valid();
        GeneralSearchCriteria c;
        // A date left from an earlier search must be cleared by an empty date text, or it would
        // stay in the criteria of the next one.
        c.GeneralSearchDate = QDate(2020, 1, 1);
        EXPECT_EQ(applyGeneralSearch(in, c), GeneralSearchStop::None);
        EXPECT_FALSE(c.GeneralSearchDate.has_value());
    }
}

TEST(GeneralSearch, StartDateEditing) {
    // The year missing in 5.3. is taken from the clock, so the clock is fixed to keep the result
    // at 2024.
    vx::core::FixedClock clock(QDate(2024, 3, 10));
    EXPECT_EQ(completeStartDate("5.3."), QDate(2024, 3, 5));
    EXPECT_FALSE(completeStartDate("abc").has_value());
    EXPECT_EQ(startDateText(stepStartDate("28.02.2024", 1)), "29.02.2024");
    EXPECT_EQ(startDateText(stepStartDate("01.03.2024", -1)), "29.02.2024");
    // Stepping from an empty text still gives a date: a fixed day, unrelated to the clock.
    EXPECT_EQ(stepStartDate("", 1), QDate(1899, 12, 30));
}

TEST(ResolveMatchCode, UniqueMatchTakenElseTheSelection) {
    vx::test::TempProgramFolder dir;
    vx::db::Database db(dir.path());
    db.createTable(
        dir.path(),
        vx::core::schema::Catalogue::instance().byTable(QStringLiteral("Adressen"))->definition(0));
    vx::db::Table adressen(db);
    adressen.setFolder(dir.path());
    adressen.setTableName("Adressen");
    adressen.open();
    int id = 0;
    // Ids run from 1: MAIER is 1, the two MEIER are 2 and 3, MUELLER is 4.
    for (const char* mc : {"MAIER", "MEIER", "MEIER", "MUELLER"}) {
        adressen.append();
        adressen.fieldByName("ID").setValue(++id);
        adressen.fieldByName("MatchCode").setValue(QString::fromLatin1(mc));
        adressen.post();
    }
    struct Case {
        QString text;
        std::optional<int> chosen;  // what the selection answers
        std::optional<int> want;
        bool selectionOpened;
    };
    // The 9 given for the unique codes belongs to no address and would show if the selection were
    // used. MEI is just the start of a code, which does not count as a match. For ZZZ the
    // selection ends without a choice, and that empty answer is passed on.
    const std::vector<Case> cases = {
        {"MUELLER", 9, 4, false}, {"MAIER", 9, 1, false},
        {"MEIER", 2, 2, true},  // two addresses share it: the selection decides
        {"MEI", 3, 3, true},      {"ZZZ", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bool opened = false;
        const auto got = resolveMatchCode(adressen, c.text, [&](const QString& text) {
            opened = true;
            EXPECT_EQ(text, c.text);
            return c.chosen;
        });
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(opened, c.selectionOpened);
        // The lookup leaves the table on this index whichever way it ended, so a caller that
        // relies on another order has to set it again.
        EXPECT_EQ(adressen.indexName(), "MatchCodeIdx");
    }
}

}  // namespace
