/*
 * Runs a complete search in the document editor and saves two pictures on the way, the filled
 * search dialog and the editor with the message that reports the hit. Ctrl+F is sent to the
 * editor; the search dialog then arrives at a replaced modal runner, which fills it and presses
 * its button, and the message box arrives at the callback given to mitAntworten. The runner, the
 * document list and the view of the documents table are shared state, which is put back or removed
 * after the search.
 */
#include "apps/screens/EditorSuche.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/BelegEditor.h"
#include "apps/screens/ModalPictures.h"
#include "apps/screens/Photograph.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

namespace vx::screens {

namespace {

// Types the criteria into the search dialog, photographs it and presses "Suchen".
ui::DialogResult suchen(ui::Form& dlg, ModalPictures& pictures) {
    auto* text = dlg.findChild<QLineEdit*>(QStringLiteral("EditSuchtext1"));
    auto* position = dlg.findChild<QCheckBox*>(QStringLiteral("CheckBoxPosition"));
    auto* knopf = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSuchen"));
    // The controls are found by their object names. If one is missing, the caller gets the same
    // result as from a cancelled dialog, and no picture is taken.
    if (!text || !position || !knopf)
        return ui::DialogResult::Cancel;
    dlg.show();
    text->setText(QStringLiteral("Wasserwaage"));
    position->setChecked(true);
    for (QRadioButton* r : dlg.findChildren<QRadioButton*>())
        if (r->text() == u"von Neu nach Alt")
            r->setChecked(true);
    // The picture comes before the click so that it shows the criteria just entered; the click
    // then leaves the result that is read below.
    photograph(dlg, pictures.file(QStringLiteral("TDlgGeneralSuche-Beleg.png")),
               pictures.settleMs());
    knopf->click();
    // The dialog was opened with show() and not run modally, so it is hidden by hand and its
    // result is returned in place of that of a modal run.
    dlg.hide();
    return dlg.modalResult();
}

}  // namespace

void addEditorSuche(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow({QStringLiteral("TFormBeleg_Suche"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     // The search walks the group the document list shows, among the
                     // groups the login granted; the list goes with the case, and the range
                     // it gave the documents.
                     TDatenModul& dm = *DatenModul();
                     const db::Table::View ansicht = dm.TBelege->saveView();
                     if (dm.TBenutzer->locate(QStringLiteral("ID"), {1}))
                         core::LoadBelegRechte(*dm.TBenutzer);
                     shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege"));
                     if (TFormBelege* liste = documents::formBelege())
                         liste->SwitchToBelegGruppe(4);
                     OffenerEditor offen = editorAufBeleg(context, 4, 201);
                     QPointer<TFormBeleg> ed = offen.editor;
                     if (!ed)
                         return std::move(offen.object);
                     // Gives the editor time to settle before the search is started in it.
                     QTest::qWait(pictures.settleMs());
                     ui::WindowService& fenster = ui::WindowService::instance();
                     // Declared before it is assigned because the new runner captures it by
                     // reference: the old runner is known only once setModalRunner has returned.
                     // Any dialog other than the search is passed on to it.
                     ui::WindowService::ModalRunner vorher;
                     vorher = fenster.setModalRunner([&](ui::Form& dlg) {
                         if (dlg.objectName() == u"TDlgGeneralSuche")
                             return suchen(dlg, pictures);
                         return vorher(dlg);
                     });
                     const QString datei =
                         pictures.file(QStringLiteral("TFormBeleg_Suche-Fundstelle.png"));
                     // Stays false when no box with a hit appears as well as when its picture
                     // cannot be saved, so both end in the same failure line.
                     bool gesichert = false;
                     // The window's own key handling, as a key typed in one of its controls.
                     mitAntworten(
                         [ed] {
                             QKeyEvent strgF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
                             ed->previewKeyDown(strgF);
                         },
                         [&](QWidget* modal) {
                             auto* box = qobject_cast<QMessageBox*>(modal);
                             if (!box)
                                 return;
                             // Only a text that begins with "Fundstelle: " counts as the hit. Any
                             // other message goes to stderr, which tells why the picture is
                             // missing.
                             if (box->text().startsWith(QStringLiteral("Fundstelle: ")))
                                 gesichert = gespeichert(mitMeldung(ed, box), datei);
                             else
                                 std::fprintf(stderr, "vx_screens: box \"%s\"\n",
                                              qUtf8Printable(box->text()));
                             // Every message box is closed, whatever it says, because the code
                             // that opened it waits for an answer before it goes on.
                             box->accept();
                         },
                         pictures.settleMs());
                     // The replacement refers to local variables of this function, so it has to be
                     // taken out before they end.
                     fenster.setModalRunner(std::move(vorher));
                     // Deleting null does nothing, so this line also holds when no list was
                     // created.
                     delete documents::formBelege();
                     dm.TBelege->restoreView(ansicht);
                     if (!gesichert)
                         std::printf("FAILED %s\n", qUtf8Printable(datei));
                     return std::move(offen.object);
                 }});
}

}  // namespace vx::screens
