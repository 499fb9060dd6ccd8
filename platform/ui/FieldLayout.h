#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class DbRadioGroup;
class PageControl;

// Puts together a window's controls bound to the fields of one data source. Each control is
// named `name` or, without one, after its field with the kind's prefix ("Edit", "CheckBox",
// "Lookup", "Memo", "RadioGroup"; a row's caption "Label"), and is entered in `index` by field
// when one is given. The row functions lay the controls out as captioned rows of group boxes
// on scrolled pages of a page control.
class FieldLayout {
public:
    explicit FieldLayout(db::DataSource* source, QHash<QString, QWidget*>* index = nullptr);
    virtual ~FieldLayout() = default;

    db::DataSource* source() const { return source_; }
    void setSource(db::DataSource* source) { source_ = source; }

    DbEdit* boundEdit(QWidget* parent, const QString& field, const QString& name = {});
    DbCheckBox* boundCheck(QWidget* parent, const QString& caption, const QString& field,
                           const QString& name = {});
    DbLookupComboBox* boundLookup(QWidget* parent, const QString& field, const QString& name = {});
    DbMemo* boundMemo(QWidget* parent, const QString& field, const QString& name = {});
    DbRadioGroup* boundRadio(QWidget* parent, const QString& title, const QString& field,
                             const QStringList& items, const QStringList& values,
                             const QString& name = {});

    // The page control the pages go to.
    void setPages(PageControl* pages) { pages_ = pages; }
    // A new scrolled page; the next groups go on it.
    QWidget* page(const QString& title);
    // A new group box of rows on the current page.
    QGroupBox* group(const QString& title, const QString& name = {});
    DbEdit* edit(const QString& caption, const QString& field, bool readOnly = false);
    DbCheckBox* check(const QString& caption, const QString& field);
    // Values `first`, `first` + 1 ... for the items; the group goes on the page, not in a box.
    DbRadioGroup* radio(const QString& title, const QString& field, const QStringList& items,
                        int first = 0);
    QLabel* label(const QString& text, const QString& name);
    void add(QWidget* widget);
    void addRow(const QString& caption, QWidget* widget);
    void addRow(QWidget* left, QWidget* right);
    // The caption "Label" + field before `widget`.
    void captionRow(const QString& caption, QWidget* widget, const QString& field);
    QGroupBox* box() const { return box_; }
    void stretch();

private:
    template <class C>
    C* bind(C* control, const QString& prefix, const QString& field, const QString& name);

    db::DataSource* source_;
    QHash<QString, QWidget*>* index_;
    PageControl* pages_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QGroupBox* box_ = nullptr;
    QFormLayout* form_ = nullptr;
};

}  // namespace vx::ui
