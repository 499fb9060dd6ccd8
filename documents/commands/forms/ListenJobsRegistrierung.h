#pragma once

#include "documents/commands/BelegListeBefehle.h"
#include "documents/commands/RechnungsAusgangsbuch.h"

#include <QString>
#include <functional>
#include <optional>

namespace vx::ui {
class Catalogue;
}

namespace vx::documents {

class DocumentModule;
class ListenDruck;

// What the list's journal, export, output and delivery-note commands reach in the subsystems
// above; an empty link leaves its command unregistered, so its item stays disabled.
struct ListenJobDienste {
    std::function<DocumentModule*()> module;
    // Job 40 is registered, so its options dialog may open.
    bool lieferscheineInRechnungen = false;
    std::function<ListenDruck*()> druck;
    // The journal's date dialog and its form choice.
    std::function<std::optional<AusgangsbuchWahl>(const QDate& bis)> ausgangsbuchDatum;
    // The journal's print dialog for form type `typ` preset with `vorgabe`: the chosen form's
    // name when confirmed for printing, the runner's printer slot set to the chosen one. The
    // dialog stays until `ausgangsbuchFreigeben`.
    std::function<std::optional<QString>(int typ, const QString& vorgabe)> ausgangsbuchFormular;
    std::function<void()> ausgangsbuchFreigeben;
    // The business-year choice of the export, preset with a year; below 1 cancelled.
    std::function<int(int vorgabe)> wirtschaftsjahr;
    // The export folder of the active client and its creation (which tells of a failure).
    std::function<QString()> fibuOrdner;
    std::function<bool(const QString& ordner)> ordnerAnlegen;
    // The account-number pool in choosing mode (0: none chosen), and for maintenance.
    std::function<int()> kontoPoolWahl;
    std::function<void()> kontoPoolZeigen;
    // The editor's routines on the list's current document.
    std::function<void()> rechnungAusLieferschein;
    std::function<void()> deliverAuftrag;
    std::function<void(int druckArt)> printBeleg;
    // The second form of an order type; nullopt when there is no such type.
    std::function<std::optional<QString>(const QString& typ)> auftragsTypFormular2;
};

// Registers the commands, and gives back what the options dialog of invoicing delivery notes
// holds, for job 40.
std::function<LfrInRechWahl()> registerListJobCommands(ui::Catalogue& catalogue,
                                                       ListenJobDienste dienste);

}  // namespace vx::documents
