/*
 * Turns input in the header controls into fields of the current document. A typed number or match
 * code is resolved through the second address cursor or a selection list and handed to
 * `AdresseInBeleg`; the other buttons ask the catalogue for a key and write it into one field. The
 * two key fields share one entry state, which decides whether leaving a field counts as a change.
 * Values are written only while the document is being edited, and nothing here posts the document
 * itself.
 */
#include "document_editor/KopfAdresse.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "document_editor/AdresseInBeleg.h"
#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <Qt>

namespace vx::beleg {

using db::Table;
using documents::bearbeitet;
using documents::feld;
using documents::leer;
using ui::DialogResult;

// `adresse` receives a pointer to this object's entry state, so this object has to live for as
// long as `adresse` uses that pointer.
KopfAdresse::KopfAdresse(Kontext& kontext, AdresseInBeleg& adresse, ui::Catalogue& catalogue)
    : k_(kontext), adresse_(adresse), catalogue_(catalogue) {
    adresse_.eintritt = &eintritt_;
}

// Number and match code are cleared together, so that the header doesn't show a match code without
// its address.
void KopfAdresse::adresseLeeren() {
    feld(k_.TBelege, "AdresseID").clear();
    feld(k_.TBelege, "MatchCode").clear();
}

// Takes whatever record `TAdressenLink` stands on, so callers must position that cursor first. A
// filter on `TAdressen` is dropped beforehand because it could hide the wanted record.
bool KopfAdresse::nehmen() {
    Table& adressen = *k_.dm().TAdressen;
    if (adressen.filtered())
        adressen.setFiltered(false);
    adressen.gotoCurrent(k_.TAdressenLink);
    return adresse_.SetBelegAdresse(k_.TBelege, false, true);
}

// True means the input was dealt with as an account, even if the user then declined and the
// address was cleared. False lets the caller try the text as an address number.
bool KopfAdresse::alsKonto(const QString& text, int gruppeEingerichtet) {
    const bool kreditor = gruppeEingerichtet > 5;
    const int laenge = kreditor ? k_.dm().Mandant.KreditorStellen : k_.dm().Mandant.DebitorStellen;
    const QString nummer = text.trimmed();
    // A negative length switches the account lookup off and 0 accepts a number of any length. With
    // a length of 5, "1234" is refused here and "12345" is looked up.
    if (laenge < 0 || (laenge > 0 && nummer.size() != laenge))
        return false;
    Table& link = k_.TAdressenLink;
    const db::ViewGuard zurueck(link);
    link.setIndexName(kreditor ? QStringLiteral("KreditorenIdx") : QStringLiteral("DebitorenIdx"));
    if (!link.findKey({nummer.toLongLong()}))
        return false;
    const int id = feld(link, "ID").asInteger();
    const char* konto = kreditor ? "KreditorenKonto" : "DebitorenKonto";
    // Looks one record ahead in account order. If that record has the same account but another
    // address ID, the number is ambiguous and the user chooses from the list.
    const bool weiter = link.next() && !link.eof();
    if (weiter && feld(link, "ID").asInteger() != id && feld(link, konto).asString() == nummer) {
        if (!adresse_.ChooseBelegAdresse(text, kreditor ? 6 : 5, false))
            adresseLeeren();
        return true;
    }
    // The look ahead moved the cursor, and `nehmen()` takes the record it stands on, so it has to
    // go back to the first hit.
    if (weiter)
        link.prior();
    // An address whose notes were cancelled is not taken, as one not chosen.
    if (!nehmen())
        adresseLeeren();
    return true;
}

// The change is determined before the entry is closed. An unchanged text does no lookup, so merely
// passing through the field leaves the address as it is.
void KopfAdresse::EditAdresseIDExit(const QString& text, int gruppeEingerichtet) {
    const bool geaendert = eintritt_.geaendert(text);
    eintritt_.verlassen();
    if (!bearbeitet(k_.TBelege) || !geaendert)
        return;
    if (!alsKonto(text, gruppeEingerichtet)) {
        Table& link = k_.TAdressenLink;
        // The account lookup works on an account index; the address number needs the default one.
        if (!link.indexName().isEmpty())
            link.setIndexName(QString());
        // A hit is taken directly, a miss opens the selection list. If either ends without an
        // address, the old one is cleared as well, since it no longer matches the typed text.
        if (link.findKey({text.trimmed().toInt()}) ? !nehmen()
                                                   : !adresse_.ChooseBelegAdresse(text, 1, false))
            adresseLeeren();
    }
}

// Follows the same rule as the number field: a changed text that leads to no address clears the
// old one.
void KopfAdresse::EditMatchCodeExit(const QString& text) {
    const bool geaendert = eintritt_.geaendert(text);
    eintritt_.verlassen();
    if (bearbeitet(k_.TBelege) && geaendert && !adresse_.MatchCodeNehmen(text, false))
        adresseLeeren();
}

void KopfAdresse::SpeedButtonAdresseIDClick(const QString& text) {
    adresseWaehlen(EintrittsText::AdresseID, text, 1);
}

void KopfAdresse::SpeedButtonMatchCodeClick(const QString& text) {
    adresseWaehlen(EintrittsText::MatchCode, text, 0);
}

// The parameter `feld` hides the field helper of the same name inside this method.
void KopfAdresse::adresseWaehlen(EintrittsText::Feld feld, const QString& text, int suchIndex) {
    if (!klickErlaubt() || k_.schalter.BelegModus != 1)
        return;
    // With a document that may no longer change, the button renews its address text instead of
    // offering another address.
    if (!k_.schalter.BelegEditierbar) {
        adresse_.BelegAnschriftErneuern();
        return;
    }
    if (fokus)
        fokus(feld);
    // The result is ignored on purpose of the click: closing the list keeps the present address,
    // unlike leaving a field with an unknown text.
    adresse_.ChooseBelegAdresse(text, suchIndex, false);
}

void KopfAdresse::ButtonKunZahlBedClick() {
    if (!klickErlaubt())
        return;
    // The list opens even when nothing may be taken; the flag tells the picker so and also guards
    // the write below.
    const bool nehmen = k_.schalter.BelegEditierbar && bearbeitet(k_.TBelege);
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("ZahlungsbedingungWaehlen"), {listenOrt, nehmen, {}});
    if (nehmen && key && !key->isEmpty())
        feld(k_.TBelege, "ZahlungsbedingungIDa").setValue(*key);
}

void KopfAdresse::ButtonKunLiefBedClick() {
    if (!klickErlaubt())
        return;
    // Delivery terms ask only for the edit state, whereas payment terms also need
    // `BelegEditierbar`.
    const bool nehmen = bearbeitet(k_.TBelege);
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("LieferbedingungWaehlen"), {listenOrt, nehmen, {}});
    if (nehmen && key && !key->isEmpty())
        feld(k_.TBelege, "LieferbedingungIDa").setValue(*key);
}

void KopfAdresse::ComboBoxKZahlBedKeyDown(int key, const QString& feldName) {
    // Del has no effect while prices are locked, even if the document is being edited.
    if (key == Qt::Key_Delete && k_.schalter.PreiseEditierbar)
        vx::core::ClearFieldIf(feld(k_.TBelege, feldName), bearbeitet(k_.TBelege));
}

// The picker is shown in either case. A closed list gives no key, and that or an empty key leaves
// the field unchanged.
void KopfAdresse::waehlen(const char* name, const QVariantHash& args, bool nehmen,
                          const char* feldName) {
    const std::optional<QString> key =
        catalogue_.pick(QString::fromLatin1(name), {listenOrt, nehmen, args});
    if (nehmen && key && !key->isEmpty())
        feld(k_.TBelege, feldName).setValue(*key);
}

void KopfAdresse::mitarbeiterWaehlen(const char* feldName) {
    if (!klickErlaubt() || !vx::core::BenutzerRechte().DarfBenutzerBearbeiten)
        return;
    const bool nehmen = bearbeitet(k_.TBelege);
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("MitarbeiterWaehlen"),
                        {listenOrt, nehmen, {{QStringLiteral("mitZeiten"), false}}});
    // Employee keys are numbers from 1 up; an empty or non-numeric key converts to 0 and is not
    // stored.
    if (nehmen && key && key->toInt() >= 1)
        feld(k_.TBelege, feldName).setValue(key->toInt());
}

void KopfAdresse::ButtonVertreterClick() {
    mitarbeiterWaehlen("MitarbeiterID");
}

void KopfAdresse::ButtonSachbearbeiterClick() {
    mitarbeiterWaehlen("Mitarbeiter2ID");
}

void KopfAdresse::ButtonTourClick() {
    if (klickErlaubt())
        waehlen("EingabeListeWaehlen", {{QStringLiteral("art"), 7}}, bearbeitet(k_.TBelege),
                "TourIDa");
}

// From status 8 on the list can still be opened, but its choice is not written: 7 stores the
// country, 8 does not.
void KopfAdresse::ButtonLandClick() {
    if (klickErlaubt())
        waehlen("LandWaehlen", {},
                bearbeitet(k_.TBelege) && feld(k_.TBelege, "Status").asInteger() < 8, "LandIDa");
}

void KopfAdresse::ButtonBelegNummerClick() {
    if (klickErlaubt())
        waehlen("EingabeListeWaehlen", {{QStringLiteral("art"), 19}}, bearbeitet(k_.TBelege),
                "KennungIDa");
}

// Wrong group, missing write right, read-only mode or a status of 3 and above end the click
// silently. Only a missing address is reported, as the user can supply it.
void KopfAdresse::ButtonLeistungenClick() {
    Table& b = k_.TBelege;
    if (!klickErlaubt() || !leistungenUebernehmen || feld(b, "GruppeID").asInteger() != 4 ||
        vx::core::NurLesen() || !vx::core::BenutzerRechte().BelegSchreiben[4] ||
        feld(b, "Status").asInteger() >= 3)
        return;
    // An address number of 0 counts as missing, just like an empty field.
    if (leer(b, "AdresseID") || feld(b, "AdresseID").asInteger() == 0) {
        ui::showError(QStringLiteral("Wählen Sie für die Rechnung erst eine Adresse."));
        return;
    }
    leistungenUebernehmen();
}

void KopfAdresse::ButtonBelegAdresseClick() {
    if (!belegAdresseDarfOeffnen || !belegAdresseDarfOeffnen())
        return;
    // While the document is edited, its address record is put into edit state before the form
    // opens. Otherwise the form is shown without starting a change.
    if (bearbeitet(k_.TBelege)) {
        Table& abw = k_.TBelegAdressen;
        if (abw.isEmpty()) {
            abw.append();
            // A new record gets the document's group and number at once, which tie it to this
            // document.
            feld(abw, "BelegGruppeID").setValue(feld(k_.TBelege, "GruppeID").value());
            feld(abw, "BelegID").setValue(feld(k_.TBelege, "ID").value());
        } else {
            abw.edit();
        }
    }
    if (belegAdresseZeigen)
        belegAdresseZeigen();
}

// Without an address there is nobody to salute by name, so the placeholder goes in without a
// question. Closing or cancelling the question inserts nothing.
bool KopfAdresse::InsertBriefanrede() {
    Table& beleg = k_.TBelege;
    const QString platzhalter = QStringLiteral("#Briefanrede");
    QString text = platzhalter;
    if (!leer(beleg, "AdresseID")) {
        const DialogResult r = ui::askWithButtons(
            QStringLiteral("Was genau möchten Sie einfügen?"), ui::MessageKind::Confirmation,
            {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
            {QStringLiteral("&Anrede des Empfängers"), QStringLiteral("&Textbaustein"), QString()});
        if (r != DialogResult::Yes && r != DialogResult::No)
            return false;
        // "No" keeps the placeholder set above. Without the hook the text becomes empty and ends
        // in the error message below.
        if (r == DialogResult::Yes)
            text = adresseAnredeZeilen
                       ? adresseAnredeZeilen(feld(beleg, "AdresseID").asInteger(),
                                             feld(beleg, "AnprechpartnerID").asInteger())
                       : QString();
    }
    if (text.isEmpty()) {
        ui::showError(QStringLiteral("Keine Briefanrede gefunden!"));
        return false;
    }
    if (!bearbeitet(beleg))
        return false;
    feld(beleg, "Kopftext").setValue(briefanredeVorne(feld(beleg, "Kopftext").asString(), text));
    return true;
}

// "Hallo" before "Text" gives "Hallo", a line break and "Text"; an empty header text gets the
// salutation without a trailing break.
QString briefanredeVorne(const QString& kopftext, const QString& anrede) {
    return kopftext.isEmpty() ? anrede : anrede + QStringLiteral("\r\n") + kopftext;
}

}  // namespace vx::beleg
