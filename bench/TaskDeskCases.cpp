/*
 * Measures two things the task desk does, refreshing its list with the selection kept and reading
 * a page with calculated columns, each through the engine and through prepared SQLite statements.
 * The four cases share one set of tasks and addresses, which DeskData writes on first use, before
 * any measured loop. Each case hands its values to a Result, and the two sides of a pair add the
 * same columns in the same order so that the results can be compared. Dates are reckoned from a
 * fixed day, so the outcome doesn't depend on when the program runs. The engine cases also share
 * the view of the data module, and pageEngine takes its range and index off again when it is done.
 */
#include "bench/TaskDeskCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "calendar/tasks/InternalLink.h"
#include "calendar/tasks/TaskCalcFields.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/MarkedText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/tasks/TaskList.h"

#include <sqlite3.h>
#include <QDateTime>

namespace vx::bench {

namespace {

const QDate kToday(2024, 5, 10);
constexpr int kEmployee = 1;
// Counted from kToday, this sets the exclusive end of the refreshed range: 10 May 2024 plus 30
// days is 9 June, so a task at midnight of that day is already out.
constexpr int kLimitDays = 30;
constexpr int kShown = 40;  // the rows the desk's grid shows
constexpr int kAddresses = 2'000;

// Every part has a fixed width, as in 2024-05-10T00:00:00.000, so comparing the texts gives the
// order in time. The range conditions in refreshRaw depend on this, and on fill() writing
// DeadlineIndex in the same form.
QString isoMoment(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

// Created on the first call and then shared for the life of the process. DeskData keeps just a
// reference to it.
BenchClient& shellClient() {
    static BenchClient client("Modus=1\n");
    return client;
}

namespace {

// 20,000 tasks of one employee over 20 months around today, a tenth of them done, and those
// of three colleagues.
class DeskData {
public:
    // The tables are filled during the first call. Each case makes that call ahead of its loop, so
    // the filling is not measured.
    static DeskData& instance() {
        static DeskData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName() { return client_.sqlName(client_.dm().TAufgaben); }
    QString sqlNameOf(const vx::db::Table* t) { return client_.sqlName(t); }

private:
    DeskData() : client_(shellClient()) { fill(); }

    void fill() {
        // At full size, 20,000 tasks belong to kEmployee and a quarter as many again, 5,000, to
        // the others, 25,000 rows in all.
        const int own = scaledRows(20'000, 2'000);
        sqlite3* h = handle();
        // One transaction around all inserts spares SQLite a commit per row.
        exec(h, QStringLiteral("BEGIN"));
        Stmt adr(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"Ort\") VALUES (?, ?, ?)")
                        .arg(client_.sqlName(client_.dm().TAdressen)));
        // The addresses get the IDs 1 to 2,000 without gaps. The links below are drawn from the
        // same range, so each linked or referenced address exists.
        for (int a = 1; a <= kAddresses; ++a) {
            adr.bind(1, a).bind(2, QStringLiteral("Kunde %1").arg(a));
            adr.bind(3, QStringLiteral("Ort %1").arg(a % 97));
            adr.step();
            // SQLite takes no new bindings on a statement that has been stepped and not reset.
            adr.reset();
        }
        Stmt ins(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"StatusGruppe\", \"Art\", "
                                   "\"MandantID\", \"Position\", \"Datum\", \"DeadlineIndex\", "
                                   "\"Beschreibung\", \"LinkTable\", \"LinkID\", "
                                   "\"BelegGruppeID\", \"BelegID\", \"Deadline\", "
                                   "\"Intervall\", \"VorAufgabeID\") "
                                   "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(sqlName()));
        // The fixed seed keeps the data repeatable. Each draw depends on those before it, so
        // adding or removing one changes all tasks that follow.
        Random r(33);
        for (int i = 0; i < own + own / 4; ++i) {
            // The rows past `own` go in turn to the employees 2, 3 and 4. They are there so that
            // the employee condition has something to leave out.
            const int employee = i < own ? kEmployee : 2 + i % 3;
            // Gives -300 to 299 days around kToday, so the tasks lie on both sides of the desk's
            // starting point and some fall beyond its 30-day limit.
            const QDate day = kToday.addDays(int(r.next() % 600) - 300);
            const QDateTime at(day, QTime(int(r.next() % 24), int(r.next() % 60)));
            const int art = int(r.next() % 5);
            ins.bind(1, employee)
                .bind(2, r.next() % 10 == 0 ? 8 : 2)
                .bind(3, art)
                .bind(4, int(r.next() % 4))
                .bind(5, day.toString(Qt::ISODate))
                .bind(6, isoMoment(at))
                .bind(7, QStringLiteral("Aufgabe %1\r\nmit zweiter Zeile").arg(i));
            // Four in ten linked to an address, three to a process; offer follow-ups refer to
            // their address.
            const unsigned link = r.next() % 10;
            // Drawn even when the task gets no link, so the number of draws here doesn't hang on
            // `link`.
            const int linked = 1 + int(r.next() % kAddresses);
            ins.bind(8, link < 4 ? QVariant(10) : link < 7 ? QVariant(100) : QVariant());
            ins.bind(9, link < 7 ? QVariant(linked) : QVariant());
            // Kind 4 always has a reference and the other kinds have one in five cases. The test
            // for kind 4 comes first, so no number is drawn for it.
            const bool verweis = art == 4 || r.next() % 5 == 0;
            ins.bind(10, verweis ? QVariant(-110) : QVariant());
            ins.bind(11, verweis ? QVariant(1 + int(r.next() % kAddresses)) : QVariant());
            // One task in three has a deadline, 0 to 19 days after its date.
            ins.bind(12, r.next() % 3 == 0
                             ? QVariant(day.addDays(int(r.next() % 20)).toString(Qt::ISODate))
                             : QVariant());
            // One task in eight has an interval, and it is -7, 0 or 7. Zero is therefore a real
            // value, distinct from null.
            ins.bind(13, r.next() % 8 == 0 ? QVariant(int(r.next() % 3) * 7 - 7) : QVariant());
            // Only kind 0 gets a value, 0 to 4. pageRaw passes it to linkColumn as the count of
            // the group.
            ins.bind(14, art == 0 ? QVariant(int(r.next() % 5)) : QVariant());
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
    // The first refresh, which starts at today, is done before the clock runs. The measured rounds
    // then have a selection to find again.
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
        // Goes back to the row the page started with, or the next refresh would select a later row
        // and each round would show another page. After 40 rows with more to come the cursor is on
        // the 41st, so it moves back 40. If the list ends after 12 rows, the cursor has stayed on
        // the 12th and 11 steps are enough.
        view.moveBy(view.eof() ? -(n - 1) : -n);
        res.endIteration();
    }
    // One item is a whole refresh with its page, not a row.
    state.SetItemsProcessed(state.iterations());
}

// The same on the table: the range of the view, the seek to the remembered key and the rows
// from there.
void refreshRaw(benchmark::State& state) {
    DeskData& d = DeskData::instance();
    // The numbered parameters let both statements share this text: ?1 to ?3 mean the same in each,
    // and the conditions added below go on from ?4.
    const QString where = QStringLiteral(
        "\"BenutzerID\" = ?1 AND \"StatusGruppe\" = 2 AND \"DeadlineIndex\" >= ?2 "
        "AND \"DeadlineIndex\" < ?3");
    // ID comes last so that tasks with equal DeadlineIndex and Position still have one definite
    // order.
    const QString order = QStringLiteral(
        " ORDER BY \"BenutzerID\", \"StatusGruppe\", \"DeadlineIndex\", "
        "\"Position\", \"ID\"");
    // Finds the first task at or after the remembered DeadlineIndex and Position. Among equal ones
    // the order picks the lowest ID.
    Stmt seek(d.handle(),
              QStringLiteral("SELECT \"ID\", \"DeadlineIndex\", \"Position\" FROM %1 WHERE ")
                      .arg(d.sqlName()) +
                  where +
                  QStringLiteral(" AND (\"DeadlineIndex\" > ?4 OR (\"DeadlineIndex\" = ?4 AND "
                                 "\"Position\" >= ?5))") +
                  order + QStringLiteral(" LIMIT 1"));
    // The nested condition spells out a comparison of three columns: a later DeadlineIndex, or the
    // same one with a higher Position, or both equal with at least the given ID. The page thus
    // begins exactly with the row the seek found.
    Stmt page(d.handle(),
              QStringLiteral("SELECT \"ID\", \"Position\" FROM %1 WHERE ").arg(d.sqlName()) +
                  where +
                  QStringLiteral(" AND (\"DeadlineIndex\" > ?4 OR (\"DeadlineIndex\" = ?4 AND "
                                 "(\"Position\" > ?5 OR (\"Position\" = ?5 AND \"ID\" >= ?6))))") +
                  order + QStringLiteral(" LIMIT %1").arg(kShown));
    // Far earlier than any generated task, so the lower end leaves nothing out.
    const QString from = isoMoment(QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    const QString to = isoMoment(QDateTime(kToday.addDays(kLimitDays), QTime(0, 0)));
    // The first refresh starts at today.
    QString deadline = isoMoment(QDateTime(kToday, QTime(0, 0)));
    // The lowest Position there is in the data, so the first seek can take any task from midnight
    // today on.
    qlonglong position = 0;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        seek.bind(1, kEmployee).bind(2, from).bind(3, to).bind(4, deadline).bind(5, position);
        qlonglong current = 0;
        // The found key replaces the remembered one, so later rounds seek an exact match and land
        // on the same row. If nothing is found the old key stays, and the page comes out empty
        // too, as it looks for rows from that key on.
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

// The texts of an address as the desk's link and reference columns show it.
QString addressText(const QVariant& name, const QVariant& ort) {
    return name.toString() + QStringLiteral(",  ") + ort.toString();
}

// The first matching rule wins: a group shows its count, kind 4 its reference if it has one, a
// task without a link table the internal link from its description, and the rest the linked
// address or process. With link table 100 and ID 7 the text is "Vorgang 7" after two blanks. Texts
// other than the count get those blanks, as in the linkText hook of pageEngine.
QString linkColumn(int art, int count, const QString& verweis, bool hasVerweis, int linkTable,
                   int linkId, const QString& linkAddress,
                   const vx::calendar::tasks::InternalLinkText& intern) {
    if (art == 0)
        return vx::calendar::tasks::GroupCountText(count);
    if (art == 4 && hasVerweis)
        return QStringLiteral("  ") + verweis;
    // A null LinkTable arrives here as 0, because toInt() turns null into 0.
    if (linkTable < 1)
        return QStringLiteral("  ") + (intern.kind == vx::calendar::tasks::InternalLinkKind::None
                                           ? QString()
                                           : intern.text);
    return QStringLiteral("  ") +
           (linkTable == 10 ? linkAddress : QStringLiteral("Vorgang %1").arg(linkId));
}

void addColumns(Result& res, qlonglong id, const QString& beschreibung, const QString& art,
                const QString& datum, const QString& reserve, const QString& link) {
    res.add(QVariant(id));
    for (const QString& v : {beschreibung, art, datum, reserve, link})
        res.add(QVariant(v));
}

// A page of the desk with its calculated columns: kind letter, date with weekday, reserve,
// one-line description and the link column with the address and reference look-ups, through
// the task rules on the desk's view.
void pageEngine(benchmark::State& state) {
    DeskData& d = DeskData::instance();
    const vx::core::FixedClock clock(kToday);
    TDatenModul& dm = d.dm();
    vx::calendar::tasks::TaskRules rules(dm);
    vx::db::Table& adressen = *dm.TAdressenLink;
    // A hit brings the two requested fields in the order they are named; a result of any other
    // size counts as no address and gives an empty text.
    const auto address = [&adressen](int id) {
        const QVariantList v =
            adressen.lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name1;Ort"));
        return v.size() == 2 ? addressText(v[0], v[1]) : QString();
    };
    // The first argument can be ignored: the data has references of one group only, and their keys
    // are address IDs.
    rules.hooks().verweisText = [&address](int, int key) { return address(key); };
    rules.hooks().linkText = [&address](vx::db::Table& t, bool) -> QString {
        const int id = t.fieldByName("LinkID").asInteger();
        return QStringLiteral("  ") + (t.fieldByName("LinkTable").asInteger() == 10
                                           ? address(id)
                                           : QStringLiteral("Vorgang %1").arg(id));
    };
    rules.install();
    vx::db::Table& view = *dm.TBenutzerAufgaben;
    view.setIndexName(QStringLiteral("BenutzerIdx"));
    // Both ends are equal, so the range holds just the tasks of kEmployee in status group 2, the
    // same rows pageRaw picks with its WHERE.
    view.setRange({kEmployee, 2}, {kEmployee, 2});
    vx::db::Field& id = view.fieldByName("ID");
    // The fields are looked up once, ahead of the loop, so the search by name isn't measured.
    // Their order is that of the parameters of addColumns.
    vx::db::Field* cols[] = {&view.fieldByName("BeschreibungGrid"), &view.fieldByName("ArtIDa"),
                             &view.fieldByName("DatumGrid"), &view.fieldByName("Reserve"),
                             &view.fieldByName("Link")};
    Result res(state);
    for (auto _ : state) {
        view.refresh();
        view.first();
        for (int n = 0; n < kShown && !view.eof(); ++n) {
            addColumns(res, id.asInteger(), cols[0]->asString(), cols[1]->asString(),
                       cols[2]->asString(), cols[3]->asString(), cols[4]->asString());
            view.next();
        }
        res.endIteration();
    }
    // The view belongs to the shared data module and refreshEngine works on it too, so range and
    // index must not stay behind.
    view.cancelRange();
    view.setIndexName({});
    state.SetItemsProcessed(state.iterations());
}

// The same page on the table: the rows in the view's order and a prepared look-up of each
// address, the columns computed by the same routines.
void pageRaw(benchmark::State& state) {
    DeskData& d = DeskData::instance();
    TDatenModul& dm = d.dm();
    // The loop reads these columns by number, from row[0] for ID to row[12] for VorAufgabeID, so a
    // column added in the middle shifts the ones after it.
    Stmt page(d.handle(),
              QStringLiteral("SELECT \"ID\", \"Art\", \"StatusGruppe\", \"Datum\", \"Deadline\", "
                             "\"StatusDatum\", \"Intervall\", \"Beschreibung\", \"LinkTable\", "
                             "\"LinkID\", \"BelegGruppeID\", \"BelegID\", \"VorAufgabeID\" "
                             "FROM %1 WHERE \"BenutzerID\" = ?1 AND \"StatusGruppe\" = 2 "
                             "ORDER BY \"BenutzerID\", \"StatusGruppe\", \"DeadlineIndex\", "
                             "\"Position\", \"ID\" LIMIT %2")
                  .arg(d.sqlName())
                  .arg(kShown));
    Stmt adr(d.handle(), QStringLiteral("SELECT \"Name1\", \"Ort\" FROM %1 WHERE \"ID\" = ?1")
                             .arg(DeskData::instance().sqlNameOf(dm.TAdressenLink)));
    std::vector<QVariant> row, a;
    // Runs while `page` is still being read, so it has a statement of its own and reads into `a`,
    // leaving `row` as it is. A key without an address gives an empty text.
    const auto address = [&](const QVariant& key) {
        adr.bind(1, key);
        QString text;
        if (adr.step()) {
            adr.read(a);
            text = addressText(a[0], a[1]);
        }
        adr.reset();
        return text;
    };
    // The first ten characters are the date, whether or not a time follows. Null becomes an
    // invalid QDate, which stands for no date.
    const auto date = [](const QVariant& v) {
        return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    };
    Result res(state);
    for (auto _ : state) {
        page.bind(1, kEmployee);
        while (page.step()) {
            page.read(row);
            vx::calendar::tasks::TaskCalcInput in;
            in.art = row[1].toInt();
            in.statusGruppe = row[2].toInt();
            in.datum = date(row[3]);
            in.deadline = date(row[4]);
            // Set only when there is a value, so that null keeps the default of the input and
            // isn't taken for 0 or an empty moment.
            if (!row[5].isNull())
                in.statusDatum = QDateTime::fromString(row[5].toString(), Qt::ISODateWithMs);
            if (!row[6].isNull())
                in.intervall = row[6].toInt();
            const vx::calendar::tasks::TaskCalcResult c =
                vx::calendar::tasks::AufgabeCalcFields(in, kToday, true, 10);
            const QString beschreibung = row[7].toString();
            const bool hasVerweis = !row[10].isNull();
            const QString verweis = hasVerweis ? address(row[11]) : QString();
            const int linkTable = row[8].toInt();
            // The address is looked up only when linkColumn will show it. A group or a kind 4 task
            // with a reference shows something else, so a look-up there would be wasted time.
            const QString linkAddress =
                in.art != 0 && !(in.art == 4 && hasVerweis) && linkTable == 10 ? address(row[9])
                                                                               : QString();
            addColumns(
                res, row[0].toLongLong(),
                vx::core::TextToOneLine(beschreibung, 100, true).left(100), c.artIDa, c.datumGrid,
                c.reserve,
                linkColumn(in.art, row[12].toInt(), verweis, hasVerweis, linkTable, row[9].toInt(),
                           linkAddress, vx::calendar::tasks::InternerLinkText(beschreibung, true)));
        }
        page.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

void registerTaskDeskCases() {
    // Each name stands in both lists, the engine's case in the first and its plain counterpart in
    // the second.
    registerPairs({{"51_desk_refresh_with_reselection", refreshEngine, benchmark::kMicrosecond},
                   {"52_desk_page_with_calculated_columns", pageEngine, benchmark::kMicrosecond}},
                  {{"51_desk_refresh_with_reselection", refreshRaw, benchmark::kMicrosecond},
                   {"52_desk_page_with_calculated_columns", pageRaw, benchmark::kMicrosecond}});
}

}  // namespace vx::bench
