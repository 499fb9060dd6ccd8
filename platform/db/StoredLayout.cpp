/*
 * Guards the table layouts that go into a store and come back out of it. New layouts and added
 * indexes are judged by TableDef::problems(), while a layout read back is compared with its own
 * field names and with the table's real columns. Failures leave as DbError carrying the table
 * name, so a caller that gets control back can use the layout. The condition walk at the end is
 * separate: it flattens an expression tree into a parameter list.
 */
#include "platform/db/StoredLayout.h"

#include "platform/db/Backend.h"
#include "platform/db/DbError.h"

#include <QJsonArray>

namespace vx::db {

void checkNewLayout(const TableDef& def) {
    const QStringList problems = def.problems();
    if (!problems.isEmpty())
        throw DbError(
            ErrorCode::InvalidValue,
            QStringLiteral("Tabelle '%1': %2").arg(def.name, problems.join(QStringLiteral("; "))),
            def.name);
}

TableDef layoutWithIndex(const TableDef& layout, const IndexDef& index) {
    if (layout.index(index.name))
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("Index '%1' existiert bereits").arg(index.name), layout.name);
    // The index goes into a copy, so a refusal leaves the caller's layout untouched.
    TableDef def = layout;
    def.indexes.push_back(index);
    const QStringList problems = def.problems();
    if (!problems.isEmpty())
        throw DbError(ErrorCode::InvalidValue, problems.join(QStringLiteral("; ")), def.name);
    return def;
}

TableDef foundLayout(std::optional<TableDef> def, const QString& table) {
    if (!def)
        throw DbError(ErrorCode::TableNotFound,
                      QStringLiteral("Tabelle '%1' nicht gefunden!").arg(table), table);
    // Moves out of the by-value parameter; returning *def plainly would copy the whole layout.
    return std::move(*def);
}

QJsonObject indexJson(const IndexDef& index) {
    return QJsonObject{{"name", index.name},
                       {"fields", QJsonArray::fromStringList(index.fields)},
                       {"descending", QJsonArray::fromStringList(index.descending)},
                       {"unique", index.unique},
                       {"caseInsensitive", index.caseInsensitive}};
}

void checkStoredLayout(const TableDef& def, const QString& table, const QStringList& columns,
                       Qt::CaseSensitivity names) {
    // Throws on every call, so the first problem found ends the check and later steps can rely on
    // earlier ones.
    auto refuse = [&](const QString& what) {
        throw DbError(ErrorCode::Sql,
                      QStringLiteral("Tabelle '%1': Die gespeicherte Beschreibung ist fehlerhaft "
                                     "(%2).")
                          .arg(table, what),
                      table);
    };
    if (def.primaryKey.isEmpty())
        refuse(QStringLiteral("kein Primärschlüssel"));
    // Table::open uses each key name's field index on pkField_ untested, so every key must name an
    // existing field.
    for (const QString& k : def.primaryKey) {
        if (!def.field(k))
            refuse(QStringLiteral("der Primärschlüssel nennt das fehlende Feld '%1'").arg(k));
    }
    for (const IndexDef& ix : def.indexes) {
        if (ix.fields.isEmpty())
            refuse(QStringLiteral("der Index '%1' hat keine Felder").arg(ix.name));
        for (const QString& f : ix.fields + ix.descending) {
            if (!def.field(f))
                refuse(
                    QStringLiteral("der Index '%1' nennt das fehlende Feld '%2'").arg(ix.name, f));
        }
    }
    QStringList present = columns;
    present.removeAll(Backend::hiddenRidColumn());
    // Equal counts come first: they keep def.fields[i] in range below. Order counts too, since
    // values are found by field position: columns A, B against fields B, A fail at i = 0.
    bool same = present.size() == qsizetype(def.fields.size());
    for (qsizetype i = 0; same && i < present.size(); ++i)
        same = present[i].compare(def.fields[size_t(i)].name, names) == 0;
    if (!same)
        throw DbError(ErrorCode::Sql,
                      QStringLiteral("Tabelle '%1': Katalog und Spalten weichen ab").arg(table),
                      table);
}

// Appends depth first, left to right: And(a = 5, b IsNull, Or(c = 7, d = 8)) adds 5, 7, 8. What
// params already holds stays in front.
void collectConditionParams(const QueryExpr& e, QVariantList& params) {
    switch (e.kind) {
        case QueryExpr::Kind::And:
        case QueryExpr::Kind::Or:
            for (const QueryExpr& p : e.parts)
                collectConditionParams(p, params);
            return;
        case QueryExpr::Kind::Fragment:
        case QueryExpr::Kind::Exists:
            params += e.params;
            return;
        case QueryExpr::Kind::RowGreater:
            for (const QueryExpr& p : e.parts)
                params << p.value;
            return;
        case QueryExpr::Kind::Compare:
            // Null tests take no value; adding one would shift every later parameter by one place.
            if (e.op != CmpOp::IsNull && e.op != CmpOp::NotNull)
                params << e.value;
            return;
        default:
            return;
    }
}

}  // namespace vx::db
