#include "production/workshop/forms/WorkshopRegistration.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/workshop/forms/TFormKostenstellen.h"
#include "production/workshop/forms/TFormProduktionsStufen.h"
#include "shell/lists/forms/ListSelection.h"

#include <QPointer>

namespace vx::production {

namespace {

QPointer<TFormKostenstellen> FormKostenstellen;
QPointer<TFormProduktionsStufen> FormProduktionsStufen;

const QString kOwn = QStringLiteral("-");

}  // namespace

void KostenstellenZeigen(QWidget* control, bool takeMode, int gruppe) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TKostenstellen || !ui::mayOpenForm(FormKostenstellen.data(), true)) {
        TFormKostenstellen::TakeResult = 0;
        return;
    }
    // The work-process module lives for this showing unless someone else holds it.
    core::OptionalModules modules(*dm);
    TFormKostenstellen form(modules, control ? control->window() : nullptr);
    FormKostenstellen = &form;
    form.setTakeMode(takeMode);
    form.setGroup(gruppe >= 1 && gruppe <= 9 ? gruppe : 0);
    shell::applySelectionCaption(form, takeMode, kOwn, kOwn);
    ui::placeFormNear(&form, control);
    const ui::DialogResult r = ui::runModal(form);
    if (r != ui::DialogResult::Ok)
        TFormKostenstellen::TakeResult = 0;
}

void ProduktionsStufenZeigen(QWidget* control, bool takeMode) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TProduktionsStufen || !ui::mayOpenForm(FormProduktionsStufen.data(), true)) {
        TFormProduktionsStufen::TakeResult = 0;
        return;
    }
    db::Table& t = *dm->TProduktionsStufen;
    if (!t.isOpen())
        t.open();
    TFormProduktionsStufen form(ObjektOrte(*dm, core::switches().EditionSorvanta),
                                control ? control->window() : nullptr);
    FormProduktionsStufen = &form;
    form.setTakeMode(takeMode);
    shell::applySelectionCaption(form, takeMode, kOwn, kOwn);
    ui::placeFormNear(&form, control);
    if (ui::runModal(form) != ui::DialogResult::Ok)
        TFormProduktionsStufen::TakeResult = 0;
}

void registerWorkshop(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("Kostenstellen1"),
                 [](QWidget* origin) { KostenstellenZeigen(origin, false, 0); });
    c.addPicker(QStringLiteral("KostenstelleWaehlen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    KostenstellenZeigen(r.control, r.takeMode,
                                        r.args.value(QStringLiteral("modus")).toInt());
                    const int id = TFormKostenstellen::TakeResult;
                    return id > 0 ? std::optional<QString>(QString::number(id)) : std::nullopt;
                });
    c.addPicker(QStringLiteral("ProduktionsStufeWaehlen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    ProduktionsStufenZeigen(r.control, r.takeMode);
                    const int id = TFormProduktionsStufen::TakeResult;
                    return id > 0 ? std::optional<QString>(QString::number(id)) : std::nullopt;
                });
    c.addCommand(
        QStringLiteral("Produktionsstufen1"),
        [](QWidget* origin) { ProduktionsStufenZeigen(origin, false); },
        [] { return core::switches().EditionSorvanta; });
}

}  // namespace vx::production
