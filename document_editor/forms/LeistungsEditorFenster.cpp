/*
 * Carries out the billing of services on the shared documents table and on the editor that editor_
 * answers at each call. Group 4 is the invoice group, both for the take-over and for finding the
 * invoice again. Switching the position automatics off also parks the editor's offer of open
 * services here, so each switching off needs a later switching on.
 */
#include "document_editor/forms/LeistungsEditorFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegSummen.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <utility>

namespace vx::beleg {

LeistungsEditorFenster::LeistungsEditorFenster(TDatenModul& dm, documents::DocumentModule& module,
                                               std::function<TFormBeleg*()> editor)
    : dm_(dm),
      module_(module),
      editor_(editor ? std::move(editor) : std::function<TFormBeleg*()>(formBeleg)) {}

bool LeistungsEditorFenster::verfuegbar() {
    TFormBeleg* ed = editor_();
    return ed && ui::mayOpenForm(ed, false);
}

void LeistungsEditorFenster::TakeOverBeleg() {
    if (TFormBeleg* ed = editor_()) {
        ed->takeOver().GewaehlteArt = 4;
        ed->takeOver().TakeOverBeleg(false, true);
    }
}

// The two switches are set even when there is no editor; only the offer needs one.
void LeistungsEditorFenster::positionsSchalter(bool an) {
    documents::BelegSchalter& s = module_.schalter();
    s.SummenAutomatik = an;
    s.PositionsPruefung = an;
    TFormBeleg* ed = editor_();
    if (!ed)
        return;
    std::function<bool()>& angebot = ed->speichern().offeneLeistungenPruefen;
    // aus_ makes repeated calls harmless: a second switching off would otherwise move the already
    // emptied function into angebot_ and lose the saved one.
    if (!an && !aus_) {
        angebot_ = std::exchange(angebot, nullptr);
        aus_ = true;
    } else if (an && aus_) {
        angebot = std::exchange(angebot_, nullptr);
        aus_ = false;
    }
}

bool LeistungsEditorFenster::AssignBelegNummer() {
    TFormBeleg* ed = editor_();
    return ed && Nummerierung(ed->kontext()).AssignBelegNummer();
}

void LeistungsEditorFenster::SetBelegAdresse() {
    if (TFormBeleg* ed = editor_())
        ed->adresse().SetBelegAdresse(*dm_.TBelege, false, false);
}

void LeistungsEditorFenster::KalkBelegSumme() {
    documents::BelegSummen(dm_, module_.schalter()).KalkBelegSumme(false, false, true);
}

// The number is not used: the current record is cancelled, and only while it is a new one.
void LeistungsEditorFenster::belegVerwerfen(int) {
    // The document rules give the number of a cancelled new document back.
    if (dm_.TBelege->state() == db::State::Insert)
        dm_.TBelege->cancel();
}

void LeistungsEditorFenster::zeigen(int nummer, bool belegWechsel) {
    // Without a belegListeZeigen handler the wish for the list is ignored and the editor is shown.
    if (belegWechsel && belegListeZeigen) {
        belegListeZeigen(4, nummer);
        return;
    }
    TFormBeleg* ed = editor_();
    if (!ed)
        return;
    // If the invoice is not found, no window opens on some other document.
    if (dm_.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, nummer}))
        ui::runModal(*ed);
}

}  // namespace vx::beleg
