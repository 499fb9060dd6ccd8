/*
 * Checks the choices for marking contact persons and then starts the job that carries them out.
 * MarkAnsPruefen shows its own messages and returns what it found; AnsprechpartnerMarkieren does
 * not repeat that check, so a caller runs it first. The choices reach the job through
 * marks.AnsWahl and the address through the runner's ParamID, so both are in place before Execute.
 */
#include "addresses/marks/MarkAnsWahl.h"

#include "addresses/marks/TDatenModulMark.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

namespace vx::addresses {

MarkAnsPruefung MarkAnsPruefen(const MarkAnsWahl& w) {
    const bool eineForm =
        std::any_of(w.kontaktFormen.begin(), w.kontaktFormen.end(), [](bool on) { return on; });
    if (w.kontaktForm && !eineForm) {
        ui::showError(
            QStringLiteral("Wenn Sie die bevorzugte Kontaktform als Selektionskriterium "
                           "wählen,\rmüssen Sie zumindest eine Kontaktform auswählen!"));
        return MarkAnsPruefung::KontaktformFehlt;
    }
    if (!w.ohneBedingung())
        return MarkAnsPruefung::Ok;
    if (w.entfernen) {
        ui::showError(
            QStringLiteral("Wenn Sie an die Markierung keine Bedingung stellen,\rmacht "
                           "das Entfernen der Markierung bei nichtzutreffen keinen "
                           "Sinn!"));
        return MarkAnsPruefung::EntfernenOhneBedingung;
    }
    // The pieces join inside a word: "zu" with " den markierten Adressen", or "zu" with "r
    // gewählten Adresse" to give "zur".
    return ui::askYesNo(QStringLiteral("Sollen alle zu") +
                        (w.alle ? QStringLiteral(" den markierten Adressen")
                                : QStringLiteral("r gewählten Adresse")) +
                        QStringLiteral(" vorhandenen Ansprechpartner markiert werden?"))
               ? MarkAnsPruefung::Ok
               : MarkAnsPruefung::Abgelehnt;
}

bool AnsprechpartnerMarkieren(TDatenModulMark& marks, batch::BatchRunner& runner,
                              const MarkAnsWahl& wahl) {
    // Leaving before AnsWahl is written keeps the choices of a job under way unchanged.
    if (runner.isBusy())
        return false;
    marks.AnsWahl = wahl;
    marks.TMark().setIndexName({});
    if (!runner.SetAktion(kAktionAnsprechpartnerMarkieren))
        return false;
    runner.state().ParamID = wahl.alle ? 0 : wahl.adresseId;
    runner.Execute();
    return runner.state().JobOk;
}

}  // namespace vx::addresses
