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

namespace {

// A control as the filter's caller keeps it: the keys let through are appended, and a run given
// back replaces the part of it that came through.
struct Feld {
    QString text;
    int scans = 0;
    QString code;
};

void taste(ScannerEingabe& s, Feld& feld, QChar k, qint64 zeitMs = -1) {
    QChar key = k;
    bool marked = false;
    QString code;
    const Schritt r = s.ScannerEingabePruefen(key, QLatin1Char(' '), marked, code, zeitMs);
    const ScannerEingabe::Zurueck& z = s.zurueck();
    if (!z.tasten.isEmpty()) {
        ASSERT_LE(z.schonDurch, feld.text.size());
        feld.text.chop(z.schonDurch);
        feld.text += z.tasten;
    }
    if (r == Schritt::Durch)
        feld.text += key;
    if (r == Schritt::Fertig) {
        ++feld.scans;
        feld.code = code;
    }
}

}  // namespace

// A run after the prefix that is longer than any scan (5 MB typed or pasted) reaches the field
// whole and in order: the keys held back come back when the buffer is full, and the scan after
// it is still read.
TEST(ScannerEingabe, ARunLongerThanAnyScanReachesTheFieldAsTyped) {
    for (const char* terminator : {"\r", "\r\n"}) {
        SCOPED_TRACE(terminator);
        ScannerEingabe s = rahmen("@@", terminator);
        QString run = QStringLiteral("@@#2");
        run += QString(5 * 1024 * 1024, QLatin1Char('x'));
        run += QStringLiteral("@@");
        Feld feld;
        for (QChar k : run)
            taste(s, feld, k);
        EXPECT_EQ(feld.scans, 0);
        EXPECT_TRUE(feld.text == run.left(feld.text.size()));
        // Only the start of a new prefix may still wait in the buffer.
        EXPECT_EQ(feld.text.size() + s.ScanPuffer.size(), run.size());
        for (QChar k : QStringLiteral("12\r\n"))
            taste(s, feld, k);
        EXPECT_EQ(feld.scans, 1);
        EXPECT_EQ(feld.code, QStringLiteral("12"));
    }
}

// A scanner types its keys close together; a pause longer than it makes means a person typed:
// what was held back comes back and the key after the pause starts afresh.
TEST(ScannerEingabe, APauseBetweenKeysEndsTheScan) {
    const struct {
        const char* name;
        const char* keys;
        int schritt;   // ms between two keys
        int pauseVor;  // index of the key after an extra pause of 300 ms, -1 none
        const char* feld;
        int scans;
        const char* code;
    } faelle[] = {
        {"a scanner's pace", "@@12\r", 5, -1, "12", 1, "12"},
        {"a person's pace", "@@12\r", 200, -1, "@@12\r", 0, ""},
        {"just under the pause", "@@12\r", int(vx::shell::kScanKeyPauseMs), -1, "12", 1, "12"},
        {"a pause after the prefix", "@@ab", 5, 2, "@@ab", 0, ""},
        {"a pause inside the code", "@@12\r", 5, 3, "@@12\r", 0, ""},
        {"a new scan after a pause", "@@1@@2\r", 5, 3, "@@12", 1, "2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ScannerEingabe s = rahmen();
        Feld feld;
        qint64 zeit = 1000;
        const QString keys = QString::fromLatin1(f.keys);
        for (int i = 0; i < keys.size(); ++i) {
            zeit += f.schritt + (i == f.pauseVor ? 300 : 0);
            taste(s, feld, keys.at(i), zeit);
        }
        EXPECT_EQ(feld.text, QString::fromLatin1(f.feld));
        EXPECT_EQ(feld.scans, f.scans);
        EXPECT_EQ(feld.code, QString::fromLatin1(f.code));
    }
}
