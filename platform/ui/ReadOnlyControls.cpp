/*
 * Switches a record's navigator buttons and its controls together, in both directions.
 */
#include "platform/ui/ReadOnlyControls.h"

#include "platform/ui/DbNavigator.h"

#include <QToolButton>
#include <QWidget>

namespace vx::ui {

void showReadOnly(DbNavigator& navigator, const std::vector<QWidget*>& controls, bool readOnly) {
    for (auto b : {DbNavigator::Insert, DbNavigator::Delete, DbNavigator::Edit})
        navigator.button(b)->setVisible(!readOnly);
    // Set by name, so controls of different classes can share one list.
    for (QWidget* w : controls)
        w->setProperty("readOnly", readOnly);
}

}  // namespace vx::ui
