/*
 * Supplies the pieces of SQL that are particular to PostgreSQL. Table names pass through schema(),
 * so text for an alias that is not attached fails before anything is sent.
 */
#include "platform/db/postgres/PgDialect.h"

#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include "platform/db/postgres/PgSql.h"

namespace vx::db {

QString PgDialect::schema(const QString& alias) const {
    const auto it = schemas_.constFind(alias);
    if (it == schemas_.constEnd())
        throw DbError(
            ErrorCode::StoreUnavailable,
            QStringLiteral("Datenbank: Der Speicher '%1' ist nicht angebunden.").arg(alias));
    return *it;
}

QString PgDialect::qualified(const QString& store, const QString& table) const {
    // Each part is quoted by itself; quoting the joined text would make the dot part of a single
    // name.
    return Backend::quote(schema(store)) + QLatin1Char('.') + Backend::quote(table);
}

QString PgDialect::truth(bool value) const {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString PgDialect::fragment(const QString& text) const {
    return pgsql::fragmentText(text);
}

QString PgDialect::caseless() const {
    return QStringLiteral(" COLLATE ") + QLatin1String(pgsql::kGermanCi);
}

// Blanks are lower than every value, in both directions.
QString PgDialect::direction(bool descending) const {
    // PostgreSQL sorts nulls as the highest values unless told otherwise. With these words 2,
    // null, 1 sorts to null, 1, 2 ascending and 2, 1, null descending.
    return descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
}

QString PgDialect::notNull(const QString& column, bool) const {
    return column + QStringLiteral(" IS NOT NULL");
}

}  // namespace vx::db
