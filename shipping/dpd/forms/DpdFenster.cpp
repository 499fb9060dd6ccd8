#include "shipping/dpd/forms/DpdFenster.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/printing/SlotSettingsReader.h"
#include "shipping/dpd/DpdTerminalVersand.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "shipping/dpd/forms/TDlgDPDVersand.h"
#include "shipping/dpd/forms/TDlgVersand.h"
#include "shipping/dpd/forms/TDlgVersandAdressen.h"
#include "shipping/dpd/forms/TFormDPDExpressPlz.h"
#include "shipping/dpd/forms/TFormDPDLaender.h"
#include "shipping/dpd/forms/TFormDPDMandanten.h"
#include "shipping/dpd/forms/TFormDPDPakete.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>

namespace vx::shipping::dpd {

namespace {

// Every key of the client's country list, in its order.
QStringList landKeys(TDatenModul& dm) {
    QStringList keys;
    if (!dm.TLaender || !dm.TLaender->isOpen())
        return keys;
    std::unique_ptr<db::Table> own;
    db::Table& t = core::ownCursor(own, *dm.TLaender);
    for (t.first(); !t.eof(); t.next())
        keys << t.fieldByName(QStringLiteral("IDa")).asString();
    return keys;
}

// Runs `show` with the DPD module, which lives as long as the window.
template <class F>
auto withDpd(F show)
    -> decltype(show(std::declval<TDatenModul&>(), std::declval<TDatenModulDPD&>())) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return {};
    core::OptionalModules modules(*dm);
    TDatenModulDPD* m = CheckDMDPD(modules);
    if (!m)
        return {};
    auto result = show(*dm, *m);
    modules.FreeDM(core::OptionalModule::DPD);
    return result;
}

// The parcel list of a sender's parcels of today, shown modally over `parent`.
void showSenderParcels(TDatenModulDPD& m, const QString& senderIDa, const QString& caption,
                       QWidget* parent) {
    TFormDPDPakete form(m, parent);
    form.setSenderMode(senderIDa, core::Clock::today());
    form.setWindowTitle(caption);
    ui::placeFormNear(&form, parent);
    ui::runModal(form);
    m.TDPDPakete.cancelRange();
}

// The employee's printers of slots 1 to 7 (index 0 unused).
QStringList employeePrinters(TDatenModul& dm) {
    QStringList names(8);
    if (!dm.TBenutzer || !dm.TBenutzer->isOpen())
        return names;
    const printforms::SlotSettings s =
        printforms::readSlotSettings(*dm.TBenutzer, core::toolsGlobals().CurrentUserID, {}, {});
    for (int slot = 1; slot <= 7; ++slot)
        names[slot] = s.drucker[std::size_t(slot)];
    return names;
}

}  // namespace

void registerDpdFenster(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("Lnderzuweisung1"), [](QWidget* origin) {
        withDpd([origin](TDatenModul& dm, TDatenModulDPD& m) {
            TFormDPDLaender form(m, landKeys(dm), origin ? origin->window() : nullptr);
            ui::placeFormNear(&form, origin);
            return ui::runModal(form);
        });
    });
    c.addCommand(QStringLiteral("Ausschlugebiete1"), [](QWidget* origin) {
        withDpd([origin](TDatenModul& dm, TDatenModulDPD& m) {
            db::Table& t = m.TDPDExpressPlz;
            if (!dm.database()->tableExists(t.folder(), t.tableName()))
                return ui::DialogResult::Cancel;
            // The table is open while the window is shown.
            t.open();
            const auto closed = qScopeGuard([&t] { t.close(); });
            TFormDPDExpressPlz form(m, origin ? origin->window() : nullptr);
            ui::placeFormNear(&form, origin);
            return ui::runModal(form);
        });
    });
    c.addCommand(QStringLiteral("DPDMandanten"), [](QWidget* origin) {
        withDpd([origin](TDatenModul& dm, TDatenModulDPD& m) {
            TFormDPDMandanten form(m, employeePrinters(dm), origin ? origin->window() : nullptr);
            form.showParcels = [&m, &form](const QString& ida, const QString& caption) {
                showSenderParcels(m, ida, caption, &form);
            };
            ui::placeFormNear(&form, origin);
            return ui::runModal(form);
        });
    });
    c.addPicker(
        QStringLiteral("DlgVersand"), [](const ui::PickRequest& r) -> std::optional<QString> {
            return withDpd([&r](TDatenModul& dm, TDatenModulDPD& m) -> std::optional<QString> {
                const int client = r.args.value(QStringLiteral("mandant"), dm.Mandant.ID).toInt();
                TDlgVersand dlg(m, client, r.control ? r.control->window() : nullptr);
                dlg.showParcels = [&m, &dlg](const QString& ida, const QString& caption) {
                    showSenderParcels(m, ida, caption, &dlg);
                };
                ui::placeFormNear(&dlg, r.control);
                if (ui::runModal(dlg) != ui::DialogResult::Ok)
                    return std::nullopt;
                return dlg.chosenSender() + QLatin1Char('\t') +
                       (dlg.CheckBoxBeleg->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
            });
        });
    // The terminal's capture: the sender choice, its box offered only with a scanned source, and
    // the capture dialog on the parcel being edited.
    DpdTerminalDialoge& terminal = dpdTerminalDialoge();
    terminal.versender = [](bool mitQuelle) -> std::optional<std::pair<QString, bool>> {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return std::nullopt;
        core::OptionalModules modules(*dm);
        TDatenModulDPD* m = CheckDMDPD(modules);
        if (!m)
            return std::nullopt;
        TDlgVersand dlg(*m, dm->Mandant.ID);
        dlg.CheckBoxBeleg->setChecked(mitQuelle);
        dlg.CheckBoxBeleg->setVisible(mitQuelle);
        const bool ok = ui::runModal(dlg) == ui::DialogResult::Ok;
        const std::pair<QString, bool> chosen{dlg.chosenSender(),
                                              mitQuelle && dlg.CheckBoxBeleg->isChecked()};
        modules.FreeDM(core::OptionalModule::DPD);
        if (!ok)
            return std::nullopt;
        return chosen;
    };
    terminal.paket = [](TDatenModulDPD& m) {
        TDlgDPDVersand dlg(m);
        return ui::runModal(dlg) == ui::DialogResult::Ok;
    };
    c.addPicker(QStringLiteral("DlgVersandAdressen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    TDatenModul* dm = DatenModul();
                    if (!dm || !dm->TAdressen || !dm->TAdressen->isOpen())
                        return std::nullopt;
                    TDlgVersandAdressen dlg(*dm, r.control ? r.control->window() : nullptr);
                    ui::placeFormNear(&dlg, r.control);
                    if (ui::runModal(dlg) != ui::DialogResult::Ok)
                        return std::nullopt;
                    return dm->TAdressen->fieldByName(QStringLiteral("ID")).asString();
                });
}

void ShowDPDPakete(int modus) {
    withDpd([modus](TDatenModul& dm, TDatenModulDPD& m) {
        db::Table* owner = modus == 3 ? dm.TBelege : dm.TAdressen;
        if (!owner || !owner->isOpen() || owner->isEmpty())
            return ui::DialogResult::Cancel;
        TFormDPDPakete form(m, QApplication::activeWindow());
        if (modus == 3)
            form.setDocumentMode(dm.Mandant.ID, owner->fieldByName("GruppeID").asInteger(),
                                 owner->fieldByName("ID").asInteger());
        else
            form.setAddressMode(dm.Mandant.ID, owner->fieldByName("ID").asInteger());
        const ui::DialogResult r = ui::runModal(form);
        m.TDPDPakete.cancelRange();
        return r;
    });
}

}  // namespace vx::shipping::dpd
