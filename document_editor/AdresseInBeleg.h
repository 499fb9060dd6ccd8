#pragma once

#include "document_editor/AdressZeilen.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;

namespace vx::db {
class Table;
}

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

class EintrittsText;
class Kontext;

// Takes an address into a document or into its deviating address, with the address block,
// terms, accounts and flags that come with it; and the choices of an additional address, a
// contact person, a bank connection and a lot that fill parts of a document.
class AdresseInBeleg {
public:
    AdresseInBeleg(Kontext& kontext, ui::Catalogue& catalogue);

    // What other parts provide; an empty hook skips its step. The notes of the address: false
    // when the user cancelled them, so the address is not taken.
    std::function<bool(int adresseId, int gruppe)> adressInfoPruefen;
    std::function<void(int adresseId, int gruppe)> checkZahlungsmoral;
    // Sets the document's marker from the address's markers.
    std::function<void(const QString& belegKennungIDa)> applyBelegKennung;
    std::function<void()> checkAdressRolle;
    // The editor's key-field entry text, refreshed when an address is taken.
    EintrittsText* eintritt = nullptr;
    // Where the selection lists open.
    QWidget* listenOrt = nullptr;

    // Takes the current address of the address table into `ziel` (the document, or the
    // deviating address with `abweichend`), which must be in edit or insert state. Without
    // `extrasFragen` (batch callers) no additional address or contact person is offered. False
    // when the address's notes were cancelled: nothing is taken then.
    bool SetBelegAdresse(db::Table& ziel, bool abweichend, bool extrasFragen);
    // Writes the address lines of `ziel` from the address `quelle`; the EU check only for a
    // document.
    AnschriftZone SetBeleganschrift(db::Table& ziel, db::Table& quelle, bool istBeleg);
    // Lets the user choose an additional address for `ziel`; true when one was taken.
    bool ChooseZusatzadresse(db::Table& ziel, bool ausBeleg, bool losgeloest);
    // Lets the user choose a contact person and places its line in the block of `ziel`.
    void ChooseAnsprechpartner(db::Table& ziel, bool losgeloest);
    // Account and payment terms from the address that receives the invoice.
    void ApplyDebitorKonto();
    // Opens the address list at `text` in sort order `suchIndex` and takes the address chosen
    // into the document; true when one was taken.
    bool ChooseBelegAdresse(const QString& text, int suchIndex, bool erzwingen);
    // The match code `text` typed into the document: the one address bearing exactly it is
    // taken at once; a code two addresses bear, or a part of one, opens the address list.
    // True when an address was taken.
    bool MatchCodeNehmen(const QString& text, bool erzwingen);
    // The same for `ziel`, the document or (with `abweichend`) its deviating address. The list
    // opens on `startAdresse` when it is given, else at `text`.
    bool AdresseWaehlen(db::Table& ziel, bool abweichend, const QString& text, int suchIndex,
                        bool erzwingen, int startAdresse = 0);
    bool MatchCodeNehmen(db::Table& ziel, bool abweichend, const QString& text, bool erzwingen);
    // The address whose number is typed in `text`, taken into `ziel` without the list; nullopt
    // when no address has that number, else whether it was taken.
    std::optional<bool> AdresseNummerNehmen(db::Table& ziel, bool abweichend, const QString& text);
    // Puts the lot the lot table stands on into the current position, or clears it.
    void ApplyArtikelLos(bool leeren);
    void AddLosText();

    // Writes a booked document's address lines again from its address, after asking.
    void BelegAnschriftErneuern();
    // Shows the bank connections of the document's address; false only when an editable
    // document got no choice.
    bool BankverbindungWaehlen();
    // Before a save: the payment terms exist, and debit terms get a bank connection.
    bool CheckBankverbindung();

private:
    AnschriftZone zusatzadresse(db::Table& ziel, bool abweichend, AnschriftZone zone);
    void zusatzadressZeilen(db::Table& ziel, db::Table& zusatz);
    bool belegAdresseSpeichern(db::Table& zusatz, bool verschieben);
    void konditionen(db::Table& adresse, AnschriftZone zone);
    bool hatDetails(db::Table& detail, int adresseId);
    QString anrede(const QString& ida);
    // `EGLand` and `Bezeichnung` of a country; empty when it is not found.
    QVariantList landDaten(const QString& ida);

    Kontext& k_;
    ui::Catalogue& catalogue_;
};

}  // namespace vx::beleg
