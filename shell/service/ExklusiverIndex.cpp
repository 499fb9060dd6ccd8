/*
 * Closes an index table, reopens it exclusively for one job, and has the destructor open it shared
 * again. The flag uebernommen_ joins the two: without uebernehmen the destructor touches nothing.
 */
#include "shell/service/ExklusiverIndex.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <exception>

namespace vx::shell {

QString ExklusiverIndex::uebernehmen(bool leeren) {
    // Set first, so that the destructor also restores shared access after a failed open.
    uebernommen_ = true;
    try {
        index_.close();
        index_.setExclusive(true);
        index_.open();
        if (leeren)
            index_.database().emptyTable(index_.folder(), index_.tableName());
        index_.refresh();
    } catch (const db::DbError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

ExklusiverIndex::~ExklusiverIndex() {
    if (!uebernommen_)
        return;
    index_.close();
    index_.setExclusive(false);
    // An exception leaving a destructor ends the program, so it is reported instead.
    try {
        index_.open();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("ExklusiverIndex"), index_.tableName(),
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace vx::shell
