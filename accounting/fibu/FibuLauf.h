#pragma once

#include "core/tools/ExportCoding.h"

#include <QChar>
#include <QDate>
#include <QString>

namespace vx::accounting::fibu {

// What the preparation of an accounting export fixes for the run of one job.
struct FibuLauf {
    // 1 DATEV, 2 IBM, 3 Varial; 0 for any other client format (the transfer-only one too).
    int FibuFormat = 0;
    // The format number's first digit as text.
    QString FibuFormatZeichen;
    // Whether master records of the addresses are exported (DATEV and Varial).
    bool FibuStammdaten = false;
    // The client's debtor account of cash sales without a customer account, -1 when none.
    int DebKtoAllgemein = -1;
    // The last digit of a stored account is its kind (Varial with accounts of kind).
    bool FibuKontoKennung = false;
    // The export folder, ending with a separator, and the file extension ("", ".3", ".blg").
    QString FibuVerzeichnis;
    QString FibuExtension;
    // The accounting CSV mode of the run (mode 2): its mask character (empty for none) and the
    // separator between two masked fields; and the raw separator character.
    core::CsvMasking Csv;
    QChar TrennerFibu = u';';

    // The day of the export, the running number of its file (the records carry it + 1) and the
    // counts of Varial main and tax records written so far.
    QDate ExportDatum;
    int FibuLaufNr = 0;
    int VarialSatzNr = 0;
    int VarialSplitNr = 0;

    const QString& FibuMaske() const { return Csv.FibuMaske; }
    const QString& FibuFeldTrenner() const { return Csv.FibuTrenner; }
};

}  // namespace vx::accounting::fibu
