/*
 * Checks the building blocks of a DTAUS file without a database: the padding of numbers and texts
 * to fixed widths, the layout of a C record, and the limits of its amount fields. DTAusDatei is
 * stateful: cSatz returns the record and also adds it to the totals of the file, which cSatzPasst
 * consults before the next one. A caller therefore asks cSatzPasst first and then calls cSatz.
 */
#include "accounting/banking/DTAusDatei.h"
#include "accounting/banking/DTAusFelder.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::accounting::banking;

TEST(DTAusFelder, NumbersKeepTheirRightmostDigitsAndSumOnlyWholeNumbers) {
    const struct {
        const char* value;
        int width;
        const char* text;
        // Taken from the whole value and not from the cut text: "123456789012" keeps ten digits in
        // the field but counts in full here.
        qint64 wert;  // -1: not a whole number
    } cases[] = {
        {"123 456 78", 8, "12345678", 12345678},
        {"", 10, "0000000000", 0},
        {"123456789012", 10, "3456789012", 123456789012},
        {"12a4", 10, "00000012a4", -1},
        {"-5", 4, "00-5", -1},
        {"532013000", 10, "0532013000", 532013000},
    };
    for (const auto& c : cases) {
        const DTAusZahl z = DTAusNumberField(QString::fromLatin1(c.value), c.width);
        EXPECT_EQ(z.text, QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(z.wert.value_or(-1), c.wert) << c.value;
    }
    // The largest length a C record can name: 187 for the constant part plus 15 extension parts of
    // 29 gives 622.
    EXPECT_EQ(PadDTAusNumber(3, 187 + 29 * 15), QStringLiteral("622"));
    // Too wide a number loses its leading digits without notice, so callers must check the range
    // beforehand.
    EXPECT_EQ(PadDTAusNumber(2, 123), QStringLiteral("23"));
    EXPECT_EQ(DTAusText(QStringLiteral("Ääää Müller-Lüdenscheidt GmbH & Co"), 27),
              QStringLiteral("Ääää Müller-Lüdenscheidt Gm"));
    EXPECT_EQ(DTAusText(QString(), 3), QStringLiteral("   "));
}

TEST(DTAusDatei, PurposeLinesFillTheirSectionsUpToFifteenParts) {
    DTAusDatei d({true, "37040044", "532013000", "Muster GmbH", QDate(2024, 1, 31)});
    const struct {
        int zeilen;
        // Size in whole sections of 128. Four lines make three extension parts; two fit the first
        // 256, the third opens another section, hence 384.
        int laenge;
    } cases[] = {{1, 256}, {2, 256},  {3, 256},  {4, 384}, {7, 384},
                 {8, 512}, {15, 640}, {16, 768}, {20, 768}};
    for (const auto& c : cases) {
        DTAusTransaktion t;
        t.adresseId = 1001;
        t.Blz = "12345678";
        t.KontoNr = "1";
        t.textschluessel = "05";
        t.anzahl = 2;
        t.cents = 1;
        for (int i = 1; i <= c.zeilen; ++i)
            t.zwecke << QStringLiteral("Zeile %1").arg(i);
        const QString satz = d.cSatz(t);
        ASSERT_EQ(satz.size(), c.laenge) << c.zeilen;
        // The first line sits in the constant part, so n lines need n - 1 parts. Twenty lines are
        // cut to 15 parts and give the same size as sixteen.
        const int teile = qMin(c.zeilen - 1, 15);
        EXPECT_EQ(satz.left(4), QLatin1Char('0') + QString::number(187 + 29 * teile)) << c.zeilen;
        EXPECT_EQ(satz.mid(185, 2), PadDTAusNumber(2, teile)) << c.zeilen;
        EXPECT_EQ(satz.mid(155, 27), DTAusText(QStringLiteral("Zeile 1"), 27));
        // Parts 1 and 2 follow the constant part; part 3 opens the third section, 7 the fourth,
        // 15 the sixth.
        const struct {
            // Parts lie 29 apart within a section: 187 + 29 = 216. Part 2 ends at 245 and part 3
            // would no longer fit before 256, so it starts there; part 6 follows at 256 + 3 * 29 =
            // 343.
            int teil, pos;
        } lagen[] = {{1, 187}, {2, 216}, {3, 256}, {6, 343}, {7, 384}, {15, 640}};
        for (const auto& l : lagen) {
            if (l.teil <= teile) {
                EXPECT_EQ(satz.mid(l.pos, 29),
                          QStringLiteral("02") +
                              DTAusText(QStringLiteral("Zeile %1").arg(l.teil + 1), 27))
                    << c.zeilen << " part " << l.teil;
            }
        }
    }
    // One item names its own purpose, not the first line.
    DTAusTransaktion eins;
    eins.textschluessel = "05";
    // The count selects the text: with 1 the record takes einzelZweck, otherwise the lines in
    // zwecke.
    eins.anzahl = 1;
    eins.einzelZweck = QStringLiteral("RE 4711, 15.01.2024");
    eins.zwecke = {QStringLiteral("RE 4711")};
    EXPECT_EQ(d.cSatz(eins).mid(155, 27), DTAusText(eins.einzelZweck, 27));
}

TEST(DTAusDatei, AmountsTooWideForTheirFieldsAreRefused) {
    DTAusDatei d({true, "37040044", "532013000", "Muster GmbH", QDate(2024, 1, 31)});
    // The amount field has eleven digits, so 99999999999 is the last value that fits.
    EXPECT_TRUE(d.cSatzPasst(99999999999LL));
    EXPECT_FALSE(d.cSatzPasst(100000000000LL));
    EXPECT_FALSE(d.cSatzPasst(-1));
    DTAusTransaktion t;
    t.textschluessel = "51";
    t.anzahl = 1;
    for (int i = 0; i < 100; ++i) {
        t.cents = 99999999999LL;
        if (!d.cSatzPasst(t.cents))
            break;
        // Called for its effect on the totals; the record itself is not needed.
        d.cSatz(t);
    }
    // The E record's 13 digits hold 100 such records, not 101.
    EXPECT_EQ(d.anzahl(), 100);
    // The sum now stands at 100 * 99999999999 = 9999999999900. Thirteen digits end at
    // 9999999999999, which leaves room for exactly 99 cents.
    EXPECT_FALSE(d.cSatzPasst(99999999999LL));
    EXPECT_TRUE(d.cSatzPasst(99));
}

}  // namespace
