/*
 * Lays out the pool window on top of ListForm: the grid and four edits work on the one data source
 * of the pool module, so they follow the same current row. The constructor supplies texts, fields,
 * focus rules and columns. The two take methods pass the chosen account through a static member,
 * which the opening routine reads once the form is gone.
 */
#include "accounting/pool/forms/TFormDebKtoPool.h"

#include "accounting/pool/TDatenModulDebKtoPool.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings poolSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 10500;
    s.objectText = QStringLiteral("diese Kontonummer-Zuweisung");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {540, 440};
    s.flexibleColumn = 3;
    return s;
}

}  // namespace

TFormDebKtoPool::TFormDebKtoPool(vx::accounting::TDatenModulDebKtoPool& pool, QWidget* parent)
    : ListForm(QStringLiteral("TFormDebKtoPool"), pool.DSDebKtoPool(), poolSettings(), parent) {
    setWindowTitle(QStringLiteral("Debitorenkonto-Sammelnummern"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditVonIDa = addEdit(g, 0, 0, QStringLiteral("Von"), QStringLiteral("VonIDa"),
                         QStringLiteral("EditVonIDa"), true);
    EditBisIDa = addEdit(g, 0, 2, QStringLiteral("bis"), QStringLiteral("BisIDa"),
                         QStringLiteral("EditBisIDa"), true);
    EditDebitorenKonto =
        addEdit(g, 1, 0, QStringLiteral("Konto-Nr."), QStringLiteral("DebitorenKonto"),
                QStringLiteral("EditDebitorenKonto"));
    EditBemerkung = addEdit(g, 2, 0, QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung"),
                            QStringLiteral("EditBemerkung"));
    // The remark spans columns 1 to 4; column 4 gets the stretch below, so this edit takes up the
    // spare width while the fixed-width ones keep theirs.
    g->addWidget(EditBemerkung, 2, 1, 1, 4);
    // Keys of four characters and an account number need no more room than that.
    for (vx::ui::DbEdit* e : {EditVonIDa, EditBisIDa})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);
    EditDebitorenKonto->setFixedWidth(
        EditDebitorenKonto->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    g->setColumnStretch(4, 1);
    setKeyEdit(EditVonIDa);
    // The edit button started from the grid leads into the range, as the insert button does.
    auto family = DBNavigator->beforeAction;
    DBNavigator->beforeAction = [this, family](vx::ui::DbNavigator::Button b, bool& cancel) {
        // Read before the earlier handler runs, since that one may move the focus and the starting
        // point would be lost.
        const bool gridFocused = focusWidget() == DBGrid;
        if (family)
            family(b, cancel);
        if (b == vx::ui::DbNavigator::Edit && gridFocused)
            EditVonIDa->setFocus();
    };
    setGridColumns({{"VonIDa", 50, "Von"},
                    {"BisIDa", 50, "Bis"},
                    {"DebitorenKonto", 90, "Konto-Nr."},
                    {"Bemerkung", 200, "Bemerkung"}});
    finishCreate();
}

// The result is the account of the row the cursor stands on: with the cursor on the range E to K
// and its account 10002, the result is 10002. A closed or empty table gives 0, the same value as
// nothing taken.
void TFormDebKtoPool::storeTakeResult() {
    vx::db::Table* t = table();
    DebKtoPoolAuswahl = t && t->isOpen() && !t->isEmpty()
                            ? t->fieldByName(QStringLiteral("DebitorenKonto")).asInteger()
                            : 0;
}

// The member is static and survives each window, so without this a choice from an earlier showing
// would still stand.
void TFormDebKtoPool::resetTakeResult() {
    DebKtoPoolAuswahl = 0;
}
