/*
 * Checks how a found record leads to a module window and how the quick search walks the task
 * table. The first test is a plain table of inputs and results; the second needs an open client
 * and moves the table's cursor by hand between searches, because a search begins at the current
 * task.
 */
#include "shell/ModuleGoto.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using vx::shell::GotoZiel;

// The last argument, 7, comes back for kinds without a module, such as 0, 9 and 50. Kind 31 gives
// 5 when its key begins with "2-" and both switches are on; with "1-17" or one switch off it gives
// 3.
TEST(ModuleGoto, RecordKindsLeadToTheirModuleWindows) {
    const struct {
        int art;
        const char* key;
        bool objekte, produktion;
        int expected;
    } cases[] = {
        {8, "", false, false, 2},    {10, "", false, false, 1},    {19, "", false, false, 1},
        {20, "", false, false, 2},   {29, "", false, false, 2},    {30, "", false, false, 3},
        {31, "2-17", true, true, 5}, {31, "2-17", false, true, 3}, {31, "2-17", true, false, 3},
        {31, "1-17", true, true, 3}, {32, "", false, false, 3},    {39, "", false, false, 3},
        {40, "", false, false, 4},   {49, "", false, false, 4},    {100, "", false, false, 2},
        {0, "", false, false, 7},    {50, "", false, false, 7},    {9, "", false, false, 7},
    };
    for (const auto& c : cases) {
        const GotoZiel ziel{c.art, QString::fromUtf8(c.key)};
        EXPECT_EQ(vx::shell::ModuleForGoto(ziel, c.objekte, c.produktion, 7), c.expected)
            << c.art << " " << c.key;
    }
}

// The quick search over the tasks goes from the current task on, in any case.
class QuickSearchNextTest : public vx::test::ClientFixture {};

TEST_F(QuickSearchNextTest, FindsFromTheCurrentTaskOnAndSaysWhenNoneIsLeft) {
    vx::db::Table& t = *dm->TAufgaben;
    if (!t.isOpen())
        t.open();
    for (const char* text : {"Angebot Meier", "Rückruf Müller", "ANGEBOT Schulz"})
        vx::test::addPlain(t, {{"Beschreibung", QString::fromUtf8(text)}});
    t.refresh();
    t.first();
    ASSERT_TRUE(vx::shell::QuickSearchNext(t, QStringLiteral("angebot"), false));
    EXPECT_EQ(t.fieldByName("Beschreibung").asString(), QStringLiteral("Angebot Meier"));
    // The first search stopped on the very task it started from, so the cursor has to move on
    // before the next one.
    t.next();
    ASSERT_TRUE(vx::shell::QuickSearchNext(t, QStringLiteral("angebot"), true));
    EXPECT_EQ(t.fieldByName("Beschreibung").asString(), QStringLiteral("ANGEBOT Schulz"));
    t.next();
    // The message must be announced before the call. With true as the last argument it speaks of
    // no further match ("weitere"), with false of no match at all.
    dialogs.expect(vx::ui::MessageKind::Information,
                   QStringLiteral("Keine  weitere Übereinstimmung gefunden!\nSuchbegriff: "
                                  "\"angebot\""));
    EXPECT_FALSE(vx::shell::QuickSearchNext(t, QStringLiteral("angebot"), true));
    t.first();
    dialogs.expect(vx::ui::MessageKind::Information,
                   QStringLiteral("Keine  Übereinstimmung gefunden!\nSuchbegriff: \"Termin\""));
    EXPECT_FALSE(vx::shell::QuickSearchNext(t, QStringLiteral("Termin"), false));
}
