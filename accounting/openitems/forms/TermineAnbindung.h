#pragma once

#include <functional>
#include <memory>

class QObject;
class TFormOffenePosten;

namespace vx::db {
class DataSource;
}

namespace vx::accounting::openitems {

// What the list's page "Termine/Kontakte" needs of the calendar; without it the page stays
// hidden and its buttons resting.
struct TerminePorts {
    // The shared appointment view.
    std::function<db::DataSource*()> ansicht;
    // Binds the view for the list, sorted by address; the hold gives it free again when it
    // goes. nullptr: another window holds it (the binding said so).
    std::function<std::shared_ptr<void>()> binden;
    // A new contact record for the address and contact person (0: none); true when it was
    // saved.
    std::function<bool(int adresseId, int ansprechpartnerId)> neuerKontakt;
    // The contact person of the address the user chooses, when it has any (0: none).
    std::function<int(int adresseId)> ansprechpartnerWaehlen;
    // The view's current appointment edited, and completed.
    std::function<void()> aendern, erledigen;
};

// The page shows the appointments and contacts of the current item's address while it is the
// current page, holding the shared view for as long, with its buttons and colours. The page's
// part lives as the window's child; nullptr without the calendar.
QObject* termineAnbinden(TFormOffenePosten& f, TerminePorts ports);

}  // namespace vx::accounting::openitems
