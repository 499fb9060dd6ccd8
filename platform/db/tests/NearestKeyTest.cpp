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

namespace {

// Deadlines of groups with positions, blanks among both, on an index of ascending fields that
// compare exactly (as a desk's tasks are ordered).
class NearestWindow : public EngineTest {
protected:
    const QDateTime base{QDate(2024, 5, 1), QTime(0, 0)};

    void SetUp() override {
        EngineTest::SetUp();
        TableDef t;
        t.name = "Fristen";
        t.fields = {fld("ID", FieldType::Integer), fld("Gruppe", FieldType::Integer),
                    fld("Frist", FieldType::DateTime), fld("Pos", FieldType::Integer)};
        t.primaryKey = {"ID"};
        t.indexes = {{"FristIdx", {"Gruppe", "Frist", "Pos"}, {}}};
        db->createTable(home.path(), t);
        Table w(*db);
        w.setTableName("Fristen");
        w.open();
        for (int id = 1; id <= 150; ++id) {
            w.append();
            w.fieldByName("ID").setValue(id);
            w.fieldByName("Gruppe").setValue(1 + id * 7 % 3);
            if (id % 8)
                w.fieldByName("Frist").setValue(
                    base.addDays(id * 11 % 40).addSecs(3600 * (id % 3)));
            if (id % 6)
                w.fieldByName("Pos").setValue(id * 5 % 4);
            w.post();
        }
    }

    std::unique_ptr<Table> open() {
        auto t = std::make_unique<Table>(*db);
        t->setTableName("Fristen");
        t->setIndexName("FristIdx");
        t->open();
        return t;
    }

    // Blank lowest, as the index orders.
    static int compare(const QVariant& a, const QVariant& b) {
        const bool ba = a.isNull(), bb = b.isNull();
        if (ba || bb)
            return int(bb) - int(ba);
        if (a.typeId() == QMetaType::QDateTime)
            return a.toDateTime() < b.toDateTime() ? -1 : a.toDateTime() > b.toDateTime() ? 1 : 0;
        return a.toInt() < b.toInt() ? -1 : a.toInt() > b.toInt() ? 1 : 0;
    }
    static QVariantList keyOf(Table& t, int fields) {
        QVariantList key;
        for (const char* f : {"Gruppe", "Frist", "Pos"})
            if (key.size() < fields)
                key << t.fieldByName(f).value();
        return key;
    }
    // The view's records with their keys, in order.
    static std::vector<std::pair<QString, QVariantList>> records(Table& t) {
        std::vector<std::pair<QString, QVariantList>> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back({t.fieldByName("ID").asString(), keyOf(t, 3)});
        return out;
    }
    // The first record at or after the key, -1 when there is none.
    static qsizetype expectedAt(const std::vector<std::pair<QString, QVariantList>>& recs,
                                const QVariantList& key) {
        for (size_t i = 0; i < recs.size(); ++i) {
            int c = 0;
            for (qsizetype f = 0; f < key.size() && c == 0; ++f)
                c = compare(recs[i].second[f], key[f]);
            if (c >= 0)
                return qsizetype(i);
        }
        return -1;
    }
};

struct Range {
    QVariantList start, end;
    bool endExcl = false;
};

}  // namespace

// Searches followed by walks read the page with the record found; it must hold exactly the
// records after it, up to the view's end, in every kind of range.
TEST_F(NearestWindow, TheRecordFoundAndThePageAfterItAreTheViewsOwn) {
    const std::optional<Range> ranges[] = {
        std::nullopt,
        Range{{2}, {2}},
        Range{{1}, {2}},
        Range{{2, base.addDays(5)}, {2, base.addDays(30)}, true},
        Range{{3, QVariant()}, {3, base.addDays(12)}, true},
    };
    for (const std::optional<Range>& r : ranges) {
        auto t = open();
        if (r)
            t->setRange(r->start, r->end, false, r->endExcl);
        const auto recs = records(*t);
        ASSERT_GT(recs.size(), 10u);
        QStringList order;
        for (const auto& rec : recs)
            order << rec.first;
        std::vector<QVariantList> keys;
        for (size_t i = 0; i < recs.size(); i += 3) {
            for (int fields = 1; fields <= 3; ++fields)
                keys.push_back(recs[i].second.mid(0, fields));
            // Between two deadlines.
            if (!recs[i].second[1].isNull())
                keys.push_back({recs[i].second[0], recs[i].second[1].toDateTime().addSecs(60), 0});
        }
        keys.push_back({0, base, 0});              // before the view
        keys.push_back({9, base, 0});              // after it
        keys.push_back({2, base.addDays(99), 1});  // after the group's last deadline
        for (const QVariantList& key : keys) {
            // None at or after it: the last record, at the view's end.
            const qsizetype at = expectedAt(recs, key);
            const qsizetype first = at < 0 ? order.size() - 1 : at;
            QStringList keyText;
            for (const QVariant& v : key)
                keyText << v.toString();
            const std::string what =
                (r ? QString("range %1..%2 ")
                         .arg(r->start.first().toString(), r->end.first().toString())
                   : QString("whole "))
                    .toStdString() +
                keyText.join('|').toStdString();
            t->findNearest(key);
            ASSERT_EQ(t->fieldByName("ID").asString(), order[first]) << what;
            if (at < 0) {
                EXPECT_TRUE(t->eof()) << what;
                continue;
            }
            QStringList on;
            for (int n = 0; n < 40 && !t->eof(); ++n) {
                on << t->fieldByName("ID").asString();
                t->next();
            }
            EXPECT_EQ(on, order.mid(first, 40)) << what;
            EXPECT_EQ(t->eof(), first + 40 >= order.size()) << what;
            QStringList back;
            for (int n = 0; n < 45 && !t->bof(); ++n) {
                t->prior();
                if (!t->bof())
                    back.prepend(t->fieldByName("ID").asString());
            }
            const qsizetype stop = std::min<qsizetype>(first + 40, order.size() - 1);
            const qsizetype from = std::max<qsizetype>(0, stop - 45);
            EXPECT_EQ(back, order.mid(from, stop - from)) << what;
        }
    }
}

// Setting a range and searching in one call ends where setting it and then searching ends.
TEST_F(NearestWindow, ARangeSetWithItsSearchEndsWhereSettingAndSearchingEnds) {
    struct Case {
        Range range;
        QVariantList key;
    };
    const Case cases[] = {
        {{{2, base}, {2, base.addDays(20)}, true}, {2, base.addDays(7), 1}},
        // The key before the range's start, behind its end, and an empty range.
        {{{2, base.addDays(10)}, {2, base.addDays(20)}, true}, {2, base.addDays(2), 0}},
        {{{2, base}, {2, base.addDays(20)}, true}, {2, base.addDays(25), 0}},
        {{{7}, {7}}, {7, base, 0}},
        {{{1}, {3}}, {2, QVariant(), QVariant()}},
    };
    for (const Case& c : cases) {
        auto one = open();
        auto two = open();
        for (int round = 0; round < 2; ++round) {
            one->setRangeNear(c.range.start, c.range.end, false, c.range.endExcl, c.key);
            two->setRange(c.range.start, c.range.end, false, c.range.endExcl);
            two->findNearest(c.key);
            const std::string what = c.key[1].toString().toStdString();
            ASSERT_EQ(one->isEmpty(), two->isEmpty()) << what;
            EXPECT_EQ(one->eof(), two->eof()) << what;
            EXPECT_EQ(one->bof(), two->bof()) << what;
            EXPECT_EQ(one->recNo(), two->recNo()) << what;
            EXPECT_EQ(one->fieldByName("ID").asString(), two->fieldByName("ID").asString()) << what;
            EXPECT_EQ(walk(*one), walk(*two)) << what;
        }
    }
}

// A search after a walk reads the record and the page in one statement, and setting a range
// with its search reads nothing else.
TEST_F(NearestWindow, ASearchAfterAWalkReadsItsPageInOneStatement) {
    auto t = open();
    const QVariantList start = {2, base}, end = {2, base.addDays(30)};
    t->setRange(start, end, false, true);
    t->findNearest({2, base.addDays(3), 1});
    for (int n = 0; n < 30; ++n)
        t->next();
    // A key without blanks: a blank one is sought in steps.
    while (!t->bof() && (t->fieldByName("Frist").isNull() || t->fieldByName("Pos").isNull()))
        t->prior();
    const QVariantList key = keyOf(*t, 3);
    ASSERT_FALSE(key[1].isNull() || key[2].isNull());
    int reads = 0;
    db->backend().readObserver = [&reads](const QString&) { ++reads; };
    t->setRangeNear(start, end, false, true, key);
    for (int n = 0; n < 20 && !t->eof(); ++n)
        t->next();
    db->backend().readObserver = nullptr;
    EXPECT_EQ(reads, 1);
}

// The same range set again with its search sees what was saved meanwhile, here and by
// another process: records, count and numbers come from the store, not from the last time.
TEST_F(NearestWindow, TheSameRangeSetAgainSeesTheSavesOfOthers) {
    db->setPollInterval(0);
    auto t = open();
    const QVariantList start = {2, base}, end = {2, base.addDays(30)};
    // Between the deadlines there are.
    const QDateTime at = base.addDays(4).addSecs(1800);
    const QVariantList key = {2, at, 0};
    t->setRangeNear(start, end, false, true, key);
    const qint64 before = t->recordCount();
    ASSERT_NE(t->fieldByName("Frist").asDateTime(), at);
    auto otherStore = vx::test::openTestDatabase(home.path());
    otherStore->setPollInterval(0);
    struct Save {
        Database* by;
        int id;
    };
    const Save saves[] = {{otherStore.get(), 901}, {db.get(), 902}};
    qint64 count = before;
    for (const Save& s : saves) {
        Table w(*s.by);
        w.setTableName("Fristen");
        w.open();
        w.append();
        w.fieldByName("ID").setValue(s.id);
        w.fieldByName("Gruppe").setValue(2);
        w.fieldByName("Frist").setValue(at);
        w.fieldByName("Pos").setValue(0);
        w.post();
        t->setRangeNear(start, end, false, true, key);
        EXPECT_EQ(t->recordCount(), ++count) << s.id;
        EXPECT_EQ(t->fieldByName("ID").asInteger(), 901) << s.id;
        // The record found before now follows the new ones with the same key.
        const qint64 number = t->recNo();
        t->moveBy(s.id - 900);
        EXPECT_EQ(t->recNo(), number + s.id - 900) << s.id;
    }
}
