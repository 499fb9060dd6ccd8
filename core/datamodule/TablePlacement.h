#pragma once

#include "core/schema/Catalogue.h"

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::core {

// The folder the catalogue places `tableName` in for these switches and folders; the data
// folder for a table the catalogue does not know.
QString catalogueFolder(const QString& tableName, schema::SwitchSet switches,
                        const schema::TableFolders& folders);

// Points a table object at `folder`: one that is open there already stays open, any other is
// closed first. Folders compare as cleaned paths.
void pointAtFolder(db::Table& table, const QString& folder);

}  // namespace vx::core
