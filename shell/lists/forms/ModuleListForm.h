#pragma once

#include "platform/ui/ColumnLayout.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QKeySequence>
#include <QStringList>

class QAction;
class QHBoxLayout;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace vx::db {
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}  // namespace vx::ui

namespace vx::shell {

// What the module list windows (addresses, articles, documents and the lists to come) share:
// the window's frame (the three modes and their captions, the take button, the tool bar with the
// module buttons and the quick search, the status bar), the shared column files of their grid and
// the registration of their menu items by name. Each window keeps its own pages, columns and
// commands.
class ModuleListForm : public vx::ui::Form {
    Q_OBJECT

public:
    using vx::ui::Form::Form;

    // Module mode runs the list as its module; selection mode chooses a record for a caller
    // (the take button shows); global mode opens it from anywhere (the take button shows,
    // disabled).
    bool takeMode() const;
    void setGlobalMode(bool on) { global_ = on; }
    bool globalMode() const { return global_; }
    // The module the main window is to switch to after this window closed (0 none).
    int nextModule() const { return nextModule_; }
    // Closes the list for the main window to show module `modul` next.
    void switchModule(int modul);
    // Runs the list for choosing (`choosing`) or looking up from `control`; the captions name
    // the active client before `chooseCaption` and `lookUpCaption`.
    vx::ui::DialogResult runSelection(QWidget* control, bool choosing, const QString& chooseCaption,
                                      const QString& lookUpCaption);
    // Runs the list in global mode from `control`.
    void runGlobal(QWidget* control);
    // The active client's name, which the captions of the modes begin with.
    static QString clientName();

    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar1 = nullptr;
    // Shown and hidden by the modes; it stays out of the bar.
    QToolButton* ToolButtonTake = nullptr;
    QLabel *LabelIndex = nullptr, *LabelSuchtext = nullptr;
    QComboBox* ComboBoxIndex = nullptr;
    QLineEdit* EditSuchtext = nullptr;
    QToolButton* SpeedButtonTake1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    // A menu or pop-up item by its name.
    QAction* item(const QString& name) const { return items_.value(name); }

protected:
    // The window's caption, help code and the column the menu, the bars and the client go into.
    void setUpWindow(const QString& caption, int helpCode);
    // The panel above the client: the take button (hidden) before `ToolBar1`.
    void buildTopPanel(const QString& takeHint);
    // The tool button that switches to module `modul` (1-5).
    QToolButton* addModuleButton(int modul);
    // The sort choice and the search text on the tool bar; the window filters their keys. An
    // empty hint sets none.
    void addSearchPanel(const QStringList& sortCaptions, const QString& sortHint,
                        const QString& searchHint);
    void addStatusBar();
    // The list's client: a vertical splitter whose first part, `PanelClient`, holds the read-only
    // grid `gridName` in a row; the window filters the grid's keys.
    struct ListClient {
        QSplitter* splitter;
        QWidget* client;
        QHBoxLayout* row;
        vx::ui::DbGrid* grid;
    };
    ListClient buildListClient(const QString& gridName);
    // The window's menu bar, `MainMenu`.
    void buildMenuBar(bool nativeMenuBar);
    QMenu* addMenu(const char* name, const QString& caption);
    // A sub-menu whose item is known by `name`.
    QMenu* addSubMenu(QMenu* parent, const char* name, const QString& caption);
    // An item known by `name`. With catalogue items on, an item that is not the window's own
    // runs the catalogue command of its name and stays disabled while no subsystem provides
    // one; a held item stays disabled until its provider attaches to it.
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});
    void useCatalogueItems(const QStringList& ownItems, const QStringList& heldItems = {});
    // An item's key works while the menu is closed.
    void setItemKeysOnWindow(bool on) { itemKeysOnWindow_ = on; }

    // The columns of the first column file `stem`+screen class that names fields of `table`;
    // a file shared by every workstation may name fields this table lacks, and those columns
    // are left out. Empty: no file, or none with a usable column.
    static vx::ui::GridLayout loadColumnFile(const QString& stem, int dpiMode,
                                             const vx::db::Table& table);
    static vx::ui::GridLayout knownColumns(const vx::ui::GridLayout& layout,
                                           const vx::db::Table& table);
    // The column files are every workstation's: only employee 1 changes the columns.
    static void addGridColumn(vx::ui::DbGrid& grid, const QStringList& fieldNames);
    static void removeGridColumn(vx::ui::DbGrid& grid);
    // Writes the grid's columns to the current class's file after `question`.
    static void saveColumnFile(const vx::ui::DbGrid& grid, const QString& stem, int dpiMode,
                               const QString& question);

    // The search text handles its own keys: Esc, Enter and the arrows there are not the list's.
    bool searchTextKeepsKey(const QKeyEvent& event) const;
    // The shared list keys over `table` within `rights`; without the editor (`editorThere`
    // false) a new or edited record would have nowhere to go, so those keys stay off.
    struct ListKey {
        bool handled = false;
        bool editing = false;  // the record is being inserted or edited
        bool openKey = false;  // the key that opens the current record
    };
    ListKey handleListKey(const QKeyEvent& event, vx::db::Table& table, int rights,
                          bool editorThere, const QString& objectText);

    // Minimising the list minimises the program's main window too.
    void setMinimisesProgram(bool on) { minimisesProgram_ = on; }
    void changeEvent(QEvent* event) override;

    // The caption of global mode: the client and `what`.
    void showGlobalCaption(const QString& what);

    QHash<QString, QAction*> items_;
    bool global_ = false;
    int nextModule_ = 0;

private:
    bool catalogueItems_ = false;
    bool itemKeysOnWindow_ = false;
    bool minimisesProgram_ = false;
    QStringList ownItems_;
    QStringList heldItems_;
};

}  // namespace vx::shell
