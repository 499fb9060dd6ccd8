#include "shell/tasks/TaskList.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDateTime>

namespace vx::shell::tasks {

void TaskList::leaveSpecial() {
    if (!special_)
        return;
    special_ = false;
    mode_ = 0;
    view_.setIndexName(QString());
}

namespace {

// What the desk's refresh reads of the records: the reselection's key. The grid reads its
// rows through a cursor of its own; a task's other fields are read when a button asks.
const QString kDeskFields = QStringLiteral("ID;DeadlineIndex;Position");

}  // namespace

bool TaskList::refresh(const QDate& today) {
    view_.setNeededFields(kDeskFields);
    leaveSpecial();
    QDateTime deadline;
    int position = 0;
    const bool indexSet = !view_.indexName().isEmpty();
    if (!indexSet) {
        deadline = QDateTime(today, QTime(0, 0));
    } else {
        if (!view_.isEmpty()) {
            deadline = view_.fieldByName(QStringLiteral("DeadlineIndex")).asDateTime();
            position = view_.fieldByName(QStringLiteral("Position")).asInteger();
        }
    }
    const bool nachfassen = choice.view == TaskView::Nachfassen;
    bool leftFollowUps = false;
    if (nachfassen != lastNachfassen_ || !indexSet) {
        view_.setIndexName(nachfassen ? QStringLiteral("ArtIdx") : QStringLiteral("BenutzerIdx"));
        leftFollowUps = !nachfassen;
    }
    lastNachfassen_ = nachfassen;
    // The same choice on the same day gives the same range (its bounds cost a time-zone look-up
    // each).
    if (!range_ || range_->choice != choice || range_->employee != employee ||
        range_->mandant != mandant || range_->day != today)
        range_ = RangeOf{choice, employee, mandant, today,
                         TaskViewRange(choice, employee, mandant, today)};
    const TaskRange& r = range_->range;
    // The reselection positions the cursor itself: the range's first record is not read first.
    const bool reselect = pendingRow <= 0 && deadline.isValid();
    if (reselect)
        view_.setRangeNear(r.start, r.end, false, r.endExclusive,
                           TaskReselectKey(choice, employee, mandant, deadline, position));
    else
        view_.setRange(r.start, r.end, false, r.endExclusive);
    if (!controlsEnabled_) {
        controlsEnabled_ = true;
        if (view_.controlsDisabled())
            view_.enableControls();
    }
    if (pendingRow > 0) {
        view_.locate(QStringLiteral("ID"), {pendingRow});
        pendingRow = -1;
    }
    return leftFollowUps;
}

void TaskList::showSpecial(int mode, int groupId) {
    special_ = true;
    mode_ = mode;
    lastNachfassen_ = false;
    pendingRow = mode == 3 ? groupId : -1;
    switch (mode) {
        case 1:
            view_.setIndexName(QStringLiteral("ErfasstIdx"));
            view_.setRange({employee}, {employee});
            break;
        case 2:
            view_.setIndexName(QStringLiteral("GeaendertIdx"));
            view_.setRange({employee}, {employee});
            break;
        default:
            view_.setIndexName(QStringLiteral("GruppeIdx"));
            view_.setRange({employee, groupId}, {employee, groupId});
            break;
    }
    view_.first();
}

}  // namespace vx::shell::tasks
