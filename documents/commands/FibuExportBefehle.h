#pragma once

#include "documents/BelegListe.h"

#include <QDate>
#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

// The question before the journal when open invoices (`rechnungen`) or credit notes
// (`gutschriften`) are dated up to `bis`.
QString offeneBelegeFrage(int rechnungen, int gutschriften, const QDate& bis);

// The business year an export offers first: the calendar year, or the year before while today
// lies before the month the business year starts in.
int fibuExportJahrVorgabe(const QDate& heute, int wirtschaftsJahrMonat);

// Sets an exported document (17) back to its journal state (15); false for any other status.
bool ResetFibuExportStatus(db::Table& belege);

// Sets the export of the current document back (`folgende`: and of every document after it in
// the list), after the checks and questions; for employee 1 only. The list shows `anzeige`
// sorted by `indexWahl`.
void FibuExportStornieren(TDatenModul& dm, bool folgende, BelegAnzeige anzeige, int indexWahl);

}  // namespace vx::documents

namespace vx::batch {
class BatchRunner;
}

namespace vx::documents {

// The runner job that writes the accounting files of a business year (JobYear; JobVariante 1:
// the older file form).
inline constexpr int kFibuExportJob = 44;

// The export's links; an empty link counts as absent.
struct FibuExportDienste {
    // The business-year choice preset with `vorgabe`; below 1: cancelled.
    std::function<int(int vorgabe)> jahrWahl;
    std::function<QDate()> heute;          // empty: the system date
    batch::BatchRunner* runner = nullptr;  // nullptr: the program's runner
};

// Writes the accounting files through job 44 for the business year the user chooses
// (`alteForm`: the older form, without asking for a year).
void FibuExport(TDatenModul& dm, const FibuExportDienste& dienste, bool alteForm = false);

// The file that stands in for the accounting floppy, as the settings name it; empty: none, and
// the floppy copy rests.
QString FibuDisketteZiel();

// Copies an export file the user chooses from `exportOrdner` (made by `ordnerAnlegen`, which has
// told the user when it failed) to the file `ziel` that stands in for the floppy, after asking
// before it replaces one there. The file chooser offers the files ending in the client's number
// `mandant`.
void FibuDateiAufDiskette(const QString& exportOrdner, const QString& ziel, int mandant,
                          const std::function<bool(const QString& ordner)>& ordnerAnlegen = {});

// Gives the current document the debtor account of its address or one from the account pool
// `pool` offers (0: none chosen).
void DebitorenKontoZuweisen(TDatenModul& dm, const std::function<int()>& pool);

}  // namespace vx::documents
