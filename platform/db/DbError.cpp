/*
 * Builds the exception the table layer throws, giving std::runtime_error a UTF-8 copy of the
 * message for what() while message() keeps the QString, plus a ready-made error for vanished
 * records.
 */
#include "platform/db/DbError.h"

namespace vx::db {

DbError::DbError(ErrorCode code, const QString& message, const QString& table,
                 const QString& holderUser, const QString& holderHost)
    : std::runtime_error(message.toStdString()),
      code_(code),
      message_(message),
      table_(table),
      holderUser_(holderUser),
      holderHost_(holderHost) {}

DbError recordDeleted(const QString& table) {
    return DbError(ErrorCode::RecordDeleted,
                   QStringLiteral("Der Datensatz wurde von einem anderen Benutzer gelöscht."),
                   table);
}

}  // namespace vx::db
