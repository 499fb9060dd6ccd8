/*
 * Connects the DPD print ports to the print engine and the batch runner. `bind` comes first: it
 * hands the tables to the engine and keeps a copy, which `printCurrentForm` later needs to print
 * labels from the parcels. The form itself is taken from the current row of the data module's form
 * table, so the caller must have positioned it before printing.
 */
#include "apps/velmarix/DpdPrintWiring.h"

#include "apps/velmarix/ListPrinter.h"

#include "batch/jobs/PrintingJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/PrintEntryPoints.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shipping/dpd/DpdPrintPorts.h"

#include <memory>

namespace vx::app {

void installDpdPrinting(std::function<printforms::DocumentPrinting*()> printing,
                        std::function<TDatenModul*()> dm) {
    using shipping::dpd::DpdPrintTables;
    // Shared by two callbacks and kept alive by them after this function returns; until `bind`
    // runs, its tables are those of a default object.
    auto bound = std::make_shared<DpdPrintTables>();
    shipping::dpd::DpdPrintPorts& p = shipping::dpd::dpdPrintPorts();
    p.bind = [printing, bound](const DpdPrintTables& t) {
        *bound = t;
        if (printforms::DocumentPrinting* e = printing())
            e->setOutsideTables({{t.sender, t.parcels, t.services, t.depots}, t.listCount});
    };
    p.mayOpenForm = [] { return !batch::runner().isBusy(); };
    // A label form prints the current parcel alone, in one job.
    p.printCurrentForm = [printing, dm, bound](int slot, int) {
        printforms::DocumentPrinting* e = printing();
        TDatenModul* d = dm();
        if (!e || !d)
            return false;
        // A negative slot prints nothing: it resets the form output and reports success.
        if (slot < 0) {
            printforms::ResetFormularOutput(e->engine(), false);
            return true;
        }
        db::Table& form = *d->TFormulare;
        // Only type 4 with bound parcels takes the label path; everything else, type 4 without
        // parcels included, prints as an ordinary form.
        if (form.fieldByName(QStringLiteral("TypID")).asInteger() == 4 && bound->parcels) {
            printforms::DocumentPrinting::LabelRun one;
            one.currentOnly = true;
            return e->PrintEtiketten(form, *bound->parcels, one, slot);
        }
        return e->PrintFormular(form, slot);
    };
    p.jobOpen = [printing] {
        printforms::DocumentPrinting* e = printing();
        return e && e->jobHeld();
    };
    p.runLabelJob = [](const QString& text) {
        batch::JobStart s;
        s.aktion = batch::kAktionEtikett;
        s.headline = text;
        const std::optional<batch::JobErgebnis> r = batch::runJob(batch::runner(), s);
        // No result and an incomplete run both count as failure.
        return r && r->vollstaendig;
    };
    p.printList = [printing, dm](int slot) {
        printforms::DocumentPrinting* e = printing();
        TDatenModul* d = dm();
        if (!e || !d)
            return false;
        // Slot 0 means the configured list printer: with printer 3 configured, slot 0 prints on 3
        // and slot 2 on 2. A target still 0 means none is configured.
        const int target = slot == 0 ? listenDrucker(*d) : slot;
        if (target == 0) {
            ui::showError(
                QStringLiteral("In den Einstellungen ist kein Standard-Listendrucker definiert!"));
            return false;
        }
        return e->PrintListe(*d->TFormulare, 86, target);
    };
    p.setFax = [printing](bool on) {
        if (printforms::DocumentPrinting* e = printing())
            e->engine().Ausgabe =
                on ? printforms::AusgabeModus::Fax : printforms::AusgabeModus::Drucker;
    };
}

}  // namespace vx::app
