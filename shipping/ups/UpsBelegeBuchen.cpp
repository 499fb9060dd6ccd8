/*
 * Books the documents behind the UPS parcels of the active client that still have Status 0. The
 * parcels are walked through a range on client and status, and setting a parcel to 1 takes it out
 * of that range, which is also what moves the loop forward. The documents are reached through
 * ports the program fills in, with TBelege as the shared cursor between them and this code. The
 * registered job builds the UPS module for one run and hands its table to the loop.
 */
#include "shipping/ups/UpsBelegeBuchen.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/Clock.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/ups/TDatenModulUPS.h"

#include <QScopeGuard>
#include <exception>

namespace vx::shipping::ups {

namespace {

constexpr int kUpsJobOwner = 13;
// Documents with a status up to and including this one still have to be booked; anything above
// counts as booked before.
constexpr int kLetzterUngebuchterStatus = 7;

// The value date of a delivery note or invoice not yet booked: the days since its date.
bool valutaSetzen(db::Table& belege) {
    try {
        // Belegdatum 1 March and today 11 March give 10 days. A date in the future gives a
        // negative number.
        belege.edit();
        belege.fieldByName(QStringLiteral("ValutaTage"))
            .setValue(belege.fieldByName(QStringLiteral("Belegdatum"))
                          .asDate()
                          .daysTo(core::Clock::today()));
        belege.post();
        return true;
    } catch (const std::exception& e) {
        // The failure may come from edit itself or from a later step, so the record is only
        // cancelled when it was really left in editing.
        if (belege.state() != db::State::Browse)
            belege.cancel();
        ui::showError(QString::fromUtf8(e.what()) +
                      QStringLiteral("\rFehler beim Setzen des Valuta-Datums!"));
        return false;
    }
}

}  // namespace

UpsBuchungPorts& upsBuchungPorts() {
    // One set of ports for the whole program, made on first use. Whoever fills it changes what
    // later runs of the job see.
    static UpsBuchungPorts ports;
    return ports;
}

void UpsBelegeBuchen(batch::JobContext& job, TDatenModul& dm, db::Table& pakete,
                     const UpsBuchungPorts& ports) {
    batch::JobState& st = job.state();
    st.ConfirmAbort = true;
    job.SetHeadline(QStringLiteral("Belege buchen"));
    const int mandant = dm.Mandant.ID;
    // Set up before the range is touched, so every way out, the early return and exceptions
    // included, puts the parcels back on the client's date order.
    const auto zurueck = qScopeGuard([&] {
        pakete.cancelRange();
        pakete.setIndexName(QStringLiteral("DatumIdx"));
        pakete.setRange({mandant}, {mandant});
    });
    pakete.cancelRange();
    pakete.setIndexName(QStringLiteral("StatusIdx"));
    pakete.setRange({mandant, 0}, {mandant, 0});
    // Counted before the loop starts, because the range shrinks with each parcel that is booked.
    job.SetMaximum(pakete.recordCount());
    if (!ports.belegFinden || !ports.belegBuchen || !dm.TBelege) {
        st.JobOk = false;
        return;
    }
    bool meldeFehlende = true;
    db::Table& belege = *dm.TBelege;
    pakete.first();
    while (st.JobOk && !pakete.eof()) {
        job.Step();
        try {
            const db::Field& gruppeFeld = pakete.fieldByName(QStringLiteral("BelegGruppeID"));
            const db::Field& belegFeld = pakete.fieldByName(QStringLiteral("BelegID"));
            if (gruppeFeld.isNull() || belegFeld.isNull()) {
                // Nothing to book: the parcel leaves the range.
                pakete.edit();
                // No next() here: Status 1 drops the parcel from the range and the cursor then
                // stands on the following one. A further step would skip a parcel.
                pakete.fieldByName(QStringLiteral("Status")).setValue(1);
                pakete.post();
                continue;
            }
            const int gruppe = gruppeFeld.asInteger(), beleg = belegFeld.asInteger();
            if (!ports.belegFinden(gruppe, beleg)) {
                // After a No the flag is off and the question is not put again, while the run goes
                // on past missing documents. These parcels keep Status 0 and come up again in the
                // next run.
                if (meldeFehlende &&
                    !ui::askYesNo(documents::BelegGruppeName(gruppe) + QStringLiteral(" Nummer ") +
                                  QString::number(beleg) +
                                  QStringLiteral(" nicht gefunden!\rNicht gefundene Belege "
                                                 "weiter melden?")))
                    meldeFehlende = false;
                // This parcel stays in the range, so the cursor has to be moved by hand or the
                // loop would never end.
                pakete.next();
                continue;
            }
            bool valutaFehler = false;
            // Only groups 3 and 4 are booked and counted. Parcels of other groups go straight on
            // to the mail and the mark.
            if (gruppe == 3 || gruppe == 4) {
                if (belege.fieldByName(QStringLiteral("Status")).asInteger() <=
                    kLetzterUngebuchterStatus) {
                    if (!valutaSetzen(belege)) {
                        // Cleared for the moment only, so that the booking and the count below are
                        // skipped; the flag valutaFehler lets the run go on afterwards.
                        st.JobOk = false;
                        valutaFehler = true;
                    }
                    if (st.JobOk)
                        ports.belegBuchen();
                    // Booking may take a document just to status 7, which still counts as
                    // unbooked; then a second call takes it further. JobOk is asked again each
                    // time, since the run may have been aborted meanwhile.
                    if (st.JobOk && belege.fieldByName(QStringLiteral("Status")).asInteger() ==
                                        kLetzterUngebuchterStatus)
                        ports.belegBuchen();
                    if (st.JobOk)
                        ++st.Counter1;
                } else {
                    ++st.Counter2;
                }
            }
            if (!st.JobOk) {
                // This parcel stays unbooked. After a failed value date the run goes on with
                // the next one; an abort ends it here.
                pakete.next();
                if (valutaFehler)
                    st.JobOk = true;
                continue;
            }
            const int adresse = belege.fieldByName(QStringLiteral("AdresseID")).asInteger();
            const db::Field& kontakt = belege.fieldByName(QStringLiteral("AnprechpartnerID"));
            if (ports.versandMail)
                ports.versandMail(adresse, kontakt.asInteger(), gruppe, beleg);
            pakete.edit();
            pakete.fieldByName(QStringLiteral("Status")).setValue(1);
            // An address already in the parcel is kept; the document's address only fills a gap.
            // The contact, in contrast, is overwritten whenever the document has one above 0.
            if (pakete.fieldByName(QStringLiteral("AdresseID")).isNull())
                pakete.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
            if (!kontakt.isNull() && kontakt.asInteger() > 0)
                pakete.fieldByName(QStringLiteral("AnsprechpartnerID"))
                    .setValue(kontakt.asInteger());
            pakete.post();
        } catch (const std::exception& e) {
            // One failing parcel does not end the run: its open edit is dropped, the error is
            // shown and the next parcel follows.
            if (pakete.state() != db::State::Browse)
                pakete.cancel();
            ui::showError(QString::fromUtf8(e.what()) + QStringLiteral("\rFehler E154"));
            pakete.next();
        }
    }
}

bool RegisterUpsJobs(batch::ActionRegistry& registry, std::function<TDatenModul*()> dm) {
    // The data module is asked for when the job runs, not when it is registered, so registering
    // works before one exists. A run without it, or without the UPS module, ends with JobOk false.
    return registry.add(kUpsBelegeBuchenJob, kUpsJobOwner,
                        [dm = std::move(dm)](batch::JobContext& job) {
                            TDatenModul* d = dm ? dm() : nullptr;
                            if (!d) {
                                job.state().JobOk = false;
                                return;
                            }
                            // Has to outlive the booking call below, since the parcel table
                            // belongs to the module it holds.
                            core::OptionalModules modules(*d);
                            TDatenModulUPS* ups = CheckDMUPS(modules);
                            if (!ups) {
                                job.state().JobOk = false;
                                return;
                            }
                            UpsBelegeBuchen(job, *d, ups->TUPSPakete, upsBuchungPorts());
                        }) == batch::ActionRegistry::Refusal::None;
}

}  // namespace vx::shipping::ups
