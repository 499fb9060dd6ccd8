#include "shell/konfig/forms/KonfigRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/konfig/forms/BenutzerSeiten.h"
#include "shell/konfig/forms/TFormArbeitsplatz.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/konfig/forms/TFormBenutzerDrucker.h"
#include "shell/konfig/forms/TFormBenutzerTextbausteine.h"
#include "shell/konfig/forms/TFormEinstBenutzer.h"
#include "shell/konfig/forms/TFormKonfig.h"

namespace vx::shell {

namespace {

// The logged-in employee's record, left as it was when the window has gone.
db::DataSource* currentEmployee(ui::WindowContext& ctx) {
    TDatenModul* dm = DatenModul();
    db::Table* t = dm->TBenutzer;
    t->locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID});
    ctx.atEnd([t] {
        if (t->state() != db::State::Browse)
            t->cancel();
    });
    return dm->dataSource(t);
}

}  // namespace

void registerKonfig(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormKonfig"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     auto form = std::make_unique<TFormKonfig>();
                     form->PrepareMode(2);
                     return form;
                 }});
    c.addWindow(ui::plainWindow<TFormEinstBenutzer>());
    c.addWindow({QStringLiteral("TFormArbeitsplatz"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& ctx) {
                     auto* fp = ctx.keep(std::make_unique<core::FensterPositionen>());
                     auto* dial = ctx.keep(std::make_unique<DialSettings>());
                     return std::make_unique<TFormArbeitsplatz>(*fp, *dial);
                 }});
    c.addWindow({QStringLiteral("TFormBenutzerDrucker"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& ctx) {
                     return std::make_unique<TFormBenutzerDrucker>(currentEmployee(ctx),
                                                                   installedPrinters());
                 }});
    c.addWindow({QStringLiteral("TFormBenutzerTextbausteine"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& ctx) {
                     db::DataSource* benutzer = currentEmployee(ctx);
                     TDatenModul* dm = DatenModul();
                     return std::make_unique<TFormBenutzerTextbausteine>(
                         benutzer, dm->dataSource(dm->TTextbausteine), 0, 0);
                 }});
    c.addWindow({QStringLiteral("TFormBenutzer"), 0, QStringLiteral("Mitarbeiter auswählen"),
                 QStringLiteral("Mitarbeiter"),
                 [](ui::WindowContext&) { return std::make_unique<TFormBenutzer>(); }});
    // "mitZeiten" asks for the working-time view; the list has none yet.
    c.addPicker(QStringLiteral("MitarbeiterWaehlen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    BenutzerListeWaehlen(r.control, r.takeMode);
                    if (TFormBenutzer::TakeResult == TFormBenutzer::TakeStart)
                        return std::nullopt;
                    return QString::number(TFormBenutzer::TakeResult);
                });
    c.addCommand(QStringLiteral("MitarbeiterWaehlen"),
                 [](QWidget* origin) { BenutzerListeWaehlen(origin, false); });
    // The lists' and the main window's printer items, and the document list's text-block item
    // (the current document's kind comes with the documents).
    c.addCommand(QStringLiteral("Druckerzuweisung1"),
                 [](QWidget* origin) { RunBenutzerDrucker(origin); });
    c.addCommand(QStringLiteral("MitarbeiterTextbausteine"),
                 [](QWidget* origin) { RunBenutzerTextbausteine(origin, 0, 0); });
}

}  // namespace vx::shell
