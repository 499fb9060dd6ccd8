#pragma once

#include <QStringList>

class QComboBox;

namespace vx::db {
class Table;
}

namespace vx::ui {

// Fills `box` with the rows of `list`, whose view stays as it was: each item shows the `shown`
// fields joined by two blanks and holds the value of `key` as its data. Nothing is chosen
// afterwards.
void fillKeyList(QComboBox& box, db::Table& list, const QStringList& shown, const QString& key);

}  // namespace vx::ui
