#pragma once

#include "platform/ui/DialogService.h"

#include <QString>
#include <optional>

namespace vx::accounting::payments {

// The amounts of one allocation as the allocation dialog shows and derives them: in full
// settlement the allocation closes the item and the difference is discount, in partial payment
// the discount belongs to the paid part. Each member is one of the dialog's own reactions.
class Verrechnungsrechnung {
public:
    Verrechnungsrechnung(double nochOffen, int stellen) : NochOffen(nochOffen), stellen_(stellen) {}

    double NochOffen = 0;
    bool Teilzahlung = false;
    double Betrag = 0, BetragSkonto = 0;
    // The percentage field as typed.
    QString SkontoText = QStringLiteral("0,00");
    double Rest = 0;
    bool Erledigt = false;
    bool speichernAn = false;

    // Rest, "Erledigt" and whether "Speichern" is enabled.
    void UpdateRest();
    // Entering the amount or the discount field remembers what it held.
    void BetragEintreten() { EingangsWert = Betrag; }
    void SkontoBetragEintreten() { EingangsWert = BetragSkonto; }
    // A new allocation starts with no remembered value, so its proposal always derives.
    void neuBeginnen() { EingangsWert.reset(); }
    void BetragVerlassen();
    void SkontoBetragVerlassen();
    // The percentage field changed: false when its text is no number (it then reads "0,00").
    bool ProzentGeaendert();
    void ProzentVerlassen();
    // "Skonto": the item's own percentage.
    void SkontoLaden(double prozent);
    // "Erledigt" checked: the rest goes to the discount.
    void ErledigtSetzen();

    struct Ablehnung {
        ui::MessageKind kind;
        QString text;
    };
    // The checks of "Speichern" against the payment's free amount; rounds both amounts.
    std::optional<Ablehnung> speichernPruefen(double frei);

    double runden(double v) const;
    int stellen() const { return stellen_; }

private:
    std::optional<double> prozent() const;
    void setProzent(double p);

    std::optional<double> EingangsWert;
    int stellen_ = 2;
};

// A percentage with two decimals as the field shows it: "2,00".
QString prozentFeld(double p);

}  // namespace vx::accounting::payments
