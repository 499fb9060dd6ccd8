#pragma once

#include "accounting/fibu/FibuErledigung.h"
#include "accounting/fibu/FibuLauf.h"
#include "accounting/fibu/FibuSatzKontext.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::db {
class Table;
}

namespace vx::accounting::exports {

// The master records of an exported address booked on `konto`: the record for the master file
// and, in Varial, the one for the communication file; false when they could not be built (the
// builder told the user). An empty first record is a record left out because its account
// differs.
using FibuStammsatzRoutine =
    std::function<bool(fibu::FibuSatzKontext& kontext, QString& satz1, QString& satz2,
                       int adresseId, int konto, bool einkauf)>;

// The file archive as an export files its results there; empty links: the archive is not in
// use, and nothing is filed.
struct FibuArchiv {
    // Whether the archive is in use and its general store of the accounting exports can take
    // files.
    std::function<bool()> bereit;
    // Files `pfad` there with `beschreibung`, as `name` unless empty; `verschieben`: the file
    // moves in, else a copy does. False when nothing was filed (the archive told the user).
    std::function<bool(const QString& pfad, const QString& name, const QString& beschreibung,
                       bool verschieben)>
        ablegen;
    // The stored path of the first file of the document `beleg` stands on; empty when it has
    // none or the archive is not in use. The booking lines carry it in their link column.
    std::function<QString(db::Table& beleg)> belegPfad;
};

// One accounting export of documents (`Kreditoren` false: the invoices and credit notes of the
// business year `FibuJahr` that wait for it) or of the released payables.
struct FibuExportAuftrag {
    bool Kreditoren = false;
    int FibuJahr = 0;
    // The day of the export; it names the file.
    QDate ExportDatum;
    // Gives a marked document's positions its status.
    fibu::BelegStatusRoutine belegStatus;
    // The master records; empty while none are built: no master file is written.
    FibuStammsatzRoutine stammsatz;
    // With collective debtor accounts: the pool's lowest and highest account. A document booked
    // on an account in between gets no master record.
    std::optional<std::pair<int, int>> PoolBereich;
    // The file that stands in for the floppy of an IBM export; empty: no floppy copy.
    QString Diskette;
    FibuArchiv archiv;
};

struct FibuExportErgebnis {
    bool gebucht = false;
    // The booking file's name without the folder.
    QString FibuDatei;
    int neue = 0;
    int storno = 0;
};

// The fiscal period of business year `jahr` for a year starting in month `monat` (0 or 1:
// January).
struct FibuZeitraum {
    QDate von, bis;
};
FibuZeitraum FibuExportZeitraum(int jahr, int monat);

// The reversal file of a run: "Storno" + year (documents) or "VStorno" (payables), the format's
// first digit, "." and the client.
QString BuildFibuStornoFileName(const fibu::FibuLauf& lauf, bool kreditoren, int jahr, int mandant);

// Writes the booking file (and the master file) of the run complete as pending files, marks
// the exported records in one transaction and only then puts the files in place and deletes
// the reversal file read. A failure, a stop or a record of the wrong status books nothing and
// leaves no file; its box comes after the rollback. The client's booking lock is the caller's.
FibuExportErgebnis FibuExport(batch::JobContext& job, TDatenModul& dm, const fibu::FibuLauf& lauf,
                              const FibuExportAuftrag& auftrag);

}  // namespace vx::accounting::exports
