// Key presses of a keyboard scanner becoming scans.
#include "worktime/terminal/ScanCollector.h"

#include <gtest/gtest.h>

namespace vx::worktime {
namespace {

using E = ScanCollector::Ergebnis;

// Feeds `keys`; the keys handed back, the last result and the last scan.
struct Lauf {
    QString weiter;
    // Holds the result of the last key only; the counters below show what happened on the way.
    E letztes = E::Weitergeben;
    // Stays a default scan when no scan was finished, which is what the rows expecting kind 0 and
    // empty data rely on.
    Scan scan;
    int fertig = 0, ungueltig = 0;
};

// Feeds the keys one by one, as a keyboard scanner would. The scan is fetched at the very key that
// finished it, before another key is fed; with several scans in `keys` the last one is kept.
Lauf tippen(ScanCollector& c, const QString& keys) {
    Lauf l;
    for (QChar k : keys) {
        l.letztes = c.feed(k);
        if (l.letztes == E::Weitergeben)
            l.weiter += k;
        if (l.letztes == E::Fertig) {
            ++l.fertig;
            l.scan = c.scan();
        }
        if (l.letztes == E::Ungueltig)
            ++l.ungueltig;
    }
    return l;
}

TEST(ScanCollectorTest, FramedKeysBecomeOneScanOfItsKind) {
    struct Fall {
        const char *marker, *terminator, *keys;
        int art;
        const char *daten, *weiter;
    };
    // Example of the first row: "##" is the header, "#" the marker, "0" the kind, which gives 1,
    // and "12" the data up to the carriage return. Without the marker, as in "##4711", the kind is
    // 100 and the text is kept whole. An unknown kind letter such as Q still finishes a scan, with
    // kind 0.
    const Fall faelle[] = {
        {"#", "\r", "###012\r", 1, "12", ""},
        {"#", "\r", "#a", 0, "", "a"},         // a broken header passes the breaking key
        {"#", "\r", "a##", 0, "", "a"},        // the next scan still starts afresh
        {"", "\r", "###012\r", 1, "12", ""},   // no marker set: "#"
        {"#", "\r", "###3\r", 100, "#3", ""},  // marker and kind only: kept whole
        {"#", "\r", "##4711\r", 100, "4711", ""},
        {"#", "\r\n", "###X21\r\n", 99, "21", ""},
        {"#", "\r\n", "###x5\r\n", 99, "5", ""},  // kind letters without case
        {"#", "\r", "###Q5\r", 0, "5", ""},
        {"#", "\r", "###Y##\r", -1, "##", ""},
        {"*", "\r", "##*9123P4\r", 31, "123P4", ""},
        {"#", "\r", "###I7\r", 0, "7", ""},  // tools only with the inventory
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.keys);
        // An empty marker text is handed over as a null QChar, the form in which a setting without
        // a marker reaches the collector.
        ScanCollector c(
            QStringLiteral("##"), QString::fromLatin1(f.terminator),
            QString::fromLatin1(f.marker).isEmpty() ? QChar() : QLatin1Char(f.marker[0]));
        const Lauf l = tippen(c, QString::fromLatin1(f.keys));
        EXPECT_EQ(l.weiter, QString::fromLatin1(f.weiter));
        // Reads as (art || daten[0]) ? 1 : 0. "#a" has neither a kind nor data and expects no
        // scan, while "###Q5" has kind 0 but the data "5" and expects one.
        EXPECT_EQ(l.fertig, f.art || f.daten[0] ? 1 : 0);
        EXPECT_EQ(l.scan.ScanArt, f.art);
        EXPECT_EQ(l.scan.ScanDaten, QString::fromLatin1(f.daten));
        if (l.fertig) {
            EXPECT_TRUE(c.puffer().isEmpty());
        }
    }
}

// The fourth constructor argument turns the inventory on. The same kind letter gives 0 in the
// table above, where the argument is left out, and 110 here.
TEST(ScanCollectorTest, ToolsCountWithTheInventory) {
    ScanCollector c(QStringLiteral("##"), QStringLiteral("\r"), QLatin1Char('#'), true);
    EXPECT_EQ(tippen(c, QStringLiteral("###i7\r")).scan.ScanArt, 110);
}

TEST(ScanCollectorTest, ATerminatorNeverEndsTheHeader) {
    // The header's own characters are not read as the terminator.
    ScanCollector c(QStringLiteral("#"), QStringLiteral("#"), QLatin1Char('*'));
    // The first "#" is the header and the last one the terminator; between them "*" is the marker,
    // "0" the kind and "12" the data.
    const Lauf l = tippen(c, QStringLiteral("#*012#"));
    EXPECT_EQ(l.fertig, 1);
    EXPECT_EQ(l.scan.ScanArt, 1);
    EXPECT_EQ(l.scan.ScanDaten, QStringLiteral("12"));
}

TEST(ScanCollectorTest, ABufferWithoutTerminatorIsDroppedPastItsBound) {
    ScanCollector c(QStringLiteral("##"), QStringLiteral("\r"), QLatin1Char('#'));
    // Two header characters and kMaxPuffer - 1 digits make kMaxPuffer + 1 keys, so exactly the
    // last key passes the bound. That is why the last result is the invalid one and it is counted
    // once.
    const Lauf l = tippen(c, QStringLiteral("##") + QString(ScanCollector::kMaxPuffer - 1, u'1'));
    EXPECT_EQ(l.letztes, E::Ungueltig);
    EXPECT_EQ(l.ungueltig, 1);
    EXPECT_EQ(l.fertig, 0);
    EXPECT_TRUE(c.puffer().isEmpty());
    // The keys after it are ordinary again, and the next scan is read whole.
    const Lauf danach = tippen(c, QStringLiteral("a###06\r"));
    // "a" arrives outside a scan and is handed back; "##", "#", "0" and "6" then form a card scan
    // of number 6.
    EXPECT_EQ(danach.weiter, QStringLiteral("a"));
    EXPECT_EQ(danach.scan.ScanArt, 1);
    EXPECT_EQ(danach.scan.ScanDaten, QStringLiteral("6"));
}

TEST(ScanCollectorTest, WithoutFramingEveryKeyPasses) {
    // One pair lacks the header, the other the terminator. Either gap turns collecting off, and
    // all seven keys come back, the carriage return included.
    for (const auto& [h, t] : {std::pair{"", "\r"}, std::pair{"##", ""}}) {
        ScanCollector c(QString::fromLatin1(h), QString::fromLatin1(t), QLatin1Char('#'));
        EXPECT_EQ(tippen(c, QStringLiteral("###012\r")).weiter, QStringLiteral("###012\r"));
    }
}

TEST(ScanCollectorTest, OnlyCardsToolsAndTwoCommandsNeedNobodySignedOn) {
    struct Fall {
        int art;
        const char* daten;
        bool frei;
    };
    // For kind 99 the number decides: 21 and 30 run without an employee, 3 does not. The last row
    // has the number 21 under kind 100 and needs one, so the kind counts as well.
    const Fall faelle[] = {{1, "12", true},    {110, "3", true},  {99, "21", true},
                           {99, "30", true},   {99, "3", false},  {6, "4", false},
                           {31, "1P2", false}, {100, "21", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(ScanOhneAnmeldung(Scan{qint16(f.art), QString::fromLatin1(f.daten)}), f.frei)
            << f.art << " " << f.daten;
}

}  // namespace
}  // namespace vx::worktime
