/*
 * Fixes the rules behind the four next number edits without any form or database. leseNummer()
 * turns the text into a number or a marker, zuSpeichern() decides against the previous counter
 * whether anything is written, and nummerText() produces the text an edit starts with. pruefeOk()
 * takes the four numbers with export format and country and returns the first failure, if there is
 * one.
 */
#include "shell/einstellungen/EinstellungenPruefung.h"
#include "shell/einstellungen/NaechsteNummern.h"

#include <gtest/gtest.h>

using namespace vx::shell;

namespace {

struct ParseCase {
    const char* text;
    int expected;
};

class NextNumberParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NextNumberParse, ReadsEditText) {
    EXPECT_EQ(leseNummer(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Text is read whole or not at all: "12a" is invalid and not 12. 2147483647 is the largest 32-bit
// int and still accepted, while 99999999999 is marked invalid instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Texts, NextNumberParse,
                         ::testing::Values(ParseCase{"", kNummerLeer}, ParseCase{"0", 0},
                                           ParseCase{"10001", 10001},
                                           ParseCase{"abc", kNummerUngueltig},
                                           ParseCase{"12a", kNummerUngueltig},
                                           ParseCase{"2147483647", 2147483647},
                                           ParseCase{"99999999999", kNummerUngueltig}));

// stored is optional because 0 is a number worth writing; std::nullopt means that the counter is
// left alone.
struct StoreCase {
    const char* name;
    int before;
    const char* text;
    std::optional<int> stored;
};

class NextNumberStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(NextNumberStore, StoresOnlyWhatTheUserChanged) {
    const StoreCase& c = GetParam();
    EXPECT_EQ(zuSpeichern(c.before, QString::fromUtf8(c.text)), c.stored) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edits, NextNumberStore,
                         ::testing::Values(StoreCase{"empty stays empty", -1, "", std::nullopt},
                                           StoreCase{"emptied keeps the counter", 500, "",
                                                     std::nullopt},
                                           StoreCase{"unchanged number", 500, "500", std::nullopt},
                                           StoreCase{"new number", 500, "600", 600},
                                           StoreCase{"number into empty", -1, "7", 7},
                                           StoreCase{"zero is a number", -1, "0", 0}),
                         [](const auto& info) {
                             // Google Test allows only letters, digits and underscores in test
                             // names, so "empty stays empty" becomes "empty_stays_empty". Two case
                             // names must therefore still differ after the replacement.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// The border lies between -1 and 0: a missing counter shows as an empty edit, a counter of 0 as
// "0".
TEST(NextNumberEdit, StartsEmptyBelowZero) {
    EXPECT_EQ(nummerText(-1), QString());
    EXPECT_EQ(nummerText(0), QStringLiteral("0"));
    EXPECT_EQ(nummerText(4711), QStringLiteral("4711"));
}

// numbers holds employee, address, debtor and creditor in that order, which is also the order of
// checking. page counts only when an error is given.
struct OkCase {
    const char* name;
    std::array<int, 4> numbers;
    int exportFormat;
    const char* land;
    const char* error;  // empty: none
    EinstellungenSeite page;
};

class OkCheckOrder : public ::testing::TestWithParam<OkCase> {};

TEST_P(OkCheckOrder, FirstFailureOnly) {
    const OkCase& c = GetParam();
    const auto f = pruefeOk(c.numbers, c.exportFormat, QString::fromUtf8(c.land));
    if (!*c.error) {
        EXPECT_FALSE(f.has_value()) << c.name;
        return;
    }
    // Must be an ASSERT, since reading text and page from an empty optional below would be
    // undefined.
    ASSERT_TRUE(f.has_value()) << c.name;
    EXPECT_EQ(f->text, QString::fromUtf8(c.error)) << c.name;
    EXPECT_EQ(f->seite, c.page) << c.name;
}

// -1 passes as an empty edit, while -3 and -10 are refused. In "employee first" all four numbers
// are bad and the country is missing too, yet only the employee text is returned. An empty country
// matters with format 2 but not with 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkCheckOrder,
    ::testing::Values(
        OkCase{"all fine", {1, -1, 10000, 70000}, 0, "", "", EinstellungenSeite::Mandant},
        OkCase{"empty and emptied are fine",
               {-1, -1, -1, -1},
               1,
               "D",
               "",
               EinstellungenSeite::Mandant},
        OkCase{"employee first",
               {-10, -10, -10, -10},
               1,
               "",
               "Ungültiger Wert für nächste Benutzernummer!",
               EinstellungenSeite::Allgemein},
        OkCase{"address",
               {1, -10, -10, 1},
               1,
               "",
               "Ungültiger Wert für nächste Adressnummer!",
               EinstellungenSeite::Adressen},
        OkCase{"debtor",
               {1, 1, -10, -10},
               0,
               "",
               "Ungültiger Wert für nächstes Debitorenkonto!",
               EinstellungenSeite::Adressen},
        OkCase{"creditor",
               {1, 1, 1, -3},
               0,
               "",
               "Ungültiger Wert für nächstes Kreditorenkonto!",
               EinstellungenSeite::Adressen},
        OkCase{"numbers before country",
               {1, 1, 1, -10},
               2,
               "",
               "Ungültiger Wert für nächstes Kreditorenkonto!",
               EinstellungenSeite::Adressen},
        OkCase{"country with export",
               {1, 1, 1, 1},
               2,
               "",
               "Zum Exportieren von Buchungen an eine Fibu, muß der Adresse des Mandanten eine "
               "Länderkennung zugewiesen sein!",
               EinstellungenSeite::Mandant},
        OkCase{"country without export", {1, 1, 1, 1}, 0, "", "", EinstellungenSeite::Mandant}));

}  // namespace
