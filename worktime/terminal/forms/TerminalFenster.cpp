#include "worktime/terminal/forms/TerminalFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "worktime/terminal/TDatenModulZeit.h"

#include <memory>

namespace vx::worktime {

namespace {

struct Terminal {
    std::unique_ptr<TFormZeiterfassung> form;
    std::unique_ptr<TDatenModulZeit> zeit;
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

void CreateDatenModulZeit(TDatenModul& dm) {
    if (!terminal().zeit)
        terminal().zeit = std::make_unique<TDatenModulZeit>(dm);
}

void CreateFormZeiterfassung(TDatenModul& dm) {
    if (!terminal().form)
        terminal().form = std::make_unique<TFormZeiterfassung>(dm, terminalRahmen());
}

void FreeTerminal() {
    terminal().form.reset();
    terminal().zeit.reset();
}

void registerTerminal(ui::Catalogue& c, TerminalPorts ports) {
    c.addCommand(QStringLiteral("TFormZeiterfassung"), [ports](QWidget*) {
        TDatenModul* dm = ports.datenModul ? ports.datenModul() : nullptr;
        if (!dm)
            return;
        CreateDatenModulZeit(*dm);
        const int mandant = ports.zeitMandant ? ports.zeitMandant() : 0;
        if (!DatenModulZeit()->SwitchMandant(mandant)) {
            ui::showError(QStringLiteral("Mandant ") + QString::number(mandant) +
                          QStringLiteral(" für Zeiterfassung nicht gefunden!"));
            return;
        }
        CreateFormZeiterfassung(*dm);
        ui::runModal(*FormZeiterfassung());
    });
}

void removeTerminal(ui::Catalogue& c) {
    c.removeCommand(QStringLiteral("TFormZeiterfassung"));
}

}  // namespace vx::worktime
