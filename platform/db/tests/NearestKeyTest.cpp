// The nearest-key search: where it lands in every kind of view, and that moving on from there
// keeps the view's order.
#include "platform/db/Collation.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

#include <QRandomGenerator>
#include <functional>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

class NearestKey : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
    }
};

struct View {
    const char* index = "";
    QVariantList start = {}, end = {};
    bool startExcl = false, endExcl = false;
    const char* filter = "";
    bool evenIds = false;  // a record filter by callback
    bool ranged = false;
};

View ranged(const char* index, QVariantList start, QVariantList end, bool startExcl = false,
            bool endExcl = false, const char* filter = "") {
    return {index, std::move(start), std::move(end), startExcl, endExcl, filter, false, true};
}

void apply(Table& t, const View& v) {
    t.setIndexName(v.index);
    if (v.ranged)
        t.setRange(v.start, v.end, v.startExcl, v.endExcl);
    if (*v.filter || v.evenIds) {
        if (*v.filter)
            t.setFilter(v.filter);
        if (v.evenIds)
            t.setFilterRecord([](Table& r) { return r.fieldByName("ID").asInteger() % 2 == 0; });
        t.setFiltered(true);
    }
}

}  // namespace

// The first record of the view at or after the key, else the view's last; the records before
// and after it are the view's neighbours.
TEST_F(NearestKey, LandsOnTheFirstRecordAtOrAfterTheKeyInEveryView) {
    addStandardPeople();
    struct Case {
        View view;
        QVariantList key;
        int expected;  // 0: the view is empty
    };
    const View byName{"NameIdx"}, byPlace{"OrtIdx"}, byAge{"AlterIdx"}, byId{""};
    const QVariant blank;
    const Case cases[] = {
        // Caseless names, ties in key order, blanks lowest.
        {byName, {"A"}, 5},
        {byName, {"m"}, 1},
        {byName, {"MÜLLER"}, 2},
        {byName, {"mul"}, 2},
        {byName, {"N"}, 9},
        {byName, {"zz"}, 6},
        {byName, {blank}, 4},
        {byName, {}, 4},
        // Partial and full keys with a descending field whose blanks come last.
        {byPlace, {blank}, 8},
        {byPlace, {"Berlin"}, 1},
        {byPlace, {"berlin", 35}, 3},
        {byPlace, {"Berlin", 10}, 7},
        {byPlace, {"Berlin", blank}, 7},
        {byPlace, {"Bonn", 99}, 9},
        {byPlace, {"Bonn", 18}, 10},
        {byPlace, {"Bonn", 17}, 4},
        {byPlace, {"C"}, 4},
        {byPlace, {"Zürich"}, 2},
        {byAge, {70}, 9},
        {byAge, {45}, 1},
        {byAge, {40}, 1},
        {byAge, {0}, 4},
        {byAge, {blank}, 4},
        {byId, {5}, 5},
        {byId, {0}, 1},
        {byId, {11}, 10},
        // Within ranges: before the start, inside, past the end.
        {ranged("NameIdx", {"B"}, {"O"}), {"A"}, 1},
        {ranged("NameIdx", {"B"}, {"O"}), {"Mu"}, 2},
        {ranged("NameIdx", {"B"}, {"O"}), {"Mz"}, 3},
        {ranged("NameIdx", {"B"}, {"O"}), {"Zorro"}, 3},
        {ranged("OrtIdx", {"Berlin"}, {"Bonn"}), {blank}, 1},
        {ranged("OrtIdx", {"Berlin"}, {"Bonn"}), {"Berlin", 35}, 3},
        {ranged("OrtIdx", {"Berlin"}, {"Bonn"}), {"Bonn", 61}, 9},
        {ranged("OrtIdx", {"Berlin"}, {"Bonn"}), {"Bonn", 5}, 10},
        {ranged("OrtIdx", {"Berlin"}, {"Bonn"}), {"Hamburg"}, 10},
        {ranged("OrtIdx", {"Berlin", 35}, {"Köln"}), {"Berlin", 50}, 3},
        {ranged("OrtIdx", {"Berlin", 35}, {"Köln"}), {"Berlin"}, 3},
        {ranged("OrtIdx", {"Berlin", 35}, {"Köln"}), {"Hamburg", 3}, 4},
        {ranged("OrtIdx", {"Berlin"}, {"Berlin"}), {"Berlin", 35}, 3},
        {ranged("OrtIdx", {"Berlin"}, {"Berlin"}), {"Berlin", 60}, 1},
        {ranged("OrtIdx", {"Berlin"}, {"Berlin"}), {"Berlin", 10}, 7},
        {ranged("OrtIdx", {"Berlin"}, {"Berlin"}), {"Bonn"}, 7},
        {ranged("OrtIdx", {"Berlin"}, {"Berlin"}), {"Adler", 3}, 1},
        {ranged("OrtIdx", {blank}, {blank}), {blank, 30}, 5},
        {ranged("AlterIdx", {40}, {25}), {45}, 1},
        {ranged("AlterIdx", {40}, {25}), {30}, 2},
        {ranged("AlterIdx", {40}, {25}), {26}, 5},
        {ranged("AlterIdx", {40}, {25}), {20}, 5},
        {ranged("AlterIdx", {40}, {25}), {blank}, 5},
        {ranged("", {3}, {6}), {1}, 3},
        {ranged("", {3}, {6}), {5}, 5},
        {ranged("", {3}, {6}), {9}, 6},
        {ranged("", {3}, {6}, true, true), {3}, 4},
        {ranged("", {3}, {6}, true, true), {6}, 5},
        {ranged("", {7}, {3}), {5}, 0},
        // With filters, by text and by callback.
        {{"NameIdx", {}, {}, false, false, "Aktiv=1"}, {"A"}, 10},
        {{"NameIdx", {}, {}, false, false, "Aktiv=1"}, {"Mü"}, 3},
        {{"NameIdx", {}, {}, false, false, "Aktiv=1"}, {"P"}, 7},
        {ranged("AlterIdx", {50}, {18}, false, false, "Aktiv=1"), {45}, 1},
        {ranged("AlterIdx", {50}, {18}, false, false, "Aktiv=1"), {35}, 3},
        {ranged("AlterIdx", {50}, {18}, false, false, "Aktiv=1"), {10}, 10},
        {{"NameIdx", {}, {}, false, false, "", true}, {"M"}, 8},
        {{"NameIdx", {}, {}, false, false, "", true}, {"N"}, 6},
        {{"NameIdx", {}, {}, false, false, "", true}, {blank}, 4},
    };
    for (const Case& c : cases) {
        auto t = openPeople();
        apply(*t, c.view);
        const QString what = QString("%1 [%2] -> %3")
                                 .arg(c.view.index, QVariant(c.key).toStringList().join(','))
                                 .arg(c.expected);
        const QStringList order = all(*t);
        t->findNearest(c.key);
        if (c.expected == 0) {
            EXPECT_TRUE(t->isEmpty()) << what.toStdString();
            continue;
        }
        ASSERT_EQ(t->fieldByName("ID").asInteger(), c.expected) << what.toStdString();
        const qsizetype at = order.indexOf(QString::number(c.expected));
        EXPECT_EQ(t->recNo(), at + 1) << what.toStdString();
        QStringList on{t->fieldByName("ID").asString()};
        while (t->next())
            on << t->fieldByName("ID").asString();
        EXPECT_EQ(on, order.mid(at)) << what.toStdString();
        t->findNearest(c.key);
        EXPECT_EQ(t->prior(), at > 0) << what.toStdString();
        if (at > 0) {
            EXPECT_EQ(t->fieldByName("ID").asString(), order[at - 1]) << what.toStdString();
        }
    }
}

// Over more records than a window holds: every record's key, whole and as its leading field,
// finds the first record with that key; from there the walk goes on and back in order.
TEST_F(NearestKey, FindsEachRecordsKeyAndWalksOnAndBackAcrossWindows) {
    QRandomGenerator rng(7);
    const QStringList names = {"", "Äbel", "abel", "Zorn", "Özil", "ober", "Müller", "mueller"};
    std::vector<QVariantList> input;
    for (int id = 1; id <= 300; ++id) {
        const QVariant alter = rng.bounded(6) == 0 ? QVariant() : QVariant(int(rng.bounded(8)));
        input.push_back({id, names[int(rng.bounded(names.size()))], names[int(rng.bounded(3))],
                         alter, rng.bounded(2) == 0});
    }
    addPeople(input);
    const View views[] = {
        {"OrtIdx"},
        {"AlterIdx"},
        ranged("OrtIdx", {"abel", 6}, {"Zorn", 2}),
        ranged("AlterIdx", {6}, {1}, false, true, "Aktiv=1"),
        {"NameIdx", {}, {}, false, false, "", true},
    };
    auto blank = [](const QVariant& v) { return v.isNull() || v.toString().isEmpty(); };
    auto sameKey = [&](Table& t, const QVariantList& key) {
        for (int i = 0; i < key.size(); ++i) {
            const QVariant v = t.fieldByName(t.activeKeyFields()[i]).value();
            if (blank(v) != blank(key[i]))
                return false;
            if (!blank(v) && compareGerman(v.toString(), key[i].toString()) != 0)
                return false;
        }
        return true;
    };
    for (const View& v : views) {
        auto t = openPeople();
        apply(*t, v);
        const QStringList order = all(*t);
        ASSERT_GT(order.size(), 60) << v.index;
        for (qsizetype i = 0; i < order.size(); i += 11) {
            for (int fields = 1; fields <= int(t->activeKeyFields().size()); ++fields) {
                t->first();
                t->moveBy(int(i));
                QVariantList key;
                for (int f = 0; f < fields; ++f)
                    key << t->fieldByName(t->activeKeyFields()[f]).value();
                qsizetype first = i;
                while (first > 0) {
                    t->prior();
                    if (!sameKey(*t, key))
                        break;
                    --first;
                }
                const std::string what =
                    QString("%1 #%2 fields %3").arg(v.index).arg(i).arg(fields).toStdString();
                t->findNearest(key);
                ASSERT_EQ(t->fieldByName("ID").asString(), order[first]) << what;
                QStringList on, back;
                for (int n = 0; n < 40 && !t->eof(); ++n) {
                    on << t->fieldByName("ID").asString();
                    t->next();
                }
                EXPECT_EQ(on, order.mid(first, 40)) << what;
                for (int n = 0; n < 45 && !t->bof(); ++n) {
                    t->prior();
                    if (!t->bof())
                        back.prepend(t->fieldByName("ID").asString());
                }
                // From where the walk stopped: the 40th record on, or the last.
                const qsizetype stop = std::min<qsizetype>(first + 40, order.size() - 1);
                const qsizetype from = std::max<qsizetype>(0, stop - 45);
                EXPECT_EQ(back, order.mid(from, stop - from)) << what;
            }
        }
    }
}
