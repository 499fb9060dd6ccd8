/*
 * Two menu commands open the parcel list through showUpsPakete, which borrows the UPS module,
 * narrows its parcel table with a function supplied by the command, runs the list modally and then
 * carries out the jump the user chose. The commands differ in the index, the key range and the
 * caption they supply. Independently of that, installUpsVersandDialog fills a port with a function
 * that gathers export file, sender and CSV settings for the shipment dialog and reports whether
 * something was exported.
 */
#include "shipping/ups/forms/UpsRegistration.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "documents/BelegTexte.h"
#include "documents/ScannerEingabe.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shipping/ups/TDatenModulUPS.h"
#include "shipping/ups/UpsFirmData.h"
#include "shipping/ups/UpsPaketListe.h"
#include "shipping/ups/UpsVersandPorts.h"
#include "shipping/ups/forms/TDlgVersandUPS.h"
#include "shipping/ups/forms/TFormUPSPakete.h"

#include <QDir>
#include <QScopeGuard>
#include <memory>

namespace vx::shipping::ups {

namespace {

// Reads the name from the record TMandanten currently stands on; a missing, closed or empty table
// leaves the bare number. With ID 1 and Bezeichnung "Muster" the result is "1 - Muster", otherwise
// "1".
QString mandantText(TDatenModul& dm) {
    if (!dm.TMandanten || !dm.TMandanten->isOpen() || dm.TMandanten->isEmpty())
        return QString::number(dm.Mandant.ID);
    return QString::number(dm.Mandant.ID) + QStringLiteral(" - ") +
           dm.TMandanten->fieldByName(QStringLiteral("Bezeichnung")).asString();
}

// The list over the parcels the caller's range holds; the module lives as long as the window.
void showUpsPakete(QWidget* origin, int mode,
                   const std::function<void(db::Table&, TDatenModul&)>& range,
                   const QString& caption) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return;
    core::OptionalModules modules(*dm);
    TDatenModulUPS* ups = CheckDMUPS(modules);
    if (!ups)
        return;
    // Declared before the form, so it runs after the form is destroyed: the form holds a reference
    // to the module's table and must not outlive it. The guard also covers an exception thrown by
    // the range function or the window.
    const auto freed = qScopeGuard([&modules] { modules.FreeDM(core::OptionalModule::UPS); });
    db::Table* pakete = &ups->TUPSPakete;
    range(*pakete, *dm);
    const TDatenModulIni* ini = DatenModulIni();
    TFormUPSPakete form(*pakete, mode, ini ? ini->Belege.UPSLink : QString(),
                        origin ? origin->window() : nullptr);
    form.setWindowTitle(UpsListTitel(caption));
    ui::placeFormNear(&form, origin);
    ui::runModal(form);
    pakete->cancelRange();
    // The jump waits until the modal loop has ended and needs the origin to sit in the main
    // window; an empty key means that the user merely closed the list.
    auto* main = origin ? qobject_cast<TVelmarixMainForm*>(origin->window()) : nullptr;
    if (main && !form.sprungKey().isEmpty()) {
        shell::GotoZiel& z = main->gotoZiel();
        z.DatensatzArt = form.sprungArt();
        z.Key = form.sprungKey();
        // The target is a reference into the main window, so a contact left from an earlier jump
        // has to be cleared when the new key is set.
        z.AnsprechpartnerID = 0;
        main->ModuleForGoto();
        if (main->AktivesModul > 0)
            main->SwitchModule();
    }
}

}  // namespace

void registerUpsFenster(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("UPSPakete1"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return;
        showUpsPakete(
            origin, 0,
            [](db::Table& t, TDatenModul& d) {
                // The index comes first because the range values are matched to its leading
                // fields. Only the client is bounded here, so the rest of the index still orders
                // the parcels.
                t.setIndexName(QStringLiteral("DatumIdx"));
                t.setRange({d.Mandant.ID}, {d.Mandant.ID});
            },
            mandantText(*dm));
    });
    // The address list: that address's parcels; the document list: that document's.
    c.addCommand(QStringLiteral("UPSPaketeanzeigen1"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm || !origin)
            return;
        const int mandant = dm->Mandant.ID;
        // The class is tested by name through Qt's meta-object, so neither list's header is
        // needed. From another kind of window the command does nothing.
        if (origin->inherits("TFormAdressen")) {
            db::Table* a = dm->TAdressen;
            if (!a || !a->isOpen() || a->isEmpty())
                return;
            const int adresse = a->fieldByName(QStringLiteral("ID")).asInteger();
            showUpsPakete(
                origin, 1,
                [mandant, adresse](db::Table& t, TDatenModul&) {
                    t.setIndexName(QStringLiteral("AdresseIdx"));
                    t.setRange({mandant, adresse}, {mandant, adresse});
                },
                QString::number(adresse) + u' ' +
                    a->fieldByName(QStringLiteral("Name1")).asString());
            return;
        }
        if (origin->inherits("TFormBelege")) {
            db::Table* b = dm->TBelege;
            if (!b || !b->isOpen() || b->isEmpty())
                return;
            const int gruppe = b->fieldByName(QStringLiteral("GruppeID")).asInteger();
            const int beleg = b->fieldByName(QStringLiteral("ID")).asInteger();
            showUpsPakete(
                origin, 2,
                [mandant, gruppe, beleg](db::Table& t, TDatenModul&) {
                    t.setIndexName(QStringLiteral("BelegIdx"));
                    // Group and number identify a document together: order 2/5 and an invoice 4/5
                    // would otherwise share their parcels.
                    t.setRange({mandant, gruppe, beleg}, {mandant, gruppe, beleg});
                },
                documents::BelegGruppeName(gruppe) + u' ' + QString::number(beleg) +
                    QStringLiteral(" vom ") +
                    b->fieldByName(QStringLiteral("Belegdatum"))
                        .asDate()
                        .toString(QStringLiteral("dd.MM.yyyy")));
        }
    });
}

void installUpsVersandDialog() {
    upsVersandPorts().versandErfassen = [](const UpsVersandVorgabe& vorgabe) {
        TDatenModul* dm = DatenModul();
        const TDatenModulIni* ini = DatenModulIni();
        if (!dm || !ini || !dm->TMandanten)
            return false;
        const QString folder = ini->Belege.UPSExport;
        if (!QDir().mkpath(folder)) {
            ui::showError(QStringLiteral("Das Verzeichnis \"") + folder +
                          QStringLiteral("\" konnte nicht angelegt werden!"));
            return false;
        }
        // One file for the run: it keeps the day of the last export for the daily rollover.
        static std::unique_ptr<UpsExportFile> file;
        if (!file || file->folder() != folder)
            file = std::make_unique<UpsExportFile>(folder);
        // A second table object over the same file gives the search a cursor of its own, so the
        // record shown elsewhere through TMandanten does not move.
        db::Table mandanten(*dm->database());
        mandanten.setFolder(dm->TMandanten->folder());
        mandanten.setTableName(dm->TMandanten->tableName());
        mandanten.open();
        if (!mandanten.locate(QStringLiteral("ID"), {dm->Mandant.ID}))
            return false;
        UpsCsv csv;
        csv.quote = ini->Csv.MaskeVersand;
        csv.separator = ini->Csv.TrennerVersand;
        csv.header = ini->Csv.HeaderVersand;
        TDlgVersandUPS dlg(*file, UpsSenderDesMandanten(mandanten, vorgabe.homeCountry), csv,
                           ini->Csv.StrasseVersand);
        UpsShipment s = vorgabe.shipment;
        // The shipper comes from the settings and replaces whatever the request carried; s is a
        // copy because the request is const.
        s.versender = ini->Belege.UPSVersender;
        dlg.setShipment(s);
        dlg.EditGewicht->setText(vorgabe.gewicht);
        dlg.EditAnzahl->setText(vorgabe.anzahl);
        dlg.rahmen = &documents::mandantScanRahmen;
        ui::runModal(dlg);
        return dlg.exported();
    };
}

}  // namespace vx::shipping::ups
