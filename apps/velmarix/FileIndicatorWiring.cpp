/*
 * Routes the file indicator's update to the window that belongs to a record kind, and answers
 * whether a record has archived files. The key port holds one callback for the whole program, so
 * installs are counted and the callback is removed with the last one. Every install therefore
 * needs exactly one matching remove.
 */
#include "apps/velmarix/FileIndicatorWiring.h"

#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/payables/forms/TFormRechnungEingang.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ShownWindow.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"
#include "calendar/links/RecordLinks.h"
#include "calendar/processes/forms/TFormVorgaenge.h"
#include "calendar/tasks/forms/TDlgWiedervorlage.h"
#include "documents/forms/DocumentListRegistration.h"
#include "shell/keys/KeyPorts.h"
#include "stock/forms/TFormInventar.h"

namespace vx::app {

namespace {

// Set with each client's rules; emptied when the last of them is gone.
int indicatorInstallations = 0;

}  // namespace

void installFileIndicator() {
    // Repeated installs assign the same callback, which captures nothing, so only the count
    // changes. Two installs need two removes: the first leaves 1 and the callback stays, the
    // second reaches 0 and clears it.
    ++indicatorInstallations;
    shell::keyPorts().updateFileIndicator = [](int kind) {
        switch (kind) {
            // In each case a window that is missing or not shown is skipped; its button isn't
            // updated from here.
            case 4:
                if (auto* w = shownWindow<calendar::tasks::TDlgWiedervorlage>())
                    w->SetDateiAblageButton();
                break;
            case 10:
                if (TFormAdressen* w = addresses::formAdressen(); w && w->isVisible())
                    w->RefreshFileArchiveState();
                break;
            case 20:
                if (TFormArtikel* w = articles::formArtikel(); w && w->isVisible())
                    w->RefreshFileArchiveState();
                break;
            case 30:
                if (TFormBelege* w = documents::formBelege(); w && w->isVisible())
                    w->RefreshFileArchiveState();
                break;
            case 40:
                // The incoming invoices while they are active, else the open items.
                if (auto* w = shownWindow<TFormRechnungEingang>()) {
                    w->SetDateiAblageButton();
                    // Leaves the switch, so the open items are not touched when the invoice window
                    // took the update.
                    break;
                }
                // The file store's link still names the open item it showed.
                if (TFormOffenePosten* w = accounting::openitems::formOffenePosten();
                    w && w->isVisible()) {
                    calendar::FileArchive* archive = calendar::fileArchive();
                    // The button gets 1 only if the archive exists and finds files for its current
                    // link. This relies on the link still being set from the last showing, as no
                    // record is passed in.
                    w->SetDateiAblageButton(archive && archive->SetLinkMasterIndex() ? 1 : 0);
                }
                break;
            case 74:
                if (auto* w = shownWindow<calendar::knowledge::TFormKnowledgeBase>())
                    w->SetAblageImage();
                break;
            case 100:
                if (auto* w = shownWindow<calendar::processes::TFormVorgaenge>())
                    w->showFiles();
                break;
            case 110:
                if (auto* w = shownWindow<TFormInventar>())
                    w->SetDateiAblageButton();
                break;
            default:
                break;
        }
    };
}

bool recordHasFiles(int kind, db::Table& record) {
    calendar::RecordLinks* links = calendar::recordLinks();
    calendar::FileArchive* archive = calendar::fileArchive();
    // Without the link service there is no link, which ends as "no files" below.
    const std::optional<core::RecordContext> link =
        links ? links->linkOf(kind, record) : std::nullopt;
    // The archive is asked last, once both a link and an archive exist; a record that yields no
    // link counts as having no files.
    return link && archive && archive->HasLinks(*link);
}

void removeFileIndicator() {
    // The port is emptied only on reaching 0, so clients that remain keep their indicator.
    if (--indicatorInstallations == 0)
        shell::keyPorts().updateFileIndicator = nullptr;
}

}  // namespace vx::app
