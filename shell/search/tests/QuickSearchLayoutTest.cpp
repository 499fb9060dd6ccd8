#include "shell/search/QuickSearchLayout.h"

#include <gtest/gtest.h>

using namespace vx::shell;

namespace {

constexpr int kCreated = 300;

QStringList orders(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("Order %1").arg(i);
    return l;
}

QString shownRows(const QuickSearchLayout& l) {
    QString s;
    for (bool b : l.rowShown)
        s += b ? QLatin1Char('x') : QLatin1Char('.');
    return s;
}

TEST(PrepareSearch, RowsAndHeightPerKind) {
    struct Case {
        const char* name;
        int kind;
        std::optional<QStringList> labels;
        const char* rows;
        int height;
        QString headline;
    };
    const std::vector<Case> cases = {
        {"task search: one row, no list", 0, std::nullopt, "x......", kCreated - 6 * 24,
         "Schnellsuche: Aufgabe"},
        {"address list with eight orders", 1, orders(8), "xxxxxxx", kCreated,
         "Schnellsuche: Adresse"},
        {"address list: one row less in height", 1, orders(5), "xxxxx..", kCreated - 3 * 24,
         "Schnellsuche: Adresse"},
        {"articles", 2, orders(3), "xxx....", kCreated - 4 * 24, "Schnellsuche: Artikel"},
        {"documents", 3, orders(4), "xxxx...", kCreated - 3 * 24, "Schnellsuche: Beleg"},
        {"open items", 4, orders(7), "xxxxxxx", kCreated, "Schnellsuche: Offener Posten"},
        {"more orders than rows keep the full height", 3, orders(9), "xxxxxxx", kCreated,
         "Schnellsuche: Beleg"},
        {"production", 5, orders(2), "xx.....", kCreated - 5 * 24, "Schnellsuche: Produktion"},
        {"employees: three fixed rows", 6, std::nullopt, "xxx....", kCreated - 4 * 24,
         "Schnellsuche: Mitarbeiter"},
        {"knowledge base", 18, orders(2), "xx.....", kCreated - 5 * 24, "Schnellsuche"},
        {"inventory", 19, orders(3), "xxx....", kCreated - 4 * 24, "Schnellsuche"},
        {"order import", 20, orders(1), "x......", kCreated - 6 * 24, "Schnellsuche: Auftrag"},
        {"file archive", 21, orders(2), "xx.....", kCreated - 5 * 24, "Schnellsuche: Dateiablage"},
        {"without list nothing is shown", 3, std::nullopt, ".......", kCreated - 6 * 24,
         "Schnellsuche: Beleg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuickSearchLayout l = prepareSearchLayout(c.kind, c.labels, false, kCreated);
        EXPECT_EQ(shownRows(l), QString::fromLatin1(c.rows));
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.headline, c.headline);
    }
}

TEST(PrepareSearch, LabelsPickersAndCase) {
    const QuickSearchLayout addr = prepareSearchLayout(1, orders(8), true, kCreated);
    EXPECT_EQ(addr.labels[0], "Order 1");
    EXPECT_EQ(addr.labels[6], "Order 7");  // the eighth order has no row
    EXPECT_EQ(addr.pickerHint[3], "Länderkennung auswählen");
    EXPECT_TRUE(addr.pickerHint[0].isEmpty());
    EXPECT_TRUE(addr.memoryAllowed);

    const QuickSearchLayout task = prepareSearchLayout(0, std::nullopt, true, kCreated);
    EXPECT_EQ(task.labels[0], "Aufgabe");

    const QuickSearchLayout emp = prepareSearchLayout(6, std::nullopt, false, kCreated);
    EXPECT_EQ((QStringList{emp.labels[0], emp.labels[1], emp.labels[2]}),
              (QStringList{"Nummer", "Name", "Kennung"}));

    struct Pick {
        int kind;
        QString hint1, hint2;
        bool upper1, upper2;
    };
    for (const Pick& p :
         std::vector<Pick>{{2, "Herstellerkennungen anzeigen", "Suchcode auswählen", true, true},
                           {18, "Suchcode auswählen", "", true, false},
                           {19, "", "Suchcode auswählen", true, true},
                           {3, "", "", false, false}}) {
        SCOPED_TRACE(p.kind);
        const QuickSearchLayout l = prepareSearchLayout(p.kind, orders(3), false, kCreated);
        EXPECT_EQ(l.pickerHint[0], p.hint1);
        EXPECT_EQ(l.pickerHint[1], p.hint2);
        EXPECT_TRUE(l.pickerHint[3].isEmpty());
        EXPECT_EQ(l.upperCase1, p.upper1);
        EXPECT_EQ(l.upperCase2, p.upper2);
    }
}

TEST(MemoryButton, ShownOnlyForTheActiveClientWithItsHint) {
    const auto groupName = [](int group) {
        return group == 10 ? QStringLiteral("Gruppe Zehn") : QStringLiteral("Gruppe %1").arg(group);
    };
    struct Case {
        RememberedRecord record;
        bool allowed;
        std::optional<QString> hint;
        int image;
    };
    const std::vector<Case> cases = {
        {{1, 10, 4711, ""}, true, "Adresse 4711 anzeigen", 1},
        {{1, 20, 0, "ART-9"}, true, "Artikel ART-9 anzeigen", 2},
        {{1, 30, 123, "4"}, true, "Gruppe 4 123 anzeigen", 3},
        {{1, 30, 55, "A"}, true, "Gruppe Zehn 55 anzeigen", 3},
        {{1, 40, 77, ""}, true, "Offenen Posten 77 anzeigen", 4},
        {{2, 10, 4711, ""}, true, std::nullopt, 0},  // another client's record
        {{1, 10, 4711, ""}, false, std::nullopt, 0},
        {{1, 0, 0, ""}, true, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto b = memoryButton(c.record, c.allowed, 1, groupName);
        ASSERT_EQ(b.has_value(), c.hint.has_value());
        if (b) {
            EXPECT_EQ(b->hint, *c.hint);
            EXPECT_EQ(b->image, c.image);
        }
    }
}

TEST(MemoryButton, JumpResultPerKind) {
    struct Case {
        RememberedRecord record;
        QString text;
    };
    for (const Case& c : std::vector<Case>{{{1, 10, 4711, "x"}, "4711"},
                                           {{1, 20, 3, "ART-9"}, "ART-9"},
                                           {{1, 30, 123, "A"}, "A123"},
                                           {{1, 40, 77, "x"}, "77"}}) {
        ScanResult r;
        takeRememberedRecord(c.record, r);
        EXPECT_EQ(r.ScanKind, c.record.Kind);
        EXPECT_EQ(r.ScanText, c.text);
        EXPECT_TRUE(r.ScanFromMemory);
        EXPECT_EQ(r.ScanPosition, -1);
    }
}

}  // namespace
