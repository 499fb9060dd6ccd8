#include "core/tools/BlockTextLines.h"

#include "core/tools/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::core;

TEST(SplitLines, BreaksAndNoLineAfterAFinalBreak) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {{"a\r\n", {"a"}},     {"a\r\n\r\n", {"a", ""}},
                 {"a\nb", {"a", "b"}}, {"a\rb\r\nc", {"a", "b", "c"}},
                 {"\r\n", {""}},       {"", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(MarkerByte, ReadsLatin1AndWindows1252Forms) {
    EXPECT_EQ(markerByte(QChar(0x84)), 0x84);
    EXPECT_EQ(markerByte(QChar(0x201E)), 0x84);
    EXPECT_EQ(markerByte(QChar(0x20AC)), 0x80);
    EXPECT_EQ(markerByte(QChar(0xFF)), 0xFF);
    EXPECT_EQ(markerByte(QChar(0x81)), 0x81);
    EXPECT_EQ(markerByte(QChar('T')), -1);
    EXPECT_EQ(markerByte(QChar(0x100)), -1);
}

TEST(LineMarker, OnlyAMarkerBeforeTheSeparatorMarks) {
    const QChar sep(kRestrictionSeparator);
    EXPECT_EQ(lineMarker(QChar(0xE7) + sep + QStringLiteral("a")), 0xE7);
    EXPECT_EQ(lineMarker(QChar(0x201E) + QStringLiteral("X") + sep), 0x84);
    EXPECT_EQ(lineMarker(sep + QStringLiteral("frei")), -1);
    EXPECT_EQ(lineMarker(QStringLiteral("b") + sep + QStringLiteral("text")), -1);
    EXPECT_EQ(lineMarker(QString(QChar(0xFF)) + QStringLiteral("ohne")), -1);
}

TEST(MarkerPrints, ClassBitsAndNoClass) {
    EXPECT_TRUE(markerPrints(0x84, 3));
    EXPECT_FALSE(markerPrints(0x84, 4));
    EXPECT_TRUE(markerPrints(0xFF, 7));
    EXPECT_FALSE(markerPrints(0xFF, 0));
    EXPECT_FALSE(markerPrints(0x80, 1));
    EXPECT_FALSE(markerPrints(-1, 1));
}

}  // namespace
