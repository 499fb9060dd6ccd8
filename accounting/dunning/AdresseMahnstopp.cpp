/*
 * Runs the dunning status job for one address through the runner, then refreshes the open items
 * table and reports a job that gave no result or stayed incomplete.
 */
#include "accounting/dunning/AdresseMahnstopp.h"

#include "accounting/dunning/MahnJobs.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunJob.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"

namespace vx::accounting::dunning {

void SetAdresseMahnstopp(TDatenModul& dm, records::OPRegeln& regeln, batch::BatchRunner& runner,
                         int adresseId) {
    regeln.CheckMahnstopp(-1);
    batch::JobStart s;
    s.aktion = kAktionMahnstatusAdresse;
    s.headline = QStringLiteral("Mahnstatus der Offenen Posten anpassen");
    s.parameter = [adresseId](batch::JobState& st) { st.ParamID = adresseId; };
    const std::optional<batch::JobErgebnis> r = batch::runJob(runner, s);
    // Refreshed only in browse state, so a record being edited there is left alone. This comes
    // before the result check, so items saved by an incomplete job show as well.
    if (db::Table* t = dm.TOffenePosten; t && t->isOpen() && t->state() == db::State::Browse)
        t->refresh();
    if (!r || !r->vollstaendig) {
        const QString nummer = QString::number(adresseId);
        core::ReportError(
            QStringLiteral("SetAdresseMahnstopp"), nummer,
            QStringLiteral("Mahnstopp in Offene Posten übernehmen (") + nummer + QLatin1Char(')'));
    }
}

}  // namespace vx::accounting::dunning
