/*
 * Drives the deviating-address record in TBelegAdressen: address picks and typed keys go to
 * AdresseInBeleg with its deviating flag set, and that class fills the block. EintrittsText holds
 * the text a key field had on entry, so an exit handler acts only on a real change. The exit,
 * country and save methods first test that the record is being edited and otherwise leave it
 * alone. Within this class only the closing, saving and deleting methods post, cancel or delete
 * the record.
 */
#include "document_editor/AbweichendeAdresse.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/AdresseInBeleg.h"
#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using db::Table;
using documents::bearbeitet;
using documents::feld;
using documents::leer;
using ui::DialogResult;

AbweichendeAdresse::AbweichendeAdresse(Kontext& kontext, AdresseInBeleg& adresse)
    : k_(kontext), adresse_(adresse) {}

QString AbweichendeAdresse::caption() const {
    const bool lieferschein = feld(k_.TBelege, "GruppeID").asInteger() == 3;
    return QStringLiteral(" abweichende ") +
           (lieferschein ? QStringLiteral("Rechnungsadresse") : QStringLiteral("Lieferadresse"));
}

AbweichendeAdresse::Knoepfe AbweichendeAdresse::knoepfe() const {
    Table& a = k_.TBelegAdressen;
    Knoepfe k;
    k.speichernSichtbar = bearbeitet(a);
    // A record still being inserted has no stored row to delete, so only Edit enables the button,
    // while saving is offered for a pending insert too.
    k.loeschenAktiv = a.state() == db::State::Edit;
    // Outside an edit the button stays active when the record already names an additional address,
    // so the list can still be opened on it.
    k.zusatzadresseAktiv = k.speichernSichtbar || !leer(a, "ZusatzadressID");
    k.ansprechpartnerAktiv = k.speichernSichtbar || !leer(a, "AnprechpartnerID");
    return k;
}

void AbweichendeAdresse::adresseLeeren() {
    feld(k_.TBelegAdressen, "AdresseID").clear();
    feld(k_.TBelegAdressen, "Matchcode").clear();
}

bool AbweichendeAdresse::ChooseAdresse(bool nachNummer, const QString& nummer,
                                       const QString& matchCode) {
    const int eigene = feld(k_.TBelege, "AdresseID").asInteger();
    bool genommen = false;
    if (nachNummer) {
        // Text that is no number yields 0 just like an empty field, so both open the list on the
        // document's own address; "4711" is searched for instead.
        const int zahl = nummer.trimmed().toInt();
        genommen = adresse_.AdresseWaehlen(k_.TBelegAdressen, true, QString::number(zahl), 1, true,
                                           zahl == 0 ? eigene : 0);
    } else {
        const bool leerText = matchCode.trimmed().isEmpty();
        genommen = adresse_.AdresseWaehlen(k_.TBelegAdressen, true, matchCode, 0, true,
                                           leerText ? eigene : 0);
    }
    // TAdressen now stands on the chosen address. Its key becomes the entry text, so leaving the
    // field unchanged does not look the same address up again.
    if (genommen) {
        Table& a = *k_.dm().TAdressen;
        eintritt_.betreten(nachNummer ? EintrittsText::AdresseID : EintrittsText::MatchCode,
                           feld(a, nachNummer ? "ID" : "MatchCode").asString());
    }
    return genommen;
}

void AbweichendeAdresse::EditAdresseIDExit(const QString& text) {
    // The number lookup returns an optional, so the negation asks whether the number exists, not
    // whether the address was taken. A known number whose note was cancelled therefore neither
    // opens the list nor clears the fields.
    if (bearbeitet(k_.TBelegAdressen) && eintritt_.geaendert(text) &&
        !adresse_.AdresseNummerNehmen(k_.TBelegAdressen, true, text) &&
        !ChooseAdresse(true, text, QString()))
        adresseLeeren();
    eintritt_.verlassen();
}

void AbweichendeAdresse::EditMatchCodeExit(const QString& text) {
    // No separate call for the list is needed here, because MatchCodeNehmen opens it itself when
    // the code is unknown or ambiguous.
    if (bearbeitet(k_.TBelegAdressen) && eintritt_.geaendert(text) &&
        !adresse_.MatchCodeNehmen(k_.TBelegAdressen, true, text, true))
        adresseLeeren();
    eintritt_.verlassen();
}

void AbweichendeAdresse::ZusatzAdresse(EintrittsText::Feld fokus, const QString& text) {
    // ChooseZusatzadresse hands this value to the list as the record to start from, so it must be
    // set before the call.
    k_.auswahl.AuswahlZusatzadresseID = feld(k_.TBelegAdressen, "ZusatzadressID").asInteger();
    if (adresse_.ChooseZusatzadresse(k_.TBelegAdressen, true, true) &&
        fokus != EintrittsText::Keins)
        eintritt_.betreten(fokus, text);
}

void AbweichendeAdresse::Ansprechpartner() {
    k_.auswahl.AuswahlAnsprechpartnerID = feld(k_.TBelegAdressen, "AnprechpartnerID").asInteger();
    adresse_.ChooseAnsprechpartner(k_.TBelegAdressen, true);
}

bool AbweichendeAdresse::landWaehlbar() const {
    return k_.schalter.PreiseEditierbar && bearbeitet(k_.TBelegAdressen);
}

void AbweichendeAdresse::LandGewaehlt(const std::optional<QString>& land) {
    if (landWaehlbar() && land && !land->isEmpty())
        feld(k_.TBelegAdressen, "LandIDa").setValue(*land);
}

void AbweichendeAdresse::LandLoeschen() {
    if (k_.schalter.PreiseEditierbar && bearbeitet(k_.TBelege) && bearbeitet(k_.TBelegAdressen))
        feld(k_.TBelegAdressen, "LandIDa").clear();
}

bool AbweichendeAdresse::AskSaveChanges() {
    Table& a = k_.TBelegAdressen;
    if (!bearbeitet(a))
        return true;
    // An edit without changes is dropped without a question and does not hold the form open.
    if (!a.modified()) {
        a.cancel();
        return true;
    }
    const DialogResult r = ui::askYesNoCancel(a.state() == db::State::Insert
                                                  ? QStringLiteral("Neue Belegadresse speichern?")
                                                  : QStringLiteral("Änderung speichern?"));
    if (r == DialogResult::Yes)
        a.post();
    else if (r == DialogResult::No)
        a.cancel();
    // Cancel leaves the record pending with its changes, and the false result keeps the form open.
    return r == DialogResult::Yes || r == DialogResult::No;
}

void AbweichendeAdresse::Speichern() {
    Table& a = k_.TBelegAdressen;
    if (bearbeitet(a))
        a.post();
}

bool AbweichendeAdresse::Loeschen() {
    // The caption starts with a blank, which mid(1) drops so that the question begins with the
    // word itself.
    if (!ui::askYesNo(caption().mid(1) + QStringLiteral(" wirklich löschen?")))
        return false;
    Table& a = k_.TBelegAdressen;
    // The pending edit is dropped first, so the deletion acts on the stored row.
    a.cancel();
    a.deleteRecord();
    return true;
}

}  // namespace vx::beleg
