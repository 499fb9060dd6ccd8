#pragma once

#include "documents/BelegListe.h"

#include <QDate>
#include <QString>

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
