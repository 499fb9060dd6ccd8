/*
 * Connects the accounting exports to the job system: it checks whether a job may run, prepares the
 * order, holds the booking lock during the export and refreshes or reports afterwards. The jobs
 * for documents and payables share exportieren, while the job for payments takes its lock itself.
 * A condition that fails before the export starts clears JobOk, which tells the job system that
 * the job did not succeed. registerFibuExportJobs binds these jobs and four related ones to their
 * action codes, and removeFibuExportJobs takes them out again.
 */
#include "accounting/fibu/FibuJobs.h"

#include "accounting/fibu/FibuJobsEingangsbuch.h"
#include "accounting/fibu/FibuJobsReset.h"
#include "accounting/fibu/FibuVorbereitung.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "documents/commands/FibuExportBefehle.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QFileInfo>
#include <memory>

namespace vx::accounting::exports {

namespace {

constexpr int kSperreBelegExport = 21;

// A missing client record and a null month both give 0, the same convention as in the export
// itself.
int fjWirtschaftsJahrMonat(TDatenModul& dm) {
    const std::unique_ptr<db::Table> m = printforms::ownCursor(*dm.TMandanten);
    if (!m->locate(QStringLiteral("ID"), {dm.Mandant.ID}))
        return 0;
    const db::Field& f = m->fieldByName(QStringLiteral("WirtschaftsJahrMonat"));
    return f.isNull() ? 0 : f.asInteger();
}

constexpr int kSperreVerbindlichkeitExport = 31;
constexpr int kSperreZahlungenExport = 41;

// Whether a record waits in the range the export walks.
bool wartet(db::Table& like, const QString& index, const QVariantList& von,
            const QVariantList& bis) {
    // Index and range must be the ones the export walks, or the job would turn away work that is
    // there. The document date is not looked at: a document outside the chosen year also counts as
    // waiting, and the export then sorts it out.
    const std::unique_ptr<db::Table> t = printforms::ownCursor(like);
    t->setIndexName(index);
    t->setRange(von, bis);
    t->first();
    return !t->eof();
}

// Called first in each export job, so a user with read-only access is stopped before anything is
// prepared or locked.
bool zugriff(batch::JobState& s) {
    if (!core::NurLesen())
        return true;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    s.JobOk = false;
    return false;
}

void exportieren(batch::JobContext& job, TDatenModul& dm, const fibu::FibuLauf& lauf,
                 const FibuExportAuftrag& a, int sperre) {
    // The guard lives to the end of the function, so writing, marking and putting the files in
    // place all happen under the same lock.
    core::BookingLockGuard lock(dm.bookingLock(), sperre);
    if (!lock) {
        job.state().JobOk = false;
        return;
    }
    FibuExport(job, dm, lauf, a);
}

}  // namespace

void FibuExportBelege(batch::JobContext& job, TDatenModul& dm, const FibuJobDienste& dienste) {
    batch::JobState& s = job.state();
    if (!zugriff(s))
        return;
    const QDate heute = core::Clock::today();
    // JobYear counts only if it is positive and JobVariante is not 1. JobYear 2023 with
    // JobVariante 0 exports 2023; with JobYear 0 the year is derived from today and the client's
    // starting month.
    const int jahr = s.JobYear > 0 && s.JobVariante != 1
                         ? s.JobYear
                         : documents::fibuExportJahrVorgabe(heute, fjWirtschaftsJahrMonat(dm));
    const std::optional<fibu::FibuLauf> lauf = fibu::PrepareFibuExport(dm, true);
    if (!lauf) {
        s.JobOk = false;
        return;
    }
    // A waiting reversal file is reason enough for a run, even when no document waits; only if
    // both are missing does the job end here.
    if (!wartet(*dm.TBelege, QStringLiteral("BearbeitungIdx"), {6, 4}, {6, 5}) &&
        !QFileInfo::exists(BuildFibuStornoFileName(*lauf, false, jahr, dm.Mandant.ID))) {
        ui::showInformation(QStringLiteral("Kein Beleg für ") + QString::number(jahr) +
                            QStringLiteral(" zum Fibu-Export vorhanden!\r(Rechnungsausgangsbuch "
                                           "gedruckt?)"));
        s.JobOk = false;
        return;
    }
    FibuExportAuftrag a;
    a.FibuJahr = jahr;
    a.ExportDatum = heute;
    a.belegStatus = dienste.belegStatus;
    a.stammsatz = dienste.stammsatz;
    a.archiv = dienste.archiv;
    // For other formats the path stays empty, and the export then makes no floppy copy.
    if (lauf->FibuFormat == 2)
        a.Diskette = documents::FibuDisketteZiel();
    if (core::switches().System.KontoPool && dienste.poolBereich) {
        a.PoolBereich = dienste.poolBereich();
        // The job has to stop without a range: the export reads an empty PoolBereich as no pool at
        // all and would write master records for the pooled accounts.
        if (!a.PoolBereich) {
            s.JobOk = false;
            return;
        }
    }
    exportieren(job, dm, *lauf, a, kSperreBelegExport);
    // The export marks the documents through a cursor of its own, so the shared table is read
    // again to show the new status.
    if (dm.TBelege && dm.TBelege->isOpen())
        dm.TBelege->refresh();
}

void FibuExportVerbindlichkeiten(batch::JobContext& job, TDatenModul& dm,
                                 const FibuJobDienste& dienste) {
    batch::JobState& s = job.state();
    if (!zugriff(s))
        return;
    const std::optional<fibu::FibuLauf> lauf = fibu::PrepareFibuExport(dm, true);
    if (!lauf) {
        s.JobOk = false;
        return;
    }
    const QDate heute = core::Clock::today();
    // The 2 is the status the export selects and later checks, so it has to change together with
    // kFiBuStatusFrei.
    if (!wartet(*dm.TOffenePosten, QStringLiteral("VerbStatusIdx"), {QStringLiteral("V"), 2},
                {QStringLiteral("V"), 2}) &&
        !QFileInfo::exists(BuildFibuStornoFileName(*lauf, true, heute.year(), dm.Mandant.ID))) {
        ui::showInformation(QStringLiteral(
            "Kein Beleg für Fibu-Export vorhanden!\r(Rechnungseingangsbuch gedruckt?)"));
        s.JobOk = false;
        return;
    }
    FibuExportAuftrag a;
    a.Kreditoren = true;
    // The calendar year only goes into the name of the booking file here; payables are exported
    // without regard to a period. belegStatus is left empty because marking payables never calls
    // it.
    a.FibuJahr = heute.year();
    a.ExportDatum = heute;
    a.stammsatz = dienste.stammsatz;
    a.archiv = dienste.archiv;
    if (lauf->FibuFormat == 2)
        a.Diskette = documents::FibuDisketteZiel();
    exportieren(job, dm, *lauf, a, kSperreVerbindlichkeitExport);
    if (dm.TOffenePosten && dm.TOffenePosten->isOpen())
        dm.TOffenePosten->refresh();
}

void FibuExportZahlungen(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    if (!zugriff(s))
        return;
    s.ConfirmAbort = true;
    FibuZahlungenAuftrag a;
    // ParamID carries the closing date as a number: 20240331 becomes 31 March 2024. A value that
    // is no date, such as 0, gives an invalid date and stops the job below.
    a.FibuBisDatum = QDate::fromString(QString::number(s.ParamID), QStringLiteral("yyyyMMdd"));
    a.MitVorjahren = s.JobVariante == 1;
    if (!a.FibuBisDatum.isValid()) {
        s.JobOk = false;
        return;
    }
    const std::optional<fibu::FibuLauf> lauf = fibu::PrepareFibuExport(dm, true);
    if (!lauf) {
        s.JobOk = false;
        return;
    }
    // Declared outside the block because the lock ends with it. The messages below wait for the
    // user and should not keep the lock while they do.
    FibuZahlungenErgebnis e;
    {
        core::BookingLockGuard lock(dm.bookingLock(), kSperreZahlungenExport);
        if (!lock) {
            s.JobOk = false;
            return;
        }
        e = ExportFibuZahlungen(job, dm, *lauf, a);
    }
    // Tested before gebucht, so that errors are reported and not taken for a run that simply
    // booked nothing, which ends without a message.
    if (e.ExportFehler > 0) {
        ui::showError(QStringLiteral("Fehler beim Export!\r") + FibuZahlungenFehlerText(e));
        return;
    }
    if (!e.gebucht)
        return;
    if (e.AeltereAnzahl > 0)
        ui::showWarning(QStringLiteral("Es liegen noch ") + core::IntToDottedText(e.AeltereAnzahl) +
                        QStringLiteral(" Datensätze von vor ") +
                        QString::number(a.FibuBisDatum.year()) +
                        QStringLiteral(" zum Export vor!"));
    ui::showInformation(core::IntToDottedText(e.PostenAnzahl) +
                        QStringLiteral(" Buchungssätze exportiert.\rDatei: ") +
                        lauf->FibuVerzeichnis + e.FibuDatei);
}

bool registerFibuExportJobs(batch::ActionRegistry& registry, TDatenModul& dm,
                            FibuJobDienste dienste) {
    // The services are shared by the handlers of both jobs and live as long as one of them is
    // registered. The data module is captured by reference and must outlive the registrations.
    const auto d = std::make_shared<const FibuJobDienste>(std::move(dienste));
    // Each result goes into its own variable, so a refused code does not keep the next ones from
    // being registered.
    const bool belege =
        registry.add(kAktionFibuExportBelege, batch::actionOwner(kAktionFibuExportBelege),
                     [&dm, d](batch::JobContext& job) { FibuExportBelege(job, dm, *d); }) ==
        batch::ActionRegistry::Refusal::None;
    const bool verbindlichkeiten =
        registry.add(kAktionFibuExportVerbindlichkeiten,
                     batch::actionOwner(kAktionFibuExportVerbindlichkeiten),
                     [&dm, d](batch::JobContext& job) {
                         FibuExportVerbindlichkeiten(job, dm, *d);
                     }) == batch::ActionRegistry::Refusal::None;
    const bool zahlungen =
        registry.add(kAktionFibuExportZahlungen, batch::actionOwner(kAktionFibuExportZahlungen),
                     [&dm](batch::JobContext& job) { FibuExportZahlungen(job, dm); }) ==
        batch::ActionRegistry::Refusal::None;
    bool resets = true;
    // The call to add stands before the && so that it runs for each entry even after a refusal.
    // The function pointer is copied into the handler, because the list of pairs is gone after the
    // loop.
    for (const auto& [code, job] :
         {std::pair{kAktionEingangsbuchBuchen, &EingangsbuchBuchen},
          std::pair{kAktionFibuResetVerbindlichkeiten, &FibuResetVerbindlichkeiten},
          std::pair{kAktionFibuResetZahlungen, &FibuResetZahlungen},
          std::pair{kAktionZahlungStornoBuchen, &ZahlungStornoBuchen}})
        resets = registry.add(code, batch::actionOwner(code),
                              [&dm, job](batch::JobContext& c) { job(c, dm); }) ==
                     batch::ActionRegistry::Refusal::None &&
                 resets;
    // False means that at least one code was refused; the others stay registered.
    return belege && verbindlichkeiten && zahlungen && resets;
}

// Has to name the same codes as registerFibuExportJobs and to run before the data module is
// destroyed, since a handler left behind would hold a dangling reference to it.
void removeFibuExportJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionFibuExportBelege);
    registry.remove(kAktionFibuExportVerbindlichkeiten);
    registry.remove(kAktionFibuExportZahlungen);
    registry.remove(kAktionEingangsbuchBuchen);
    registry.remove(kAktionFibuResetVerbindlichkeiten);
    registry.remove(kAktionFibuResetZahlungen);
    registry.remove(kAktionZahlungStornoBuchen);
}

}  // namespace vx::accounting::exports
