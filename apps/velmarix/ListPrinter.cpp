/*
 * Looks up the active client's ListenDrucker value by the client's ID, giving 0 while the client
 * table is not open.
 */
#include "apps/velmarix/ListPrinter.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

namespace vx::app {

int listenDrucker(TDatenModul& dm) {
    if (!dm.TMandanten || !dm.TMandanten->isOpen())
        return 0;
    return dm.TMandanten
        ->lookup(QStringLiteral("ID"), {dm.Mandant.ID}, QStringLiteral("ListenDrucker"))
        .value(0)
        .toInt();
}

}  // namespace vx::app
