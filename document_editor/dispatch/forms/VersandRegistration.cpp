/*
 * Adds two menu commands that open the dispatch dialogs, one for scanning and one for typing. Both
 * build a `Versand` on the open document editor for the duration of one dialog and connect it to
 * the editor's hooks and to the document list the command came from.
 */
#include "document_editor/dispatch/forms/VersandRegistration.h"

#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/dispatch/Versand.h"
#include "document_editor/dispatch/forms/TDlgBelegAusMan.h"
#include "document_editor/dispatch/forms/TDlgBelegAusfuehrung.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "documents/forms/TFormBelege.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QPointer>

namespace vx::beleg {

namespace {

constexpr int kRechnung = 4;

void versandDialog(QWidget* origin, bool manuell) {
    // Without an open editor the command does nothing.
    TFormBeleg* editor = formBeleg();
    if (!editor)
        return;
    Kontext& k = editor->kontext();
    // `Versand` and the dialog keep references to these locals, so they are declared first and
    // live until the modal dialog has closed.
    Nummerierung nummerierung(k);
    PositionCopier copier(k);
    Versand versand(k, nummerierung, copier, editor->buchungsDienste);
    versand.hooks = versandHooks(*editor, origin);
    if (manuell) {
        // Called without a test because `versandHooks` always fills this hook.
        versand.hooks.gruppeZeigen(kRechnung);
        TDlgBelegAusMan dlg(versand, origin);
        ui::runModal(dlg);
    } else {
        TDlgBelegAusfuehrung dlg(versand, k.module().scanner(), documents::mandantScanRahmen,
                                 origin);
        ui::runModal(dlg);
    }
}

}  // namespace

VersandHooks versandHooks(TFormBeleg& editor, QWidget* origin) {
    // Null when there is no origin or its window is not a document list; switching the group then
    // does nothing. The guarded pointer also turns null if the list is destroyed.
    QPointer<TFormBelege> liste = qobject_cast<TFormBelege*>(origin ? origin->window() : nullptr);
    VersandHooks hooks;
    hooks.gruppeZeigen = [liste](int gruppe) {
        if (liste && liste->GetCheckedGruppe() != gruppe)
            liste->SelectBelegGruppe(gruppe);
    };
    // This hook is copied now, whereas the text module hook below is looked up in the editor at
    // each call and sees later changes. The lambda holds a plain pointer, so the editor must
    // outlive the hooks.
    hooks.bemerkung = editor.takeOver().hooks.bemerkung;
    hooks.textbausteine = [ed = &editor](const QString& art) {
        if (const auto& t = ed->takeOver().hooks.textbausteine)
            t(art, true, true);
    };
    hooks.printAfterSave = editor.speichern().printAfterSave;
    return hooks;
}

void registerVersand(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("BarcodeinFeldAusfhrungscannen1"),
                 [](QWidget* origin) { versandDialog(origin, false); });
    c.addCommand(QStringLiteral("VersandnummerinFeldAusfhrungmanuell1"),
                 [](QWidget* origin) { versandDialog(origin, true); });
}

}  // namespace vx::beleg
