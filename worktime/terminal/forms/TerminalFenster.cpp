/*
 * Holds the one terminal of the program run and turns its window's key presses into dispatched
 * scans. The registered command makes the time data module, switches it to the wanted client and
 * only then makes the window and runs it modally. Keys come back through the callback that
 * installScanKey sets; it builds the collector and dispatcher when first needed, and the
 * dispatcher reports to the window through callbacks. Since the window copies terminalRahmen(),
 * that object must be filled before CreateFormZeiterfassung runs.
 */
#include "worktime/terminal/forms/TerminalFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "worktime/terminal/ScanDispatcher.h"
#include "worktime/terminal/TDatenModulZeit.h"

#include <memory>

namespace vx::worktime {

namespace {

// The dispatcher works on `*zeit` and must not outlive it. `header`, `terminator`, `marker` and
// `inventar` record what the current collector was built with, so that a change of settings can be
// noticed.
struct Terminal {
    std::unique_ptr<TFormZeiterfassung> form;
    std::unique_ptr<TDatenModulZeit> zeit;
    std::unique_ptr<ScanCollector> collector;
    std::unique_ptr<ScanDispatcher> dispatcher;
    QString header, terminator;
    QChar marker;
    bool inventar = false;
};

Terminal& terminal() {
    static Terminal t;
    return t;
}

}  // namespace

TerminalRahmen& terminalRahmen() {
    static TerminalRahmen r;
    return r;
}

TDatenModulZeit* DatenModulZeit() {
    return terminal().zeit.get();
}

TFormZeiterfassung* FormZeiterfassung() {
    return terminal().form.get();
}

// Repeated calls keep the existing module, and `dm` is then ignored. A different data module needs
// FreeTerminal first.
void CreateDatenModulZeit(TDatenModul& dm) {
    if (!terminal().zeit)
        terminal().zeit = std::make_unique<TDatenModulZeit>(dm);
}

void CreateFormZeiterfassung(TDatenModul& dm) {
    if (!terminal().form)
        terminal().form = std::make_unique<TFormZeiterfassung>(dm, terminalRahmen());
}

void installScanKey(TerminalRahmen& r) {
    // Captures nothing and looks the terminal up at each key, so the callback stays usable after
    // FreeTerminal: without a time module it just reports the key as ordinary.
    r.collectScanKey = [](QChar key) {
        Terminal& t = terminal();
        if (!t.zeit)
            return false;
        const auto& m = t.zeit->datenModul().Mandant;
        const bool inventar = core::switches().System.Inventar;
        // A scan of another client's document switches the framing with the client.
        if (!t.collector || t.header != m.BarcodeHeader || t.terminator != m.BarcodeTerminator ||
            t.marker != m.BarcodeChar || t.inventar != inventar) {
            // A new collector starts with an empty buffer, so a half-read scan is lost when the
            // framing changes. As the comparison runs before a key is fed, a scan that switches
            // the client is finished by the old collector, and the next key builds the new one.
            t.header = m.BarcodeHeader;
            t.terminator = m.BarcodeTerminator;
            t.marker = m.BarcodeChar;
            t.inventar = inventar;
            t.collector =
                std::make_unique<ScanCollector>(t.header, t.terminator, t.marker, t.inventar);
        }
        // Made once and kept across framing changes. Its callbacks ask for the window at the time
        // of the call, because scans can run while no window exists.
        if (!t.dispatcher) {
            t.dispatcher = std::make_unique<ScanDispatcher>(*t.zeit);
            t.dispatcher->angemeldet = [](const QString& mitarbeiter) {
                if (TFormZeiterfassung* f = FormZeiterfassung())
                    f->ShowMitarbeiter(mitarbeiter);
            };
            t.dispatcher->kostenstelleAnzeigen = [](const QString& kostenstelle) {
                if (TFormZeiterfassung* f = FormZeiterfassung()) {
                    f->EditKostenstelle->setText(kostenstelle);
                    f->EditAVG->clear();
                }
            };
            t.dispatcher->returnToClock = [] {
                if (terminalRahmen().returnToClock)
                    terminalRahmen().returnToClock();
            };
        }
        return CollectScanKey(*t.collector, *t.dispatcher, key);
    };
}

void FreeTerminal() {
    // The dispatcher goes before the module it refers to, and the window goes before the module
    // too.
    terminal().dispatcher.reset();
    terminal().collector.reset();
    terminal().form.reset();
    terminal().zeit.reset();
}

void registerTerminal(ui::Catalogue& c, TerminalPorts ports) {
    c.addCommand(QStringLiteral("TFormZeiterfassung"), [ports](QWidget*) {
        TDatenModul* dm = ports.datenModul ? ports.datenModul() : nullptr;
        if (!dm)
            return;
        CreateDatenModulZeit(*dm);
        // Without the port the client number is 0, and SwitchMandant decides whether that can be
        // opened.
        const int mandant = ports.zeitMandant ? ports.zeitMandant() : 0;
        if (!DatenModulZeit()->SwitchMandant(mandant)) {
            ui::showError(QStringLiteral("Mandant ") + QString::number(mandant) +
                          QStringLiteral(" für Zeiterfassung nicht gefunden!"));
            // No window is made on this path, but the time module stays, so the next start of the
            // command reuses it and tries the switch again.
            return;
        }
        CreateFormZeiterfassung(*dm);
        // The window is owned by the terminal state and survives its closing; a further start
        // shows the same object, and formShow resets its activation flag.
        ui::runModal(*FormZeiterfassung());
    });
}

void removeTerminal(ui::Catalogue& c) {
    c.removeCommand(QStringLiteral("TFormZeiterfassung"));
}

}  // namespace vx::worktime
