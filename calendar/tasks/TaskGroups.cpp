/*
 * Keeps a cached list of the current employee's groups and maintains the task count in each group
 * row. Both work on one private cursor, opened at first use, whose index and range are changed for
 * a read and put back by a guard. The lookups go through load(), which compares employee and table
 * stamp and rereads only on a difference. recount() works directly on the table and does not need
 * the list.
 */
#include "calendar/tasks/TaskGroups.h"

#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QRegularExpression>

namespace vx::calendar::tasks {

namespace {

// Restores the cursor's view whatever happens in between.
struct ViewGuard {
    db::Table& t;
    db::Table::View view;
    explicit ViewGuard(db::Table& table) : t(table), view(table.saveView()) {}
    // A destructor that lets an exception out ends the program, so a failed restore is swallowed
    // here.
    ~ViewGuard() {
        try {
            t.restoreView(view, false);
        } catch (const std::exception&) {
        }
    }
};

}  // namespace

TaskGroups::TaskGroups(TDatenModul& dm, TaskRules& rules) : dm_(dm), rules_(rules) {}

TaskGroups::~TaskGroups() {
    // The rules are detached while the table still exists; the member is destroyed only after this
    // body.
    if (table_)
        rules_.detach(*table_);
}

db::Table& TaskGroups::cursor() {
    if (!table_) {
        db::Table& tasks = *dm_.TAufgaben;
        // The cursor copies database, folder and table name from the shared task table but moves
        // independently of it.
        table_ = std::make_unique<db::Table>(tasks.database(), QStringLiteral("TAufgabenGruppen"));
        table_->setFolder(tasks.folder());
        table_->setTableName(tasks.tableName());
        table_->open();
        rules_.attachTaskRules(*table_);
    }
    return *table_;
}

QString TaskGroups::groupName(const QString& beschreibung) {
    const qsizetype end = beschreibung.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    // The cut to 50 characters comes before trimming, so a name may end up shorter but never ends
    // in a blank.
    return (end < 0 ? beschreibung : beschreibung.left(end)).left(50).trimmed();
}

void TaskGroups::load() {
    db::Table& t = cursor();
    const int user = core::toolsGlobals().CurrentUserID;
    const quint64 stamp = t.currentStamp();
    if (user == loadedFor_ && stamp == loadedAt_)
        return;
    groups_.clear();
    {
        const ViewGuard guard(t);
        t.setIndexName(QStringLiteral("GruppeIdx"));
        // Group rows are found under the employee with 0 as their group. The tasks of a group
        // carry its id there instead, as the range in recount() shows.
        t.setRange({user, 0}, {user, 0});
        for (t.first(); !t.eof(); t.next())
            groups_.push_back({t.fieldByName("ID").asInteger(),
                               groupName(t.fieldByName("Beschreibung").asString())});
    }
    loadedFor_ = user;
    loadedAt_ = t.currentStamp();
}

// The reference is to the member list, which a later call of groups(), name() or idOf() may
// refill; copy what has to last longer.
const std::vector<TaskGroup>& TaskGroups::groups() {
    load();
    return groups_;
}

std::optional<QString> TaskGroups::name(int id) {
    load();
    if (groups_.empty())
        return std::nullopt;
    for (const TaskGroup& g : groups_)
        if (g.id == id)
            return g.name;
    return QString();
}

int TaskGroups::idOf(const QString& name) {
    load();
    for (const TaskGroup& g : groups_)
        if (g.name == name)
            return g.id;
    return 0;
}

void TaskGroups::recount(int id) {
    db::Table& t = cursor();
    const ViewGuard guard(t);
    // The search is by `ID`, so the index chosen by an earlier user of the cursor must be reset
    // first.
    t.setIndexName({});
    if (!t.findKey({id}) || t.fieldByName("Art").asInteger() != 0)
        return;
    // The group's owner's tasks, whoever saves.
    const QVariant owner = t.fieldByName("BenutzerID").value();
    int n = 0;
    {
        // The inner guard ends the index and range of the count before the group row is searched
        // again.
        const ViewGuard counting(t);
        t.setIndexName(QStringLiteral("GruppeIdx"));
        t.setRange({owner, id}, {owner, id});
        n = int(t.recordCount());
    }
    // Counting has moved the cursor, and the edit below must hit the group row and no other.
    if (!t.findKey({id}))
        return;
    // An unchanged count is not written. An empty field is, even for 0 tasks.
    if (const db::Field& count = t.fieldByName("VorAufgabeID");
        !count.isNull() && count.asInteger() == n)
        return;
    try {
        t.edit();
        t.fieldByName("VorAufgabeID").setValue(n);
        // Must be alive when post() runs, so it is declared before it in the same block.
        const core::SkipNextEditStamp counter;
        t.post();
    } catch (...) {
        // The cursor is kept for later calls and must not stay in edit state; the error still
        // reaches the caller.
        if (t.state() != db::State::Browse)
            t.cancel();
        throw;
    }
}

}  // namespace vx::calendar::tasks
