#pragma once

#include <QString>
#include <QStringList>

namespace vx::printforms {

// The object places of the object-status report, 1 to 8.
QStringList objectPlaces();

// What the status reports print of a selection: the chosen keys as "-k-k-" (empty: all) and
// the chosen items' texts joined by ", ". Items read "key - name"; mode 1 prints the keys,
// mode 2 the names.
struct StatusSelection {
    QString keys;
    QString text;
};
StatusSelection statusSelection(const QStringList& checkedItems, int mode);

}  // namespace vx::printforms
