/*
 * Connects the working-time module and the print engine in both directions. arbeitszeitJobPorts
 * gives the jobs closures that fetch the engine and the data module again at the moment of
 * printing, so a print uses what is there then or ends without printing. installArbeitszeitDruck
 * gives the engine callbacks that read variables and break minutes from the module. In the job
 * prints the cursor of TFormulare carries the form: the engine receives the table, so a successful
 * locate has to come before the print call.
 */
#include "apps/velmarix/ArbeitszeitWiring.h"

#include "apps/velmarix/ListPrinter.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "worktime/PauseInMeldung.h"
#include "worktime/TDatenModulArbeitszeit.h"

namespace vx::app {

namespace {

// The record kind and form group of the working-time forms in the label dialog.
constexpr int kArbeitszeitFormTyp = 13;
constexpr int kArbeitszeitTabelle = 7;
constexpr int kZeiterfassungTabelle = 5;

}  // namespace

worktime::ArbeitszeitJobPorts arbeitszeitJobPorts(
    std::function<printforms::DocumentPrinting*()> printing, std::function<TDatenModul*()> dm,
    std::function<worktime::TDatenModulArbeitszeit*()> module) {
    worktime::ArbeitszeitJobPorts p;
    p.module = std::move(module);
    p.datenModul = dm;
    // An empty function or a nullptr from it gives an empty choice, the same answer as a dialog
    // left without printing.
    p.formularWaehlen = [printing, dm]() -> std::optional<worktime::FormularWahl> {
        printforms::DocumentPrinting* e = printing ? printing() : nullptr;
        TDatenModul* d = dm ? dm() : nullptr;
        if (!e || !d)
            return std::nullopt;
        printforms::EtikettenDrucken family(printforms::programEtikettenHooks(*d, *e));
        std::optional<worktime::FormularWahl> wahl;
        if (family.open(QStringLiteral("Arbeitszeit"), kArbeitszeitFormTyp, kArbeitszeitTabelle,
                        1) &&
            family.dialog()->printRequested() == 1)
            wahl = worktime::FormularWahl{family.dialog()->chosenForm(),
                                          family.dialog()->chosenSlot()};
        // Form and slot are read from the dialog into wahl before it is freed here. The call also
        // runs when open failed or nothing was chosen.
        family.FreeDlgEtiketten();
        return wahl;
    };
    // A hit leaves TFormulare standing on that form, so asking also moves the table's cursor.
    p.formularDa = [dm](const QString& formular) {
        TDatenModul* d = dm ? dm() : nullptr;
        return d && d->TFormulare && d->TFormulare->locate(QStringLiteral("IDa"), {formular});
    };
    p.stueckweise = [printing, dm](const QString& formular, int slot, const auto& lines) {
        printforms::DocumentPrinting* e = printing ? printing() : nullptr;
        TDatenModul* d = dm ? dm() : nullptr;
        if (!e || !d || !d->TFormulare->locate(QStringLiteral("IDa"), {formular}))
            return false;
        return e->PrintStueckweise(*d->TFormulare, slot, lines);
    };
    p.monatsListe = [printing, dm] {
        printforms::DocumentPrinting* e = printing ? printing() : nullptr;
        TDatenModul* d = dm ? dm() : nullptr;
        if (!e || !d)
            return;
        // Printer, form and form type are checked in this order, and the first failure shows its
        // message and ends the print, so the user sees one error at most.
        const int slot = listenDrucker(*d);
        if (slot == 0) {
            ui::showError(
                QStringLiteral("In den Einstellungen ist kein Standard-Listendrucker definiert!"));
            return;
        }
        if (!d->TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("ArbZeit")})) {
            ui::showError(QStringLiteral("Formular \"ArbZeit\" nicht gefunden!"));
            return;
        }
        // A matching name is not enough: a form with TypID 13, for instance, is refused here
        // because PrintListe is reached with type 3 alone.
        if (d->TFormulare->fieldByName(QStringLiteral("TypID")).asInteger() != 3) {
            ui::showError(
                QStringLiteral("Das Formular \"ArbZeit\" ist nicht als Liste definiert!"));
            return;
        }
        e->PrintListe(*d->TFormulare, kZeiterfassungTabelle, slot);
    };
    return p;
}

void installArbeitszeitDruck(printforms::DocumentPrinting& printing, TDatenModul& dm) {
    // Looked up on each call, since the module may come or go while the callbacks stay installed.
    // The cast gives nullptr for a missing module and for one of another type. dm is held by
    // reference and must outlive the callbacks.
    const auto module = [&dm] {
        return dynamic_cast<worktime::TDatenModulArbeitszeit*>(
            dm.module(core::ClientModuleSlot::Arbeitszeit));
    };
    printing.setArbeitszeitVariablen([module](const QString& name) -> std::optional<QString> {
        worktime::TDatenModulArbeitszeit* az = module();
        if (!az)
            return std::nullopt;
        return az->GetDruckVariable(name);
    });
    // One break cache per run, on the module that was there when the run began.
    struct Pausen {
        worktime::TDatenModulArbeitszeit* az = nullptr;
        std::unique_ptr<worktime::PauseInMeldung> cache;
        std::optional<int> zuletzt;
    };
    // The three closures of the port share this state and keep it alive after the function has
    // returned.
    auto pausen = std::make_shared<Pausen>();
    printforms::DocumentPrinting::PausenInMeldung port;
    port.reset = [module, pausen] {
        worktime::TDatenModulArbeitszeit* az = module();
        pausen->cache = az ? std::make_unique<worktime::PauseInMeldung>(*az) : nullptr;
        pausen->az = az;
        pausen->zuletzt.reset();
        if (pausen->cache)
            pausen->cache->ResetPausenCache();
    };
    // Needs a reset first, because without a cache it returns nothing. Clearing zuletzt at the
    // start keeps a failed calculation from leaving the previous entry's value: after a result of
    // 30, zuletzt gives 30, and if the next entry fails it gives nothing.
    port.minuten = [module, pausen]() -> std::optional<int> {
        pausen->zuletzt.reset();
        // A module replaced or removed since the reset no longer matches the one the cache was
        // built on, so the cache is not used.
        if (!pausen->cache || module() != pausen->az)
            return std::nullopt;
        if (!pausen->cache->CalcPauseInMeldung())
            return std::nullopt;
        pausen->zuletzt = pausen->cache->Minuten;
        return pausen->zuletzt;
    };
    port.zuletzt = [pausen] { return pausen->zuletzt; };
    printing.setPausenInMeldung(std::move(port));
}

}  // namespace vx::app
