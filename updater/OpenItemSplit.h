#pragma once

#include "platform/db/TableDef.h"

#include <QString>

namespace vx::db {
class Database;
}

namespace vx::updater {

// Rebuilds the open items of `folder` in the layout `final` inside the caller's transaction,
// keeping every item's number: supplier items split into net and VAT at the rate of their
// document date from the VAT rates of `vatFolder`, settled receivables with a value date given
// the date of their last payment. The caller attaches both stores before its transaction.
void rebuildOpenItems(db::Database& db, const QString& folder, const QString& vatFolder,
                      const db::TableDef& final);

}  // namespace vx::updater
