#include "apps/velmarix/PositionsFormularWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/PrintJobs.h"

#include <QScopeGuard>

namespace vx::app {

namespace {

// The form types and the purposes whose last form the print dialog proposes.
constexpr int kTypNachkalkulation = 7;
constexpr int kTypTasche = 5;

// Prints the form the user chooses for the current position once; `nachkalkulation` gives the
// form the position's working times.
void PrintPositionForm(const std::optional<printforms::EtikettenDruckHooks>& hooks,
                       bool nachkalkulation) {
    TDatenModul* dm = DatenModul();
    db::Table* p = dm ? dm->TBelegPositionen : nullptr;
    batch::BatchRunner& runner = batch::runner();
    if (!hooks || !p || !p->isOpen() || p->isEmpty() || !dm->TFormulare || runner.isBusy())
        return;
    db::Table* zeiten = nachkalkulation ? dm->TZeiterfassung : nullptr;
    std::optional<db::ViewGuard> zeitenVorher;
    if (zeiten && zeiten->isOpen()) {
        zeitenVorher.emplace(*zeiten);
        zeiten->setMasterSource(nullptr);
        zeiten->setIndexName(QStringLiteral("BelegIdx"));
        zeiten->setMasterFields(core::switches().System.ZeitGlobal
                                    ? QStringLiteral("MandantID;BelegGruppeID;BelegID;Barcode")
                                    : QStringLiteral("BelegGruppeID;BelegID;Barcode"));
        zeiten->setMasterSource(dm->dataSource(p));
    }
    printforms::EtikettenDrucken wahl(*hooks);
    const auto frei = qScopeGuard([&wahl] { wahl.FreeDlgEtiketten(); });
    const QString zweck =
        nachkalkulation ? QStringLiteral("Nachkalkulation") : QStringLiteral("Tasche");
    if (!wahl.open(zweck, nachkalkulation ? kTypNachkalkulation : kTypTasche, 0, 1) ||
        !wahl.dialog() || wahl.dialog()->printRequested() != 1)
        return;
    const QString form = wahl.dialog()->chosenForm();
    db::Table& formulare = *dm->TFormulare;
    if (!formulare.locate(QStringLiteral("IDa"), {form})) {
        ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
        return;
    }
    if (!runner.SetAktion(printforms::kAktionFormularEinmal))
        return;
    runner.state().PrinterSlot = qint16(wahl.dialog()->chosenSlot());
    runner.SetHeadline(
        core::DoubleAmpersands(formulare.fieldByName(QStringLiteral("Bezeichnung")).asString()));
    runner.Execute();
}

}  // namespace

void registerPositionsFormulare(
    ui::Catalogue& c, std::function<std::optional<printforms::EtikettenDruckHooks>()> hooks) {
    for (const auto& [name, nachkalkulation] :
         {std::pair{"DruckNachkalkulation2", true}, std::pair{"DruckFormular2", false}})
        c.addCommand(QString::fromLatin1(name), [hooks, nachkalkulation](QWidget*) {
            PrintPositionForm(hooks ? hooks() : std::nullopt, nachkalkulation);
        });
}

}  // namespace vx::app
