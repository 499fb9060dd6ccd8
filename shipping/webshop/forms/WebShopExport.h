#pragma once

#include "printforms/forms/EtikettenDrucken.h"

#include <functional>
#include <optional>

class TFormArtikel;

namespace vx::articles {
class ShopJobs;
}

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::webshop {

// What the shop's exports reach of the open client: the state jobs that book an export and the
// openers of the form-choice dialog. Either missing: the command does nothing.
struct WebShopExportPorts {
    std::function<articles::ShopJobs*()> shopJobs;
    std::function<std::optional<printforms::EtikettenDruckHooks>()> etiketten;
};

// The article list's "WebShop" export menu: "Artikel" checks, exports and books the articles
// waiting for export, "Kategorien" exports the tree, "Artikel-Export zurücksetzen" puts every
// article on export again.
void registerWebShopExport(ui::Catalogue& c, WebShopExportPorts ports);

// The article export over `list`'s articles, and the other two commands.
void WebShopExportArtikel(TFormArtikel& list, const WebShopExportPorts& ports);
void WebShopExportKategorien(TFormArtikel& list, const WebShopExportPorts& ports);
void ArtikelExportReset(const WebShopExportPorts& ports);

}  // namespace vx::shipping::webshop
