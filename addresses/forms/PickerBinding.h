#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantHash>
#include <functional>
#include <vector>

class QAbstractButton;
class QToolButton;
class QWidget;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::addresses {

// The picker buttons, clear buttons and lookup controls of an editor bound to the fields of one
// record: a picker opens its selection routine of the catalogue (choosing only while the record
// is edited) and takes a key handed back into its field; a clear button, or Del in the control,
// empties the field while editing and is enabled only while the field holds a value.
class PickerBinding : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString field;
        QString routine;  // the catalogue's selection routine; empty: clear button only
        QVariantHash args;
        QAbstractButton* pick = nullptr;
        QAbstractButton* clear = nullptr;
        QWidget* control = nullptr;  // F5 and Del there act on the field
        // False: the picker does nothing (a right the employee lacks, a pending focus jump).
        std::function<bool()> allowed;
        // Numeric keys below this are not taken.
        int minimumKey = 0;
        // The clear value (a number field clears to 0); null: empty.
        QVariant cleared;
    };

    PickerBinding(db::DataSource* source, QObject* parent);

    void add(Entry entry);
    const std::vector<Entry>& entries() const { return entries_; }
    // The entry of `field`, nullptr when there is none.
    Entry* entry(const QString& field);

    // Runs the picker of `field`; true when one is bound.
    bool pick(const QString& field);
    // F5: the picker of the control that has the focus; false when it has none.
    bool pickFor(const QWidget* focused);
    void clear(const QString& field);
    // Enables each clear button by its field.
    void updateClearButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Entry* find(const QString& field) const;
    db::Table* table() const;
    bool editing() const;

    QPointer<db::DataSource> source_;
    std::vector<Entry> entries_;
};

// The small "×" button that empties a field, named `name`.
QToolButton* clearButton(QWidget* parent, const char* name);

}  // namespace vx::addresses
