#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

class Kontext;

// The captions of the sums and price labels for gross or net prices. An empty `summeVK`
// leaves that label as it is.
struct BruttoNettoTexte {
    QString summe, kalkulation, ek, summeVK;
};
BruttoNettoTexte BruttoNettoBeschriftung(bool brutto, bool anzeigeSummeBrutto);

// A unit price turned from net into gross (`bruttoBeleg`) or back at `satzProzent`, brought to
// `nachkomma` decimals; `zurueck` is the way back, which must give the old price again.
struct PreisUmkehrung {
    double preis = 0;
    double zurueck = 0;
    bool stimmt = true;
};
PreisUmkehrung PreisUmkehren(double einzelPreis, double satzProzent, bool bruttoBeleg,
                             int nachkomma);
// The information shown when the way back misses the old price.
QString UmkehrFehlerText(double zurueck, int nachkomma, const QString& waehrung);

// The field of `Belege` a lookup box of the header shows; empty for other controls.
QString KopfLookupFeld(const QString& control);

// The header fields of the editor that have rules of their own: currency and language, the
// gross-price and VAT-free switches, the inversion of a position's price, Del in the lookups,
// the project and the valid-until date.
class KopfRegeln {
public:
    KopfRegeln(Kontext& kontext, ui::Catalogue& catalogue);
    KopfRegeln(const KopfRegeln&) = delete;
    KopfRegeln& operator=(const KopfRegeln&) = delete;

    QWidget* listenOrt = nullptr;
    // The project list filtered to address `adresse` (-1: projects without address) under
    // `titel`, its separator button shown with `trenner`: the chosen project. Absent: the
    // projects are not there and the buttons rest.
    std::function<std::optional<int>(int adresse, const QString& titel, bool trenner)> projektListe;
    // Takes what is typed in the price fields of the position before the inversion reads it.
    std::function<void()> preisEingabenUebernehmen;

    // The currency list and the language list, choosing while the document may change and is
    // edited, else for looking only.
    void ButtonWaehrungenClick();
    void ButtonSpracheClick();

    // Whether the captions show gross prices now; nullopt when they stay as they are.
    std::optional<bool> BruttoAnzeigeWechsel();
    bool bruttoAnzeige() const { return bruttoAnzeige_; }
    // The switches are read-only: the gross one for small-business VAT without the flag, the
    // VAT-free one without gross prices.
    bool bruttopreiseNurLesen() const;
    bool mwstFreiNurLesen() const;

    // A click on the switch that left it at `an`: the state the box is to show afterwards.
    // `sichtbar` is whether the editor is shown.
    bool CheckBoxBruttopreiseClick(bool an, bool sichtbar);
    bool CheckBoxMwStfreiClick(bool an, bool sichtbar);

    // Turns the current position's unit price from net into gross or back.
    void PositionPreisUmkehren();

    // Del in a lookup box of the header empties `feldName` while the document is edited.
    void LookupKeyDown(int key, const QString& feldName);
    // Del in the project field empties the project while the document is edited.
    void EditProjektKeyDown(int key);
    // The project list; `knopfSichtbar` is whether the project button shows.
    void SpeedButtonProjektClick(bool knopfSichtbar);
    bool projekteDa() const { return bool(projektListe); }

    // The typed valid-until date, completed towards the future.
    void EditGueltigBisExit(const QString& text);

private:
    bool pick(const QString& name, int art, const char* feldName, bool nehmen);

    Kontext& k_;
    ui::Catalogue& catalogue_;
    bool bruttoAnzeige_ = false;
};

}  // namespace vx::beleg
