/*
 * Builds the form that lists text presets in a grid and edits the current one through a key field
 * and a memo, and offers it as a picker for a preset's text. The constructor binds the form to the
 * module's data source and wires focus and events; VorgabeWaehlen then runs it modally in take
 * mode. The choice travels through the table's cursor: after Ok the text is read from the record
 * on which the module's table stands.
 */
#include "document_editor/forms/TFormVorgaben.h"

#include "document_editor/TDatenModulVorgabe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/MemoLinks.h"
#include "platform/ui/WindowService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 31300;
    s.objectText = QStringLiteral("diese Vorgabe");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.fixedWidth = false;
    s.designSize = {520, 460};
    return s;
}

}  // namespace

TFormVorgaben::TFormVorgaben(vx::beleg::TDatenModulVorgabe& module, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormVorgaben"), module.DSVorgaben(), listSettings(),
                      parent) {
    setWindowTitle(QStringLiteral("Vorgaben"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kürzel"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"));
    MemoVorgabeText =
        addMemo(g->parentWidget(), QStringLiteral("Text"), QStringLiteral("MemoVorgabeText"));
    auto* label = new QLabel(QStringLiteral("Text"), g->parentWidget());
    label->setBuddy(MemoVorgabeText);
    g->addWidget(label, 1, 0, Qt::AlignTop);
    g->addWidget(MemoVorgabeText, 1, 1, 1, 3);
    g->setColumnStretch(3, 1);
    // A double click reaches the memo's viewport, not the memo itself, so the filter has to sit
    // there.
    MemoVorgabeText->viewport()->installEventFilter(this);

    // Also the edit button puts the focus on the abbreviation while the grid has it.
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool&) {
        // Insert moves the focus from wherever it is; Edit moves it just from the grid, so an edit
        // begun in the memo keeps its focus there.
        if (b == vx::ui::DbNavigator::Insert ||
            (b == vx::ui::DbNavigator::Edit && DBGrid->hasFocus()))
            EditKennung->setFocus();
    };
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 90, "Kürzel"}, {"TextGrid", 360, "Text"}});
    finishCreate();
}

TFormVorgaben::~TFormVorgaben() = default;

bool TFormVorgaben::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == MemoVorgabeText->viewport() &&
        memoLinksErlaubt && memoLinksErlaubt()) {
        // The word is selected first, as a double click does, then its menu opens.
        MemoVorgabeText->viewport()->removeEventFilter(this);
        // With the filter still installed, this event would come straight back into eventFilter
        // and recurse.
        QCoreApplication::sendEvent(watched, event);
        MemoVorgabeText->viewport()->installEventFilter(this);
        vx::ui::memoLinkMenu(MemoVorgabeText);
        // The viewport has had the event above; passing it on would deliver the double click
        // twice.
        return true;
    }
    return TextKeyListForm::eventFilter(watched, event);
}

std::optional<QString> VorgabeWaehlen(vx::beleg::TDatenModulVorgabe& module, QWidget* parent,
                                      std::function<bool()> memoLinksErlaubt) {
    TFormVorgaben form(module, parent);
    form.memoLinksErlaubt = std::move(memoLinksErlaubt);
    form.setWindowTitle(QStringLiteral("Vorgaben für ") + module.Beschriftung());
    form.setTakeMode(true);
    if (vx::ui::runModal(form) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    // The table stays on the preset taken.
    vx::db::Table& t = module.TVorgaben;
    // Ok alone does not prove a record: a closed or empty table has no text to read and counts as
    // no choice.
    if (!t.isOpen() || t.isEmpty())
        return std::nullopt;
    return t.fieldByName(QStringLiteral("Text")).asString();
}
