#include "bench/TaskDeskCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/tasks/TaskList.h"

#include <sqlite3.h>
#include <QDateTime>

namespace vx::bench {

namespace {

const QDate kToday(2024, 5, 10);
constexpr int kEmployee = 1;
constexpr int kLimitDays = 30;
constexpr int kShown = 40;  // the rows the desk's grid shows

QString isoMoment(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

BenchClient& shellClient() {
    static BenchClient client("Modus=1\n");
    return client;
}

namespace {

// 20,000 tasks of one employee over 20 months around today, a tenth of them done, and those
// of three colleagues.
class DeskData {
public:
    static DeskData& instance() {
        static DeskData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName() { return client_.sqlName(client_.dm().TAufgaben); }

private:
    DeskData() : client_(shellClient()) { fill(); }

    void fill() {
        const int own = scaledRows(20'000, 2'000);
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt ins(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"StatusGruppe\", \"Art\", "
                                   "\"MandantID\", \"Position\", \"Datum\", \"DeadlineIndex\", "
                                   "\"Beschreibung\") VALUES (?, ?, ?, 1, ?, ?, ?, ?)")
                        .arg(sqlName()));
        Random r(33);
        for (int i = 0; i < own + own / 4; ++i) {
            const int employee = i < own ? kEmployee : 2 + i % 3;
            const QDate day = kToday.addDays(int(r.next() % 600) - 300);
            const QDateTime at(day, QTime(int(r.next() % 24), int(r.next() % 60)));
            ins.bind(1, employee)
                .bind(2, r.next() % 10 == 0 ? 8 : 2)
                .bind(3, int(r.next() % 5))
                .bind(4, int(r.next() % 4))
                .bind(5, day.toString(Qt::ISODate))
                .bind(6, isoMoment(at))
                .bind(7, QStringLiteral("Aufgabe %1").arg(i));
            ins.step();
            ins.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    BenchClient& client_;
};

void addRow(Result& res, qlonglong id, qlonglong position) {
    res.add(QVariant(id));
    res.add(QVariant(position));
}

// The desk's refresh as the view buttons run it, then the rows its grid shows from the
// selected one on; the grid scrolls back to the selection.
void refreshEngine(benchmark::State& state) {
    DeskData& d = DeskData::instance();
    const vx::core::FixedClock clock(kToday);
    vx::db::Table& view = *d.dm().TBenutzerAufgaben;
    view.refresh();
    vx::shell::tasks::TaskList list(view);
    list.employee = kEmployee;
    list.mandant = 1;
    list.choice = {vx::shell::tasks::TaskView::Eigene, false, true, kLimitDays};
    list.refresh(kToday);
    vx::db::Field& id = view.fieldByName(QStringLiteral("ID"));
    vx::db::Field& position = view.fieldByName(QStringLiteral("Position"));
    Result res(state);
    for (auto _ : state) {
        list.refresh(kToday);
        int n = 0;
        for (; n < kShown && !view.eof(); ++n) {
            addRow(res, id.asInteger(), position.asInteger());
            view.next();
        }
        view.moveBy(view.eof() ? -(n - 1) : -n);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same on the table: the range of the view, the seek to the remembered key and the rows
// from there.
void refreshRaw(benchmark::State& state) {
    DeskData& d = DeskData::instance();
    const QString where = QStringLiteral(
        "\"BenutzerID\" = ?1 AND \"StatusGruppe\" = 2 AND \"DeadlineIndex\" >= ?2 "
        "AND \"DeadlineIndex\" < ?3");
    const QString order = QStringLiteral(
        " ORDER BY \"BenutzerID\", \"StatusGruppe\", \"DeadlineIndex\", "
        "\"Position\", \"ID\"");
    Stmt seek(d.handle(),
              QStringLiteral("SELECT \"ID\", \"DeadlineIndex\", \"Position\" FROM %1 WHERE ")
                      .arg(d.sqlName()) +
                  where +
                  QStringLiteral(" AND (\"DeadlineIndex\" > ?4 OR (\"DeadlineIndex\" = ?4 AND "
                                 "\"Position\" >= ?5))") +
                  order + QStringLiteral(" LIMIT 1"));
    Stmt page(d.handle(),
              QStringLiteral("SELECT \"ID\", \"Position\" FROM %1 WHERE ").arg(d.sqlName()) +
                  where +
                  QStringLiteral(" AND (\"DeadlineIndex\" > ?4 OR (\"DeadlineIndex\" = ?4 AND "
                                 "(\"Position\" > ?5 OR (\"Position\" = ?5 AND \"ID\" >= ?6))))") +
                  order + QStringLiteral(" LIMIT %1").arg(kShown));
    const QString from = isoMoment(QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    const QString to = isoMoment(QDateTime(kToday.addDays(kLimitDays), QTime(0, 0)));
    // The first refresh starts at today.
    QString deadline = isoMoment(QDateTime(kToday, QTime(0, 0)));
    qlonglong position = 0;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        seek.bind(1, kEmployee).bind(2, from).bind(3, to).bind(4, deadline).bind(5, position);
        qlonglong current = 0;
        if (seek.step()) {
            seek.read(row);
            current = row[0].toLongLong();
            deadline = row[1].toString();
            position = row[2].toLongLong();
        }
        seek.reset();
        page.bind(1, kEmployee).bind(2, from).bind(3, to).bind(4, deadline).bind(5, position);
        page.bind(6, current);
        while (page.step()) {
            page.read(row);
            addRow(res, row[0].toLongLong(), row[1].toLongLong());
        }
        page.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

void registerTaskDeskCases() {
    registerPairs({{"51_desk_refresh_with_reselection", refreshEngine, benchmark::kMicrosecond}},
                  {{"51_desk_refresh_with_reselection", refreshRaw, benchmark::kMicrosecond}});
}

}  // namespace vx::bench
