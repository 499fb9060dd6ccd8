#include "apps/screens/EditorKalkulation.h"

#include "apps/screens/ModalPictures.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace vx::screens {

void addEditorKalkulation(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow(
        {QStringLiteral("TFormBeleg_Kalkulation"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"));
             if (!w || !dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1}))
                 return nullptr;
             std::unique_ptr<QObject> object = w->create(context);
             QPointer<TFormBeleg> ed = qobject_cast<TFormBeleg*>(object.get());
             if (!ed)
                 return nullptr;
             ed->show();
             ed->activateWindow();
             if (!QTest::qWaitForWindowActive(ed))
                 return object;
             dm.TBelege->edit();
             ed->PageControl->setActivePage(TFormBeleg::TabSheetPositionen);
             db::Table& p = *dm.TBelegPositionen;
             p.first();
             p.edit();
             p.fieldByName(QStringLiteral("Einkaufspreis"))
                 .setValue(p.fieldByName(QStringLiteral("EinzelPreis")).asFloat() * 0.8);
             pictures.photographNext(QStringLiteral("TDlgBelegKalkulation"),
                                     QStringLiteral("TDlgBelegKalkulation"));
             // Once the editor is shown for its own picture.
             QTimer::singleShot(0, ed, [ed] {
                 ed->EditEinzelPreis->setFocus();
                 QTest::keyClick(ed->EditEinzelPreis, Qt::Key_Return);
             });
             return object;
         }});
}

}  // namespace vx::screens
