/*
 * Feeds the global key ports and the record links with what the main lists show. A key press
 * reaches remember(), which looks up the record links at that moment and does nothing while there
 * are none. The record links in turn receive mainListState as their list-state port and call it
 * for sort choice, view option and page.
 */
#include "apps/velmarix/RememberPort.h"

#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "calendar/links/RecordLinks.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "shell/keys/KeyPorts.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace vx::app {

namespace {

// A result of -1 means either that the list has no such box or that nothing is selected in it, as
// Qt uses the same value.
int choice(const QComboBox* box) {
    return box ? box->currentIndex() : -1;
}

int page(const QTabWidget* pages) {
    return pages ? pages->currentIndex() : -1;
}

bool pressed(const QPushButton* button) {
    return button && button->isChecked();
}

void remember() {
    if (calendar::RecordLinks* links = calendar::recordLinks())
        links->DatensatzMerken();
}

}  // namespace

// A kind without a case, or a list whose form does not exist, yields the default-constructed
// state.
calendar::ListState mainListState(int kind) {
    calendar::ListState s;
    switch (kind) {
        case 10:
            if (const TFormAdressen* f = addresses::formAdressen())
                s = {choice(f->ComboBoxIndex), 0, page(f->PageControl)};
            break;
        case 20:
            if (const TFormArtikel* f = articles::formArtikel())
                s = {choice(f->ComboBoxIndex), 0, page(f->PageControl)};
            break;
        // The sum identifies a button only while at most one is checked: "open" alone gives 0 + 2
        // + 0 = 2 and none gives 0, but the first two together would give 3, the value of the
        // third.
        case 30:
            // The pressed one of the three view buttons: all, open, ready for the journal.
            if (const TFormBelege* f = documents::formBelege())
                s = {choice(f->ComboBoxIndex),
                     int(pressed(f->ButtonAnzeigeAlle)) + 2 * int(pressed(f->ButtonAnzeigeOffene)) +
                         3 * int(pressed(f->ButtonAnzeigeRABuch)),
                     page(f->PageControl)};
            break;
        case 40:
            if (const TFormOffenePosten* f = accounting::openitems::formOffenePosten())
                s = {f->sortierung(), f->statusAnzeige(), page(f->PageControl)};
            break;
        default:
            break;
    }
    return s;
}

void installRememberPort() {
    shell::keyPorts().datensatzMerken = &remember;
}

void removeRememberPort() {
    shell::keyPorts().datensatzMerken = nullptr;
}

}  // namespace vx::app
