#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {

// What the client rules need of windows and other subsystems; every hook may stay empty
// ("not present").
struct ClientRuleHooks {
    // The clients list window's choice "Komplett eigene Datenbank"; nullopt while no list exists.
    std::function<std::optional<bool>()> eigeneDatenbankInList;
    // Turns the client settings window to the barcode page and focuses the barcode character.
    std::function<void()> showBarcodeSettings;
    // The file archive's link check: true when the record has links (it has told the user).
    std::function<bool(int recordKind, int id)> checkLinks;
    // Currency decimals of the active client (2 when not given).
    std::function<int()> currencyDecimals;
};

// Positions TMandanten on the active client. False, after the report (logged only when quiet),
// when the record is missing.
bool SetLastMandant(TDatenModul& dm, bool quiet);

// True when the active client works with its own addresses; otherwise tells the user.
bool CheckHauptmandantAdressen(TDatenModul& dm, int adressMandantId);
// True when the active client keeps its own database or its own articles (as loaded with its
// settings); otherwise tells the user.
bool CheckHauptmandant(bool eigeneArtikel, int artikelMandantId);

// Whether the logged-in employee has the administrator right (employee 1 always has it).
bool istAdministrator(TDatenModul& dm);

// Defaults and audit stamps of a new client record; also what the table creation gives the
// first client.
void TMandantenNewRecord(db::Table& mandanten);

// The rules of client records and their bank accounts on the data module's tables. install()
// sets the events of TMandanten and TMandantBanken (and restricts TMandanten to the clients,
// hiding the booking-lock records); the object must live as long as the tables keep them.
class ClientRules {
public:
    // What it was given, for the program's check of empty ports.
    const ClientRuleHooks& hooks() const { return hooks_; }
    ClientRules(TDatenModul& dm, ClientRuleHooks hooks = {});
    ~ClientRules();
    ClientRules(const ClientRules&) = delete;
    ClientRules& operator=(const ClientRules&) = delete;

    void install();

    // The events, callable on their own.
    void beforePost(db::Table& mandanten);
    void afterPost(db::Table& mandanten);
    void beforeDelete(db::Table& mandanten);
    void bankNewRecord(db::Table& banken);
    void bankBeforeDelete(db::Table& banken);
    static void restrictToClients(db::Table& mandanten);

    // The client that already uses the data folder of the record being saved while one of the
    // two keeps its own database; nullopt when there is none.
    std::optional<int> sharedDatabaseConflict(db::Table& mandanten);

private:
    // A second cursor over the clients (booking-lock records hidden), opened.
    db::Table& otherClients(db::Table& mandanten);

    TDatenModul& dm_;
    ClientRuleHooks hooks_;
    std::unique_ptr<db::Table> others_;
};

}  // namespace vx::core
