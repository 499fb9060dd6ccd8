/*
 * Fills the shared window catalogue on the first request and returns its entries. The entries hold
 * factories: registering a window here builds nothing, and the data module is first used when a
 * factory runs. The list keeps the demo window first, then the subsystems' own windows, then the
 * screens tool's additions. Some of these additions keep a reference to the ModalPictures object
 * they are given, so it has to live as long as the catalogue's entries can still be created.
 */
#include "apps/screens/ScreenWindows.h"

#include "apps/screens/AbweichendeAdresseShot.h"
#include "apps/screens/AddressDetailShots.h"
#include "apps/screens/AddressDocumentShots.h"
#include "apps/screens/AddressInfoShots.h"
#include "apps/screens/AddressOverviewShots.h"
#include "apps/screens/AddressPages.h"
#include "apps/screens/ArticleEditorShots.h"
#include "apps/screens/ArticleListShots.h"
#include "apps/screens/ArticlePositionsShot.h"
#include "apps/screens/ArticleSatellites.h"
#include "apps/screens/DemoAdressen.h"
#include "apps/screens/DocumentListCommands.h"
#include "apps/screens/EditorKalkulation.h"
#include "apps/screens/EditorPositions.h"
#include "apps/screens/EditorSuche.h"
#include "apps/screens/EinstellungenPreisfindung.h"
#include "apps/screens/FormDesignAidsShots.h"
#include "apps/screens/FormDesignerShots.h"
#include "apps/screens/MassPreisfindung.h"
#include "apps/screens/PosCopySVShots.h"
#include "apps/screens/PositionsTextShots.h"
#include "apps/screens/KnowledgeProjectShots.h"
#include "apps/screens/NachfassenShot.h"
#include "apps/screens/MahnungShot.h"
#include "apps/screens/GutschriftOffenePostenShot.h"
#include "apps/screens/MailShots.h"
#include "apps/screens/PreisListenDialoge.h"
#include "apps/screens/ScheckdruckShot.h"
#include "apps/screens/PrintDialogShots.h"
#include "apps/screens/PrintWindows.h"
#include "apps/screens/RefusedSaves.h"
#include "apps/screens/ServiceShots.h"
#include "apps/screens/TaskDesk.h"
#include "apps/screens/VersandShots.h"
#include "apps/screens/VertragsDialoge.h"
#include "apps/screens/WartungMenuShot.h"
#include "apps/screens/ZeitenShots.h"
#include "apps/screens/ZusatzRegeln.h"
#include "apps/screens/ZusatzadressenVersandShots.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

namespace vx::screens {

// The result is a copy of the list, so a caller may reorder or filter it without changing the
// catalogue. The factories in the copy still refer to the same pictures object.
std::vector<ui::WindowEntry> screenWindows(ModalPictures& pictures) {
    ui::Catalogue& c = ui::catalogue();
    // This guard makes a second call return the same list instead of registering every window
    // twice. It also means that a different `pictures` object passed later has no effect, and that
    // a window registered by someone else beforehand would keep this whole block from running.
    if (c.windows().empty()) {
        c.addWindow({QStringLiteral("DemoAdressen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                     [](ui::WindowContext&) {
                         // Asked for when the window is created and dereferenced at once, so the
                         // data module has to exist by then, though not yet at registration.
                         TDatenModul& dm = *DatenModul();
                         // The cursor is shared and may stand anywhere after an earlier window, so
                         // it is put on the first address to give the same picture each time.
                         dm.TAdressen->first();
                         return std::make_unique<DemoAdressen>(dm.dataSource(dm.TAdressen));
                     }});
        app::registerSubsystems(c);
        addRefusedSaves(c);
        addAddressPages(c);
        addAddressInfoShots(c);
        addAddressDetailShots(c);
        addServiceShots(c);
        addAddressOverviewShots(c);
        addAddressDocumentShots(c);
        addEditorPositions(c);
        addEditorKalkulation(c, pictures);
        addEditorSuche(c, pictures);
        addArticleSatellites(c, pictures);
        addArticleEditorShots(c);
        addArticleListShots(c);
        addArticlePositionsShot(c, pictures);
        addPrintWindows(c, pictures);
        addDocumentListCommands(c);
        addEinstellungenPreisfindung(c, pictures);
        addPositionsTextShots(c);
        addPosCopySVShots(c);
        addTaskDesk(c, pictures);
        addMassPreisfindung(c);
        addPrintDialogShots(c);
        addFormDesignAidsShots(c);
        addFormDesignerShots(c, pictures);
        addVertragsDialoge(c);
        addZusatzRegeln(c);
        addAbweichendeAdresse(c, pictures);
        addPreisListenDialoge(c);
        addScheckdruckShot(c);
        addMahnungShot(c);
        addGutschriftOffenePostenShot(c);
        addZusatzadressenVersand(c);
        addWartungMenuShot(c);
        addKnowledgeProjectShots(c);
        addNachfassenShot(c);
        addMailShots(c);
        addVersandShots(c);
        addZeitenShots(c);
    }
    return c.windows();
}

}  // namespace vx::screens
