#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace vx::core {
struct ArtIDaAendIni;
}

namespace vx::beleg {

class ArtikelInPosition;
class Kontext;

// Colours of a row; invalid ones leave the grid's own.
struct ZeilenFarbe {
    QColor text;
    QColor hintergrund;
};

// A row of the positions grid: sorts and elements (`unterzeile`) in blue, selected ones on
// blue, selected main positions on navy.
ZeilenFarbe PositionZeilenFarbe(bool unterzeile, bool ausgewaehlt);

// The insert item of the grid's pop-up menu.
struct EinfuegenItem {
    QString text;
    bool sichtbar = true;
    bool aktiv = false;
};

// One entry of the article-number menu: its caption and the number it changes to.
struct ArtNrEintrag {
    QString caption;
    QString nummer;
};
// The configured entries, "IDa - Bez" with ampersands doubled.
QList<ArtNrEintrag> ArtNrMenueEintraege(const core::ArtIDaAendIni& ini);
// The first entry after a change: back to the old number.
ArtNrEintrag ArtNrZuletztEintrag(const QString& alteNummer);

// The item texts of the take-over group box, by group.
QStringList UebernahmeGruppen();

// The handlers of the position and additional pages that decide something; the others are
// bound controls. Each acts on the current position of the editor's positions cursor.
class PositionBearbeiten {
public:
    explicit PositionBearbeiten(Kontext& k) : k_(k) {}

    // The positions' source allows editing and the document may be edited.
    bool darfAendern() const;
    // Starts editing the positions while they are browsed; true when they are being edited.
    bool bearbeiten();

    // "Elemente einblenden" while the positions are filtered, else "Elemente ausblenden".
    QString ElementeItemText() const;
    void Baugruppeneinblenden();
    EinfuegenItem PositionEinfuegenItem(bool sorvanta, bool nurLesen) const;
    void PositionEinfuegen();

    // A new sort or element below the current position, left in edit state.
    void ButtonSortenClick();
    // A position being inserted takes the next number after asking.
    void ButtonIDClick();
    // Leaving the discount, price or purchase-price edit rounds its field.
    void FeldRunden(const QString& feldName);
    // "+" and "-" in a date edit of the position.
    void DatumVerschieben(const QString& feldName, int tage);
    void SkontoFaehigClick(bool an);
    void RabattFaehigClick(bool an);
    // The state the box is to show afterwards.
    bool MultiplikatorClick(bool an, bool sorvanta);
    // The item the remainder box is to show afterwards.
    int WiderrufChange(int index);
    void ButtonAbgabeClick();
    // A chosen item of the article-number menu.
    void ArtNrGewaehlt(ArtikelInPosition& artikel, const QString& nummer);

    // The choosers of the position page; each writes its choice while the editor may.
    void ButtonMwStClick();
    void ButtonPEClick();
    void ButtonFibuKontoClick();
    // The take-over link becomes editable; the group the box is to show.
    int UebernahmeAendern();

private:
    std::optional<QString> waehlen(const char* picker, bool uebernehmen, int art = 0) const;

    Kontext& k_;
};

}  // namespace vx::beleg
