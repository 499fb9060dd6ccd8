#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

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

// The booking dialog of the stock subsystem, preset with today: the booking date and whether
// the stock of articles without a count is deleted, after "Weiter".
using InventurBuchenDialog =
    std::function<std::optional<std::pair<QDate, bool>>(const QDate& heute, QWidget* parent)>;

// "Inventur buchen": with counts entered, the article tables exclusively, the booking date and a
// question, then the booking; the reservations are checked after a booking that ended, and the
// program ends after one that did not.
void InventurBuchen(TDatenModul& dm, batch::BatchRunner& runner, const InventurBuchenDialog& dialog,
                    QWidget* origin);

// A stock-taking booking of the active client that did not end runs again with the date and
// option it stored, the article tables exclusively; the reservations are checked after it.
// True when it ended.
bool InventurNachholen(TDatenModul& dm, batch::BatchRunner& runner);

enum class NeuBuchungArt { Bestaende, Reservierungen, Umsaetze };
// "Alle Bestände neu buchen", "Artikel-Reservierungen neu buchen" and, for a year asked first,
// "Artikel-Umsatz neu buchen": after two questions, with the article tables exclusively (and
// for stocks and reservations the list's filter resting), the job runs into a log of its own;
// the closing message names the log, and a job that did not finish is reported as an error and
// never as done.
void NeuBuchen(TDatenModul& dm, batch::BatchRunner& runner, NeuBuchungArt art, QWidget* origin);

// The items "Inventurbestndeerfassen1", "InventurBestandLosArtikel1" and, with its dialog,
// "Inventurbuchen1", "AlleBestaendeNeuBuchen1", "ArtikelReservierungNeuBuchen1" and
// "ArtikelUmsatzneubuchen1", and "InventurNachholen" for the client switch; the hidden
// "BestanddesaktuellenArtikelsseitInventurneubuchen1" only says that it is not available.
void registerInventurCommands(ui::Catalogue& c, std::function<BatchRules*()> batches,
                              InventurBuchenDialog buchen = {});

// The storage page's button "ButtonBedarfVerlegen": the Kanban demand of the current article
// goes to the article `gemerkt` gives, over the article's storage places (multi-warehouse
// stock only).
void registerKanbanCommand(ui::Catalogue& c, std::function<QString()> gemerkt);

}  // namespace vx::articles
