#pragma once

#include <QString>
#include <Qt>

namespace vx::ui {

// The shared keys of the list forms.
inline constexpr int KeyInsert = Qt::Key_F2;
inline constexpr int KeyPost = Qt::Key_F2;
inline constexpr int KeyEdit = Qt::Key_F8;
inline constexpr int KeySearch = Qt::Key_F3;
inline constexpr int KeyCopy = Qt::Key_F4;
inline constexpr int KeyDelete = Qt::Key_F7;
inline constexpr int KeyLookup = Qt::Key_F5;
inline constexpr int KeyFirst = Qt::Key_Home;
inline constexpr int KeyLast = Qt::Key_End;
inline constexpr int KeyPrior = Qt::Key_PageUp;
inline constexpr int KeyNext = Qt::Key_PageDown;

// Option bits of handleDataSetKey: which keys a list form allows.
enum DataSetKeyOption : int {
    KeyOptionInsert = 1,
    KeyOptionCopy = 2,
    KeyOptionSearch = 4,
    KeyOptionEdit = 8,
    KeyOptionDelete = 16,
    KeyOptionNavigate = 32,
    KeyOptionNavigateAlt = 64,
};
// Insert, copy, edit, delete and navigation with Alt.
inline constexpr int DefaultKeyOptions = 91;

// What the key handler needs of a table.
class KeyDataSet {
public:
    virtual ~KeyDataSet() = default;
    // The table behind this view; two views of one table compare equal here.
    virtual const void* identity() const { return this; }
    virtual bool isEditing() const = 0;  // edit or insert state
    virtual bool isFiltered() const = 0;
    virtual bool isEmpty() const = 0;
    virtual void first() = 0;
    virtual void last() = 0;
    virtual void prior() = 0;
    virtual void next() = 0;
    virtual void insert() = 0;
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void remove() = 0;
    // Appends a copy of the current record without its audit fields; false when it failed.
    virtual bool copyRecordAsNew() = 0;
};

// The table in quick-edit mode (address and article editors): navigation saves it first.
const void* quickEditDataSet();
void setQuickEditDataSet(const void* table);

// Set by handleDataSetKey after the copy key.
bool dataSetKeyCopied();

// The shared key handling of the list forms; true when the key was consumed.
bool handleDataSetKey(int key, Qt::KeyboardModifiers modifiers, KeyDataSet& table, bool askTwice,
                      int options, const QString& objectText);

}  // namespace vx::ui
