#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::beleg {

class ArtikelInPosition;
class EditorView;
class Kontext;

// The stock of an article as the stock line shows it.
struct ArtikelBestand {
    double bestand = 0, notBestand = 0, reserviert = 0, bestellt = 0;
};

// " Bestand : …" with emergency stock, reserved and ordered amounts when above nothing, and the
// available amount, which never falls below 0.
QString BestandsZeile(const ArtikelBestand& b, int nachKommaMenge);

// The handlers of the position fields that need more than a bound control: the stock line, the
// order-article button, the price scale and discount print switches of the document, the unit
// and text-module choices and Del in the lookup combos.
class PositionFeldRegeln {
public:
    PositionFeldRegeln(Kontext& k, EditorView& view, ArtikelInPosition& artikel)
        : k_(k), view_(view), artikel_(artikel) {}

    // Panel 1 of the status bar.
    std::function<void(const QString&)> statusZeile;
    // The positions page is the one shown.
    std::function<bool()> positionenSeite;
    std::function<bool()> editorSichtbar;
    // Whether the document kind books stock for the article type; absent: never.
    std::function<bool(int artId, int artikelTyp)> buchtBestand;
    // The stock line over all places with demand and orders; absent: none.
    std::function<std::optional<QString>(const QString& artikel)> lagerZeile;
    // The text-module list and the units list for choosing; default: their pickers.
    std::function<std::optional<QString>(bool uebernehmen)> textbausteinWaehlen;
    std::function<std::optional<QString>(bool uebernehmen)> mengeneinheitWaehlen;

    void ShowArtikelBestand();
    // True when the order-article button is to show.
    bool UpdateAuftragArtikelButton();
    // The item the price-scale combo shows for the document, -1 none.
    int SyncPreisStaffelCombo() const;
    // A chosen item: stored while the document is being edited; the item to show.
    int ComboBoxPreisStaffelChange(int index);
    void CheckBoxRabattdruckClick(bool an);
    void TextbausteinInFeld(const QString& feldName);
    void ButtonMEClick();
    // Del in a lookup combo of the position: its field is emptied while the position may change.
    void FeldLeeren(const QString& feldName);
    // The calculation button: false (and told) without an article or outside editing.
    bool KalkulationErlaubt();

private:
    Kontext& k_;
    EditorView& view_;
    ArtikelInPosition& artikel_;
};

}  // namespace vx::beleg
