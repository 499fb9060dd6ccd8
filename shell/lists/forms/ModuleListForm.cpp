#include "shell/lists/forms/ModuleListForm.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridColumnEdit.h"

namespace vx::shell {

namespace {

bool columnsAdministrator() {
    return vx::core::toolsGlobals().CurrentUserID == 1;
}

}  // namespace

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
