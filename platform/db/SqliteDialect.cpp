#include "platform/db/SqliteDialect.h"

#include "platform/db/Backend.h"
#include "platform/db/Collation.h"

namespace vx::db {

QString SqliteDialect::qualified(const QString& store, const QString& table) const {
    return Backend::quote(store) + QLatin1Char('.') + Backend::quote(table);
}

QString SqliteDialect::truth(bool value) const {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString SqliteDialect::caseless() const {
    return QStringLiteral(" COLLATE ") + QLatin1String(kGermanCollation);
}

QString SqliteDialect::direction(bool descending) const {
    return descending ? QStringLiteral(" DESC") : QString();
}

// The unary plus makes the column an expression, which no index serves.
QString SqliteDialect::checkOnly(const QString& condition) const {
    return QStringLiteral("+(") + condition + QLatin1Char(')');
}

QString SqliteDialect::notNull(const QString& column, bool caseless) const {
    // Texts are never stored empty, so in the index's collation this is the range above the
    // empty text, which the index serves; IS NOT NULL would scan.
    if (caseless)
        return column + this->caseless() + QStringLiteral(" >= ''");
    return column + QStringLiteral(" IS NOT NULL");
}

}  // namespace vx::db
