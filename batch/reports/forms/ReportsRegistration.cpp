/*
 * Connects the menu commands to the report window. A command checks its tables, asks the user, and
 * packs a builder, the export folder and a device lookup into a ReportQuelle, which show() hands
 * to a modal TDlgReporte. The builder runs once the dialog is up, and the device is looked up when
 * the user prints.
 */
#include "batch/reports/forms/ReportsRegistration.h"

#include "batch/reports/OPListe.h"
#include "batch/reports/Referenzliste.h"
#include "batch/reports/forms/TDlgReporte.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/WindowService.h"
#include "printforms/printing/DocumentPrinting.h"

namespace vx::batch::reports {

namespace {

// The client's list printer slot, 1 when it names none.
int listenDrucker(TDatenModul& dm) {
    if (!dm.TMandanten)
        return 1;
    const QVariantList v = dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID},
                                                 QStringLiteral("ListenDrucker"));
    // A missing client record, an empty value and a negative slot all end up as slot 1.
    const int slot = v.isEmpty() ? 0 : v.first().toInt();
    return slot < 1 ? 1 : slot;
}

// The data module is held by reference and must outlive the returned source; the engine function
// is moved into it.
ReportQuelle quelle(TDatenModul& dm, ReportPrinting printing,
                    std::function<ReportTable(const ReportProgress&)> build) {
    ReportQuelle q;
    q.build = std::move(build);
    q.exportFolder = os::programFolder();
    // Asked anew for each print, so a changed printer slot or an engine that has become free
    // counts without reopening the report.
    q.device = [&dm, printing = std::move(printing)] {
        return ListenDruckerGeraet(dm, printing, QStringLiteral("Velmarix Liste.pdf"));
    };
    return q;
}

// The dialog is a local object, so what the builders hold by reference or pointer is needed until
// runModal returns.
void show(int mode, ReportQuelle q) {
    TDlgReporte dialog(mode, std::move(q));
    ui::runModal(dialog);
}

}  // namespace

print::PrintDevice* ListenDruckerGeraet(TDatenModul& dm, const ReportPrinting& printing,
                                        const QString& pdfName) {
    printforms::DocumentPrinting* p = printing ? printing() : nullptr;
    if (!p || p->busy())
        return nullptr;
    printforms::DeviceChannel& channel = p->channel();
    if (!channel.select(p->engine(), listenDrucker(dm)))
        return nullptr;
    print::PrintDevice* device = channel.device();
    // Other devices, and a null one, fail the cast and pass through unchanged.
    if (auto* pdf = dynamic_cast<print::PdfDevice*>(device))
        pdf->setSuggestedFileName(pdfName);
    return device;
}

void ShowOPListe(TDatenModul& dm, db::Table& offenePosten, QChar opModus,
                 const ReportPrinting& printing) {
    // Captured as a pointer, so the builder reads the caller's table with whatever it shows when
    // the report is built.
    db::Table* t = &offenePosten;
    show(1, quelle(dm, printing, [&dm, t, opModus](const ReportProgress&) {
             return BuildOPListe(dm, *t, opModus);
         }));
}

void registerReports(ui::Catalogue& c, ReportPrinting printing) {
    // Opened through the catalogue, the window has an empty source: Build() skips the missing
    // builder and the list stays empty.
    c.addWindow(
        {QStringLiteral("TDlgReporte"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) { return std::make_unique<TDlgReporte>(2, ReportQuelle{}); }});
    // The data module is fetched when the command runs, not at registration. The question comes
    // last, so it is not asked when the address table is missing.
    c.addCommand(QStringLiteral("Referenzliste1"), [printing](QWidget*) {
        TDatenModul* dm = DatenModul();
        if (!dm || !dm->TAdressen ||
            !ui::askYesNo(QStringLiteral(
                "Soll aus allen aktuellen Adressen die Referenzliste erstellt werden?")))
            return;
        show(2, quelle(*dm, printing,
                       [dm](const ReportProgress&) { return BuildReferenzliste(*dm->TAdressen); }));
    });
    c.addCommand(QStringLiteral("Auendienst1"), [printing](QWidget*) {
        TDatenModul* dm = DatenModul();
        if (!dm || !dm->TBelegPositionen)
            return;
        const std::optional<ui::Period> p = ui::vertreterUmsatzZeitraumWaehlen();
        if (!p)
            return;
        VertreterUmsatzAuswahl a;
        a.jahr = p->year;
        // The report covers one month, so only the start month of the period is used.
        a.monat = p->monthFrom;
        a.mitarbeiter = p->firstNumbers;
        a.mitarbeiterVorjahr = p->secondNumbers;
        a.ohneUmsatzAusblenden = p->checked;
        // The choice is copied into the builder, which therefore does not depend on this
        // function's local variable.
        show(3, quelle(*dm, printing, [dm, a](const ReportProgress& progress) {
                 return BuildVertreterUmsatz(*dm, a, progress);
             }));
    });
}

}  // namespace vx::batch::reports
