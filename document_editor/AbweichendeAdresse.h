#pragma once

#include "document_editor/EintrittsText.h"

#include <QString>
#include <optional>

namespace vx::beleg {

class AdresseInBeleg;
class Kontext;

// The deviating address of the current document (a delivery note's invoice address, every
// other document's delivery address): filled from an address by number or match code, from an
// additional address or a contact person, or typed; with its own key-field entry text.
class AbweichendeAdresse {
public:
    AbweichendeAdresse(Kontext& kontext, AdresseInBeleg& adresse);

    // " abweichende Rechnungsadresse" for a delivery note, else " abweichende Lieferadresse".
    QString caption() const;
    struct Knoepfe {
        bool speichernSichtbar = false;  // also the delete button
        bool loeschenAktiv = false;
        bool zusatzadresseAktiv = false;
        bool ansprechpartnerAktiv = false;
    };
    Knoepfe knoepfe() const;

    EintrittsText& eintritt() { return eintritt_; }

    // Opens the address list by number or match code, on the document's own address when the
    // field is empty, and takes the address chosen; true when one was taken.
    bool ChooseAdresse(bool nachNummer, const QString& nummer, const QString& matchCode);
    // Leaving a key field with a changed text takes the address it names, else opens the list;
    // leaving the list without a choice clears number and match code.
    void EditAdresseIDExit(const QString& text);
    void EditMatchCodeExit(const QString& text);
    // The additional addresses of the customer; `fokus` is the key field that has the focus
    // with its text, which becomes the entry text when one was taken.
    void ZusatzAdresse(EintrittsText::Feld fokus, const QString& text);
    void Ansprechpartner();
    // A country chosen from the list (none after Cancel) goes into the record while prices may be
    // edited; the clear button empties it.
    bool landWaehlbar() const;
    void LandGewaehlt(const std::optional<QString>& land);
    void LandLoeschen();

    // Settles a pending edit before the form closes; false keeps it open.
    bool AskSaveChanges();
    void Speichern();
    // After the question: true when the record was deleted.
    bool Loeschen();

private:
    void adresseLeeren();

    Kontext& k_;
    AdresseInBeleg& adresse_;
    EintrittsText eintritt_;
};

}  // namespace vx::beleg
