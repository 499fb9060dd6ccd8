/*
 * Registers a case that creates the settings window through its own catalogue entry, turns it to
 * the page "Artikel" and has a button on it clicked from the event loop. The picture of the window
 * behind that button is ordered before the click is queued, and the settings window itself is
 * returned as the object of the case.
 */
#include "apps/screens/EinstellungenPreisfindung.h"

#include "apps/screens/ModalPictures.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vx::screens {

void addEinstellungenPreisfindung(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow(
        {QStringLiteral("TFormEinstellungen_Preisfindung"), 0, QStringLiteral("-"),
         QStringLiteral("-"), [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
             const ui::WindowEntry* w =
                 ui::catalogue().window(QStringLiteral("TFormEinstellungen"));
             if (!w)
                 return nullptr;
             std::unique_ptr<QObject> object = w->create(context);
             // The pointer only watches the window, while object goes on owning it; it is null if
             // the entry made something else.
             QPointer<TFormEinstellungen> f = qobject_cast<TFormEinstellungen*>(object.get());
             if (!f)
                 return nullptr;
             f->show();
             f->activateWindow();
             ui::PageControl* pages = f->pages();
             // The & that marks a shortcut is removed before the comparison, so "&Artikel" matches
             // too. Without a page control the loop does not run and the window stays on its first
             // view.
             for (int i = 0; pages && i < pages->count(); ++i)
                 if (pages->tabText(i).remove(QLatin1Char('&')) == u"Artikel")
                     pages->setActivePage(i);
             pictures.photographNext(QStringLiteral("TFormPreisfindung"),
                                     QStringLiteral("TFormPreisfindung_Auswahl"));
             // The click waits until the window has been returned, and it is dropped if the window
             // is destroyed before then.
             QTimer::singleShot(0, f, [f] {
                 // The button chooses only while the settings are edited.
                 if (TDatenModul* dm = DatenModul();
                     dm && dm->TMandanten->state() == vx::db::State::Browse)
                     dm->TMandanten->edit();
                 if (auto* b = f->findChild<QPushButton*>(QStringLiteral("ButtonPreisfindung")))
                     b->click();
             });
             return object;
         }});
}

}  // namespace vx::screens
