/*
 * Rebuilds a combo box from a walk through a table; a closed table leaves it empty.
 */
#include "platform/ui/KeyListBox.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QComboBox>

namespace vx::ui {

void fillKeyList(QComboBox& box, db::Table& list, const QStringList& shown, const QString& key) {
    box.clear();
    if (list.isOpen()) {
        // The loop moves the table's cursor to the end; the guard puts the view back when the
        // block is left.
        db::ViewGuard view(list);
        for (list.first(); !list.eof(); list.next()) {
            QStringList texts;
            for (const QString& name : shown)
                texts << list.fieldByName(name).asString();
            box.addItem(texts.join(QStringLiteral("  ")), list.fieldByName(key).value());
        }
    }
    // Adding to an empty box makes its first item current, hence the reset.
    box.setCurrentIndex(-1);
}

}  // namespace vx::ui
