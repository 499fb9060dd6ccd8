/*
 * Lets the invoicing of delivery notes work through the editor of the run. The notes of an invoice
 * still being edited are remembered here, and two rules on the documents table wait for its
 * outcome: saving marks the notes as taken over, cancelling forgets them. At most one invoice is
 * remembered at a time.
 */
#include "document_editor/forms/RechnungsEditorFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

namespace vx::beleg {

namespace {

// Both rules are added and removed under this one name, so the two places must keep using it.
const QString kRegel = QStringLiteral("LfrInRechVorgemerkt");

}  // namespace

RechnungsEditorFenster::RechnungsEditorFenster(TDatenModul& dm, documents::DocumentModule& module)
    : dm_(dm), module_(module) {}

RechnungsEditorFenster::~RechnungsEditorFenster() {
    // The rules hold a pointer to this object and must not outlive it.
    vormerkungLoesen();
}

bool RechnungsEditorFenster::vorhanden() {
    return formBeleg() != nullptr;
}

void RechnungsEditorFenster::TakeOverBeleg() {
    TFormBeleg* ed = formBeleg();
    if (!ed)
        return;
    ed->takeOver().GewaehlteArt = 4;
    ed->takeOver().TakeOverBeleg(true, true);
    // The job copies the positions; the date field's second stage must not bring them again.
    ed->kontext().uebernahme.UebernahmeAktiv = false;
}

bool RechnungsEditorFenster::AssignBelegNummer() {
    TFormBeleg* ed = formBeleg();
    return ed && Nummerierung(ed->kontext()).AssignBelegNummer();
}

void RechnungsEditorFenster::BelegZusatzadresseKopieren(int gruppe, int id) {
    BelegZusatzadresse(dm_).BelegZusatzadresseKopieren(gruppe, id, true, true);
}

void RechnungsEditorFenster::CopyPosition() {
    if (TFormBeleg* ed = formBeleg())
        PositionCopier(ed->kontext()).CopyPosition(2, false, true);
}

void RechnungsEditorFenster::LieferscheineVormerken(
    const QList<documents::BelegSchluessel>& noten) {
    // An earlier reservation goes first, even if the checks below then end the call without a new
    // one.
    vormerkungLoesen();
    db::Table& b = *dm_.TBelege;
    if (b.state() != db::State::Insert || noten.isEmpty())
        return;
    vorgemerkt_ = noten;
    rechnung_ = documents::feld(b, "ID").asInteger();
    b.afterPost.add(kRegel, db::RulePhase::After, [this](db::Table& t) {
        // The rule runs for every saved document; with invoice 120 remembered, saving document 120
        // of another group or invoice 121 leaves the reservation standing.
        if (documents::feld(t, "GruppeID").asInteger() != 4 ||
            documents::feld(t, "ID").asInteger() != rechnung_)
            return;
        // The copy is needed because vormerkungLoesen empties vorgemerkt_ before the notes are
        // processed.
        const QList<documents::BelegSchluessel> noten = vorgemerkt_;
        vormerkungLoesen();
        db::Transaction ta(*dm_.database());
        documents::LieferscheineUebernommen(dm_, module_, noten);
        ta.commit();
    });
    b.afterCancel.add(kRegel, db::RulePhase::After, [this](db::Table&) { vormerkungLoesen(); });
}

void RechnungsEditorFenster::UebernahmeOffenLoeschen() {
    if (TFormBeleg* ed = formBeleg())
        ed->kontext().uebernahme.UebernahmeAktiv = false;
}

void RechnungsEditorFenster::vormerkungLoesen() {
    vorgemerkt_.clear();
    rechnung_ = 0;
    if (dm_.TBelege) {
        dm_.TBelege->afterPost.remove(kRegel);
        dm_.TBelege->afterCancel.remove(kRegel);
    }
}

}  // namespace vx::beleg
