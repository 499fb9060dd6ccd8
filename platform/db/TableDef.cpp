/*
 * Finds a table layout's fields and indexes by name, lists the mistakes in a layout and gives
 * field types their names. Field lookups, and the checks that keys and indexes name real fields,
 * go through fieldIndex, so they agree on what counts as a match. shareFieldNames only speeds that
 * lookup up and belongs after the fields, key and indexes are filled in. Lookups scan linearly and
 * hand out positions or pointers into the layout's own vectors, which hold only while those
 * vectors stay unchanged.
 */
#include "platform/db/TableDef.h"

#include <QSet>

namespace vx::db {

int TableDef::fieldIndex(const QString& fieldName) const {
    // Keys and index entries mostly share their field's text (shareFieldNames): its address
    // tells without comparing.
    const QChar* text = fieldName.constData();
    const qsizetype length = fieldName.size();
    for (size_t i = 0; i < fields.size(); ++i) {
        // The length is needed too: a QString over raw data can begin at the same address and end
        // sooner.
        if (fields[i].name.constData() == text && fields[i].name.size() == length)
            return int(i);
    }
    // Names mostly come spelled as defined; the exact comparison is much the cheaper.
    for (size_t i = 0; i < fields.size(); ++i) {
        // A full pass before any folding lets the exact spelling win: with fields "ab" and "AB",
        // asking for "AB" gives 1, not 0.
        if (fields[i].name == fieldName)
            return int(i);
    }
    // Folding keeps the length of a text: names of another length never match.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.size() == length &&
            fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TableDef::shareFieldNames() {
    auto share = [this](QString& name) {
        for (const FieldDef& f : fields) {
            // Exact on purpose: a key entry "id" for a field "ID" keeps its own text and is found
            // by the folding pass.
            if (f.name == name) {
                // Assigning a QString shares its buffer; changing either string later detaches it,
                // so a renamed field does not rename its entries.
                name = f.name;
                return;
            }
        }
    };
    for (QString& k : primaryKey)
        share(k);
    for (IndexDef& ix : indexes) {
        for (QString& f : ix.fields)
            share(f);
        for (QString& f : ix.descending)
            share(f);
    }
}

const FieldDef* TableDef::field(const QString& fieldName) const {
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

const IndexDef* TableDef::index(const QString& indexName) const {
    for (const IndexDef& ix : indexes) {
        // Of two indexes with the same name the first is returned.
        if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &ix;
    }
    return nullptr;
}

QStringList TableDef::problems() const {
    QStringList out;
    if (name.isEmpty())
        out << QStringLiteral("table without name");
    QSet<QString> seen;
    for (const FieldDef& f : fields) {
        // Lower case, because lookups ignore case: "Id" and "ID" would be one field to them.
        const QString key = f.name.toLower();
        if (f.name.isEmpty())
            out << QStringLiteral("field without name");
        else if (seen.contains(key))
            out << QStringLiteral("field %1 twice").arg(f.name);
        seen.insert(key);
        // The type goes out as a number, since fieldTypeName has only an empty text for it.
        if (!isKnownFieldType(f.type))
            out << QStringLiteral("field %1: unknown type %2").arg(f.name).arg(int(f.type));
        // 1 and 255 pass; 0, the default of FieldDef, and 256 are reported.
        if (f.type == FieldType::String && (f.size < 1 || f.size > 255))
            out << QStringLiteral("field %1: String size %2").arg(f.name).arg(f.size);
        // The size test comes first, so first() is never called on an empty key; compare gives
        // non-zero when the names differ.
        if (f.type == FieldType::AutoInc &&
            (primaryKey.size() != 1 || primaryKey.first().compare(f.name, Qt::CaseInsensitive)))
            out << QStringLiteral("field %1: AutoInc must be the sole primary key").arg(f.name);
    }
    if (primaryKey.isEmpty())
        out << QStringLiteral("no primary key");
    for (const QString& k : primaryKey) {
        if (fieldIndex(k) < 0)
            out << QStringLiteral("primary key names missing field %1").arg(k);
    }
    QSet<QString> indexNames;
    for (const IndexDef& ix : indexes) {
        if (ix.name.isEmpty())
            out << QStringLiteral("index without name");
        else if (indexNames.contains(ix.name.toLower()))
            out << QStringLiteral("index %1 twice").arg(ix.name);
        indexNames.insert(ix.name.toLower());
        if (ix.fields.isEmpty())
            out << QStringLiteral("index %1 has no fields").arg(ix.name);
        for (const QString& f : ix.fields) {
            // Passing both texts to one arg() keeps a "%2" inside the index name from being
            // replaced.
            if (fieldIndex(f) < 0)
                out << QStringLiteral("index %1 names missing field %2").arg(ix.name, f);
        }
        for (const QString& f : ix.descending) {
            // Checked against the index's own fields: one that exists only in the table is still
            // reported.
            if (!ix.fields.contains(f, Qt::CaseInsensitive))
                out << QStringLiteral("index %1: descending field %2 not in the index")
                           .arg(ix.name, f);
        }
    }
    return out;
}

QString fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::String:
            return QStringLiteral("String");
        case FieldType::Smallint:
            return QStringLiteral("Smallint");
        case FieldType::Integer:
            return QStringLiteral("Integer");
        case FieldType::Word:
            return QStringLiteral("Word");
        case FieldType::AutoInc:
            return QStringLiteral("AutoInc");
        case FieldType::Boolean:
            return QStringLiteral("Boolean");
        case FieldType::Float:
            return QStringLiteral("Float");
        case FieldType::Currency:
            return QStringLiteral("Currency");
        case FieldType::BCD:
            return QStringLiteral("BCD");
        case FieldType::Date:
            return QStringLiteral("Date");
        case FieldType::Time:
            return QStringLiteral("Time");
        case FieldType::DateTime:
            return QStringLiteral("DateTime");
        case FieldType::Memo:
            return QStringLiteral("Memo");
        case FieldType::Blob:
            return QStringLiteral("Blob");
    }
    // Reached by values outside the enumeration, such as 14, one past Blob.
    return {};
}

}  // namespace vx::db
