#pragma once

#include <QString>
#include <QStringView>

namespace vx::db {
class Field;
}

namespace vx::core::schema {

// The name the windows show a field of `table` by ("Sprache" for `SpracheIDa`); empty when the
// catalogue knows none.
QString fieldCaption(QStringView table, QStringView field);

// The name to tell the user `field` of `table` by: the label the field was given, else the
// catalogue's caption, else the column.
QString fieldDisplayName(QStringView table, const db::Field& field);

// The message of a save refused for the empty required `field` of `table`.
QString requiredFieldMessage(QStringView table, const db::Field& field);

}  // namespace vx::core::schema
