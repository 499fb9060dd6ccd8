#include "documents/ScannerEingabe.h"

#include <gtest/gtest.h>

namespace {

using vx::documents::ScannerEingabe;
using Schritt = ScannerEingabe::Schritt;

struct Lauf {
    QString durch;  // the keys that reached the control
    int fertig = 0;
    bool marked = false;
    QString code;
};

Lauf tippen(ScannerEingabe& s, const QString& keys, QChar expected) {
    Lauf l;
    for (QChar k : keys) {
        QChar key = k;
        bool marked = false;
        QString code;
        const Schritt r = s.ScannerEingabePruefen(key, expected, marked, code);
        if (r == Schritt::Fertig) {
            ++l.fertig;
            l.marked = marked;
            l.code = code;
        }
        // A key that does not pass is never handed on unchanged.
        EXPECT_EQ(r == Schritt::Durch, !key.isNull());
        if (r == Schritt::Durch)
            l.durch += key;
    }
    return l;
}

ScannerEingabe rahmen(const char* prefix = "@@", const char* terminator = "\r") {
    ScannerEingabe s;
    vx::shell::ScanSettings r;
    r.header = QString::fromLatin1(prefix);
    r.terminator = QString::fromLatin1(terminator);
    s.setRahmen(r);
    return s;
}

struct Fall {
    const char* name;
    const char* keys;
    char expected;  // 0 the null character
    const char* durch;
    int fertig;
    bool marked;
    const char* code;
};

class ScannerTable : public ::testing::TestWithParam<Fall> {};

TEST_P(ScannerTable, FramingIsSwallowedAndTheCodeComesBackWhole) {
    const Fall& f = GetParam();
    ScannerEingabe s = rahmen();
    const Lauf l = tippen(s, QString::fromLatin1(f.keys), QChar::fromLatin1(f.expected));
    EXPECT_EQ(l.durch, QString::fromLatin1(f.durch));
    EXPECT_EQ(l.fertig, f.fertig);
    EXPECT_EQ(l.marked, f.marked);
    EXPECT_EQ(l.code, QString::fromLatin1(f.code));
    EXPECT_TRUE(s.ScanPuffer.isEmpty() || l.fertig == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScannerTable,
    ::testing::Values(Fall{"PlainCode", "@@123\r", '2', "123", 1, false, "123"},
                      Fall{"MarkedOtherLetterSwallowed", "@@#345\r", '2', "", 1, true, "345"},
                      Fall{"MarkedBlankPasses", "@@#345\r", ' ', "45", 1, true, "345"},
                      Fall{"MarkedSameLetterPasses", "@@#245\r", '2', "45", 1, true, "245"},
                      Fall{"MarkedNullSwallowed", "@@#245\r", 0, "", 1, true, "245"},
                      Fall{"PrefixMismatchPasses", "@x", ' ', "x", 0, false, ""},
                      Fall{"AfterTheScanKeysPass", "@@1\r2\r", ' ', "12\r", 1, false, "1"},
                      Fall{"OrdinaryTyping", "abc", ' ', "abc", 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScannerEingabe, TwoCharacterTerminatorCompletesOnlyWhenWhole) {
    ScannerEingabe s = rahmen("@@", "\r\n");
    const Lauf l = tippen(s, QStringLiteral("@@1\r2\r\n"), QLatin1Char(' '));
    EXPECT_EQ(l.durch, QStringLiteral("12"));
    EXPECT_EQ(l.fertig, 1);
    EXPECT_EQ(l.code, QStringLiteral("1\r2"));
}

TEST(ScannerEingabe, HundredKeysWithoutTerminatorEmptyTheBuffer) {
    ScannerEingabe s = rahmen();
    const Lauf vorher = tippen(s, QStringLiteral("@@") + QString(98, QLatin1Char('7')), ' ');
    EXPECT_EQ(s.ScanPuffer.size(), ScannerEingabe::kPufferGrenze);
    EXPECT_EQ(vorher.durch.size(), 98);
    // The 101st key resets the buffer and passes; the next scan starts afresh.
    const Lauf l = tippen(s, QStringLiteral("x@@5\r"), ' ');
    EXPECT_EQ(l.durch, QStringLiteral("x5"));
    EXPECT_EQ(l.fertig, 1);
    EXPECT_EQ(l.code, QStringLiteral("5"));
}

TEST(ScannerEingabe, WithoutFramingNothingHappens) {
    for (const auto& [prefix, terminator] : {std::pair{"", "\r"}, std::pair{"@@", ""}}) {
        ScannerEingabe s = rahmen(prefix, terminator);
        EXPECT_FALSE(s.aktiv());
        const Lauf l = tippen(s, QStringLiteral("@@1\r"), ' ');
        EXPECT_EQ(l.durch, QStringLiteral("@@1\r"));
        EXPECT_EQ(l.fertig, 0);
    }
}

TEST(ScannerEingabe, ABlankMarkCharacterCountsAsHash) {
    ScannerEingabe s;
    vx::shell::ScanSettings r;
    r.header = QStringLiteral("@");
    r.terminator = QStringLiteral("\r");
    r.marker = QChar();
    s.setRahmen(r);
    const Lauf l = tippen(s, QStringLiteral("@#A7\r"), 'A');
    EXPECT_TRUE(l.marked);
    EXPECT_EQ(l.code, QStringLiteral("A7"));
    EXPECT_EQ(l.durch, QStringLiteral("7"));
}

}  // namespace
