/*
 * Marks a shop article for update through whichever table access is installed, and reports a
 * failure instead of passing it to the caller.
 */
#include "core/settings/ArtikelShopUpdate.h"

#include "core/tools/ErrorReport.h"

#include <exception>

namespace vx::core {

namespace {

ArtikelShopTables* g_tables = nullptr;

}  // namespace

ArtikelShopTables* installArtikelShopTables(ArtikelShopTables* tables) {
    ArtikelShopTables* previous = g_tables;
    g_tables = tables;
    return previous;
}

void SetArtikelShopUpdate(const QString& artikelNr, int quelle) {
    if (artikelNr.isEmpty() || !g_tables)
        return;
    try {
        const std::optional<ArtikelShopTables::ShopState> state = g_tables->findArtikel(artikelNr);
        if (!state || state->ShopStatusA <= 0 || state->ShopStatus == kShopStatusUpdate)
            return;
        // Reached only for shop articles not yet marked, which spares needless edits.
        g_tables->setShopStatus(kShopStatusUpdate);
        g_tables->refreshArtikel();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("TArtikel"),
                    QStringLiteral("ShopUpdate-") + QString::number(quelle),
                    QString::fromUtf8(e.what()));
        // Also runs when finding or refreshing failed, so it must cope with no open edit.
        g_tables->cancelEdit();
    }
}

}  // namespace vx::core
