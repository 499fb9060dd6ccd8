#pragma once

#include "core/clientsettings/DisplayFormats.h"

#include <QtGlobal>

namespace vx::db {
class Table;
}

namespace vx::core {

// The tables the client settings load reads and adapts. Only `mandanten` is needed; a table left
// null counts as not present.
struct ClientSettingsTables {
    vx::db::Table* mandanten = nullptr;         // positioned on the active client's record
    vx::db::Table* waehrungen = nullptr;        // the client currency's decimals
    vx::db::Table* benutzerLink = nullptr;      // the employee's client colour choice
    vx::db::Table* benutzer = nullptr;          // its key becomes required without numbers
    vx::db::Table* adressen = nullptr;          // the same for addresses
    vx::db::Table* bankverbindungen = nullptr;  // open only with several accounts per address
    TableByObject formatTables;                 // the table objects that get display formats
};

// The switches and run modes the load depends on.
struct ClientSettingsEnvironment {
    bool terminalModus = false;
    bool adresseDebKred = false;  // [Belege] AdresseDebKred
    bool kontoPool = false;
    bool objekte = false;
    bool geburtstag = false;
    bool multiLieferant = false;
    bool editionAuftrag = false;
    bool editionSorvanta = false;

    // From the process's switches and settings module.
    static ClientSettingsEnvironment current(bool terminalModus);
};

enum class Nummernkreis { Benutzer, Adresse, Debitor, Kreditor, Verbindlichkeit };

// What the load needs of other modules. The defaults stand for a module that is not present.
class ClientSettingsServices {
public:
    virtual ~ClientSettingsServices() = default;
    // The next number of a range of `mandantId`, asked without drawing it; -1 when there is none.
    // For liabilities: the range valid today.
    virtual qint64 naechsteNummer(Nummernkreis kreis, int mandantId) {
        Q_UNUSED(kreis);
        Q_UNUSED(mandantId);
        return -1;
    }
    // Amounts of the current document and open item in their own currencies.
    virtual void setBelegWaehrungFormat() {}
    virtual void setOPWaehrungFormat() {}
    // The order module's own display formats (order edition).
    virtual void auftragSetDisplayFormats() {}
    // The list module's accounting-account table.
    virtual void setFibuKontenActive(bool active) { Q_UNUSED(active); }
};

}  // namespace vx::core
