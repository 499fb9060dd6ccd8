/*
 * Turns the constant layout descriptions into table definitions for one set of switches. Fields
 * come first, then the audit fields, the primary key and the indexes, in the order the layout
 * lists them. Names in keys and indexes are not checked against the fields.
 */
#include "core/schema/Layout.h"

namespace vx::core::schema {

namespace {
QStringList splitList(const char* text) {
    if (!text || !*text)
        return {};
    return QString::fromUtf8(text).split(u';', Qt::SkipEmptyParts);
}
}  // namespace

db::TableDef resolve(const LayoutSpec& layout, SwitchSet switches) {
    db::TableDef def;
    def.name = QString::fromUtf8(layout.file);
    // The test ignores case, so "AdresseInfos.db" becomes "AdresseInfos"; a name without the
    // ending stays whole.
    if (def.name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        def.name.chop(3);
    for (const FieldSpec& f : layout.fields) {
        const int size =
            (f.sizeSwitch && (switches & f.sizeSwitch) == f.sizeSwitch) ? f.sizeOn : f.size;
        const QString name = QString::fromUtf8(f.name);
        // A run from 1 to 8 named "Option" yields Option1 to Option8; runTo 0 means a single
        // field.
        if (f.runTo > 0) {
            for (int i = f.runFrom; i <= f.runTo; ++i)
                def.fields.push_back({name + QString::number(i), f.type, size, f.required});
        } else {
            def.fields.push_back({name, f.type, size, f.required});
        }
    }
    if (layout.audit) {
        def.fields.push_back({QStringLiteral("ErfasstBenutzerID"), db::FieldType::Integer});
        def.fields.push_back({QStringLiteral("ErfasstDatum"), db::FieldType::Date});
        def.fields.push_back({QStringLiteral("GeaendertBenutzerID"), db::FieldType::Integer});
        def.fields.push_back({QStringLiteral("GeaendertDatum"), db::FieldType::Date});
    }
    def.primaryKey = splitList(layout.primary);
    for (const IndexSpec& ix : layout.indexes) {
        if (!ix.only.holds(switches))
            continue;
        const bool alt = ix.fieldsSwitch && (switches & ix.fieldsSwitch) == ix.fieldsSwitch;
        db::IndexDef d;
        d.name = QString::fromUtf8(ix.name);
        d.fields = splitList(alt ? ix.fieldsOn : ix.fields);
        // A descending name that is not among the fields chosen for this index is dropped
        // silently.
        for (const QString& f : splitList(ix.descending)) {
            if (d.fields.contains(f, Qt::CaseInsensitive))
                d.descending << f;
        }
        d.unique = ix.unique;
        def.indexes.push_back(std::move(d));
    }
    return def;
}

}  // namespace vx::core::schema
