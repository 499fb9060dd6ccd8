/*
 * Pins down the encodings behind a DPD parcel label: check characters, the barcode with its
 * printed text, and the service and place lists by which a route is limited. The functions under
 * test take strings or numbers and return values, so no fixture or database is needed. Tables of
 * cases feed most tests, with a trace naming the failing row.
 */
#include "shipping/dpd/DpdParcelCodes.h"

#include <gtest/gtest.h>

namespace vx::shipping::dpd::test {
namespace {

// The expected values fit ISO 7064 MOD 37,36. For "0" the running value 36 doubles to 72, less 37
// is 35, and 37 - 35 gives '2'. Lower case counts as upper case, and empty text still yields a
// character.
TEST(DpdParcelCodesTest, CheckCharacters) {
    const struct {
        const char* text;
        char check;
    } cases[] = {
        {"", '1'},  {"A12425GABC1234002", 'M'}, {"abc", 'Z'}, {"ABC", 'Z'}, {"0", '2'},
        {"1", 'Z'}, {"1234 AB", '0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckCharacter(QString::fromLatin1(c.text)), QLatin1Char(c.check));
    }
}

TEST(DpdParcelCodesTest, BarcodeFields) {
    const ParcelBarcode b =
        BarcodeOf(QStringLiteral("1234"), QStringLiteral("0168"), QStringLiteral("0123456789"),
                  QStringLiteral("101"), QStringLiteral("276"));
    EXPECT_EQ(b.barcode, QStringLiteral("%000123401680123456789101276"));
    // The printed text drops the leading percent sign and appends H, the check over the 27 digits.
    EXPECT_EQ(b.plainText, QStringLiteral("000123401680123456789101276H"));
    // R is the check over depot and parcel number alone, 01680123456789.
    EXPECT_EQ(b.parcelCheck, QLatin1Char('R'));
    // A postcode longer than seven characters keeps its last seven.
    const ParcelBarcode longer =
        BarcodeOf(QStringLiteral("AB1234567"), QStringLiteral("0168"), QStringLiteral("0123456789"),
                  QStringLiteral("101"), QStringLiteral("276"));
    EXPECT_EQ(longer.barcode.mid(1, 7), QStringLiteral("1234567"));
}

TEST(DpdParcelCodesTest, ServiceCodesByPosition) {
    // Positions are part of the contract: code and index must convert both ways, so reordering
    // breaks callers that keep an index.
    const char* codes[] = {"101", "136", "155", "179", "225", "350", "228"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ServiceCodeOfIndex(i), QLatin1String(codes[i]));
        EXPECT_EQ(ServiceIndexOfCode(QLatin1String(codes[i])), i);
    }
    EXPECT_EQ(ServiceCodeOfIndex(-1), QString());
    EXPECT_EQ(ServiceCodeOfIndex(7), QString());
    EXPECT_EQ(ServiceIndexOfCode(QStringLiteral("102")), -1);
    EXPECT_EQ(ServiceIndexOfCode(QString()), -1);
}

TEST(DpdParcelCodesTest, ServiceLists) {
    // Six digits after S form an inclusive range, so S101179 holds 155; three digits are a single
    // code.
    const struct {
        const char* list;
        const char* code;
        bool holds;
    } cases[] = {
        {"S101179", "101", true},
        {"S101179", "155", true},
        {"S101179", "179", true},
        {"S101179", "100", false},
        {"S101179", "225", false},
        {"S350", "350", true},
        {"S350", "351", false},
        {"S350", "228", false},
        {"", "101", false},
        {"xxS136S350", "350", true},  // characters before an entry are skipped
        {"S101136S350", "350", true},
        {"S101136S350", "155", false},
        {"S35", "350", false},  // a code cut off is no entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.code);
        EXPECT_EQ(ServiceListHolds(QLatin1String(c.list), QLatin1String(c.code)), c.holds);
    }
}

TEST(DpdParcelCodesTest, PlaceLists) {
    // The group is a list separated by spaces, and one matching place is enough. An empty group
    // holds everywhere.
    const struct {
        const char* group;
        bool holds;
    } cases[] = {{"", true}, {"A", false}, {"0001 0002", true}, {"0002", true}, {"0001", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(PlaceListHolds(QStringLiteral("G0002"), QLatin1String(c.group)), c.holds);
    }
}

}  // namespace
}  // namespace vx::shipping::dpd::test
