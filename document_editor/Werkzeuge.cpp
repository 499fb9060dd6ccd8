/*
 * Guards the editor's tool buttons: a click first checks the current document and whether the
 * matching callback in `ports` is set, and does nothing when a condition fails. The callbacks are
 * tested before use because calling an empty std::function throws. The handlers for the address
 * lines and the contract work on the fields of the document table itself.
 */
#include "document_editor/Werkzeuge.h"

#include "core/settings/Switches.h"
#include "document_editor/Kontext.h"
#include "document_editor/Speichern.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::beleg {

namespace {

db::Field& werkzeugFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

Werkzeuge::Werkzeuge(Kontext& kontext, Speichern& speichern) : k_(kontext), speichern_(speichern) {}

// The ID is read only once the table is known to be open and to hold a record; a new record whose
// ID is still null does not count as a document.
bool Werkzeuge::vorhanden() {
    db::Table& b = k_.TBelege;
    return b.isOpen() && !b.isEmpty() && !werkzeugFeld(b, "ID").isNull();
}

void Werkzeuge::ButtonKalenderClick() {
    if (k_.auswahl.BenutzerAktion && ports.kalender)
        ports.kalender();
}

void Werkzeuge::ButtonTermineClick() {
    db::Table& b = k_.TBelege;
    // The overview lists what is stored under the document's number.
    if (!core::switches().System.Termine || !ports.termine || !vorhanden() ||
        b.state() == db::State::Insert)
        return;
    ports.termine(werkzeugFeld(b, "GruppeID").asInteger(), werkzeugFeld(b, "ID").asInteger());
}

void Werkzeuge::ButtonNachfassenClick() {
    db::Table& b = k_.TBelege;
    // Follow-up is limited to documents of ArtID 1 that are not being edited at the moment.
    if (!k_.auswahl.BenutzerAktion || !ports.nachfassen || !vorhanden() ||
        documents::bearbeitet(b) || werkzeugFeld(b, "ArtID").asInteger() != 1)
        return;
    ports.nachfassen();
}

void Werkzeuge::ButtonDateiAblageClick() {
    // The port is tested first, so a click without a file store does not save the document either.
    if (!ports.dateiAblage || !speichern_.BelegVorherSpeichern())
        return;
    ports.dateiAblage();
}

bool Werkzeuge::PopupMenuDateiAblagePopup() {
    return vorhanden() && ports.hatDateien && ports.hatDateien();
}

void Werkzeuge::AlleabgelegtenDateienexportieren1Click() {
    if (ports.dateienExportieren && vorhanden())
        ports.dateienExportieren();
}

void Werkzeuge::ButtonUserTextbausteineClick() {
    if (k_.auswahl.BenutzerAktion && ports.mitarbeiterTextbausteine)
        ports.mitarbeiterTextbausteine();
}

bool Werkzeuge::EditZeileDblClick(int zeile) {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.isEmpty())
        return false;
    // The document's field keeps the spelling of the stored tables.
    const db::Field& ansprechpartner = werkzeugFeld(b, "AnprechpartnerID");
    // Null and 0 both mean no contact person, whatever line number the record carries.
    return !ansprechpartner.isNull() && ansprechpartner.asInteger() != 0 &&
           werkzeugFeld(b, "AnsprechpartnerZeile").asInteger() == zeile;
}

void Werkzeuge::VertragLeeren() {
    db::Table& b = k_.TBelege;
    // Clears the fields only within an edit already under way and leaves posting to whoever began
    // it.
    if (!documents::bearbeitet(b))
        return;
    werkzeugFeld(b, "VertragMonat").clear();
    werkzeugFeld(b, "VertragJahr").clear();
}

}  // namespace vx::beleg
