/*
 * Registers, runs and removes the job that exports documents to accounting. FibuExportBelege()
 * works out the year, takes the booking lock, prepares the run and makes sure there is something
 * to export before it hands over to FibuExport(). A refusal on the way sets JobOk to false and
 * returns, so later steps can rely on the earlier ones.
 */
#include "accounting/export/FibuJobs.h"

#include "accounting/fibu/FibuVorbereitung.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/Clock.h"
#include "documents/commands/FibuExportBefehle.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QFileInfo>

namespace vx::accounting::exports {

namespace {

constexpr int kSperreBelegExport = 21;

// Gives 0 when the client's row is not found or the field is empty; the 0 then goes as it is into
// the default year and the period.
int fjWirtschaftsJahrMonat(TDatenModul& dm) {
    const std::unique_ptr<db::Table> m = printforms::ownCursor(*dm.TMandanten);
    if (!m->locate(QStringLiteral("ID"), {dm.Mandant.ID}))
        return 0;
    const db::Field& f = m->fieldByName(QStringLiteral("WirtschaftsJahrMonat"));
    return f.isNull() ? 0 : f.asInteger();
}

// Whether a document of the business year waits for accounting.
bool belegImZeitraum(TDatenModul& dm, const FibuZeitraum& z) {
    const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm.TBelege);
    b->setIndexName(QStringLiteral("BearbeitungIdx"));
    b->setRange({6, 4}, {6, 5});
    for (b->first(); !b->eof(); b->next()) {
        const QDate d = b->fieldByName(QStringLiteral("Belegdatum")).asDate();
        // Both ends of the period count, and the first hit ends the search.
        if (d >= z.von && d <= z.bis)
            return true;
    }
    return false;
}

}  // namespace

void FibuExportBelege(batch::JobContext& job, TDatenModul& dm, const FibuJobDienste& dienste) {
    batch::JobState& s = job.state();
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        s.JobOk = false;
        return;
    }
    const QDate heute = core::Clock::today();
    const int monat = fjWirtschaftsJahrMonat(dm);
    // The job's year counts if it is above 0 and JobVariante is not 1: year 2024 with variant 0
    // gives 2024, with variant 1 the default worked out from today.
    const int jahr = s.JobYear > 0 && s.JobVariante != 1
                         ? s.JobYear
                         : documents::fibuExportJahrVorgabe(heute, monat);
    // The guard lives until the function returns, so the check for documents, the export and the
    // refresh run under the lock.
    core::BookingLockGuard sperre(dm.bookingLock(), kSperreBelegExport);
    if (!sperre) {
        s.JobOk = false;
        return;
    }
    const std::optional<fibu::FibuLauf> lauf = fibu::PrepareFibuExport(dm, true);
    if (!lauf) {
        s.JobOk = false;
        return;
    }
    // A waiting document or a reversal file is enough to go on; the file name needs `lauf`, which
    // is why the run is prepared first.
    if (!belegImZeitraum(dm, FibuExportZeitraum(jahr, monat)) &&
        !QFileInfo::exists(BuildFibuStornoFileName(*lauf, false, jahr, dm.Mandant.ID))) {
        ui::showInformation(QStringLiteral("Kein Beleg für ") + QString::number(jahr) +
                            QStringLiteral(" zum Fibu-Export vorhanden!\r(Rechnungsausgangsbuch "
                                           "gedruckt?)"));
        s.JobOk = false;
        return;
    }
    FibuExportAuftrag a;
    a.Kreditoren = false;
    a.FibuJahr = jahr;
    a.ExportDatum = heute;
    a.belegStatus = dienste.belegStatus;
    a.stammsatz = dienste.stammsatz;
    FibuExport(job, dm, *lauf, a);
    if (dm.TBelege && dm.TBelege->isOpen())
        dm.TBelege->refresh();
}

bool registerFibuExportJobs(batch::ActionRegistry& registry, TDatenModul& dm,
                            FibuJobDienste dienste) {
    // The action keeps a reference to `dm`, so it must be removed before `dm` ends; the services
    // are moved into it.
    return registry.add(kAktionFibuExportBelege, batch::actionOwner(kAktionFibuExportBelege),
                        [&dm, d = std::move(dienste)](batch::JobContext& job) {
                            FibuExportBelege(job, dm, d);
                        }) == batch::ActionRegistry::Refusal::None;
}

void removeFibuExportJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionFibuExportBelege);
}

}  // namespace vx::accounting::exports
