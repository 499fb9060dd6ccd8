#include "core/datamodule/TablePlacement.h"

#include "platform/db/Table.h"

#include <QDir>

namespace vx::core {

QString catalogueFolder(const QString& tableName, schema::SwitchSet switches,
                        const schema::TableFolders& folders) {
    if (const schema::CatalogueEntry* e = schema::Catalogue::instance().byTable(tableName))
        return schema::folderPath(e->folder, switches, folders);
    return folders.data;
}

void pointAtFolder(db::Table& table, const QString& folder) {
    if (table.isOpen() && QDir::cleanPath(table.folder()) == QDir::cleanPath(folder))
        return;
    table.close();
    table.setFolder(folder);
}

}  // namespace vx::core
