/*
 * Registers one window that shows the document editor with a delivery address and has the form
 * behind its button photographed. When the window is built, the editor is opened, its document put
 * into edit and an address row added if there is none. The picture is then ordered, and the button
 * click is left to the event loop.
 */
#include "apps/screens/AbweichendeAdresseShot.h"

#include "apps/screens/BelegEditor.h"
#include "apps/screens/ModalPictures.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vx::screens {

// The window function keeps a reference to `pictures`, which must therefore live until the window
// has been built.
void addAbweichendeAdresse(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow({QStringLiteral("TFormBeleg_AbweichendeAdresse"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     OffenerEditor offen = editorAufBeleg(context, 4, 1);
                     QPointer<TFormBeleg> ed = offen.editor;
                     if (!ed)
                         return std::move(offen.object);
                     TDatenModul& dm = *DatenModul();
                     dm.TBelege->edit();
                     db::Table& abw = *dm.TBelegAdressen;
                     // An existing address is kept, so building the window again adds no second
                     // row.
                     if (abw.isEmpty()) {
                         abw.append();
                         const char* zeilen[] = {"Lieferung an",
                                                 "Müller Haustechnik GmbH",
                                                 "Lager Nord",
                                                 "Industriestraße 12",
                                                 "",
                                                 "50829 Köln"};
                         // The six lines go into the fields Zeile1 to Zeile6; the fifth is left
                         // empty.
                         for (int i = 0; i < 6; ++i)
                             abw.fieldByName(QStringLiteral("Zeile%1").arg(i + 1))
                                 .setValue(QString::fromUtf8(zeilen[i]));
                         abw.fieldByName(QStringLiteral("LandIDa")).setValue(QStringLiteral("D"));
                         abw.post();
                     }
                     // Ordered before the click, so that the request is in place when the form
                     // opens.
                     pictures.photographNext(QStringLiteral("TFormBelegAdresse"),
                                             QStringLiteral("TFormBelegAdresse_Lieferadresse"));
                     // The click waits until this function has returned the editor. With `ed` as
                     // the timer's context, it is dropped if the editor is destroyed first.
                     QTimer::singleShot(0, ed, [ed] { ed->ButtonBelegAdresse->click(); });
                     return std::move(offen.object);
                 }});
}

}  // namespace vx::screens
