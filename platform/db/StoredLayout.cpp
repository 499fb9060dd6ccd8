#include "platform/db/StoredLayout.h"

#include "platform/db/Backend.h"
#include "platform/db/DbError.h"

namespace vx::db {

void checkStoredLayout(const TableDef& def, const QString& table, const QStringList& columns,
                       Qt::CaseSensitivity names) {
    auto refuse = [&](const QString& what) {
        throw DbError(ErrorCode::Sql,
                      QStringLiteral("Tabelle '%1': Die gespeicherte Beschreibung ist fehlerhaft "
                                     "(%2).")
                          .arg(table, what),
                      table);
    };
    if (def.primaryKey.isEmpty())
        refuse(QStringLiteral("kein Primärschlüssel"));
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
    bool same = present.size() == qsizetype(def.fields.size());
    for (qsizetype i = 0; same && i < present.size(); ++i)
        same = present[i].compare(def.fields[size_t(i)].name, names) == 0;
    if (!same)
        throw DbError(ErrorCode::Sql,
                      QStringLiteral("Tabelle '%1': Katalog und Spalten weichen ab").arg(table),
                      table);
}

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
            if (e.op != CmpOp::IsNull && e.op != CmpOp::NotNull)
                params << e.value;
            return;
        default:
            return;
    }
}

}  // namespace vx::db
