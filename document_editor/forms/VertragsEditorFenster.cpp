/*
 * Drives the document editor for a contracts run by forwarding the steps of the run to the
 * editor's take-over, numbering, copying and printing parts. The editor is looked up again on each
 * call and not stored. Without one, taking over and printing do nothing and numbering answers
 * false, but copying a position throws.
 */
#include "document_editor/forms/VertragsEditorFenster.h"

#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"

#include <QScopeGuard>
#include <stdexcept>

namespace vx::beleg {

VertragsEditorFenster::VertragsEditorFenster(documents::DocumentModule& module,
                                             std::function<TFormBeleg*()> editor)
    : module_(module),
      editor_(editor ? std::move(editor) : std::function<TFormBeleg*()>(formBeleg)) {}

bool VertragsEditorFenster::vorhanden() const {
    return editor_() != nullptr;
}

TFormBeleg& VertragsEditorFenster::editor() const {
    TFormBeleg* ed = editor_();
    if (!ed)
        throw std::runtime_error("Kein Beleg-Editor vorhanden");
    return *ed;
}

void VertragsEditorFenster::TakeOverBeleg(int art) {
    TFormBeleg* ed = editor_();
    if (!ed)
        return;
    // The kind has to be set before the take-over below starts, as it is handed over through this
    // member and not as an argument.
    ed->takeOver().GewaehlteArt = art;
    ed->takeOver().TakeOverBeleg(true, true);
    // The run copies the positions; the date field's second stage must not bring them again.
    ed->kontext().uebernahme.UebernahmeAktiv = false;
}

bool VertragsEditorFenster::AssignBelegNummer() {
    TFormBeleg* ed = editor_();
    return ed && Nummerierung(ed->kontext()).AssignBelegNummer();
}

void VertragsEditorFenster::CopyPosition() {
    Kontext& k = editor().kontext();
    PositionCopier copier(k);
    copier.FehlerMelden = false;
    copier.CopyPosition(k.uebernahme.UebernahmeVerknuepfung, false, true);
}

void VertragsEditorFenster::PrintAfterSave(int modus) {
    TFormBeleg* ed = editor_();
    if (!ed || !ed->speichern().printAfterSave)
        return;
    // The run's print definition stands in for the kind's own while it prints.
    const documents::VertragslaufWahl& wahl = module_.zustand().Vertragslauf;
    QString& alternativ = ed->ausgabeKontext().AlternativDruck;
    const QString vorher = alternativ;
    // Without AltDruck the value is emptied, so a definition left in the editor does not apply to
    // this print either.
    alternativ = wahl.AltDruck ? wahl.Druck : QString();
    // The guard puts the earlier value back on leaving the function, also when printing throws.
    const auto zurueck = qScopeGuard([&alternativ, vorher] { alternativ = vorher; });
    ed->speichern().printAfterSave(modus);
}

}  // namespace vx::beleg
