#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>

namespace vx::db {
class Database;
}

namespace vx::updater {

// Moves the article texts of `articles` into the language table of `data` (created in
// `languages` when missing) for client `clientId` inside the caller's transaction: the client's
// article rows there are replaced, code 2 under the negated client number, the first row of a
// key kept; then the old table is dropped. Answers a log line for each row left out. The caller
// attaches both stores before its transaction.
QStringList moveArticleTexts(db::Database& db, const QString& articles, const QString& data,
                             int clientId, const db::TableDef& languages);

}  // namespace vx::updater
