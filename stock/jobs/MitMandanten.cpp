/*
 * Finds the clients whose documents also move the active client's article stock, by comparing
 * folders instead of relying on a setting. The guard below turns a non-empty list into a reported
 * refusal, for callers about to rebuild quantities from one client's documents.
 */
#include "stock/jobs/MitMandanten.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QDir>

namespace vx::stock {

using documents::feld;

std::vector<std::pair<int, QString>> mitMandanten(TDatenModul& dm) {
    std::vector<std::pair<int, QString>> out;
    // Cleaned, as are the folders compared with it, so that a trailing slash or doubled separator
    // does not make one folder look like two.
    const QString artikel = QDir::cleanPath(dm.TArtikel->folder());
    const QString eigene = QDir::cleanPath(dm.TBelege->folder());
    db::Table m(*dm.database());
    m.setFolder(dm.TMandanten->folder());
    m.setTableName(dm.TMandanten->tableName());
    m.open();
    for (m.first(); !m.eof(); m.next()) {
        core::MandantOrdnerDaten d;
        d.ID = feld(m, "ID").asInteger();
        if (d.ID < 1 || d.ID == dm.Mandant.ID)
            continue;
        d.DatenVerzeichnis = feld(m, "DatenVerzeichnis").value();
        d.EigeneDatenbank = feld(m, "EigeneDatenbank").asBoolean();
        d.EigeneAdressen = feld(m, "EigeneAdressen").asBoolean();
        d.EigeneArtikel = feld(m, "EigeneArtikel").asBoolean();
        const core::MandantVerzeichnisse v =
            core::computeMandantVerzeichnisse(dm.programDir(), d, false);
        // A client counts only with the same article folder, a different document folder and an
        // existing document table; one sharing the document folder adds no documents of its own.
        const QString belege = QDir::cleanPath(v.clientFolder());
        if (QDir::cleanPath(v.articleFolder()) != artikel || belege == eigene ||
            !dm.database()->tableExists(belege, dm.TBelege->tableName()))
            continue;
        out.emplace_back(d.ID, belege);
    }
    return out;
}

bool alleinAufDenArtikeln(TDatenModul& dm, const QString& kontext) {
    if (mitMandanten(dm).empty())
        return true;
    core::ReportError(kontext, QString(),
                      QStringLiteral("Weitere Mandanten buchen auf diese Artikel!|Keine "
                                     "sichere Neubuchung möglich!"));
    return false;
}

}  // namespace vx::stock
