/*
 * Registers a case that opens the editor on document 1 of group 4, gives its first position a
 * purchase price and presses Enter in the unit price. The picture of the dialog this opens is
 * ordered beforehand, and the key press waits in the event loop until the editor has been
 * returned.
 */
#include "apps/screens/EditorKalkulation.h"

#include "apps/screens/BelegEditor.h"
#include "apps/screens/ModalPictures.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace vx::screens {

void addEditorKalkulation(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow({QStringLiteral("TFormBeleg_Kalkulation"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     OffenerEditor offen = editorAufBeleg(context, 4, 1);
                     QPointer<TFormBeleg> ed = offen.editor;
                     // Without an editor there is nothing to type into, but whatever was created
                     // is still handed back.
                     if (!ed)
                         return std::move(offen.object);
                     erstePositionBearbeiten(*ed);
                     db::Table& p = *DatenModul()->TBelegPositionen;
                     p.edit();
                     // A unit price of 100.00 gives a purchase price of 80.00. The value stays in
                     // the edit buffer; it is not posted here.
                     p.fieldByName(QStringLiteral("Einkaufspreis"))
                         .setValue(p.fieldByName(QStringLiteral("EinzelPreis")).asFloat() * 0.8);
                     pictures.photographNext(QStringLiteral("TDlgBelegKalkulation"),
                                             QStringLiteral("TDlgBelegKalkulation"));
                     // Once the editor is shown for its own picture.
                     QTimer::singleShot(0, ed, [ed] {
                         // The editor is also the timer's context object, so the call is dropped
                         // if the editor is destroyed first.
                         ed->EditEinzelPreis->setFocus();
                         QTest::keyClick(ed->EditEinzelPreis, Qt::Key_Return);
                     });
                     return std::move(offen.object);
                 }});
}

}  // namespace vx::screens
