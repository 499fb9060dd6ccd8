#pragma once

#include "articles/stocktaking/EntryGridPrinting.h"

#include <QStringList>
#include <functional>

class QWidget;
class TDatenModul;

namespace vx::batch {
class BatchRunner;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class BatchRules;

// The batch stock-taking grid over all active batches, on the current article's first active
// batch. The batch cursor edits by itself and the batch list's field locks rest while it is
// open; its view comes back afterwards.
void LosInventurErfassen(TDatenModul& dm, BatchRules* rules, batch::BatchRunner& runner,
                         QWidget* parent = nullptr);

// The article entry grid in mode 1 (counted stocks) or 3 (purchasing levels) over the articles
// of the types 2 to 4, or in mode 2 over all articles with the price columns `priceColumns`,
// sorted as `sortOrder` says, which takes the grid's order back. The article cursor edits by
// itself while it is open; its view comes back afterwards.
void ArtikelInventurErfassen(TDatenModul& dm, int mode, batch::BatchRunner& runner,
                             EntryGridPrinting printing, int& sortOrder, QWidget* parent = nullptr,
                             const QStringList& priceColumns = {});

// The commands "LosInventurErfassen1", "InventurErfassen1" and "BestellwesenAnpassen1".
void registerStockTakingCommands(ui::Catalogue& c, std::function<BatchRules*()> batches);

}  // namespace vx::articles
