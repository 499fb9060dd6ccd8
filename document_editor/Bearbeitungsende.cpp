/*
 * Decides whether editing the current document may end, and leaves the head table posted,
 * cancelled or still being edited. BearbeitungBeenden asks the question and verwerfen carries out
 * a No. The open position is cancelled before the head, because positionAbbrechen still writes to
 * the head while that is being edited. After changes to a stored document are discarded, its
 * totals are calculated again.
 */
#include "document_editor/Bearbeitungsende.h"

#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

bool Bearbeitungsende::BearbeitungBeenden() {
    // Comes before the state checks, so that what the key field still writes counts in them.
    if (commitKeyFieldEdit)
        commitKeyFieldEdit();
    db::Table& belege = k_.TBelege;
    if (!bearbeitet(belege))
        return true;
    if (!belege.modified()) {
        positionAbbrechen();
        belege.cancel();
        return true;
    }
    const bool neu = belege.state() == db::State::Insert;
    const QString frage = !neu ? QStringLiteral("Änderung speichern?")
                          : feld(belege, "GruppeID").asInteger() < 0
                              ? QStringLiteral("Neuen Vertrag speichern?")
                              : QStringLiteral("Neuen Beleg speichern?");
    ui::DialogResult antwort = ui::askYesNoCancel(frage);
    // Discarding a taken-over invoice takes a second confirmation; declining it turns the No into
    // Cancel, so editing goes on and nothing is lost.
    if (antwort == ui::DialogResult::No && k_.module().zustand().UebernommeneRechnung &&
        !ui::askYesNo(QStringLiteral("Dies ist eine übernommene Rechnung!\r"
                                     "Wollen Sie diese wirklich verwerfen?"),
                      ui::DialogResult::No))
        antwort = ui::DialogResult::Cancel;
    switch (antwort) {
        case ui::DialogResult::Yes:
            if (speichern)
                return speichern();
            belege.post();
            return true;
        case ui::DialogResult::No:
            verwerfen();
            return true;
        default:
            return false;
    }
}

// Cancelling a new position with ID 7 sets LetzteID back to 6, which works only while the head is
// still being edited.
void Bearbeitungsende::positionAbbrechen() {
    db::Table& pos = k_.TBelegPositionen;
    if (!bearbeitet(pos))
        return;
    // A new position gives its number back.
    if (pos.state() == db::State::Insert && bearbeitet(k_.TBelege))
        feld(k_.TBelege, "LetzteID").setValue(feld(pos, "ID").asInteger() - 1);
    k_.auswahl.LetzteArtikelIDa = feld(pos, "ArtikelIDa").asString();
    pos.cancel();
}

void Bearbeitungsende::verwerfen() {
    db::Table& belege = k_.TBelege;
    // Only a stored document can have saved positions whose totals the head must follow.
    const bool neu = belege.state() == db::State::Insert;
    // Remembered before the cancel, to tell afterwards whether the table still stands on the same
    // document; on another one the recalculation would change the wrong head.
    const int gruppe = feld(belege, "GruppeID").asInteger();
    const int id = feld(belege, "ID").asInteger();
    positionAbbrechen();
    try {
        belege.cancel();
    } catch (const db::Aborted&) {
        // A new document whose number stays used was kept as an aborted entry.
        return;
    }
    if (belege.isEmpty()) {
        view_.closeEditor();
        return;
    }
    if (neu)
        return;
    if (feld(belege, "GruppeID").asInteger() != gruppe || feld(belege, "ID").asInteger() != id)
        return;
    // From status 8 on, the head stays as stored and its totals are not recalculated.
    if (feld(belege, "Status").asInteger() >= 8)
        return;
    k_.module().nummern().DeleteLeereSummenPositionen();
    belege.edit();
    k_.module().summen().KalkBelegSumme(false, false, true);
    belege.post();
}

}  // namespace vx::beleg
