/*
 * Tests which notes a check shows, in what order, and when it lets the action go on, without
 * opening windows. The fixture's viewer records the IDs in shown and the captions in captions, and
 * takes its replies from answers. Tests create addresses and notes, call AdressInfoPruefen with a
 * moment and a group, and compare the recorded IDs. The last test covers the short text that sums
 * up a group set.
 */
#include "addresses/infos/tests/InfoFixture.h"
#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::docGroupSummary;
using vx::addresses::InfoOptions;
using vx::test::FieldValues;
using Answer = vx::test::InfoAnswer;

constexpr int bit(int n) {
    return 1 << n;
}
// Moment bits of Option1.
constexpr int kAnlage = bit(0), kDruck = bit(1), kBuchen = bit(2), kRabatt = bit(3);
// Group bits: Angebot 0, Rechnung 3, Wareneingang 8, Produktion 9, Schnellbrief 10.
constexpr int kAngebot = bit(0), kRechnung = bit(3), kWareneingang = bit(8),
              kSchnellbrief = bit(10);

class InfoCheckTest : public vx::test::InfoFixture {
protected:
    // Negative offsets lie in the past: day(-3) is three days ago.
    QDate day(int offset) const { return vx::core::Clock::today().addDays(offset); }
};

// One row of the table below: the note's stored options, the moment and group asked for, and
// whether the note must appear. belege1 counts for moment 0, belege2 for moment 1 and belegeAktion
// for moment 2.
struct AppliesCase {
    const char* name;
    int option1, option2, belege1, belege2, belegeAktion;
    int kind, group;
    bool shown;
};

// The groups passed in are not simply bit numbers plus one: 1 and 4 belong to bits 0 and 3 and 9
// to bit 8, but 10 belongs to bit 10. An unknown group such as 11 or 0 matches only when no groups
// were chosen.
TEST_F(InfoCheckTest, ShownForItsMomentAndGroups) {
    const AppliesCase cases[] = {
        {"print, invoices, invoice printed", kDruck, 0, 0, kRechnung, 0, 1, 4, true},
        {"print, invoices, offer printed", kDruck, 0, 0, kRechnung, 0, 1, 1, false},
        {"print, invoices, invoice booked", kDruck, 0, 0, kRechnung, 0, 2, 4, false},
        {"print, no group chosen", kDruck, 0, 0, 0, 0, 1, 7, true},
        {"creation, quick letter", kAnlage, 0, kSchnellbrief, 0, 0, 0, 10, true},
        {"creation, quick letter, goods-in", kAnlage, 0, kSchnellbrief, 0, 0, 0, 9, false},
        {"creation, goods-in", kAnlage, 0, kWareneingang, 0, 0, 0, 9, true},
        {"booking, offers", kBuchen, 0, 0, 0, kAngebot, 2, 1, true},
        {"booking set read for booking only", kBuchen, 0, kAngebot, 0, 0, 2, 4, true},
        {"services in Option2", 0, bit(0), 0, 0, 0, 8, 0, true},
        {"services not asked", 0, bit(0), 0, 0, 0, 7, 0, false},
        {"discount moment", kRabatt, 0, 0, 0, 0, 3, 0, true},
        {"other moments ignore groups", kRabatt, 0, kRechnung, kRechnung, kRechnung, 3, 1, true},
        {"unknown group, groups chosen", kDruck, 0, 0, kRechnung, 0, 1, 11, false},
        {"unknown group, no groups", kDruck, 0, 0, 0, 0, 1, 0, true},
        {"no moment", 0, 0, 0, 0, 0, 0, 1, false},
    };
    for (const AppliesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own address, so notes from earlier cases cannot turn up in its result.
        const int a = saveAddress();
        const int n = note(a, day(0),
                           {{"Option1", c.option1},
                            {"Option2", c.option2},
                            {"Belege1", c.belege1},
                            {"Belege2", c.belege2},
                            {"BelegeAktion", c.belegeAktion}});
        shown.clear();
        // The result is true in every case, since the check answers false only for a cancelled
        // note, not when nothing applies.
        EXPECT_TRUE(check->AdressInfoPruefen(a, c.kind, c.group));
        EXPECT_EQ(shown, c.shown ? std::vector<int>{n} : std::vector<int>{});
    }
}

TEST_F(InfoCheckTest, NewestFirstAndCancelStopsTheCheck) {
    const int a =
        saveAddress({{"Name1", "Berger"}, {"LandIDa", "D"}, {"Plz", "50667"}, {"Ort", "Köln"}});
    // The older note is added first, so an order by number would give the wrong sequence and the
    // test would notice.
    const int older = note(a, day(-3), {{"Option1", kRabatt}});
    const int newer = note(a, day(-1), {{"Option1", kRabatt}});
    note(saveAddress(), day(0), {{"Option1", kRabatt}});  // another address's

    EXPECT_TRUE(check->AdressInfoPruefen(a, 3, 0));
    EXPECT_EQ(shown, (std::vector<int>{newer, older}));
    // A single caption for two notes shows that the viewer is made once per check and then reused.
    EXPECT_EQ(captions, std::vector<QString>{QStringLiteral(": Berger, D-50667 Köln")});

    shown.clear();
    // The one answer goes to the newest note; the older one must not be reached after it.
    answers = {Answer::Abbrechen};
    EXPECT_FALSE(check->AdressInfoPruefen(a, 3, 0));
    EXPECT_EQ(shown, std::vector<int>{newer});
}

// A note saved while it is shown, still open or done, is never shown twice and the walk goes
// on with the note behind it.
TEST_F(InfoCheckTest, SavedNoteIsShownOnceAndTheNextFollows) {
    // The numbers in again are positions in ids, where 0 is the newer note. An edited note turns
    // up again in a later check, while a finished one does not, which leaves {1}.
    const struct {
        const char* name;
        Answer first;
        std::vector<int> again;  // of {first, second}: shown by a later check
    } cases[] = {
        {"edited, still open", Answer::Aendern, {0, 1}},
        {"marked done", Answer::Erledigt, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int a = saveAddress();
        const int ids[] = {note(a, day(0), {{"Option1", kRabatt}}),
                           note(a, day(-1), {{"Option1", kRabatt}})};
        shown.clear();
        // Only the first note gets a scripted reply; the second check runs with none left.
        answers = {c.first};
        EXPECT_TRUE(check->AdressInfoPruefen(a, 3, 0));
        EXPECT_EQ(shown, (std::vector<int>{ids[0], ids[1]}));

        shown.clear();
        EXPECT_TRUE(check->AdressInfoPruefen(a, 3, 0));
        std::vector<int> expected;
        for (int i : c.again)
            expected.push_back(ids[i]);
        EXPECT_EQ(shown, expected);
    }
}

// With equal dates the lower number comes first. Saving the first note must not make the walk lose
// its place: it has to skip the finished note in the middle and still reach the third.
TEST_F(InfoCheckTest, SameDateNotesGoByNumberAndDoneNotesNeverShow) {
    const int a = saveAddress();
    const int first = note(a, day(0), {{"Option1", kDruck}});
    note(a, day(0), {{"Option1", kDruck}, {"Erledigt", 1}});
    const int third = note(a, day(0), {{"Option1", kDruck}});
    answers = {Answer::Aendern, Answer::Weiter};
    EXPECT_TRUE(check->AdressInfoPruefen(a, 1, 4));
    EXPECT_EQ(shown, (std::vector<int>{first, third}));
}

TEST_F(InfoCheckTest, BusyOrFailingCheckNeverBlocks) {
    const int a = saveAddress();
    note(a, day(0), {{"Option1", kRabatt}});
    int afterChecks = 0;
    check->afterCheck = [&] { ++afterChecks; };
    {
        // Marks the check as in use until the end of the block. A check started meanwhile answers
        // true at once and shows nothing.
        vx::addresses::AdressInfoPruefung::Busy inUse(*check);
        EXPECT_TRUE(check->AdressInfoPruefen(a, 3, 0));
        EXPECT_TRUE(shown.empty());
    }
    // The exception comes while the viewer is being made, before a note can be shown. The check
    // must turn it into an error message and still let the action go on.
    check->setViewer([](const QString&) -> std::unique_ptr<vx::addresses::InfoViewer> {
        throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("Satz gesperrt"));
    });
    // The message names the address, the moment and the group: X3 and BG0 come from the arguments
    // 3 and 0 below.
    dialogs.expectMatch(vx::ui::MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Satz gesperrt\nAuf Adress-Info prüfen "
                                                          "\\(%1-X3-BG0\\)\\.$")
                                               .arg(a)));
    EXPECT_TRUE(check->AdressInfoPruefen(a, 3, 0));
    // Two checks ran but afterCheck was called once: the failed one still reports its end, the one
    // turned away as busy does not.
    EXPECT_EQ(afterChecks, 1);
}

// An unticked moment gives an empty text whatever its set. For a ticked one 0 and -1 both mean all
// documents; 1 + 8 = 9 gives the letters A and R, and 0x7ff has bits 0 to 10 set and so gives all
// eleven letters.
TEST(InfoMomentsTest, GroupSummary) {
    const struct {
        bool checked;
        int set;
        const char* text;
    } cases[] = {
        {false, kAngebot | kRechnung, ""}, {true, 0, " alle Belege"},
        {true, -1, " alle Belege"},        {true, kAngebot | kRechnung, " nur AR"},
        {true, 0x7ff, " nur AFLRGPBSEDI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(docGroupSummary(c.checked, c.set), QString::fromUtf8(c.text)) << c.set;
}

}  // namespace
