/*
 * Checks how parseListCellText splits a raw cell into its text, an unclipped flag and an optional
 * colour.
 */
#include "batch/ListCellText.h"

#include <gtest/gtest.h>

using namespace vx::batch;

TEST(ListCellText, MarkersForClippingAndColour) {
    struct Case {
        QString raw;
        QString text;
        bool unclipped;
        std::optional<quint32> colour;
    };
    // A leading character 5 sets the unclipped flag and is dropped. Character 1 ends a decimal
    // colour number and is dropped too, but the digits stay in the text: 255, mark, "rot" gives
    // "255rot" with colour 255. Without a number before the mark there is no colour.
    const QChar five(5), one(1);
    const Case cases[] = {
        {QStringLiteral("Summe"), QStringLiteral("Summe"), false, std::nullopt},
        {five + QStringLiteral("Summe"), QStringLiteral("Summe"), true, std::nullopt},
        {QStringLiteral("255") + one + QStringLiteral("rot"), QStringLiteral("255rot"), false,
         255u},
        {five + QStringLiteral("32768") + one + QStringLiteral("x"), QStringLiteral("32768x"), true,
         32768u},
        {QStringLiteral("rot") + one + QStringLiteral("x"), QStringLiteral("rotx"), false,
         std::nullopt},
        {QString(), QString(), false, std::nullopt},
    };
    for (const Case& c : cases) {
        const ListCellText cell = parseListCellText(c.raw);
        EXPECT_EQ(cell.text, c.text) << qPrintable(c.text);
        EXPECT_EQ(cell.unclipped, c.unclipped) << qPrintable(c.text);
        EXPECT_EQ(cell.colour, c.colour) << qPrintable(c.text);
    }
}
