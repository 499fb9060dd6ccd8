#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Database;
class Table;
}  // namespace vx::db

// Four input lists kept open as ready-filtered views for lookups: bank kinds, payment kinds,
// teams and accounting accounts.
class TDatenModulListen {
public:
    explicit TDatenModulListen(vx::db::Database& db);
    ~TDatenModulListen();
    TDatenModulListen(const TDatenModulListen&) = delete;
    TDatenModulListen& operator=(const TDatenModulListen&) = delete;

    // Points the four tables at `dataFolder` (the active client's data folder).
    void SetClientDatabase(const QString& dataFolder);
    // The same from the central data module's active client.
    void SetClientDatabase(const TDatenModul& dm);
    void OpenClientTables(const TDatenModul& dm);
    void CloseClientTables();
    // Opens or closes the accounting accounts when their state differs.
    void SetFibuKontenActive(bool aktiv);
    // Reads the open views anew, after their entries were changed through another cursor.
    void RefreshOpenTables();

    vx::db::Table* TBankArten = nullptr;
    vx::db::Table* TZahlungsArten = nullptr;
    vx::db::Table* TTeams = nullptr;
    vx::db::Table* TFibuKonten = nullptr;
    vx::db::DataSource* DSBankArten = nullptr;
    vx::db::DataSource* DSZahlungsArten = nullptr;
    vx::db::DataSource* DSTeams = nullptr;
    vx::db::DataSource* DSFibuKonten = nullptr;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The single instance; nullptr while none exists.
TDatenModulListen* DatenModulListen();
