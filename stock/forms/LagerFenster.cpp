/*
 * Opens the warehouse windows modally and hands their results back as values. The two show
 * functions run a form on a warehouse module the caller supplies, and lagerFenster bundles them,
 * with two further dialogs, into callbacks for the place choice. The menu command and both pickers
 * have no module of their own, so mitLagerModul obtains one, runs their work on it and releases it
 * afterwards. Nothing that refers to the module may therefore leave that call; the pickers turn
 * the place into a plain string while it is still there.
 */
#include "stock/forms/LagerFenster.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/ListSelection.h"
#include "stock/forms/TDlgLagerArtikel.h"
#include "stock/forms/TDlgLagerPlatz.h"
#include "stock/forms/TFormLager.h"
#include "stock/forms/TFormLagerOrte.h"
#include "stock/warehouse/TDatenModulLager.h"

namespace vx::stock {

QString ShowLagerOrte(TDatenModulLager& m, QWidget* control, bool choose) {
    // TakeResult is static and so shared by successive forms. Clearing it first keeps a code taken
    // earlier from being answered when this form closes with Ok without setting one.
    TFormLagerOrte::TakeResult.clear();
    TFormLagerOrte form(m, control ? control->window() : nullptr);
    form.setTakeMode(choose);
    shell::applySelectionCaption(form, choose, QStringLiteral("Lagerort auswählen"),
                                 QStringLiteral("Lagerorte"));
    ui::placeFormNear(&form, control);
    const ui::DialogResult r = ui::runModal(form);
    return choose && r == ui::DialogResult::Ok ? TFormLagerOrte::TakeResult : QString();
}

bool ShowLager(TDatenModulLager& m, QWidget* control, bool choose, bool mitBestand) {
    Q_UNUSED(mitBestand);
    TFormLager form(m, control ? control->window() : nullptr);
    form.setTakeMode(choose);
    // The caption comes from the current record of TLagerOrte, so the caller must have moved to
    // the wanted warehouse first. Code "H1" named "Halle" gives "Lagerplätze: H1 - Halle".
    const QString ort = m.TLagerOrte.fieldByName("IDa").asString();
    form.setWindowTitle(
        (choose ? QStringLiteral("Lagerplatz auswählen") : QStringLiteral("Lagerplätze")) +
        QStringLiteral(": ") + ort + QStringLiteral(" - ") +
        m.TLagerOrte.fieldByName("Bezeichnung").asString());
    ui::placeFormNear(&form, control);
    return ui::runModal(form) == ui::DialogResult::Ok;
}

LagerFenster lagerFenster(TDatenModulLager& m, QWidget* control) {
    LagerFenster f;
    // The callbacks keep a reference to the module and the bare control pointer, so the bundle
    // must not be used after either is gone.
    f.lagerOrtWaehlen = [&m, control] { return ShowLagerOrte(m, control, true); };
    f.lagerPlatzWaehlen = [&m, control](bool mitBestand) {
        return ShowLager(m, control, true, mitBestand);
    };
    f.platzBreite = [control](int frei) {
        return LagerPlatzBreiteWaehlen(frei, control ? control->window() : nullptr);
    };
    f.kanbanBevorratung = [&m, control] {
        return KanbanBevorratungBearbeiten(m.DSLagerArtikel, control ? control->window() : nullptr);
    };
    return f;
}

namespace {

// The module lives while its windows are shown.
template <class F>
auto mitLagerModul(F f) -> decltype(f(std::declval<TDatenModulLager&>())) {
    // Without a data module, or when the warehouse module is refused, f does not run and the
    // caller gets an empty value of f's result type: an empty string or no place.
    TDatenModul* dm = DatenModul();
    if (!dm)
        return {};
    core::OptionalModules modules(*dm);
    TDatenModulLager* m = CheckDMLager(modules);
    if (!m)
        return {};
    // The result is held by value across the release, because f may read it out of the module that
    // FreeDMLager gives up.
    auto result = f(*m);
    FreeDMLager(modules);
    return result;
}

}  // namespace

void registerLager(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("LagerOrte1"), [](QWidget* origin) {
        mitLagerModul([origin](TDatenModulLager& m) { return ShowLagerOrte(m, origin, false); });
    });
    c.addPicker(QStringLiteral("ChooseLagerPlatz"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    return mitLagerModul([&r](TDatenModulLager& m) -> std::optional<QString> {
                        const std::optional<LagerPlatzKey> p =
                            ChooseLagerPlatz(m, lagerFenster(m, r.control));
                        if (!p)
                            return std::nullopt;
                        // An empty part still leaves its tab, so the position of each part stays
                        // fixed: "H1", "", "2", "5" becomes H1, two tabs, 2, one tab, 5.
                        return QStringList{p->ort, p->regal, p->boden, p->platz}.join(u'\t');
                    });
                });
    c.addPicker(QStringLiteral("LagerplatzZuweisen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    const QString artikel = r.args.value(QStringLiteral("ida")).toString();
                    return mitLagerModul([&](TDatenModulLager& m) -> std::optional<QString> {
                        if (!AssignLagerPlatz(m, lagerFenster(m, r.control), artikel))
                            return std::nullopt;
                        // The assignment reports only success; the place itself is read from the
                        // module, which has to happen before mitLagerModul releases it.
                        const LagerPlatzKey& p = m.GewaehlterPlatz;
                        return QStringList{p.ort, p.regal, p.boden, p.platz}.join(u'\t');
                    });
                });
}

}  // namespace vx::stock
