/*
 * Registers the field chooser with a table and a field already chosen, and the window of the form
 * text modules over a store with three sample modules. That store is the installed one where it
 * exists, otherwise one made for the case, which then has to live as long as its window. The
 * samples are added by key, so opening the case again does not add them twice.
 */
#include "apps/screens/FormDesignAidsShots.h"

#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "printforms/designaids/forms/TDlgTabellen.h"
#include "printforms/designaids/forms/TFormFormularTBS.h"
#include "printforms/exchange/FormularTBS.h"

#include <QTreeWidget>

namespace vx::screens {

namespace {

void addModule(db::Table& t, const QString& key, const QString& name, const QString& text,
               int multilingual) {
    // A module that already has this key is left as it is, with its own name and text.
    if (t.locate(QStringLiteral("IDa"), {key}))
        return;
    t.append();
    t.fieldByName(QStringLiteral("IDa")).setValue(key);
    t.fieldByName(QStringLiteral("Bezeichnung")).setValue(name);
    t.fieldByName(QStringLiteral("Text")).setValue(text);
    t.fieldByName(QStringLiteral("Multilingual")).setValue(multilingual);
    t.post();
}

}  // namespace

void addFormDesignAidsShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgTabellen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto d = std::make_unique<TDlgTabellen>(*DatenModul());
                     d->TableNumber = 30;
                     d->show();
                     // Index 3 is the fourth entry. A shorter list gives null here, and then no
                     // field is chosen.
                     if (QTreeWidgetItem* item = d->ListViewFields->topLevelItem(3))
                         d->ListViewFields->setCurrentItem(item);
                     return d;
                 }});
    c.addWindow(
        {QStringLiteral("TFormFormularTBS"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             // The program's modules; without the program's rules a store of the picture's own.
             std::shared_ptr<printforms::FormularTBS> own;
             printforms::FormularTBS* store = app::installedFormularTBS();
             // Here own holds the store, and store is only a plain pointer to it. With an
             // installed store own stays empty.
             if (!store) {
                 own = std::make_shared<printforms::FormularTBS>(dm);
                 store = own.get();
             }
             // The table is used only after the store has been opened; if that fails, the case
             // gives no window.
             if (!store->OpenFormularTBS())
                 return nullptr;
             db::Table& t = store->table();
             addModule(t, QStringLiteral("KOPF"), QStringLiteral("Briefkopf mit Logo"),
                       QStringLiteral("{G10,10,60,25;logo}\r\n{F Arial,14}{B}Müller Haustechnik "
                                      "GmbH{b}\r\n{F Arial,9}Hauptstraße 1 · 12345 Musterstadt"),
                       1);
             addModule(t, QStringLiteral("AGB"), QStringLiteral("Hinweis auf die AGB"),
                       QStringLiteral("Es gelten unsere Allgemeinen Geschäftsbedingungen."), 0);
             addModule(t, QStringLiteral("BANK"), QStringLiteral("Bankverbindung im Fuß"),
                       QStringLiteral("{V2.Bank1} · IBAN {V2.IBAN1} · BIC {V2.BIC1}"), 0);
             // Each addModule call leaves the table on the row it found or added, lastly "BANK".
             // Going back to "KOPF" lets the window start on the letterhead.
             t.locate(QStringLiteral("IDa"), {QStringLiteral("KOPF")});
             auto w = std::make_unique<TFormFormularTBS>(*store, dm.Datenpfad,
                                                         printforms::ExchangeWriter{});
             // The empty lambda keeps a copy of the shared pointer inside the connection, so the
             // store lives on after this function returns. QObject emits destroyed from its own
             // destructor, which runs after that of the window class, so the store is still there
             // while the window is being taken down.
             if (own)
                 QObject::connect(w.get(), &QObject::destroyed, [own] {});
             return w;
         }});
}

}  // namespace vx::screens
