#pragma once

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

// The article entry grid in `mode` opened from the list of `origin`: the list's filter rests
// meanwhile, and its order goes to the grid and comes back from it.
void EingabeGitterZeigen(TDatenModul& dm, batch::BatchRunner& runner, int mode,
                         const QStringList& priceColumns, QWidget* origin);

// "Inventurbestände erfassen": once the counts may be entered (the last ones reset from the
// idle state, never while a booking is unfinished), the entry grid over the stock-keeping
// articles, with the list's filter resting and its order handed to the grid and back.
void InventurbestaendeErfassen(TDatenModul& dm, batch::BatchRunner& runner, QWidget* origin);
// The same for the counts of the batches, in the batch stock-taking grid.
void LosInventurbestaendeErfassen(TDatenModul& dm, BatchRules* batches, batch::BatchRunner& runner,
                                  QWidget* origin);

// The items "Inventurbestndeerfassen1" and "InventurBestandLosArtikel1".
void registerInventurCommands(ui::Catalogue& c, std::function<BatchRules*()> batches);

}  // namespace vx::articles
