/*
 * Edits the definitions behind DSInventarWerte, where a record holds a search code, four caption
 * and unit pairs, a text caption and a memo of choices. ShowInventarWerte clears the static
 * TakeResult, runs the form modally from the stack and reads TakeResult back afterwards. The
 * constructor binds the fields and calls finishCreate before it restores the height, which the
 * destructor left in werteHoehe. F5 in the search code field opens a second chooser that answers
 * through its own TakeResult.
 */
#include "stock/forms/TFormInventarWerte.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/Waehlen.h"
#include "stock/inventory/TDatenModulInventar.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// The height of the last opening in this run.
int werteHoehe = 0;

vx::shell::ListFormSettings werteSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 510;
    s.objectText = QStringLiteral("diese Maschine");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {620, 560};
    s.keyFocusOnGridEdit = true;
    return s;
}

}  // namespace

TFormInventarWerte::TFormInventarWerte(vx::stock::TDatenModulInventar& m, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormInventarWerte"), &m.DSInventarWerte, werteSettings(),
                      parent) {
    setWindowTitle(QStringLiteral("Inventar: Dynamische Werte"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditSuchCode = addEdit(k, 0, 0, QStringLiteral("Such-Code"), QStringLiteral("SuchCode"),
                           QStringLiteral("EditSuchCode"), true);
    auto* hinweis =
        new QLabel(QStringLiteral("(Sofern kein eigener Eintrag vorhanden ist, gilt die "
                                  "Definition auch für untergeordnete Such-Codes)"),
                   k->parentWidget());
    hinweis->setWordWrap(true);
    k->addWidget(hinweis, 0, 2, 1, 2);
    EditBezeichnung = addEdit(k, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    k->addWidget(EditBezeichnung, 1, 1, 1, 3);
    k->addWidget(new QLabel(QStringLiteral("Beschriftung"), k->parentWidget()), 2, 1);
    k->addWidget(new QLabel(QStringLiteral("Einheit / Auswahl"), k->parentWidget()), 2, 2);
    for (int i = 0; i < 4; ++i) {
        const size_t n = size_t(i);
        // Field names count from 1 and rows from 3: i = 0 binds Wert1 and Einheit1 in row 3, i = 3
        // binds Wert4 and Einheit4 in row 6. Row 7 is then free for the text field.
        EditWert[n] =
            addEdit(k, 3 + i, 0, QStringLiteral("Wert-%1").arg(i + 1),
                    QStringLiteral("Wert%1").arg(i + 1), QStringLiteral("EditWert%1").arg(i + 1));
        EditEinheit[n] = addEdit(k, 3 + i, 1, QString(), QStringLiteral("Einheit%1").arg(i + 1),
                                 QStringLiteral("EditEinheit%1").arg(i + 1));
        k->addWidget(EditEinheit[n], 3 + i, 2);
    }
    EditText = addEdit(k, 7, 0, QStringLiteral("Textfeld"), QStringLiteral("Text"),
                       QStringLiteral("EditText"));
    MemoAuswahl =
        addMemo(k->parentWidget(), QStringLiteral("Auswahl"), QStringLiteral("MemoAuswahl"));
    MemoAuswahl->setMaximumHeight(80);
    k->addWidget(MemoAuswahl, 7, 2);
    setKeyEdit(EditSuchCode);
    setGridColumns({{"SuchCode", 120, "Such-Code"}, {"Bezeichnung", 300, "Bezeichnung"}});
    finishCreate();
    // Zero means that no such window was closed yet in this run. With a minimum of 400, a kept
    // height of 700 gives 700 and one of 300 gives 400; the width stays as it is.
    if (werteHoehe > 0)
        resize(width(), qMax(werteHoehe, minimumHeight()));
}

TFormInventarWerte::~TFormInventarWerte() {
    werteHoehe = height();
}

QString TFormInventarWerte::takenText() const {
    return vx::shell::fieldText(table(), QStringLiteral("SuchCode"));
}

bool TFormInventarWerte::memberKeyDown(QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The keypad bit is masked out above and does not block the key, while Shift+F5 is left
    // unhandled. The record must be in editing, because the result is written to its field.
    if (event.key() != Qt::Key_F5 || !plain || focusWidget() != EditSuchCode || !isEditing())
        return false;
    // The chooser answers through this static string, so a code from an earlier choice must be
    // gone before an empty string can mean that nothing was chosen.
    TFormSuchCode::TakeResult.clear();
    SuchCodeWaehlen(EditSuchCode, EditSuchCode->text(), true, true);
    if (!TFormSuchCode::TakeResult.isEmpty())
        table()->fieldByName("SuchCode").setValue(TFormSuchCode::TakeResult);
    EditSuchCode->setFocus();
    EditSuchCode->end(false);
    return true;
}

namespace vx::stock {

QString ShowInventarWerte(TDatenModulInventar& m, QWidget* anker, bool uebernehmen) {
    TFormInventarWerte::TakeResult.clear();
    TFormInventarWerte form(m, anker ? anker->window() : nullptr);
    form.setTakeMode(uebernehmen);
    ui::placeFormNear(&form, anker);
    const ui::DialogResult r = ui::runModal(form);
    // Only take mode closed with Ok gives a code; a cancelled window, or one opened just for
    // upkeep, gives an empty string.
    return uebernehmen && r == ui::DialogResult::Ok ? TFormInventarWerte::TakeResult : QString();
}

}  // namespace vx::stock
