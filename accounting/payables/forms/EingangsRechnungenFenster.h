#pragma once

#include "accounting/payables/ArchivPort.h"
#include "accounting/payables/ERStorno.h"
#include "accounting/records/OPPorts.h"

#include <functional>

class QWidget;

namespace vx::db {
class Table;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::records {
class OPRegeln;
}

namespace vx::accounting::payables {

// What the incoming-invoice windows use of the rest of the program, filled by the program;
// empty slots: not there.
struct ERFensterDienste {
    // The open-item rules of the open client.
    std::function<records::OPRegeln*()> regeln;
    // The address the address list remembers (0: none).
    std::function<int()> gemerkteAdresse;
    GutschriftNeuBuchen gutschriftBuchen;
    // The file archive; empty: its buttons stay hidden.
    ArchivPort archiv;
    // Whether the payable the cursor stands on has archived files; empty: the archive button
    // shows nothing.
    std::function<bool(db::Table& posten)> archivStand;
    // The archive's scan-import folder (empty: no scan buttons) and showing it.
    std::function<QString()> scanOrdner;
    std::function<bool(const QString& ordner)> scanOrdnerZeigen;
    // Whether material can be booked on order positions (production); empty: no check box.
    std::function<bool()> materialBuchen;
};

// The services the windows run with while the program lives.
ERFensterDienste& erFensterDienste();

// Registers the incoming-invoice window, the release list and the assignment dialog, the main
// window's two release commands and the login notice "MeldeEingangsRechnungen".
void registerEingangsRechnungenFenster(ui::Catalogue& catalogue);

// The incoming invoices of the supplier `adresseId`, modally over `parent`.
void EingangsRechnungenZeigen(QWidget* parent, int adresseId);

// The incoming-invoice window as the open-item rules ask about it.
records::RechnungEingangPort rechnungEingangPort();

}  // namespace vx::accounting::payables
