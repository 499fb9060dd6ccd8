#pragma once

#include "document_editor/EintrittsText.h"

#include <QString>
#include <functional>

namespace vx::beleg {

class AdresseInBeleg;
class ArtikelInPosition;
class Kontext;
class PositionListe;

// Which controls of the position box show for a document: fees only for an order (or a
// production order) whose order type has prices, and then the quantity is fixed; the label
// field and the production texts by the document group.
struct PositionBox {
    bool gebuehren = false;
    bool mengeNurLesen = false;
    bool beschriftung = false;
    // "Objekt" (50 characters) with fees, else "Kurzbez." (25).
    bool objekt = false;
    int beschriftungLaenge = 25;
    bool produktion = false;
};
PositionBox PositionBoxFuer(int gruppe, bool auftragsTypPreise);

// The purchase price and proceeds as the workstation shows them: 0 in clear, 1 coded, 2 not.
struct EinkaufAnzeige {
    QString ekFeld, erloesFeld, erloesLabel;
    bool ek = false, erloesProzent = false, erloesBetrag = false;
};
EinkaufAnzeige EinkaufAnzeigeFuer(int modus);

// The lot of a position is entered only for lot articles (type 9) in the kinds that move them.
bool LosControlsSichtbar(bool artikelLose, int artId, int artikelTyp);

// The order record's text of a position: the production hint and the price finding, each led
// by the separator, the changes left empty.
QString AuftragTextVerbinden(const QString& produktionshinweis, const QString& preisfindung);

// The wizard's caption for a new document of kind `art` (1 .. 13), with its order type.
QString BelegWizardTitel(int art, const QString& auftragsTyp);

// The document wizard's steps over the editor's cursors: the address (chosen or new), the
// positions, the sums; the new document is saved only by the last step. Every domain step
// goes through the editor's own services.
class BelegWizard {
public:
    enum Schritt { Adresse = 0, Positionen = 1, Fuss = 2 };
    enum Fokus { MatchCode, Anrede, Artikel, Anzahlung };

    BelegWizard(Kontext& k, AdresseInBeleg& adresse, PositionListe& liste,
                ArtikelInPosition& artikel);

    // What the window and the neighbours provide; absent ones are skipped.
    std::function<void(Fokus)> fokus;
    // The typed text of the article field.
    std::function<QString()> artikelText;
    // The new document's number; absent: the client's number ranges.
    std::function<bool()> nummerVergeben;
    // The order record of the current position gets `text`; absent: no order module.
    std::function<void(const QString& text)> auftragTextSpeichern;

    void ResetWizard();

    int schritt() const { return schritt_; }
    bool tabSichtbar(int schritt) const;
    bool zurueckSichtbar() const { return zurueckSichtbar_; }
    bool neueAdresse() const { return neueAdresse_; }
    // The document's address lines, empty until an address is taken.
    const QString& anschrift() const { return anschrift_; }
    // A visible tab was clicked.
    void schrittWaehlen(int schritt);

    void EditAdresseIDEnter(const QString& text);
    void EditMatchCodeEnter(const QString& text);
    void EditAdresseIDExit(const QString& text);
    void EditMatchCodeExit(const QString& text);
    // The search buttons (and Enter) of the two fields.
    void SpeedButtonAdresseIDClick(const QString& text);
    void SpeedButtonMatchCodeClick(const QString& text);
    void ButtonAdrNewClick();
    void ButtonAdrExistClick();

    // True when the wizard is to close with the print result.
    bool ButtonWeiterClick();
    void ButtonZurueckClick();

    void CheckArtikelNummer();
    // The article list by number (0), search code (1) or search term (2), preset with the typed
    // text.
    void ArtikelWaehlen(int index);
    void SavePosition(const QString& produktionshinweis, const QString& preisfindung);
    void ButtonPosNewClick(const QString& produktionshinweis, const QString& preisfindung);
    void ButtonPosDeleteClick();

    // "Erfassung abbrechen?": true when the wizard may close; the entry is then dropped, and a
    // new document takes its saved positions along.
    bool ErfassungAbbrechen();

private:
    void ShowAnschrift();
    void adresseLeeren();
    void schrittEins();
    bool schrittZwei();
    void zuSchritt(int schritt);
    // Runs `schritt` with the article services reading the wizard's article field.
    void mitArtikelText(const QString& text, const std::function<void()>& schritt);
    void setFokus(Fokus f) {
        if (fokus)
            fokus(f);
    }

    Kontext& k_;
    AdresseInBeleg& adresse_;
    PositionListe& liste_;
    ArtikelInPosition& artikel_;
    EintrittsText eintritt_;
    int schritt_ = Adresse;
    bool tab2_ = false, tab3_ = false;
    bool zurueckSichtbar_ = false;
    bool neueAdresse_ = false;
    QString anschrift_;
};

}  // namespace vx::beleg
