#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vx::db {

// Field types of the table layouts. Currency, BCD and Word exist only for the type names.
enum class FieldType {
    String,
    Smallint,
    Integer,
    Word,
    AutoInc,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Memo,
    Blob
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // String: maximum characters; Memo: bytes kept in the record (informative)
    bool required = false;
};

// A secondary index. Secondary indexes compare without case unless caseInsensitive is false.
struct IndexDef {
    QString name;
    QStringList fields;
    QStringList descending;  // those of `fields` that sort descending
    bool unique = false;
    bool caseInsensitive = true;
};

// One table's layout, already resolved for the switches in force: the fields in file order,
// the primary key (always unique, compared exactly) and the named secondary indexes.
struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    QStringList primaryKey;
    std::vector<IndexDef> indexes;

    // Position of a field, compared without case; -1 when missing.
    int fieldIndex(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    // Key and index entries spelled as their field take the field's own name text, so that
    // fieldIndex finds them by the text's address; their values stay as they are.
    void shareFieldNames();

    // Problems of the definition itself (duplicate or missing names, an index naming a field the
    // table lacks, a String without size, AutoInc anywhere but a sole key); empty when sound.
    QStringList problems() const;
};

// "String", "Smallint", ... as the field kind names show them.
QString fieldTypeName(FieldType type);
// Whether `type` is one of the kinds above (a stored layout may name another).
inline bool isKnownFieldType(FieldType type) {
    return int(type) >= int(FieldType::String) && int(type) <= int(FieldType::Blob);
}

}  // namespace vx::db
