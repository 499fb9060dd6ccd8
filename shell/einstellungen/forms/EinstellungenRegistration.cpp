/*
 * Enters the settings window and its choice dialogs in the window catalogue, each under its class
 * name with a factory that builds it on request. The settings window needs the most preparation:
 * its factory places the client cursor, builds the number dialog it refers to, and starts editing
 * before the form is created.
 */
#include "shell/einstellungen/forms/EinstellungenRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/einstellungen/forms/TDlgAdresseRechnungskopie.h"
#include "shell/einstellungen/forms/TDlgBelegArt.h"
#include "shell/einstellungen/forms/TDlgBelegNummern.h"
#include "shell/einstellungen/forms/TDlgSpeichern.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"

namespace vx::shell {

namespace {

// The number-range dialog over the client's number ranges.
std::unique_ptr<TDlgBelegNummern> nummernDialog(TDatenModul& dm) {
    // The table belongs to the data module and may already be in use, so it is opened only when
    // closed.
    if (!dm.TMandantNummern->isOpen())
        dm.TMandantNummern->open();
    return std::make_unique<TDlgBelegNummern>(*dm.dataSource(dm.TMandantNummern));
}

}  // namespace

void registerEinstellungen(ui::Catalogue& c) {
    // The window edits the active client's record, which the caller puts into editing; it is
    // given up after.
    c.addWindow({QStringLiteral("TFormEinstellungen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& context) {
                     TDatenModul& dm = *DatenModul();
                     db::Table& mandanten = *dm.TMandanten;
                     // edit() works on the record under the cursor, so the active client has to be
                     // found first.
                     mandanten.locate(QStringLiteral("ID"), {dm.Mandant.ID});
                     // The form gets only a reference to this dialog; the context takes ownership
                     // so that it outlives the factory call.
                     TDlgBelegNummern* nummern = context.keep(nummernDialog(dm));
                     mandanten.edit();
                     context.atEnd([&mandanten] {
                         if (mandanten.state() != db::State::Browse)
                             mandanten.cancel();
                     });
                     auto form = std::make_unique<TFormEinstellungen>(dm, *nummern);
                     // Fixed start values by position, so opening the window from the catalogue
                     // reads no number counter.
                     form->setNaechsteNummern({1, 100, 10000, -1});
                     return form;
                 }});
    c.addWindow({QStringLiteral("TDlgBelegNummern"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return nummernDialog(*DatenModul()); }});
    c.addWindow(ui::plainWindow<TDlgBelegArt>());
    c.addWindow(ui::plainWindow<TDlgSpeichern>());
    c.addWindow({QStringLiteral("TDlgAdresseRechnungskopie"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) {
                     // With `true` as the second argument the inverting choice is enabled, so all
                     // three choices can be selected.
                     return std::make_unique<TDlgAdresseRechnungskopie>(false, true);
                 }});
}

}  // namespace vx::shell
