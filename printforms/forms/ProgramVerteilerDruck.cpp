#include "printforms/forms/ProgramVerteilerDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/commands/DruckLaeufe.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/values/FormTables.h"

#include <QScopeGuard>
#include <QSpinBox>

namespace vx::printforms {

ProgramVerteilerDruck::ProgramVerteilerDruck(TDatenModul& dm, DocumentPrinting& printing,
                                             BelegAusgabe beleg, DruckDialog dialog)
    : dm_(dm),
      printing_(printing),
      beleg_(std::move(beleg)),
      dialog_(std::move(dialog)),
      formular_(makeFormularDruck(dm, printing)) {}

ProgramVerteilerDruck::~ProgramVerteilerDruck() = default;

bool ProgramVerteilerDruck::belegFuerAdresse(int art, db::Table& zeile, bool druckDialog) {
    return beleg_ && beleg_(art, zeile, druckDialog);
}

std::optional<addresses::FormularAuswahl> ProgramVerteilerDruck::formularWaehlen(
    int typ, const QString& zweck, bool liste) {
    wahl_ = std::make_unique<EtikettenDrucken>(programEtikettenHooks(dm_, printing_));
    // Mode 0 keeps the printer of lists, mode 1 the printer of the purpose.
    if (!wahl_->open(zweck, typ, 0, liste ? 0 : 1) || !wahl_->dialog() ||
        wahl_->dialog()->printRequested() != 1)
        return std::nullopt;
    return addresses::FormularAuswahl{wahl_->dialog()->chosenForm(), wahl_->dialog()->chosenSlot()};
}

void ProgramVerteilerDruck::formularWahlFreigeben() {
    if (wahl_)
        wahl_->FreeDlgEtiketten();
    wahl_.reset();
}

bool ProgramVerteilerDruck::lieferscheinDialog(QString& formular, QString& druck) {
    angehakt_.reset();
    if (!dialog_)
        return true;
    angehakt_ =
        dialog_(QStringLiteral("Lieferschein drucken"), formular, druck,
                [this](db::Table& eintrag) { return formular_->IsDruckPositionActive(eintrag); });
    if (!angehakt_)
        return false;
    if (!angehakt_->formular.isEmpty())
        formular = angehakt_->formular;
    if (!angehakt_->druck.isEmpty())
        druck = angehakt_->druck;
    return true;
}

bool ProgramVerteilerDruck::etikettenDrucken(const EtikettenLauf& lauf) {
    EtikettenDrucken wahl(programEtikettenHooks(dm_, printing_));
    const auto frei = qScopeGuard([&wahl] { wahl.FreeDlgEtiketten(); });
    // Form kind 0: the label forms with the packing settings in place of the count.
    if (!wahl.open(QStringLiteral("EtVerteil"), 0, 90, 1) || !wahl.dialog() ||
        wahl.dialog()->printRequested() != 1)
        return false;
    const TDlgEtiketten& d = *wahl.dialog();
    const addresses::TDatenModulBelegVerteiler::Packung packung{
        d.EditVerpackt->value(), d.EditRest->value(), d.EditTeilen->value()};
    const QString form = d.chosenForm();
    if (!dm_.TFormulare->locate(QStringLiteral("IDa"), {form})) {
        ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
        return false;
    }
    db::Table* adressen = tableOfNumber(printing_.valueSources(), 90);
    if (!adressen)
        return false;
    DocumentPrinting::LabelRun run;
    run.quantities = [&lauf, &packung](const std::function<bool(double)>& label) {
        lauf(packung, label);
    };
    return printing_.PrintEtiketten(*dm_.TFormulare, *adressen, run, d.chosenSlot());
}

void ProgramVerteilerDruck::empfaengerLaden(int adresse, int ansprechpartner) {
    // The forms read the recipient from the data module's address and its contact persons.
    db::Table& a = *dm_.TAdressen;
    a.setFiltered(false);
    a.cancelRange();
    a.locate(QStringLiteral("ID"), {adresse});
    if (ansprechpartner > 0 && dm_.TAnsprechpartner && dm_.TAnsprechpartner->isOpen())
        dm_.TAnsprechpartner->locate(QStringLiteral("ID"), {ansprechpartner});
}

bool ProgramVerteilerDruck::eintragAktiv(db::Table& eintrag, int, bool dialogListe) {
    if (dialogListe && angehakt_)
        return angehakt_->eintraege.contains(
            eintrag.fieldByName(QStringLiteral("Position")).asInteger());
    return formular_->IsDruckPositionActive(eintrag);
}

bool ProgramVerteilerDruck::eintragDrucken(db::Table& eintrag) {
    return formular_->GetAlternativFormular(
        eintrag.fieldByName(QStringLiteral("FormularIDa")).asString(),
        eintrag.fieldByName(QStringLiteral("Drucker")).asInteger());
}

}  // namespace vx::printforms
