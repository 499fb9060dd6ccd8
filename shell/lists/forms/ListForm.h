#pragma once

#include "platform/ui/Form.h"

#include <QSize>
#include <functional>
#include <initializer_list>
#include <memory>

class QAction;
class QGroupBox;
class QGridLayout;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class FieldLayout;
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class DbRadioGroup;
class DbGrid;
class DbNavigator;
}  // namespace vx::ui

namespace vx::shell {

// What the members of the list family set differently.
struct ListFormSettings {
    int helpCode = 0;
    QString objectText;       // named in the delete question
    bool askTwice = false;    // the delete question is followed by a second one
    QString saveQuestionNew;  // asked for a pending new record
    bool gridTakes = true;    // double click and Enter take in take mode
    bool fixedWidth = true;   // the window grows only in height
    QSize designSize{560, 460};
    int flexibleColumn = 1;  // the grid column that takes the extra width
    // Also after an edit started while the grid has the focus the key edit gets the focus.
    bool keyFocusOnGridEdit = false;
    // Key options of a normal employee; -1: the employee's operation set.
    int keyOptions = -1;
};

// The window of one small master list: navigator and take button on top, the grid in the
// middle, the edit panel of the current record below. It runs in global mode (maintaining the
// list) or in take mode (choosing a record, whose key the member keeps in its TakeResult).
class ListForm : public ui::Form {
    Q_OBJECT

public:
    ListForm(const QString& className, db::DataSource* source, ListFormSettings settings,
             QWidget* parent = nullptr);
    ~ListForm() override;

    db::Table* table() const;
    db::DataSource* dataSource() const { return source_; }
    const ListFormSettings& settings() const { return settings_; }

    // Take mode is carried by the separator next to the take button; showing the form copies
    // it to the take button.
    void setTakeMode(bool on);
    bool takeMode() const;

    // The save question for closing and Esc: true when the form may close.
    bool saveQuestion();
    // Takes the current record: saves a pending edit first (a refused save takes nothing),
    // keeps its key and closes.
    void take();

    // The tool-bar entries of the take button and its separator.
    QAction* takeAction() const { return takeAction_; }
    QAction* trennerAction() const { return trennerAction_; }

    // Named parts.
    QWidget* PanelNavigator = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButtonTake = nullptr;
    QToolButton* Trenner = nullptr;
    ui::DbNavigator* DBNavigator = nullptr;
    ui::DbGrid* DBGrid = nullptr;
    QWidget* Panel = nullptr;
    QGroupBox* GroupBoxEdit = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    // The member's key, kept when a record is taken, and its start value on show.
    virtual void storeTakeResult() = 0;
    virtual void resetTakeResult() = 0;
    // Member set-up on every show (after the family's).
    virtual void showList() {}
    // The grid's double click (and Enter); the family takes in take mode.
    virtual void gridActivated();
    // Esc in browse state; the family closes.
    virtual void escapeInBrowse();
    // Runs after the table's state changed (edit colours are done).
    virtual void stateChanged() {}
    // A member's own keys before the family's; true consumes.
    virtual bool memberKeyDown(QKeyEvent&) { return false; }
    // After the shared key handler acted on a key.
    virtual void afterDataSetKey() {}
    // Binds navigator, grid and audit group to `source` (members that own their table).
    void rebind(db::DataSource* source);

    // The member's edit panel: a group box of its fields above the audit group.
    QVBoxLayout* panelLayout() const { return panelLayout_; }
    // A group box of fields in the edit panel, above the audit group and earlier groups' order
    // kept.
    QGridLayout* addPanelGroup(const QString& title = {}, const QString& name = {});
    // The control that gets the focus when a new record is started.
    void setKeyEdit(QWidget* edit) { keyEdit_ = edit; }
    QWidget* keyEdit() const { return keyEdit_; }
    // Operations the shared keys allow now (read-only employees: navigation only).
    virtual int keyOptions() const;
    // The text of the grid's first column in the current row.
    QString firstColumnText() const;
    // A bound edit with its label in `grid` at `row`, `column` (label in that column, edit in
    // the next).
    ui::DbEdit* addEdit(QGridLayout* grid, int row, int column, const QString& label,
                        const QString& field, const QString& name, bool upperCase = false);
    // A lookup combo box on `field` listing `list` by `keyField` and `listFields`: F5 without
    // modifiers runs `pick`, Del empties the field while the record is being edited.
    ui::DbLookupComboBox* addLookup(QGridLayout* grid, int row, int column, const QString& label,
                                    const QString& field, const QString& name, db::DataSource* list,
                                    const QString& keyField, const QString& listFields,
                                    std::function<void()> pick);
    ui::DbCheckBox* addCheck(QGridLayout* grid, int row, int column, const QString& caption,
                             const QString& field, const QString& name);
    ui::DbMemo* addMemo(QWidget* parent, const QString& field, const QString& name);
    ui::DbRadioGroup* addRadio(QWidget* parent, const QString& title, const QString& field,
                               const QString& name, const QStringList& items,
                               const QStringList& values = {});
    // Lays the choices of a radio group out in one row, which keeps the form low.
    static void sideBySide(ui::DbRadioGroup* group);
    // `page` in a frameless scroll area, for a page control's page that may be taller than the
    // room a small screen leaves it.
    static QWidget* scrolledPage(QWidget* page);
    // The picker of an input-list key: the list in take mode while the record is edited, and
    // the key taken into `field` then.
    void pickInputListKey(int art, int laenge, const QString& caption, bool numerisch,
                          const QString& field);
    // The accounting-account picker; without an accounting interface of the client only
    // `noInterfaceText` is shown.
    void pickFibuKonto(const QString& field, const QString& noInterfaceText);
    // A lookup combo box on input-list kind `art` (kept in its tag): entering it restricts the
    // selection cursor to the kind and lists it, leaving it lists the unrestricted cursor.
    void bindInputListCombo(ui::DbLookupComboBox* combo, int art);
    // Empties `field` while the record is being edited.
    void clearFieldWhileEditing(const QString& field);
    // The grid's columns: field, width and title each.
    struct Column {
        const char* field;
        int width;
        const char* title;
    };
    void setGridColumns(std::initializer_list<Column> columns);
    // Constraints, grid columns and navigator after the member built its panel.
    void finishCreate();
    bool isEditing() const;
    // Saves a pending edit; false (after its message) when the save was refused.
    bool postPending();

    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void buildAudit();
    void onStateChanged();

    db::DataSource* source_;
    ListFormSettings settings_;
    // Builds the edit panel's controls bound to `source_`.
    std::unique_ptr<ui::FieldLayout> fields_;
    QVBoxLayout* panelLayout_ = nullptr;
    QWidget* keyEdit_ = nullptr;
    QAction* takeAction_ = nullptr;
    QAction* trennerAction_ = nullptr;
};

// Text of a field as the edit shows it.
QString fieldText(db::Table* table, const QString& field);

}  // namespace vx::shell
