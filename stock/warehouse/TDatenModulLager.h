#pragma once

#include "core/datamodule/OptionalModules.h"
#include "stock/warehouse/LagerplatzWahl.h"

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::stock {

class LagerRegeln;

// A place as shown: the parts trimmed and joined by "-" (1-2-3A); the warehouse code first when
// given.
QString lagerPlatzText(const QString& ort, const QString& regal, const QString& boden,
                       const QString& platz);

// The warehouses, their places, the articles at the places and the transfers of the active
// client, with their calculated fields and the state the place rules and the bookings share.
// Simple mode opens the places' articles from the article table; multi-warehouse mode opens the
// assignment rows and the transfers. Made by the optional modules once CheckDMLager registered it.
class TDatenModulLager : public core::TDatenModulOptional {
    struct Tabellen;
    std::unique_ptr<Tabellen> own_;  // first: the references below point into it

public:
    // `adresseText`: the one-line text of an address (empty: the warehouse's address stays empty).
    TDatenModulLager(TDatenModul& dm, std::function<QString(int)> adresseText);
    ~TDatenModulLager() override;

    db::Table &TLagerOrte, &TLager;
    db::Table &TLagerArtikel, &TLagerArtikelLink, &TLagerBuchung, &TArtikelImLager;
    db::DataSource &DSLagerOrte, &DSLager, &DSLagerArtikel, &DSLagerArtikelLink, &DSLagerBuchung,
        &DSArtikelImLager;
    // The client's document positions, read only; nullptr until OpenLagerBelPos.
    db::Table* TLagerBelPos() const { return belPos_.get(); }
    db::Table& OpenLagerBelPos();

    void SetDatabaseNames() override;
    void OpenTables() override;
    void CloseTables() override;
    bool multiLager() const { return multi_; }
    TDatenModul& dm() const { return dm_; }

    // The module's state while it lives.
    QString LagerOrtGemerkt;
    bool LagerOrtMitBestand = false;
    QString AlteKennung;
    int AlterKeinBestand = 0;
    // Set while a document's booking writes place rows: their change stamps stay.
    bool BuchungLaeuft = false;
    bool InventarPlatzwahl = false;
    QString InfoArtikelIDa, InfoText;
    // A place remembered for moving assignments to it; empty `ort`: none.
    LagerPlatzKey GemerkterPlatz;
    // The place the last place choice took.
    LagerPlatzKey GewaehlterPlatz;

    // A cursor of the module's own on the places, for reads that must not move TLager.
    db::Table& LagerLesen();

private:
    void felderAnlegen();
    // EANCode and Suchbegriff of the article named in `artikelFeld`, while the central article
    // view is open on its primary index.
    void artikelTexte(db::Table& r, const char* artikelFeld);

    TDatenModul& dm_;
    std::function<QString(int)> adresseText_;
    std::unique_ptr<db::Table> belPos_;
    std::unique_ptr<LagerRegeln> regeln_;
    std::unique_ptr<db::Table> lagerLesen_;
    bool multi_;
};

// Registers the warehouse module with `modules`, creates it on first need and opens its tables;
// nullptr, after the reported error, when they could not be opened.
TDatenModulLager* CheckDMLager(core::OptionalModules& modules,
                               std::function<QString(int)> adresseText = {});
void FreeDMLager(core::OptionalModules& modules);

}  // namespace vx::stock
