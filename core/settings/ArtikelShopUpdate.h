#pragma once

#include <QString>
#include <optional>

namespace vx::core {

// What the web-shop update mark needs of the article tables. The central data module installs
// its implementation; without one, nothing is marked.
class ArtikelShopTables {
public:
    struct ShopState {
        int ShopStatusA = 0;
        int ShopStatus = 0;
    };
    virtual ~ArtikelShopTables() = default;
    // Positions the second article cursor, on its primary index, on the article; nullopt when
    // there is none.
    virtual std::optional<ShopState> findArtikel(const QString& artikelNr) = 0;
    // Edits the found article, sets ShopStatus and posts it. Throws std::exception on failure.
    virtual void setShopStatus(int status) = 0;
    // Cancels an edit that setShopStatus left open.
    virtual void cancelEdit() = 0;
    // Refreshes the main article cursor.
    virtual void refreshArtikel() = 0;
};

// Installs `tables` (not owned; nullptr removes it). Returns the previous one.
ArtikelShopTables* installArtikelShopTables(ArtikelShopTables* tables);

// The web-shop status an article gets when its pictures, files or texts changed.
constexpr int kShopStatusUpdate = 5;

// Puts a web-shop article (ShopStatusA above 0) on update unless it is already; `quelle` names
// the calling place in the error report.
void SetArtikelShopUpdate(const QString& artikelNr, int quelle);

}  // namespace vx::core
