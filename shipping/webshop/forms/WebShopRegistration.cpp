/*
 * Binds catalogue commands to the shop's category window and to the import dialog for shop orders.
 * The category commands fetch the shop module anew at each call through offenerShop() and end
 * silently when it gives null, so no handler keeps a pointer between calls. A change to an
 * article's categories is made first and then reported through core::SetArtikelShopUpdate, with 21
 * after an assignment and 22 after a removal. The import command creates its optional module, runs
 * the dialog modally and frees the module again.
 */
#include "shipping/webshop/forms/WebShopRegistration.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/ArtikelShopUpdate.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shipping/webshop/ImportTakeOver.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "shipping/webshop/forms/TDlgImportAuftrag.h"
#include "shipping/webshop/forms/TFormKategorien.h"

namespace vx::shipping::webshop {

namespace {

// The shop module while its tables are open (the shop switched on for the client).
TDatenModulWebShop* offenerShop() {
    TDatenModul* dm = DatenModul();
    TDatenModulWebShop* shop = dm ? WebShopModul(*dm) : nullptr;
    return shop && shop->TKategorien->isOpen() ? shop : nullptr;
}

bool articleEditing(const db::Table& a) {
    return a.state() == db::State::Edit || a.state() == db::State::Insert;
}

// The article editor's category page: its grid shows the article's categories; a category is
// assigned through the window in select mode, removed, or the tree edited.
void registerArtikelKategorien(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("DBGridKategorien"), [](QWidget* origin) {
        TDatenModulWebShop* shop = offenerShop();
        auto* grid = qobject_cast<ui::DbGrid*>(origin);
        if (!shop || !grid)
            return;
        grid->setDataSource(shop->DSArtikelKategorien.get());
        grid->setGridLayout(ui::designLayout({{"Kategorie", 300, "Kategorie"}}));
    });
    c.addCommand(QStringLiteral("ButtonShopKatNew"), [](QWidget* origin) {
        TDatenModulWebShop* shop = offenerShop();
        TDatenModul* dm = DatenModul();
        if (!shop || !dm->TArtikel)
            return;
        // An article still being edited or inserted is turned away before its IDa is read, so a
        // category goes to a posted record.
        db::Table& a = *dm->TArtikel;
        if (articleEditing(a)) {
            ui::showError(QStringLiteral("Speichern Sie zuerst den Artikel!"));
            return;
        }
        // An empty article table gives an empty ida and ends the command just as a record without
        // IDa does.
        const QString ida =
            a.isEmpty() ? QString() : a.fieldByName(QStringLiteral("IDa")).asString();
        if (ida.isEmpty())
            return;
        const int id = ShowKategorien(*shop, origin, true);
        // The window's result counts as a choice from 1 upwards. A failed KategorieZuweisen
        // returns here too, so an article without a new category gets no update mark.
        if (id <= 0 || !shop->KategorieZuweisen(ida, id))
            return;
        core::SetArtikelShopUpdate(ida, 21);
    });
    c.addCommand(QStringLiteral("ButtonShopKatDelete"), [](QWidget*) {
        TDatenModulWebShop* shop = offenerShop();
        if (!shop || shop->TArtikelKategorien->isEmpty())
            return;
        // Read before the deletion: afterwards the cursor no longer stands on this assignment, and
        // the article to mark would be lost.
        const QString ida =
            shop->TArtikelKategorien->fieldByName(QStringLiteral("ArtikelIDa")).asString();
        if (!ui::askYesNo(QStringLiteral("Kategorie-Zuweisung entfernen?")))
            return;
        shop->TArtikelKategorien->deleteRecord();
        core::SetArtikelShopUpdate(ida, 22);
    });
    const auto edit = [](QWidget* origin) {
        if (TDatenModulWebShop* shop = offenerShop())
            ShowKategorien(*shop, origin, false);
    };
    c.addCommand(QStringLiteral("ButtonShopKatEdit"), edit);
    // The article list's menu starts at the top of the tree.
    c.addCommand(QStringLiteral("WebShopKategorien1"), [](QWidget* origin) {
        if (TDatenModulWebShop* shop = offenerShop()) {
            shop->ResetKategorienNavigation();
            ShowKategorien(*shop, origin, false);
        }
    });
}

}  // namespace

void registerWebShopCommands(ui::Catalogue& c, WebShopMail mail) {
    registerArtikelKategorien(c);
    // Captured by copy, because the parameter is gone by the time the command runs.
    c.addCommand(QStringLiteral("ImportAuftraege"), [mail](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return;
        core::OptionalModules modules(*dm);
        TDatenModulImportAuftrag* module = CheckDMImportAuftrag(modules);
        if (!module)
            return;
        {
            // Made anew for each use and gone with it: no earlier one can still be open.
            TDlgImportAuftrag dlg(*module, mail, origin);
            // Narrows the table to the open orders before the isEmpty() test, which therefore
            // ignores finished ones. The dialog opens even after the message.
            ShowOpenImportOrders(*module);
            if (module->TImportAuftraege.isEmpty())
                ui::showInformation(
                    QStringLiteral("Es liegen keine unverarbeiteten Aufträge vor."));
            ui::runModal(dlg);
            module->TImportAuftraege.cancelRange();
        }
        // Has to follow the inner block: dlg was built on the module and is destroyed at that
        // closing brace.
        FreeDMImportAuftrag(modules);
    });
}

}  // namespace vx::shipping::webshop
