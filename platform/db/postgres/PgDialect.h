#pragma once

#include "platform/db/SqlDialect.h"

#include <QHash>

namespace vx::db {

// The server's statement texts: a store is a schema (by the alias it is attached under),
// blanks sort below every value in both directions, texts compare exactly unless caseless.
class PgDialect final : public SqlDialect {
public:
    // `schemas`: alias -> schema, as the backend keeps them.
    explicit PgDialect(const QHash<QString, QString>& schemas) : schemas_(schemas) {}

    // The schema of an attached store; throws DbError(StoreUnavailable) for another.
    QString schema(const QString& alias) const;

    QString qualified(const QString& store, const QString& table) const override;
    QString truth(bool value) const override;
    QString fragment(const QString& text) const override;
    QString caseless() const override;
    QString direction(bool descending) const override;
    QString nullSafeEqual() const override { return QStringLiteral(" IS NOT DISTINCT FROM "); }
    QString rowValue() const override { return QStringLiteral("ROW("); }
    // The planner picks its index by cost: a condition needs no mark.
    QString checkOnly(const QString& condition) const override { return condition; }
    QString notNull(const QString& column, bool caseless) const override;

private:
    const QHash<QString, QString>& schemas_;
};

}  // namespace vx::db
