#include "documents/commands/GruppenDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/BelegListeBefehle.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>

namespace vx::documents {

namespace {

// The end of time of a date range.
const QDate kGruppenDruckLetztesDatum(3999, 12, 31);

}  // namespace

void PrintBelegGruppe(batch::JobContext& job, TDatenModul& dm, DruckDienst& druck) {
    db::Table& t = *dm.TBelege;
    const bool statusSetzen = job.state().JobVariante == 1;
    job.state().Cycling = true;
    job.SetMaximum(10);
    const int gruppe = t.isEmpty() ? 0 : feld(t, "GruppeID").asInteger();
    job.SetHeadline(QStringLiteral("Gruppe von ") +
                    BelegArtName(gruppe, true).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                    QStringLiteral(" drucken"));
    // A printed document may leave a view filtered on its status: walk the documents shown now.
    db::SnapshotWalk alle(t);
    while (job.jobOk() && alle.next()) {
        job.Step();
        const db::Bookmark gedruckt = t.bookmark();
        // The print alone: the status rises only when the dialog asked for it.
        if (!druck.PrintBeleg(0)) {
            job.state().JobOk = false;
            break;
        }
        ++job.state().Counter1;
        // The print may move the cursor, e.g. when it marks the document printed and so drops it
        // from a view of the unprinted: the status is the printed document's, read afresh.
        if (statusSetzen && t.gotoBookmark(gedruckt) && feld(t, "Status").asInteger() < 2)
            belegStatusSpeichern(t, 2);
    }
}

bool registerGroupPrintJob(batch::ActionRegistry& registry, TDatenModul& dm,
                           std::function<DruckDienst*()> druck) {
    return registry.add(kGruppenDruckJob, 5,
                        [&dm, druck = std::move(druck)](batch::JobContext& job) {
                            DruckDienst* d = druck ? druck() : nullptr;
                            if (!d) {
                                job.state().JobOk = false;
                                return;
                            }
                            PrintBelegGruppe(job, dm, *d);
                        }) == batch::ActionRegistry::Refusal::None;
}

void removeGroupPrintJob(batch::ActionRegistry& registry) {
    registry.remove(kGruppenDruckJob);
}

void belegeEingrenzen(db::Table& belege, int gruppe, const BelegAusgabeWahl& w) {
    if (w.von.isValid() || w.bis.isValid()) {
        belege.setIndexName(QStringLiteral("DatumIdx"));
        const QDate bis = !w.bis.isValid() || (w.von.isValid() && w.bis < w.von)
                              ? kGruppenDruckLetztesDatum
                              : w.bis;
        // Blank is lowest: without a from-date the range starts at the group's first document.
        belege.setRange({gruppe, w.von.isValid() ? QVariant(w.von) : QVariant()}, {gruppe, bis});
    }
    if (!w.filter.isEmpty()) {
        belege.setFilter(w.filter);
        belege.setFiltered(true);
    }
}

void GruppeDrucken(TDatenModul& dm, int gruppe,
                   const std::function<std::optional<BelegAusgabeWahl>()>& dialog,
                   DruckDienst* druck, batch::BatchRunner* runner) {
    batch::BatchRunner& r = runner ? *runner : batch::runner();
    if (!dialog || r.isBusy() || !r.isRegistered(kGruppenDruckJob))
        return;
    const std::optional<BelegAusgabeWahl> w = dialog();
    if (!w)
        return;
    if (w->statusSetzen && !darfBelegSchreiben(gruppe))
        return;
    db::Table& t = *dm.TBelege;
    const db::ViewGuard zurueck(t);
    belegeEingrenzen(t, gruppe, *w);
    r.state().JobVariante = w->statusSetzen ? 1 : 0;
    if (!r.SetAktion(kGruppenDruckJob))
        return;
    if (druck)
        druck->setAlternativDruck(w->druck);
    const auto ohneAlternative = qScopeGuard([druck] {
        if (druck)
            druck->setAlternativDruck({});
    });
    r.Execute();
    const QString text = QString::number(r.state().Counter1) + QStringLiteral(" Belege gedruckt.");
    if (r.state().JobOk)
        ui::showInformation(text);
    else
        ui::showError(text + QStringLiteral("\rFunktion abgebrochen!"));
}

}  // namespace vx::documents
