/*
 * Changes a grid's columns by taking a copy of its layout, altering the right end and setting the
 * layout back whole.
 */
#include "platform/ui/GridColumnEdit.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TDlgFeldAuswahl.h"
#include "platform/ui/WindowService.h"

namespace vx::ui {

bool addChosenColumn(DbGrid& grid, const QStringList& fieldNames) {
    QWidget* owner = grid.window();
    // The dialog is a child of the window, so grids in one window share it and it is destroyed
    // with the window.
    auto* dialog = owner->findChild<TDlgFeldAuswahl*>();
    if (!dialog) {
        dialog = new TDlgFeldAuswahl(QStringLiteral("Feld für neue Spalte auswählen"), owner);
        dialog->setWindowFlag(Qt::Window);
    }
    // Loaded on each call, since the shared dialog may still hold another grid's fields.
    dialog->LoadFields(fieldNames);
    if (runModal(*dialog) != DialogResult::Ok)
        return false;
    const std::optional<ColumnLayout> column = dialog->column();
    if (!column)
        return false;
    GridLayout columns = grid.gridLayout();
    columns.append(*column);
    grid.setGridLayout(columns);
    return true;
}

bool removeRightColumn(DbGrid& grid) {
    GridLayout columns = grid.gridLayout();
    // last() and removeLast() need at least one column.
    if (columns.isEmpty())
        return false;
    const QString title =
        columns.last().title.isEmpty() ? columns.last().fieldName : columns.last().title;
    if (!askYesNo(QStringLiteral("Soll die Spalte \"%1\" wirklich entfernt werden?").arg(title)))
        return false;
    columns.removeLast();
    grid.setGridLayout(columns);
    return true;
}

}  // namespace vx::ui
