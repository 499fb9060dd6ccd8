#pragma once

#include "bench/BenchCases.h"

#include "platform/db/TableDef.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <vector>

namespace vx::bench {

// What a raw twin needs of a prepared statement on either store (Stmt on SQLite, the libpq
// one on PostgreSQL): parameters bound from 1, rows stepped through and read whole, a reset
// before the next run.
template <class S>
concept RawStatement = requires(S& s, const S& cs, int index, const QVariant& v,
                                std::vector<QVariant>& row) {
    s.bind(index, v);
    { s.step() } -> std::same_as<bool>;
    cs.read(row);
    s.reset();
};

// The order a keyset walk follows: the index's columns, and what each column takes in the
// ascending and the descending ORDER BY (the store's place of blanks).
struct WindowOrder {
    QStringList keys;
    QString ascending;
    QString descending;
};

// A hand-written walk through an index in keyset windows, as a program without the table
// engine reads one: `page` records at a time, the next window read after (or before) the key
// of the record it stands on. The key must be unique.
template <RawStatement Statement>
class RawWindowWalk {
public:
    // `select`: the SELECT and FROM of whole records of `def`, the row id first.
    template <class Connection>
    RawWindowWalk(Connection* conn, const QString& select, const db::TableDef& def,
                  const WindowOrder& order, int page)
        : first_(conn, sql(select, order, nullptr, false, page)),
          after_(conn, sql(select, order, ">", false, page)),
          before_(conn, sql(select, order, "<", true, page)),
          last_(conn, sql(select, order, nullptr, true, page)) {
        for (const QString& k : order.keys)
            keys_.push_back(size_t(def.fieldIndex(k) + 1));
    }

    // Moves `steps` records on (or back); returns how many it moved.
    int walk(int steps, bool forward) {
        int moved = 0;
        while (moved < steps) {
            if (pos_ + 1 < int(window_.size()) && forward == forwardWindow_) {
                ++pos_;
                ++moved;
                continue;
            }
            if (!refill(forward))
                break;
        }
        return moved;
    }
    void toFirst() { load(first_, false); }
    void toLast() { load(last_, true); }
    QVariant rid() const { return window_.empty() ? QVariant() : window_[size_t(pos_)][0]; }

private:
    static QString sql(const QString& select, const WindowOrder& order, const char* compare,
                       bool reverse, int page) {
        QStringList terms;
        for (const QString& k : order.keys)
            terms << QLatin1Char('"') + k + QLatin1Char('"') +
                         (reverse ? order.descending : order.ascending);
        QString where;
        if (compare) {
            const QStringList marks(order.keys.size(), QStringLiteral("?"));
            where = QStringLiteral(" WHERE (%1) %2 (%3)")
                        .arg(quotedList(order.keys), QLatin1String(compare),
                             marks.join(QStringLiteral(", ")));
        }
        return select + where + QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")) +
               QStringLiteral(" LIMIT %1").arg(page);
    }

    void load(Statement& q, bool reverse) {
        window_.clear();
        while (q.step()) {
            window_.emplace_back();
            q.read(window_.back());
        }
        q.reset();
        forwardWindow_ = !reverse;
        pos_ = 0;
    }

    bool refill(bool forward) {
        if (window_.empty())
            return false;
        const std::vector<QVariant> cur = window_[size_t(pos_)];
        Statement& q = forward ? after_ : before_;
        for (size_t i = 0; i < keys_.size(); ++i)
            q.bind(int(i) + 1, cur[keys_[i]]);
        load(q, !forward);
        if (window_.empty()) {
            window_.push_back(cur);
            return false;
        }
        pos_ = -1;
        return true;
    }

    Statement first_, after_, before_, last_;
    std::vector<size_t> keys_;  // the key's columns in a row read
    std::vector<std::vector<QVariant>> window_;
    bool forwardWindow_ = true;
    int pos_ = 0;
};

// The raw side of the walk cases: `steps` records on from the first and as many back, or back
// from the last; the moves and the records reached go into the result.
template <RawStatement Statement>
void runWindowWalk(benchmark::State& state, RawWindowWalk<Statement>& w, int steps, bool fromLast) {
    Result res(state);
    for (auto _ : state) {
        if (!fromLast) {
            w.toFirst();
            res.add(w.walk(steps, true));
            res.add(w.rid());
        } else {
            w.toLast();
        }
        res.add(w.walk(steps, false));
        res.add(w.rid());
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * (fromLast ? 1 : 2) * steps);
}

}  // namespace vx::bench
