/*
 * Tests the key by which addresses are compared for duplicates, with one table of inputs and
 * expected keys. The function is called directly, without database or fixture.
 */
#include "addresses/DuplicateKey.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    const char* plz;
    const char* ort;
    const char* strasse;
    // Decides whether the digits of the house number are appended to the key.
    bool hausNr;
    const char* key;
};

class DuplicateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DuplicateKeyTest, KeyOfPostcodeTownAndStreet) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(vx::addresses::doppeltSchluessel(QString::fromUtf8(c.plz), QString::fromUtf8(c.ort),
                                               QString::fromUtf8(c.strasse), c.hausNr),
              QString::fromUtf8(c.key));
}

// The key is the postcode, up to five characters of the town without blanks, up to five of the
// street and, on request, the house number: 12345 + BADNE + LINDE + 12. A shorter town is not
// padded, as "x" shows. The whole is cut at twenty: 1234567 + HAMBU + ELBCH make 17, so only 123
// of 12345 fits. The sharp s stays one character; written as SS, the street part would be SÜSSW
// instead of SÜßWE.
INSTANTIATE_TEST_SUITE_P(Table, DuplicateKeyTest,
                         ::testing::Values(KeyCase{"WithoutHouseNumber", "12345", "Bad Neustadt",
                                                   "Lindenweg 12", false, "12345BADNELINDE"},
                                           KeyCase{"WithHouseNumber", "12345", "Bad Neustadt",
                                                   "Lindenweg 12", true, "12345BADNELINDE12"},
                                           KeyCase{"HyphenAndDotSkipped", "12345", "x",
                                                   "Haupt-Str. 5", false, "12345XHAUPT"},
                                           KeyCase{"SpelledOutStreet", "12345", "x",
                                                   "Hauptstraße 5", false, "12345XHAUPT"},
                                           KeyCase{"LowerCaseAndBlanks", "12345", "bad neustadt",
                                                   "linden weg 12", false, "12345BADNELINDE"},
                                           KeyCase{"UmlautsUpperCasedSharpSStays", "12345", "Köln",
                                                   "Süßweg 3", false, "12345KÖLNSÜßWE"},
                                           KeyCase{"CutToTwentyCharacters", "1234567", "Hamburg",
                                                   "Elbchaussee 12345", true,
                                                   "1234567HAMBUELBCH123"},
                                           KeyCase{"EmptyAddress", "", "", "", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
