/*
 * Connects the contracts run to its two starting points, a catalogue command and the address list.
 * Both end in vertraegeStarten, which gathers the runner, the dialog and the lookups as callbacks
 * in a VertragslaufUmgebung and hands them to VertraegeAusfuehren. The two differ in one flag,
 * which also decides whether the document mode is switched for the duration of the call.
 */
#include "documents/contracts/forms/VertragslaufRegistrierung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/DocumentModule.h"
#include "documents/Vertragslauf.h"
#include "documents/contracts/forms/TDlgVertraege.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/DruckDefinitionen.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QScopeGuard>
#include <utility>

namespace vx::documents {

namespace {

constexpr int kVertragsJob = 115;

// Shows the dialog modally and returns a copy of its choices, nullopt when it ends with anything
// but Ok.
std::optional<VertragslaufWahl> laufWaehlen(TDatenModul& dm, QWidget* parent,
                                            const QString& headline,
                                            const VertragslaufWahl& start) {
    TDlgVertraege dlg(parent);
    dlg.setDrucke(druckDefinitionen(*dm.TDruck));
    // Capturing dlg by reference holds because the dialog itself owns this callback and runs
    // within this function.
    dlg.setDruckWaehlen([&dlg] {
        return ui::catalogue().pick(QStringLiteral("DruckWaehlen"), {&dlg, true, {}});
    });
    dlg.vorbereiten(headline, start);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.wahl();
}

// Without a data module or document module the call ends silently, before a dialog appears.
void vertraegeStarten(QWidget* origin, const VertragslaufDienste& dienste, bool fuerAdresse) {
    TDatenModul* dm = DatenModul();
    DocumentModule* module = dienste.module ? dienste.module() : nullptr;
    if (!dm || !module)
        return;
    batch::BatchRunner& runner = dienste.runner ? *dienste.runner : batch::runner();
    VertragslaufUmgebung u;
    u.runner = &runner;
    // Evaluated when it is called, so it reflects the runner's state at that moment.
    u.darfOeffnen = [&runner] { return !runner.isBusy() && runner.isRegistered(kVertragsJob); };
    u.dialog = [dm, origin](const QString& headline, const VertragslaufWahl& start) {
        return laufWaehlen(*dm, origin, headline, start);
    };
    // A definition counts as present only while TDruck is open and the lookup by key returns
    // something.
    u.druckVorhanden = [dm](const QString& ida) {
        return dm->TDruck && dm->TDruck->isOpen() &&
               !dm->TDruck->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("IDa")).isEmpty();
    };
    u.einstellungsDatei = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
    u.editorBelegModus = dienste.editorBelegModus;
    u.listeGruppeAnwenden = [] {
        if (TFormBelege* liste = formBelege())
            liste->ApplyBelegGruppe();
    };
    // The documents the run creates are documents, whatever the address list was editing.
    BelegZustand& zustand = module->zustand();
    // From the address list, BelegModus 2 becomes 1 during the run and the 2 is kept in modus;
    // otherwise modus is just the current value.
    const int modus = fuerAdresse ? std::exchange(zustand.BelegModus, 1) : zustand.BelegModus;
    // Restores the mode on every way out, an exception included.
    const auto zurueck = qScopeGuard([&zustand, modus] { zustand.BelegModus = modus; });
    VertraegeAusfuehren(*dm, zustand, fuerAdresse, u);
}

}  // namespace

// The command keeps its own copy of the services, but a runner set in them is only pointed to and
// must outlive the command.
void registerContractsRun(ui::Catalogue& c, VertragslaufDienste dienste) {
    c.addCommand(QStringLiteral("Vertrgeausfhren1"),
                 [dienste](QWidget* origin) { vertraegeStarten(origin, dienste, false); });
}

void vertraegeFuerAdresseAusfuehren(QWidget* origin, const VertragslaufDienste& dienste) {
    vertraegeStarten(origin, dienste, true);
}

}  // namespace vx::documents
