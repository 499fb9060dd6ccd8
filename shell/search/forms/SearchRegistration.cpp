/*
 * Registers the windows of the search area with the catalogue. Four need no preparation and go in
 * as plain windows; the other two bring a factory that also makes the preparing call their layout
 * depends on.
 */
#include "shell/search/forms/SearchRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/search/forms/TDlgExtraFeld.h"
#include "shell/search/forms/TDlgGeneralSuche.h"
#include "shell/search/forms/TDlgGlobalHilfe.h"
#include "shell/search/forms/TDlgHilfe.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shell/search/forms/TDlgTimeMessage.h"

namespace vx::shell {

void registerSearch(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgSchnellsuche"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     auto dlg = std::make_unique<TDlgSchnellsuche>();
                     dlg->PrepareSearch(1, QStringList{"Name", "Ort", "PLZ", "Land"}, true);
                     return dlg;
                 }});
    c.addWindow(ui::plainWindow<TDlgGeneralSuche>());
    c.addWindow(ui::plainWindow<TDlgGlobalHilfe>());
    c.addWindow(ui::plainWindow<TDlgHilfe>());
    c.addWindow(ui::plainWindow<TDlgTimeMessage>());
    c.addWindow({QStringLiteral("TDlgExtraFeld"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     // Fetched when the factory runs, not at registration, so registering doesn't
                     // touch the data module.
                     TDatenModul* dm = DatenModul();
                     db::Table& link = *dm->TExtraFelderLink;
                     // The link table serves twice, as the edited cursor and as the list of
                     // definitions. The dialog keeps a reference to the data source, which must
                     // therefore outlive it.
                     auto dlg = std::make_unique<TDlgExtraFeld>(*dm->dataSource(&link), link);
                     dlg->PrepareEdit(true);
                     return dlg;
                 }});
}

}  // namespace vx::shell
