/*
 * Shows the module's list of performance values in a read-only grid and, in choice mode, hands
 * back the number of the current record. ShowLeistungen first looks up the work process, takes the
 * headings of the value columns from it and then runs the dialog. Grid and module share one table,
 * so the record selected in the grid is the one Take reads. The result travels in the static
 * ChosenLeistungID, which outlives the dialog object.
 */
#include "production/precalc/forms/TDlgLeistung.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vx::production {

namespace {

ui::ColumnLayout column(const QString& field, int width, const QString& title, bool right) {
    ui::ColumnLayout c;
    c.fieldName = field;
    c.width = width;
    c.title = title;
    c.alignment = right ? ui::ColumnAlignment::Right : ui::ColumnAlignment::Left;
    c.titleAlignment = c.alignment;
    return c;
}

}  // namespace

TDlgLeistung::TDlgLeistung(TDatenModulArbeitsvorgang& m, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgLeistung"), parent), m_(m) {
    setWindowTitle(QStringLiteral(" Leistung auswählen"));
    setHelpCode(87200);
    setKeyPreview(true);
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(m.DSLeistungen());
    // The order matters: setValueTitles and valueTitles expect the value columns to start at index
    // 2, behind number and name.
    ui::GridLayout columns{
        column(QStringLiteral("ID"), 40, QStringLiteral("Nr."), true),
        column(QStringLiteral("Bezeichnung"), 240, QStringLiteral("Bezeichnung"), false)};
    for (int n = 1; n <= 5; ++n)
        columns << column(QStringLiteral("Wert%1").arg(n), 70, QStringLiteral("Wert%1").arg(n),
                          true);
    DBGrid->setGridLayout(columns);
    v->addWidget(DBGrid);
    // A double click on an empty list closes with Cancel. With records it goes to Take, which does
    // nothing outside choice mode.
    ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (listed_ > 0)
            Take();
        else
            setModalResult(ui::DialogResult::Cancel);
    });
    resize(640, 320);
    setMinimumSize(size());
}

void TDlgLeistung::setValueTitles(const QStringList& titles) {
    ui::GridLayout columns = DBGrid->gridLayout();
    // The three bounds let a short list through: with two titles only columns 2 and 3 are renamed
    // and the others keep their heading.
    for (int n = 0; n < 5 && n < titles.size() && n + 2 < columns.size(); ++n)
        columns[n + 2].title = titles[n];
    DBGrid->setGridLayout(columns);
}

QStringList TDlgLeistung::valueTitles() const {
    QStringList titles;
    const ui::GridLayout columns = DBGrid->gridLayout();
    for (int n = 2; n < columns.size(); ++n)
        titles << columns[n].title;
    return titles;
}

void TDlgLeistung::formShow() {
    // The number is shared by all instances, so a choice from an earlier showing is dropped here.
    // After Cancel it therefore stays 0.
    ChosenLeistungID = 0;
    db::Table& l = m_.TLeistungen;
    // Counted once per showing; the double click relies on this number, not on a fresh count.
    listed_ = l.isOpen() ? l.recordCount() : 0;
    DBGrid->setFocus();
}

void TDlgLeistung::Take() {
    db::Table& l = m_.TLeistungen;
    // Leaves the dialog open without a message when there is nothing to take, be it view mode, a
    // closed or empty table, or a record without a number.
    if (!choosing_ || !l.isOpen() || l.isEmpty() || l.fieldByName(QStringLiteral("ID")).isNull())
        return;
    ChosenLeistungID = l.fieldByName(QStringLiteral("ID")).asInteger();
    setModalResult(ui::DialogResult::Ok);
}

bool TDlgLeistung::formKeyDown(QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
        event.key() == ui::KeyPost) {
        Take();
        // Reported as handled even when Take did nothing, so in view mode these keys have no
        // effect.
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        setModalResult(ui::DialogResult::Cancel);
        return true;
    }
    return false;
}

ui::DialogResult ShowLeistungen(TDatenModulArbeitsvorgang& m, QWidget* control, bool choose,
                                int arbeitsvorgang, int kostenstelle) {
    // Cost centre first, then work process: 12 and 5 read as "12-5" in the message and the window
    // title.
    const QString keys = QString::number(kostenstelle) + u'-' + QString::number(arbeitsvorgang);
    db::Table& avg = m.TKostAvg;
    // The work process is read apart from the list, whose record stays where it is.
    db::Table probe(avg.database());
    probe.setFolder(avg.folder());
    probe.setTableName(avg.tableName());
    probe.open();
    // The key values must come in this order, cost centre before work process. On failure the
    // dialog is never built, so ChosenLeistungID still holds its earlier value; read it only after
    // Ok.
    if (!probe.findKey({kostenstelle, arbeitsvorgang})) {
        ui::showError(QStringLiteral("Arbeitsvorgang ") + keys +
                      QStringLiteral(" nicht gefunden!"));
        return ui::DialogResult::None;
    }
    TDlgLeistung dlg(m, control ? control->window() : nullptr);
    dlg.setChoosing(choose);
    dlg.setWindowTitle(
        (choose ? QStringLiteral("Leistung wählen ") : QStringLiteral("Leistungen ")) + keys);
    QStringList titles;
    // Einheit1 to Einheit5 of the work process become the headings over Wert1 to Wert5.
    for (int n = 1; n <= 5; ++n)
        titles << probe.fieldByName(QStringLiteral("Einheit%1").arg(n)).asString();
    dlg.setValueTitles(titles);
    ui::placeFormNear(&dlg, control);
    return ui::runModal(dlg);
}

}  // namespace vx::production
