/*
 * Chooses which rows a task list shows and how its cells are coloured. A filter is turned into an
 * index name with a matching key, which applyTaskListRange sets on the cursor. The colour
 * functions depend only on their arguments.
 */
#include "calendar/tasks/TaskList.h"

#include "platform/db/Table.h"

namespace vx::calendar::tasks {

void ClearAufgabenLink(AufgabenFilter& f) {
    f = AufgabenFilter{};
}

// The order is a precedence: a group wins over the reference mode, that over a link, and the
// employee's list remains. A filter with group 5 ignores its link fields.
TaskListRange TaskListRangeOf(const AufgabenFilter& f) {
    if (f.gruppeId > 0)
        return {QStringLiteral("GruppeIdx"), {f.benutzerId, f.gruppeId}};
    if (f.modus == 1)
        return {QStringLiteral("VerweisIdx"), {f.mandantId, f.linkGruppeId, f.linkId}};
    if (f.benutzerId < 0)
        return {QStringLiteral("LinkIdx"),
                {f.mandantId, f.linkTable, f.linkId, f.linkIDa, f.linkGruppeId, f.linkBarcode}};
    // Employee 0 is a task without employee: its field is empty.
    return {QStringLiteral("AufgabeIdx"),
            {f.benutzerId == 0 ? QVariant() : QVariant(f.benutzerId), 2}};
}

void applyTaskListRange(db::Table& t, const AufgabenFilter& f) {
    const TaskListRange r = TaskListRangeOf(f);
    // The index comes first because the key's values belong to that index's fields.
    if (t.indexName() != r.index)
        t.setIndexName(r.index);
    // The same key at both ends limits the list to rows that match it.
    t.setRange(r.key, r.key);
}

TaskListColours KindCellColours(int art, int statusGruppe) {
    if (statusGruppe >= 5)
        return {};
    static const QColor kinds[] = {QColor(), QColor(255, 0, 0), QColor(0, 128, 0),
                                   QColor(0, 0, 128), QColor(128, 0, 128)};
    // The kind is used as an array index below, so anything outside 1 to 4 must leave here. Entry
    // 0 only fills the place.
    if (art < 1 || art > 4)
        return {};
    return {kinds[art], Qt::white};
}

TaskListColours DateCellColours(int statusGruppe, const std::optional<QDate>& datum,
                                const std::optional<QDate>& deadline, const QDate& heute,
                                bool selected) {
    if (statusGruppe == 1)
        return selected ? TaskListColours{QColor(255, 0, 255), Qt::black}
                        : TaskListColours{QColor(), QColor(128, 0, 128)};
    // The planned date wins over the deadline: planned for the 10th and due on the 20th, an active
    // entry is already red on the 12th.
    const std::optional<QDate> tag = datum ? datum : deadline;
    // Only active entries with a date are coloured by day; preparation was handled above.
    if (statusGruppe != 2 || !tag)
        return {};
    if (*tag > heute)
        return selected ? TaskListColours{QColor(0, 255, 0), Qt::black}
                        : TaskListColours{QColor(), QColor(0, 128, 0)};
    if (*tag == heute)
        return selected ? TaskListColours{QColor(255, 255, 0), Qt::black}
                        : TaskListColours{QColor(), QColor(0, 0, 255)};
    return selected ? TaskListColours{QColor(255, 0, 0), Qt::white}
                    : TaskListColours{QColor(), QColor(255, 0, 0)};
}

}  // namespace vx::calendar::tasks
