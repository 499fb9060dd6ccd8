#include "apps/velmarix/AdressStandWiring.h"

#include "accounting/records/OPRegeln.h"
#include "accounting/views/AdressStand.h"
#include "accounting/views/forms/AdressStandRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "platform/db/Table.h"
#include "printforms/forms/BelegDruckDialog.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shipping/dpd/forms/DpdFenster.h"

namespace vx::app {

std::unique_ptr<accounting::views::AdressStand> buildAdressStand(
    TDatenModul& dm, accounting::records::OPRegeln& regeln,
    printforms::DocumentPrinting& printing) {
    namespace v = accounting::views;
    v::AdressStandPorts p;
    p.zeigen = v::ZahlungsmoralDialogZeigen;
    p.showDPDPakete = shipping::dpd::ShowDPDPakete;
    p.mayOpenRunner = [] { return !batch::runner().isBusy(); };
    p.kontoauszugModus = [&printing](bool an) { printing.engine().KontoauszugModus = an; };
    p.druckDialog = printforms::belegDruckDialog(dm, &printing.engine());
    // Job 1 prints the current print definition with the current form: both stand on the
    // statement's for the job and go back afterwards.
    p.drucken = [&dm](const v::KontoauszugDruck& d) {
        const db::ViewGuard formulare(*dm.TFormulare);
        const db::ViewGuard druck(*dm.TDruck);
        // A list's filter or range on them must not hide the statement's.
        for (db::Table* t : {dm.TFormulare, dm.TDruck}) {
            t->setFiltered(false);
            t->cancelRange();
        }
        if (!dm.TFormulare->locate(QStringLiteral("IDa"), {d.formular}) ||
            !dm.TDruck->locate(QStringLiteral("IDa"), {d.druck}))
            return false;
        batch::JobStart s;
        s.aktion = 1;
        s.headline = d.headline;
        const std::optional<batch::JobErgebnis> r = batch::runJob(batch::runner(), s);
        return r && r->vollstaendig;
    };
    return std::make_unique<v::AdressStand>(dm, regeln.zustand(), std::move(p));
}

}  // namespace vx::app
