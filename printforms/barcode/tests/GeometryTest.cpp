/*
 * Checks element widths, positions, alignment and guard marks to the exact dot. Most layout tests
 * feed hand-written element strings to layOutBarcode, so a failure there points at the layout
 * alone. The last two run encodeBarcode first and hand its elements on, which also covers the
 * agreement between the two steps.
 */
#include "printforms/barcode/BarcodeEncoder.h"
#include "printforms/barcode/BarcodeError.h"
#include "printforms/barcode/BarcodeGeometry.h"

#include <gtest/gtest.h>

namespace vx::printforms::barcode {
namespace {

TEST(ClassWidths, FollowModuleAndRatio) {
    EXPECT_EQ(classWidths(2, 2.0), (std::vector<int>{2, 4, 6, 8}));
    // The wide width is 4 * 2.25 = 9. The next class is one and a half times that, 13.5, and is
    // cut to 13 instead of rounded to 14.
    EXPECT_EQ(classWidths(4, 2.25), (std::vector<int>{4, 9, 13, 18}));
    // 4.5 and 13.5 round to the even neighbour.
    EXPECT_EQ(classWidths(2, 2.25)[1], 4);
    EXPECT_EQ(classWidths(6, 2.25)[1], 14);
    // Wide elements of thick modules keep their width (no byte limit).
    EXPECT_EQ(classWidths(47, 2.0)[3], 188);
}

struct AlignCase {
    BarcodeAlignment alignment;
    int width;
    int left;
    // Signed distance from the anchor to the edge where the symbol ends, negative when it grows to
    // the left.
    int advance;
};

class Alignments : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignments, PlaceTheLeftEdgeAndAdvance) {
    const AlignCase& c = GetParam();
    // Bar and space of one module each, N = 1.
    QString elements;
    // At module 1 a narrow element is one dot, so the string length equals the symbol width.
    for (int i = 0; i < c.width; ++i)
        elements += i % 2 ? u'0' : u'5';
    const BarcodeGeometry g = layOutBarcode(elements, 1, 2.0, 1000, c.alignment);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.left, c.left);
    EXPECT_EQ(g.advance, c.advance);
}

// An odd width cannot be halved evenly: 191 / 2 gives 95, so the left edge is 905 and the
// remaining 96 dots become the advance.
INSTANTIATE_TEST_SUITE_P(Edges, Alignments,
                         ::testing::Values(AlignCase{BarcodeAlignment::Left, 190, 1000, 190},
                                           AlignCase{BarcodeAlignment::Right, 190, 810, -190},
                                           AlignCase{BarcodeAlignment::Centre, 190, 905, 95},
                                           AlignCase{BarcodeAlignment::Centre, 191, 905, 96}));

TEST(Layout, ElementsFollowEachOther) {
    const BarcodeGeometry g =
        layOutBarcode(QStringLiteral("608A"), 2, 2.0, 0, BarcodeAlignment::Left);
    // Stops the test here on a wrong count, since the lines below index the elements.
    ASSERT_EQ(g.elements.size(), 4u);
    EXPECT_EQ(g.elements[0].width, 4);
    EXPECT_TRUE(g.elements[0].bar);
    EXPECT_EQ(g.elements[1].x, 4);
    EXPECT_FALSE(g.elements[1].bar);
    EXPECT_EQ(g.elements[2].x, 6);
    EXPECT_EQ(g.elements[2].width, 8);
    EXPECT_TRUE(g.elements[3].shortBar);
    // 4 + 2 + 8 + 2: the short bar takes up width like any other element.
    EXPECT_EQ(g.width, 16);
}

TEST(Layout, AnUnknownElementIsAnInternalError) {
    try {
        layOutBarcode(QStringLiteral("54"), 2, 2.0, 0, BarcodeAlignment::Left);
        FAIL() << "no error";
    } catch (const BarcodeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Barcode-OneBarProps: internal Error"));
    }
}

TEST(Layout, Ean13AfterMatrixUsesTheNormalRatio) {
    const std::optional<EncodedBarcode> matrix = encodeBarcode(QStringLiteral("1234"), 24, false);
    ASSERT_TRUE(matrix);
    const BarcodeGeometry m =
        layOutBarcode(matrix->elements, 4, matrix->ratio, 0, BarcodeAlignment::Left);
    EXPECT_EQ(m.elements.front().width, 13);  // class 2 of 9-dot wide elements
    const std::optional<EncodedBarcode> ean =
        encodeBarcode(QStringLiteral("400638133393"), 2, true);
    ASSERT_TRUE(ean);
    const BarcodeGeometry g =
        layOutBarcode(ean->elements, 4, ean->ratio, 0, BarcodeAlignment::Left);
    // An EAN-13 symbol is 95 modules wide, here 380 dots; a ratio left over from the matrix code
    // would change the sum.
    EXPECT_EQ(g.width, 95 * 4);
}

TEST(Layout, Ean13MarksItsSixGuardBars) {
    const std::optional<EncodedBarcode> ean = encodeBarcode(QStringLiteral("123"), 0, true);
    ASSERT_TRUE(ean);
    const BarcodeGeometry g =
        layOutBarcode(ean->elements, 2, 2.0, 0, BarcodeAlignment::Left, ean->humanReadable);
    std::vector<int> guards;
    for (const BarElement& e : g.elements)
        if (e.guard)
            guards.push_back(e.x / 2);
    // Dividing by the module of 2 dots gives module positions: two bars each at the start, the
    // centre and the end.
    EXPECT_EQ(guards, (std::vector<int>{0, 2, 46, 48, 92, 94}));
}

}  // namespace
}  // namespace vx::printforms::barcode
