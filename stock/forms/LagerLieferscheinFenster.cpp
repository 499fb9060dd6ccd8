/*
 * Forwards the steps of a stocking note to the document editor that formBeleg() returns. The
 * editor is looked up anew on each call and never kept, so a call made while there is none does
 * nothing or answers false.
 */
#include "stock/forms/LagerLieferscheinFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"

bool LagerLieferscheinFenster::verfuegbar() {
    return vx::beleg::formBeleg() != nullptr;
}

void LagerLieferscheinFenster::TakeOverBeleg() {
    if (TFormBeleg* ed = vx::beleg::formBeleg()) {
        ed->takeOver().GewaehlteArt = 3;
        ed->takeOver().TakeOverBeleg(false, true);
    }
}

bool LagerLieferscheinFenster::AssignBelegNummer() {
    TFormBeleg* ed = vx::beleg::formBeleg();
    // The numbering object is a temporary built on the editor's context for this one call.
    return ed && vx::beleg::Nummerierung(ed->kontext()).AssignBelegNummer();
}

void LagerLieferscheinFenster::SetBelegAdresse() {
    if (TFormBeleg* ed = vx::beleg::formBeleg())
        ed->adresse().SetBelegAdresse(*ed->kontext().dm().TBelege, false, false);
}

bool LagerLieferscheinFenster::SetPositionArtikel(const QString& ida) {
    TFormBeleg* ed = vx::beleg::formBeleg();
    if (!ed)
        return false;
    vx::beleg::ArtikelInPosition& a = ed->artikel();
    // The outcome is kept in a variable because the index call below has to run whether or not the
    // article was found. The position is filled only from an article that was found, and before
    // that call.
    const bool da = a.ArtikelAnsteuern(ida);
    if (da)
        a.SetPositionArtikel(*ed->kontext().dm().TBelegPositionen,
                             vx::beleg::ArtikelInPosition::Position);
    a.ArtikelIndexZurueck();
    return da;
}

void LagerLieferscheinFenster::KalkBelegSumme() {
    if (TFormBeleg* ed = vx::beleg::formBeleg())
        ed->kontext().module().summen().KalkBelegSumme(false, false, true);
}
