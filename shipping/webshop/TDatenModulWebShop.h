#pragma once

#include "core/datamodule/ClientModule.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::shipping::webshop {

// Where the category window stands in the tree: the parent whose children it shows, its depth,
// and the names and IDs of the categories opened on the way there.
struct KategorienNavigation {
    int parent = 0;
    int tiefe = 0;
    QString pfadText;  // names, one a line
    QString pfadIDs;   // IDs separated by ","
};

// What opening the current category did.
enum class KategorieOeffnen { Nichts, Geoeffnet, Gewaehlt, MaxTiefe };

// The shop's category tree, the articles' categories and the log of the article exports, in the
// client's article folder, with the rules every cursor on them follows and the tree walk of the
// category window. One instance, opened and closed with the active client's tables.
class TDatenModulWebShop final : public core::ClientModule {
public:
    static constexpr int kMaxTiefe = 8;

    explicit TDatenModulWebShop(TDatenModul& dm);
    ~TDatenModulWebShop() override;
    TDatenModulWebShop(const TDatenModulWebShop&) = delete;
    TDatenModulWebShop& operator=(const TDatenModulWebShop&) = delete;

    void setDatabaseNames(TDatenModul& dm) override;
    void openTables(TDatenModul& dm) override;
    void closeTables() override;
    int openSteps() const override { return 2; }

    std::unique_ptr<db::Table> TKategorien, TArtikelKategorien, TShopExport;
    std::unique_ptr<db::DataSource> DSKategorien, DSArtikelKategorien;

    KategorienNavigation navigation;
    void ResetKategorienNavigation() { navigation = {}; }
    // The opened categories' names as one line.
    QString PfadAnzeige() const;

    // The children of the current parent, by priority or by position.
    void ApplyKategorienView(bool prioritaet);
    // Opens the current category one level down; in select mode a category without children is
    // chosen instead (its ID in `gewaehlt`). A pending edit is saved first.
    KategorieOeffnen OpenKategorie(bool select, int* gewaehlt = nullptr);
    // One level up, with the cursor on the category left; false at the top.
    bool KategorieZurueck(bool prioritaet);
    // Swaps the current category with its neighbour among the same parent's; false at an edge.
    bool MoveKategorie(bool up, bool prioritaet);

    // Links article `ida` with category `kategorieId`; false when it was linked already.
    bool KategorieZuweisen(const QString& ida, int kategorieId);

    // The names from the top down to category `id`, joined by " / ".
    QString KategoriePfadText(int id);

    // 0: the log cannot be opened; 1: the last export was booked (or there was none); 2: it
    // was not, which is reported and marked (status 6) so it is reported once. The log stays
    // open unless the result is 0.
    int CheckLastShopExport();
    // Appends a log record of `kind` 1 (counters 0) or 2 (a reset, ArtikelNew -1) and returns
    // its ID; any other kind appends nothing and gives 0.
    int AddShopExportRecord(int kind);

private:
    void newKategorie(db::Table& t);
    void afterPostKategorie(db::Table& t);
    void calcKategorie(db::Table& t);

    TDatenModul& dm_;
    std::unique_ptr<db::Table> pfadCursor_;
};

// The program's shop module over `dm`'s client, nullptr while there is none.
TDatenModulWebShop* WebShopModul(TDatenModul& dm);

}  // namespace vx::shipping::webshop
