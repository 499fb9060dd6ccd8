#pragma once

#include "accounting/fibu/FibuLauf.h"

#include <QDate>
#include <QList>
#include <QString>

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::exports {

// The payments and settlements export up to `FibuBisDatum`; without `MitVorjahren` the records
// before the first of January of its year are left for a later run.
struct FibuZahlungenAuftrag {
    QDate FibuBisDatum;
    bool MitVorjahren = false;
};

struct FibuZahlungenErgebnis {
    bool gebucht = false;
    // The DATEV file's name without the folder.
    QString FibuDatei;
    int PostenAnzahl = 0;
    int AeltereAnzahl = 0;
    // 1 open item missing, 2 invoice missing; its detail.
    int ExportFehler = 0;
    QString ExportFehlerText;
};

// "Offenen Posten nicht gefunden!" or "Rechnung nicht gefunden!" with the detail on a line of
// its own; empty without an error.
QString FibuZahlungenFehlerText(const FibuZahlungenErgebnis& e);

// The cents of discount `skonto` of an invoice in VAT zone 0 over its rates' gross shares
// `anteile` (one to three; the last one's share is the rest), one part per rate; the parts add
// up to the discount in whole cents.
QList<qint64> SkontoAufteilung(double skonto, const QList<double>& anteile, double brutto);

// Writes the DATEV file of the payments and their settlements and the report of payments
// allocated only in part, complete as pending files; marks every exported payment and
// settlement in one transaction and only then puts both files in place. A failed line, a
// missing open item or invoice or a stop books nothing and leaves no file. The booking lock is
// the caller's.
FibuZahlungenErgebnis ExportFibuZahlungen(batch::JobContext& job, TDatenModul& dm,
                                          const fibu::FibuLauf& lauf,
                                          const FibuZahlungenAuftrag& auftrag);

}  // namespace vx::accounting::exports
