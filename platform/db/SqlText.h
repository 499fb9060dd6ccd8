#pragma once

#include "platform/db/Backend.h"
#include "platform/db/SqlDialect.h"

namespace vx::db {

// Writes the statement texts of the rows for every store: identifiers quoted, values as "?"
// placeholders in the order of the values the calls hand back; what differs between the
// stores the dialect says.
class SqlText {
public:
    explicit SqlText(const SqlDialect& dialect) : d_(dialect) {}

    // The WHERE text of a condition; its values are added to `params` in its order.
    QString where(const QueryExpr& e, QVariantList& params) const;
    // The reading statement of a spec, with its values (and then its limit and offset).
    QString select(const SelectSpec& spec, QVariantList* params = nullptr) const;

    // What a select runs: the spec's kept text or one built now, and the values to bind. For
    // a kept text `kept` is set and `params` is empty: the caller binds the spec's values and
    // then the limit and offset.
    struct Read {
        QString sql;
        QVariantList params;
        bool kept = false;
    };
    Read read(const SelectSpec& spec) const;

    // A count of the rows a condition selects; `text`, when given, keeps the text for later
    // calls of the same shape (and is used when it already holds one).
    QString count(const QString& store, const QString& table, const QueryExpr& where, QString* text,
                  QVariantList& params) const;

    // An insert of `columns`; `returning`, when given, is the column whose new value the
    // statement hands back.
    QString insert(const QString& store, const QString& table, const QStringList& columns,
                   const QString& returning = {}) const;
    // An insert that writes over the row whose `conflict` columns hold the same values.
    QString upsert(const QString& store, const QString& table, const QStringList& columns,
                   const QStringList& conflict) const;
    // An update of one record by its row id and, when given, the values its key columns had
    // (bound after the new values and the row id).
    QString update(const QString& store, const QString& table, const QString& ridColumn,
                   const QStringList& columns, const QStringList& keyColumns = {}) const;
    // An update of every row a condition selects; its values follow the new ones in `params`.
    QString updateWhere(const QString& store, const QString& table, const QStringList& columns,
                        const QueryExpr& where, QVariantList& params) const;
    // A delete of one record, named as update names it.
    QString remove(const QString& store, const QString& table, const QString& ridColumn,
                   const QStringList& keyColumns = {}) const;

private:
    QString sets(const QStringList& columns) const;
    QString recordCondition(const QString& ridColumn, const QStringList& keyColumns) const;

    const SqlDialect& d_;
};

}  // namespace vx::db
