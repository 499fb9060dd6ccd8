/*
 * Turns conditions and statement specs into SQL text with "?" placeholders and gathers the values
 * in the order the placeholders appear. The method where() renders a condition recursively, and
 * select, count and updateWhere put its text into theirs. Texts can be reused for other values, in
 * which case only the values are collected again; that works only while the condition keeps its
 * shape. The order of text and values must therefore change together. The object holds nothing but
 * a reference to the dialect, which has to outlive it.
 */
#include "platform/db/SqlText.h"

#include "platform/db/StoredLayout.h"

namespace vx::db {

// Each branch appends its values in the same left-to-right order in which it writes placeholders.
// Values already in `params` stay in front, so a caller can add those of an earlier clause first.
QString SqlText::where(const QueryExpr& e, QVariantList& params) const {
    switch (e.kind) {
        case QueryExpr::Kind::True:
            return d_.truth(true);
        case QueryExpr::Kind::False:
            return d_.truth(false);
        case QueryExpr::Kind::And:
        case QueryExpr::Kind::Or: {
            QStringList parts;
            for (const QueryExpr& p : e.parts)
                parts << where(p, params);
            const QString sep =
                e.kind == QueryExpr::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            // The parentheses keep an Or intact inside an And. An empty `parts` would leave "()",
            // but allOf and anyOf build a group only from two or more parts.
            return QLatin1Char('(') + parts.join(sep) + QLatin1Char(')');
        }
        case QueryExpr::Kind::Fragment:
            params += e.params;
            return QLatin1Char('(') + d_.fragment(e.fragment) + QLatin1Char(')');
        case QueryExpr::Kind::Exists: {
            // Blank equals blank, and the store seeks an index by it as by "=".
            const ExistsSpec& x = *e.exists;
            // The alias keeps the other table's columns apart from those of the tested row, even
            // when both come from the same table.
            const QString other = Backend::quote(QStringLiteral("_vx_other")) + QLatin1Char('.');
            const QString own = d_.qualified(x.outerStore, x.outerTable) + QLatin1Char('.');
            QStringList conds;
            for (const auto& [otherColumn, ownColumn] : x.links)
                conds << other + Backend::quote(otherColumn) + d_.nullSafeEqual() + own +
                             Backend::quote(ownColumn);
            for (const QString& c : x.valueColumns)
                conds << other + Backend::quote(c) + d_.nullSafeEqual() + QLatin1Char('?');
            // Only the value columns have placeholders; the links compare column with column. The
            // list must hold exactly one value for each value column.
            params += e.params;
            QString sql = QStringLiteral("EXISTS (SELECT 1 FROM ") +
                          d_.qualified(x.store, x.table) + QStringLiteral(" AS ") +
                          Backend::quote(QStringLiteral("_vx_other"));
            if (!conds.isEmpty())
                sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
            return sql + QLatin1Char(')');
        }
        // Two columns a and b give a comparison of (a, b) with (?, ?), bound in column order. The
        // operator comes from the node itself, not from its parts.
        case QueryExpr::Kind::RowGreater: {
            QStringList cols, marks;
            for (const QueryExpr& p : e.parts) {
                QString c = Backend::quote(p.column.name);
                if (p.column.caseless)
                    c += d_.caseless();
                cols << c;
                marks << QStringLiteral("?");
                params << p.value;
            }
            const QString sql =
                d_.rowValue() + cols.join(QStringLiteral(", ")) +
                (e.op == CmpOp::GreaterEqual ? QStringLiteral(") >= ") : QStringLiteral(") > ")) +
                d_.rowValue() + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            return e.checkOnly ? d_.checkOnly(sql) : sql;
        }
        case QueryExpr::Kind::Compare: {
            if (e.checkOnly) {
                // The copy without the flag renders the bare comparison, which the dialect then
                // wraps. With the flag left on, this call would repeat itself without end. The
                // inner call also adds the value, so it is bound once.
                QueryExpr plain = e;
                plain.checkOnly = false;
                return d_.checkOnly(where(plain, params));
            }
            QString col = Backend::quote(e.column.name);
            // The two blank tests leave before a value is added, as their texts have no
            // placeholder.
            if (e.op == CmpOp::IsNull)
                return col + QStringLiteral(" IS NULL");
            if (e.op == CmpOp::NotNull)
                return d_.notNull(col, e.column.caseless);
            if (e.column.caseless)
                col += d_.caseless();
            params << e.value;
            // Indexed by CmpOp, so the entries must follow the order of that enum: LessEqual is 4
            // and finds "<=". IsNull and NotNull come after it and have no entry.
            static const char* ops[] = {"=", ">", "<", ">=", "<="};
            return col + QLatin1Char(' ') + QLatin1String(ops[int(e.op)]) + QStringLiteral(" ?");
        }
    }
    return {};
}

QString SqlText::select(const SelectSpec& spec, QVariantList* params) const {
    QVariantList local;
    QVariantList& p = params ? *params : local;
    // Written in one piece: a cursor's first read on a connection names all its columns.
    QString sql;
    // Four characters per column cover two quotes and the ", " between names, so a name of 5
    // letters takes 9. The rest is an estimate; a long condition simply makes the string grow.
    qsizetype length = 64 + 4 * spec.columns.size();
    for (const QString& c : spec.columns)
        length += c.size();
    sql.reserve(length);
    // Appends directly to `sql` to avoid a temporary string per column. A quote inside a name is
    // doubled: a"b is written as "a""b".
    auto column = [&sql](const QString& name) {
        sql += QLatin1Char('"');
        if (name.contains(QLatin1Char('"')))
            sql += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
        else
            sql += name;
        sql += QLatin1Char('"');
    };
    sql += QLatin1String("SELECT ");
    // The row id is always the first result column, followed by the spec's columns and then the
    // joined ones. Code that reads results by position depends on this order.
    column(spec.ridColumn);
    for (const QString& c : spec.columns) {
        sql += QLatin1String(", ");
        column(c);
    }
    const QString own = d_.qualified(spec.store, spec.table);
    if (spec.joined) {
        for (size_t j = 0; j < spec.joined->size(); ++j) {
            const JoinedColumn& c = (*spec.joined)[j];
            sql += QLatin1String(", ");
            sql += Backend::joinedColumnSql(c, int(j), d_.qualified(c.store, c.table), own);
        }
    }
    sql += QLatin1String(" FROM ");
    sql += own;
    if (!spec.where.isTrue())
        sql += QStringLiteral(" WHERE ") + where(spec.where, p);
    if (!spec.order.empty()) {
        QStringList order;
        for (const OrderColumn& oc : spec.order) {
            QString o = Backend::quote(oc.column.name);
            if (oc.column.caseless)
                o += d_.caseless();
            // Reading in reverse flips every column: a descending one is then written as
            // ascending. Blanks change ends along with it.
            o += d_.direction(oc.descending != spec.reverse);
            order << o;
        }
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    // A negative limit means none, and the offset is then ignored too. Both are bound as values,
    // so the same text serves any page.
    if (spec.limit >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        p << qint64(spec.limit);
        if (spec.offset >= 0) {
            sql += QStringLiteral(" OFFSET ?");
            p << qint64(spec.offset);
        }
    }
    return sql;
}

// A kept text comes first, then one built now and stored in `kept`, then one built for this read
// alone, and last the text the spec brings along.
SqlText::Read SqlText::read(const SelectSpec& spec) const {
    Read r;
    if (spec.kept && !spec.kept->sql.isEmpty()) {
        r.sql = spec.kept->sql;
        // A false condition is not stored: the kept text is reused without looking at the
        // condition, so later reads through it would find no rows.
        r.kept = true;
    } else if (spec.kept && !spec.where.isFalse()) {
        r.sql = spec.kept->sql = select(spec, &r.params);
    } else if (spec.sql.isEmpty()) {
        r.sql = select(spec, &r.params);
    } else {
        // The given text must have its placeholders in the order select() uses: condition, limit,
        // offset.
        r.sql = spec.sql;
        if (!spec.where.isTrue())
            collectConditionParams(spec.where, r.params);
        if (spec.limit >= 0)
            r.params << qint64(spec.limit);
        if (spec.limit >= 0 && spec.offset >= 0)
            r.params << qint64(spec.offset);
    }
    return r;
}

// A filled `text` is returned without comparing it to `where`. The text for c = 5 serves c = 7 as
// well, but not a blank c, which renders as IS NULL without a placeholder.
QString SqlText::count(const QString& store, const QString& table, const QueryExpr& where,
                       QString* text, QVariantList& params) const {
    if (text && !text->isEmpty()) {
        collectConditionParams(where, params);
        return *text;
    }
    QString sql = QStringLiteral("SELECT count(*) FROM ") + d_.qualified(store, table);
    if (!where.isTrue())
        sql += QStringLiteral(" WHERE ") + this->where(where, params);
    if (text)
        *text = sql;
    return sql;
}

QString SqlText::insert(const QString& store, const QString& table, const QStringList& columns,
                        const QString& returning) const {
    QString sql;
    // An empty column list has no valid "() VALUES ()" form in SQLite or PostgreSQL, so the row is
    // made from the defaults.
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d_.qualified(store, table));
    } else {
        QStringList cols, marks;
        for (const QString& c : columns) {
            cols << Backend::quote(c);
            marks << QStringLiteral("?");
        }
        // All parts go into one arg() call, which replaces the markers in a single pass. In
        // chained calls, a "%2" inside a table name would be taken for a marker.
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(d_.qualified(store, table), cols.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    }
    if (!returning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + Backend::quote(returning);
    return sql;
}

// "excluded" names the row that was to be inserted, so the update needs no placeholders and each
// value is bound once. The conflict columns need a matching unique constraint, and neither list
// may be empty.
QString SqlText::upsert(const QString& store, const QString& table, const QStringList& columns,
                        const QStringList& conflict) const {
    QStringList keys, sets;
    for (const QString& k : conflict)
        keys << Backend::quote(k);
    for (const QString& c : columns)
        sets << Backend::quote(c) + QStringLiteral(" = excluded.") + Backend::quote(c);
    return insert(store, table, columns) +
           QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
               .arg(keys.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")));
}

QString SqlText::sets(const QStringList& columns) const {
    QStringList out;
    for (const QString& c : columns)
        out << Backend::quote(c) + QStringLiteral("=?");
    return out.join(QStringLiteral(", "));
}

// The record by its row id and, when given, the values its key columns had.
QString SqlText::recordCondition(const QString& ridColumn, const QStringList& keyColumns) const {
    // The null-safe comparison lets a key column that was blank match again, which "=" would not.
    // If a key value has changed since it was read, the statement affects no row.
    QString out = Backend::quote(ridColumn) + QStringLiteral("=?");
    for (const QString& k : keyColumns)
        out += QStringLiteral(" AND ") + Backend::quote(k) + d_.nullSafeEqual() + QLatin1Char('?');
    return out;
}

// The placeholders run through the new values, the row id and the old key values: two columns and
// one key column take four values. `columns` must not be empty, or SET has nothing to assign.
QString SqlText::update(const QString& store, const QString& table, const QString& ridColumn,
                        const QStringList& columns, const QStringList& keyColumns) const {
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(d_.qualified(store, table), sets(columns), recordCondition(ridColumn, keyColumns));
}

// Only the condition's values are added here; the caller puts the new values into `params`
// beforehand. A true condition leaves out WHERE and updates the whole table.
QString SqlText::updateWhere(const QString& store, const QString& table, const QStringList& columns,
                             const QueryExpr& where, QVariantList& params) const {
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(d_.qualified(store, table), sets(columns));
    if (!where.isTrue())
        sql += QStringLiteral(" WHERE ") + this->where(where, params);
    return sql;
}

// With no SET part, the row id is the first value to bind, then the old key values.
QString SqlText::remove(const QString& store, const QString& table, const QString& ridColumn,
                        const QStringList& keyColumns) const {
    return QStringLiteral("DELETE FROM %1 WHERE %2")
        .arg(d_.qualified(store, table), recordCondition(ridColumn, keyColumns));
}

}  // namespace vx::db
