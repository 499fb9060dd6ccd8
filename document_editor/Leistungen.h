#pragma once

#include "platform/ui/DialogService.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::beleg {

class Kontext;

// The open services of an address: positions of group 4 booked on the address without a
// document (`BelegID` -1), waiting for an invoice to take them over.
struct OffeneLeistungen {
    int anzahl = 0;
    int automatisch = 0;  // of them with `Bestellen` 1
};

// Taking the open services of the invoice's address into the invoice, when it is saved or by
// its services button.
class Leistungen {
public:
    explicit Leistungen(Kontext& k) : k_(k) {}

    // The shared three-choice dialog (headline, captions, explanations): the index of the button
    // pressed, nullopt when it was closed. Absent: it is not there and a Yes/No question asks.
    std::function<std::optional<int>(const QString&, const QStringList&, const QStringList&)>
        auswahl;
    // Whether the services dialog may be opened now; absent: it may.
    std::function<bool()> dialogDarfOeffnen;
    // The services dialog in its take-over mode over TBelegPosSumme in the range set; Yes takes
    // the marked ones. Absent: nothing is taken.
    std::function<ui::DialogResult()> dialogZeigen;

    OffeneLeistungen zaehlen(int adresseId);
    // True when it saved the document record itself.
    bool OffeneLeistungenPruefen();
    // Returns how many services became positions.
    int LeistungenUebernehmen(bool automatisch, bool belegSpeichern);

private:
    // Saves the document record; false when the rules refused (they said why).
    bool belegSichern();

    Kontext& k_;
};

}  // namespace vx::beleg
