#pragma once

#include "document_editor/EintrittsText.h"

#include <QString>
#include <QVariantHash>
#include <functional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

class AdresseInBeleg;
class Kontext;

// The header controls through which the user names a document's recipient (address number,
// account number, match code) and picks its terms and representative.
class KopfAdresse {
public:
    KopfAdresse(Kontext& kontext, AdresseInBeleg& adresse, ui::Catalogue& catalogue);
    KopfAdresse(const KopfAdresse&) = delete;
    KopfAdresse& operator=(const KopfAdresse&) = delete;

    EintrittsText& eintritt() { return eintritt_; }

    // What the window provides; empty hooks: header clicks are allowed, focus stays, the
    // deviating-address form and the recipient's salutation lines are not there.
    std::function<bool()> auswahlKlickErlaubt;
    std::function<void(EintrittsText::Feld)> fokus;
    std::function<bool()> belegAdresseDarfOeffnen;
    std::function<void()> belegAdresseZeigen;
    std::function<QString(int adresseId, int ansprechpartnerId)> adresseAnredeZeilen;
    // The take-over of the address's open services into the invoice; empty: not there.
    std::function<void()> leistungenUebernehmen;
    QWidget* listenOrt = nullptr;

    // Leaving the address-number field: the number is looked up as an account of the length
    // the client's accounts have, then as an address number. Groups above 5 use creditors.
    void EditAdresseIDExit(const QString& text, int gruppeEingerichtet);
    void EditMatchCodeExit(const QString& text);
    void SpeedButtonAdresseIDClick(const QString& text);
    void SpeedButtonMatchCodeClick(const QString& text);
    void ButtonKunZahlBedClick();
    void ButtonKunLiefBedClick();
    // Del in the payment-terms, currency or language choice clears `feldName`.
    void ComboBoxKZahlBedKeyDown(int key, const QString& feldName);
    void ButtonVertreterClick();
    // The tour, country, document code and clerk pickers: chosen while editing, the country
    // only before the document is booked (status 8).
    void ButtonTourClick();
    void ButtonLandClick();
    void ButtonBelegNummerClick();
    void ButtonSachbearbeiterClick();
    // The open services of an unbooked invoice's address.
    void ButtonLeistungenClick();
    void ButtonBelegAdresseClick();
    // Puts the letter salutation at the start of the header text; true when it did.
    bool InsertBriefanrede();

private:
    bool klickErlaubt() const { return !auswahlKlickErlaubt || auswahlKlickErlaubt(); }
    void adresseLeeren();
    // The picker `name` with `args`, taking while `nehmen`; its non-empty key goes into
    // `feldName`.
    void waehlen(const char* name, const QVariantHash& args, bool nehmen, const char* feldName);
    void mitarbeiterWaehlen(const char* feldName);
    // Positions the addresses on the record the second cursor stands on and takes it; false
    // when its notes were cancelled.
    bool nehmen();
    bool alsKonto(const QString& text, int gruppeEingerichtet);
    // The choice buttons of the two key fields: the address list while the document may
    // change, else the renewal of a booked document's address.
    void adresseWaehlen(EintrittsText::Feld feld, const QString& text, int suchIndex);

    Kontext& k_;
    AdresseInBeleg& adresse_;
    ui::Catalogue& catalogue_;
    EintrittsText eintritt_;
};

// The header text with `anrede` put in front of it.
QString briefanredeVorne(const QString& kopftext, const QString& anrede);

}  // namespace vx::beleg
