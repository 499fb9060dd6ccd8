#pragma once

#include "platform/db/TableDef.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

namespace vx::db {

class Table;

enum class FieldKind { Data, Calculated, Lookup };

// A lookup field shows `resultField` of the record of `dataSet` whose `lookupKeyFields` equal
// this table's `keyFields` (lists separated by ";").
struct LookupDef {
    Table* dataSet = nullptr;
    QString keyFields;
    QString lookupKeyFields;
    QString resultField;
};

// One field of a table's current record. Values are typed: QString, int, bool, double, QDate,
// QTime, QDateTime, QByteArray; a blank field is a null QVariant (an empty text is blank too).
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Table& table() const { return *table_; }
    QString fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int size() const { return size_; }
    FieldKind kind() const { return kind_; }
    bool isCalculated() const { return kind_ != FieldKind::Data; }
    int fieldNo() const { return index_; }  // position among the table's fields

    bool required() const { return required_; }
    void setRequired(bool on) { required_ = on; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    // Number pattern such as "#,###,##0.00" (grouping and decimals; other characters kept).
    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString& format) { format_ = format; }
    // The characters an edit control takes for the field; empty: any.
    const QString& validChars() const { return validChars_; }
    void setValidChars(const QString& chars) { validChars_ = chars; }
    bool isValidChar(QChar c) const { return validChars_.isEmpty() || validChars_.contains(c); }

    QVariant value() const;
    QVariant oldValue() const;  // as read before the edit; blank while inserting
    bool isNull() const;
    QString asString() const;
    int asInteger() const { return value().toInt(); }
    qint64 asLargeInt() const { return value().toLongLong(); }
    double asFloat() const { return value().toDouble(); }
    bool asBoolean() const { return value().toBool(); }
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;

    // Assigning needs the table in edit or insert state (calculated fields: inside the table's
    // onCalcFields). Texts longer than the size are cut. Throws DbError(InvalidValue) for a
    // value the type cannot hold and DbError(NotEditing) outside edit and insert.
    void setValue(const QVariant& v);
    void setAsString(const QString& text);  // German text forms: "1,5", "24.12.2024", "9:30"
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDate(const QDate& d) { setValue(d); }
    void setAsDateTime(const QDateTime& dt) { setValue(dt); }
    void clear() { setValue(QVariant()); }

    // Texts for controls: shown (displayText) and edited (text), both through onGetText when
    // set; setText goes through onSetText when set, else setAsString.
    QString displayText() const;
    QString text() const;
    void setText(const QString& text);

    LookupDef lookup;
    std::function<void(Field&)> onChange;
    // Called with the new typed value before it is taken; throw DbError to refuse it.
    std::function<void(Field&, const QVariant&)> onValidate;
    std::function<QString(const Field&, bool display)> onGetText;
    std::function<void(Field&, const QString&)> onSetText;

private:
    friend class Table;
    Field(Table* table, const QString& name, FieldType type, int size, FieldKind kind, int index);
    QString formatted(bool display) const;
    QVariant parseText(const QString& text) const;

    Table* table_;
    QString name_;
    FieldType type_;
    int size_;
    FieldKind kind_;
    int index_;  // data fields: column; calculated: slot among calculated values
    bool required_ = false;
    bool readOnly_ = false;
    QString label_;
    QString format_;
    QString validChars_;
};

}  // namespace vx::db
