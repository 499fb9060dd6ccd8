#include "shell/lists/forms/ModuleListForm.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridColumnEdit.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace vx::shell {

namespace {

bool columnsAdministrator() {
    return vx::core::toolsGlobals().CurrentUserID == 1;
}

}  // namespace

void ModuleListForm::buildMenuBar(bool nativeMenuBar) {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    if (!nativeMenuBar)
        MainMenu->setNativeMenuBar(false);
    layout()->setMenuBar(MainMenu);
}

QMenu* ModuleListForm::addMenu(const char* name, const QString& caption) {
    QMenu* menu = MainMenu->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(menu->objectName());
    items_.insert(menu->objectName(), menu->menuAction());
    return menu;
}

QMenu* ModuleListForm::addSubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    items_.insert(menu->menuAction()->objectName(), menu->menuAction());
    return menu;
}

void ModuleListForm::useCatalogueItems(const QStringList& ownItems, const QStringList& heldItems) {
    catalogueItems_ = true;
    ownItems_ = ownItems;
    heldItems_ = heldItems;
}

QAction* ModuleListForm::addItem(QMenu* menu, const char* name, const QString& caption,
                                 const QKeySequence& shortcut) {
    const QString itemName = QString::fromLatin1(name);
    QAction* a = menu->addAction(caption);
    a->setObjectName(itemName);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (itemKeysOnWindow_)
            addAction(a);
    }
    items_.insert(itemName, a);
    if (!catalogueItems_ || ownItems_.contains(itemName))
        return a;
    if (heldItems_.contains(itemName)) {
        a->setEnabled(false);
    } else {
        a->setEnabled(vx::ui::catalogue().hasCommand(itemName));
        vx::ui::connectGuarded(a, &QAction::triggered, this,
                               [this, itemName] { vx::ui::catalogue().run(itemName, this); });
    }
    return a;
}

vx::ui::GridLayout ModuleListForm::knownColumns(const vx::ui::GridLayout& layout,
                                                const vx::db::Table& table) {
    vx::ui::GridLayout known;
    for (const vx::ui::ColumnLayout& c : layout)
        if (table.findField(c.fieldName))
            known << c;
    return known;
}

vx::ui::GridLayout ModuleListForm::loadColumnFile(const QString& stem, int dpiMode,
                                                  const vx::db::Table& table) {
    vx::ui::GridLayoutLoader loader;
    const std::optional<vx::ui::GridLayout> saved =
        loader.loadFirst(vx::ui::layoutCandidates({stem}, dpiMode));
    return saved ? knownColumns(*saved, table) : vx::ui::GridLayout();
}

void ModuleListForm::addGridColumn(vx::ui::DbGrid& grid, const QStringList& fieldNames) {
    // The menu is the administrator's; the action checks it again.
    if (columnsAdministrator())
        vx::ui::addChosenColumn(grid, fieldNames);
}

void ModuleListForm::removeGridColumn(vx::ui::DbGrid& grid) {
    if (columnsAdministrator())
        vx::ui::removeRightColumn(grid);
}

void ModuleListForm::saveColumnFile(const vx::ui::DbGrid& grid, const QString& stem, int dpiMode,
                                    const QString& question) {
    if (!columnsAdministrator() || !vx::ui::askYesNo(question))
        return;
    grid.saveLayout(vx::ui::layoutSavePath(stem, dpiMode));
}

}  // namespace vx::shell
