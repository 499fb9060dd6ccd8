/*
 * Finds or creates the document editor for the picture cases and brings it onto a document.
 * Editors and cases share the data module's cursors, so editorAufBeleg first drops open edits,
 * then locates the document and only then creates the window.
 */
#include "apps/screens/BelegEditor.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"

#include <QTest>

namespace vx::screens {

BelegEditor::BelegEditor() : editor_(beleg::formBeleg()) {
    if (editor_)
        return;
    if (const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"))) {
        own_ = w->create(context_);
        editor_ = qobject_cast<TFormBeleg*>(own_.get());
    }
}

void bearbeitungVerwerfen() {
    TDatenModul& dm = *DatenModul();
    // Positions are cancelled before the document they belong to. A closed table is passed over.
    for (db::Table* t : {dm.TBelegPositionen, dm.TBelege})
        if (t->isOpen() && t->state() != db::State::Browse)
            t->cancel();
}

OffenerEditor editorAufBeleg(ui::WindowContext& context, int gruppe, int id) {
    bearbeitungVerwerfen();
    OffenerEditor offen;
    TDatenModul& dm = *DatenModul();
    const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"));
    if (!w || !dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, id}))
        return offen;
    offen.object = w->create(context);
    auto* ed = qobject_cast<TFormBeleg*>(offen.object.get());
    if (!ed)
        return offen;
    ed->show();
    ed->activateWindow();
    // The pointer is set only once the window is active. Otherwise the caller still gets the
    // object to own, but no editor.
    if (QTest::qWaitForWindowActive(ed))
        offen.editor = ed;
    return offen;
}

void erstePositionBearbeiten(TFormBeleg& editor) {
    TDatenModul& dm = *DatenModul();
    // The document goes into edit before the page changes, so the positions page opens on a
    // document being edited.
    dm.TBelege->edit();
    editor.PageControl->setActivePage(TFormBeleg::TabSheetPositionen);
    dm.TBelegPositionen->first();
}

}  // namespace vx::screens
