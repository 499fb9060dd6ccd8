/*
 * Tests how the address list is searched and positioned: splitting a typed country and postcode,
 * moving by a search choice, changing the sort index and carrying out a jump request. A table
 * drives the split; the other tests work on three addresses saved by the fixture's constructor and
 * judge a call mainly by the record the table stands on afterwards. For jumps a recorder takes the
 * place of the window and logs the callbacks in order, so that a test compares the whole sequence,
 * an empty one too.
 */
#include "addresses/AddressSearch.h"
#include "addresses/tests/AddressFixture.h"
#include "shell/ModuleGoto.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::LandPlz;
using vx::ui::MessageKind;

struct LandPlzCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* text;
    const char* land;
    const char* plz;
};

class LandPlzTest : public ::testing::TestWithParam<LandPlzCase> {};

TEST_P(LandPlzTest, SplitsCountryAndPostcode) {
    const LandPlzCase& c = GetParam();
    EXPECT_EQ(vx::addresses::splitLandPlz(QString::fromUtf8(c.text), QStringLiteral("D")),
              (LandPlz{QString::fromUtf8(c.land), QString::fromUtf8(c.plz)}));
}

// Letters before the first digit form the country, upper-cased and without hyphens; everything
// from the first digit on is the postcode, unchanged. Without letters the own country "D" stands
// in: "50667" gives D and 50667, while "nl" gives NL with an empty postcode.
INSTANTIATE_TEST_SUITE_P(
    Table, LandPlzTest,
    ::testing::Values(LandPlzCase{"LowerCountryHyphenDigits", "d-50", "D", "50"},
                      LandPlzCase{"DigitsOnlyOwnCountry", "50667", "D", "50667"},
                      LandPlzCase{"LettersOnly", "nl", "NL", ""},
                      LandPlzCase{"HyphensAmongLettersDropped", "-c-h-8000", "CH", "8000"},
                      LandPlzCase{"RestKeptFromFirstDigit", "A1010-x", "A", "1010-x"},
                      LandPlzCase{"Empty", "", "D", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Three addresses in two countries.
class AddressSearchTest : public vx::test::AddressFixture {
protected:
    // The values are spaced so that a partial search has one clear answer: the postcodes differ in
    // their first digit, and the account numbers leave gaps of 100 to search between.
    AddressSearchTest() {
        koeln = saveAddress({{"Plz", QStringLiteral("50667")},
                             {"LandIDa", QStringLiteral("D")},
                             {"DebitorenKonto", 10100}});
        muenchen = saveAddress({{"Plz", QStringLiteral("80331")},
                                {"LandIDa", QStringLiteral("D")},
                                {"DebitorenKonto", 10200}});
        amsterdam = saveAddress({{"Plz", QStringLiteral("1011")},
                                 {"LandIDa", QStringLiteral("NL")},
                                 {"DebitorenKonto", 10300}});
    }
    int current() { return f("ID").asInteger(); }
    bool search(int choice, const char* text) {
        return vx::addresses::SearchAddress(adressen(), choice, QString::fromUtf8(text),
                                            QStringLiteral("D"));
    }

    int koeln = 0, muenchen = 0, amsterdam = 0;
};

TEST_F(AddressSearchTest, LandPlzFindsTheNearestOfCountryAndPostcode) {
    ASSERT_TRUE(search(3, "d-50"));
    EXPECT_EQ(current(), koeln);
    // No letters, so the country is D; the first German postcode from "8" on is 80331. "nl" below
    // has no postcode and lands on the first Dutch row.
    ASSERT_TRUE(search(3, "8"));
    EXPECT_EQ(current(), muenchen);
    ASSERT_TRUE(search(3, "nl"));
    EXPECT_EQ(current(), amsterdam);
    EXPECT_EQ(adressen().indexName(), QStringLiteral("LandPlzIdx"));
}

TEST_F(AddressSearchTest, NumberChoicesSearchTheNumber) {
    ASSERT_TRUE(search(1, QByteArray::number(muenchen).constData()));
    EXPECT_EQ(current(), muenchen);
    // 10150 is no stored account: it lies between 10100 and 10200, and the search stops at the
    // next higher one, München.
    ASSERT_TRUE(search(5, "10150"));
    EXPECT_EQ(current(), muenchen);
}

// A text that is no whole number is an error, not the number 0 (which would jump to the first
// address); the list stays where it was.
TEST_F(AddressSearchTest, NoWholeNumberShowsTheConversionErrorAndDoesNotMove) {
    for (int choice : {1, 5, 6}) {
        for (const char* text : {"abc", "", "12a"}) {
            SCOPED_TRACE(testing::Message() << choice << " '" << text << "'");
            // Set anew for each pair of choice and text, and on the second address saved, so that
            // a jump to the first one would show.
            ASSERT_TRUE(vx::addresses::positionAddress(adressen(), *dm->TAdressenLink, muenchen));
            dialogs.expect(
                MessageKind::Error,
                QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromUtf8(text)));
            EXPECT_FALSE(search(choice, text));
            EXPECT_EQ(current(), muenchen);
            // Checked inside the loop, so a message that fails to appear is charged to its own
            // choice and text.
            dialogs.verifyAllUsed();
        }
    }
}

TEST_F(AddressSearchTest, ApplyIndexChangesOnlyToAnotherOfTheEight) {
    ASSERT_TRUE(vx::addresses::ApplyIndex(adressen(), 2));
    EXPECT_EQ(adressen().indexName(), QStringLiteral("NameIdx"));
    // False here means that nothing changed: index 2 is already set. -1 and 8 lie just outside the
    // valid range 0 to 7 and leave NameIdx in place.
    EXPECT_FALSE(vx::addresses::ApplyIndex(adressen(), 2));
    EXPECT_FALSE(vx::addresses::ApplyIndex(adressen(), -1));
    EXPECT_FALSE(vx::addresses::ApplyIndex(adressen(), 8));
    EXPECT_EQ(adressen().indexName(), QStringLiteral("NameIdx"));
}

// What the jump asked of the window.
struct JumpRecorder {
    int choice = 0;
    QStringList calls;
    // The callbacks capture this recorder by pointer, so it must outlive the view and must not be
    // moved meanwhile. takeChoice also stores the choice, so that currentChoice reports the new
    // one from then on.
    vx::addresses::JumpView view() {
        vx::addresses::JumpView v;
        v.currentChoice = [this] { return choice; };
        v.takeChoice = [this](int c) {
            choice = c;
            calls << QStringLiteral("choice %1").arg(c);
        };
        v.activatePage = [this](int p) { calls << QStringLiteral("page %1").arg(p); };
        v.pageChanged = [this] { calls << QStringLiteral("changed"); };
        v.showContact = [this](int id) { calls << QStringLiteral("contact %1").arg(id); };
        return v;
    }
};

TEST_F(AddressSearchTest, NoRecordKeyRestoresOnlySortAndPage) {
    ASSERT_TRUE(vx::addresses::positionAddress(adressen(), *dm->TAdressenLink, muenchen));
    // Key -10000 names no record, so the list stays on München. Sort 4 differs from the recorder's
    // 0 and is taken over before page 5 is opened; the page change comes last.
    vx::shell::GotoZiel ziel{10, QStringLiteral("-10000"), 4, 5, true};
    JumpRecorder r;
    vx::addresses::GotoJumpTarget(ziel, -1, adressen(), *dm->TAdressenLink, r.view());
    EXPECT_EQ(r.calls, (QStringList{"choice 4", "page 5", "changed"}));
    EXPECT_EQ(current(), muenchen);
    EXPECT_EQ(ziel.DatensatzArt, 0);
    EXPECT_FALSE(ziel.Ansicht);
}

TEST_F(AddressSearchTest, KeepThePageStillRunsThePageChange) {
    // Sort 0 is what the recorder already holds and page -1 keeps the page, so neither callback
    // runs, yet pageChanged does.
    vx::shell::GotoZiel ziel{10, QString::number(amsterdam), 0, -1, true};
    JumpRecorder r;
    vx::addresses::GotoJumpTarget(ziel, -1, adressen(), *dm->TAdressenLink, r.view());
    EXPECT_EQ(r.calls, QStringList{"changed"});
    EXPECT_EQ(current(), amsterdam);
}

TEST_F(AddressSearchTest, NotFoundIsReportedAndTheRequestClearedAllTheSame) {
    ASSERT_TRUE(vx::addresses::positionAddress(adressen(), *dm->TAdressenLink, koeln));
    vx::shell::GotoZiel ziel{11, QStringLiteral("4711")};
    JumpRecorder r;
    dialogs.expect(MessageKind::Error, QStringLiteral("Adresse Nummer 4711 nicht gefunden!"));
    // Contact 7 is passed along to show that it is not displayed when its address cannot be found.
    vx::addresses::GotoJumpTarget(ziel, 7, adressen(), *dm->TAdressenLink, r.view());
    EXPECT_EQ(ziel.DatensatzArt, 0);
    EXPECT_EQ(current(), koeln);
    EXPECT_TRUE(r.calls.isEmpty());
}

TEST_F(AddressSearchTest, ContactJumpShowsTheContactOnlyWithOne) {
    for (const int contact : {7, -1}) {
        // Only kind and key are given, so no sort or page callback is expected; the contact alone
        // decides whether the log has an entry.
        vx::shell::GotoZiel ziel{11, QString::number(muenchen)};
        JumpRecorder r;
        vx::addresses::GotoJumpTarget(ziel, contact, adressen(), *dm->TAdressenLink, r.view());
        EXPECT_EQ(current(), muenchen);
        EXPECT_EQ(r.calls, contact > 0 ? QStringList{"contact 7"} : QStringList{});
        EXPECT_EQ(ziel.DatensatzArt, 0);
    }
}

}  // namespace
