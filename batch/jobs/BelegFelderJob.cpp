/*
 * Runs the field check over the whole document table and writes a log line for each document it
 * corrected. The check works on the current record of the document cursor, so the job opens up
 * that cursor's view first and then steps it from record to record. The statuses for the log
 * arrive through the check's zaehlerSetzen callback, which the job borrows for the run and which
 * writes into the job's counters. Scope guards undo these changes in reverse order on every way
 * out.
 */
#include "batch/jobs/BelegFelderJob.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/BelegGruppen.h"
#include "core/tools/NumberText.h"
#include "documents/checks/BelegFelderPruefung.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QScopeGuard>
#include <utility>

namespace vx::batch {

namespace {

constexpr int kBelegFelderOwner = 11;

QString feldText(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

}  // namespace

void BelegFelderPruefen(JobContext& job, TDatenModul& dm,
                        documents::BelegFelderPruefung& pruefung) {
    JobState& s = job.state();
    db::Table& belege = *dm.TBelege;
    db::Table& positionen = *dm.TBelegPositionen;
    // The list's view and the editor's positions come back however the job ends; the
    // positions do not follow each document meanwhile.
    const db::ViewGuard belegeAnsicht(belege);
    const db::ViewGuard positionenAnsicht(positionen);
    // Must follow the guard above, which has to see the positions while they are still tied to the
    // documents.
    positionen.setMasterSource(nullptr);
    belege.cancelRange();
    belege.setFiltered(false);
    // The empty index name selects the default order. Range, filter and index are all reset before
    // the record count is taken below, so progress and walk cover the same records.
    belege.setIndexName(QString());
    // The previous callback is kept in zaehler. The new one refers to this run's job state and
    // must not stay in the check after the job.
    const auto zaehler = std::exchange(pruefung.zaehlerSetzen, [&s](int beleg, int position) {
        s.Counter2 = beleg;
        s.Counter3 = position;
    });
    // Declared after zaehler, so it runs while the saved callback still exists.
    const auto zurueck = qScopeGuard([&pruefung, &zaehler] { pruefung.zaehlerSetzen = zaehler; });
    job.SetMaximum(int(belege.recordCount()));
    bool geloggt = false;
    for (belege.first(); job.jobOk() && !belege.eof(); belege.next()) {
        job.Step();
        s.Counter2 = 0;
        if (!pruefung.CheckBelegFelder(true))
            continue;
        const QDate datum = belege.fieldByName(QStringLiteral("Belegdatum")).asDate();
        // Gives lines such as "StatBel-15 Pos-10 <group name> 4711 vom 05.03.2024: Positionen
        // angepasst", with the document's status first and then the position's.
        job.AddLine(
            QStringLiteral("StatBel-") + QString::number(s.Counter2) + QStringLiteral(" Pos-") +
            QString::number(s.Counter3) + QLatin1Char(' ') +
            core::belegGruppeName(belege.fieldByName(QStringLiteral("GruppeID")).asInteger()) +
            QLatin1Char(' ') + feldText(belege, "ID") + QStringLiteral(" vom ") +
            datum.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral(": Positionen angepasst"));
        geloggt = true;
        ++s.Counter1;
    }
    // Decided by the flag and not by Counter1, so the closing line depends only on what this run
    // has logged.
    if (geloggt)
        job.AddSummaryLine(QStringLiteral("Die Positionen von ") +
                               core::IntToDottedText(s.Counter1) +
                               QStringLiteral(" Belegen wurden aktualisiert."),
                           false);
    else
        job.AddLine(QStringLiteral("Keine Abweichung gefunden."));
}

bool registerBelegFelderJob(ActionRegistry& registry, TDatenModul& dm, BelegFelderJobPorts ports) {
    return registry.add(kAktionBelegFelderPruefen, kBelegFelderOwner,
                        [&dm, ports = std::move(ports)](JobContext& job) {
                            // The check is fetched when the job runs, not when it is registered,
                            // so it may come into being later. Without one the job fails before
                            // the list's view is touched.
                            documents::BelegFelderPruefung* p =
                                ports.pruefung ? ports.pruefung() : nullptr;
                            if (!p) {
                                job.state().JobOk = false;
                                return;
                            }
                            // Fires after BelegFelderPruefen has returned or thrown, when its own
                            // guards have already put the tables back. The list's view is
                            // therefore applied last.
                            const auto liste = qScopeGuard([&ports] {
                                if (ports.listeAnwenden)
                                    ports.listeAnwenden();
                            });
                            BelegFelderPruefen(job, dm, *p);
                        }) == ActionRegistry::Refusal::None;
}

void removeBelegFelderJob(ActionRegistry& registry) {
    registry.remove(kAktionBelegFelderPruefen);
}

}  // namespace vx::batch
