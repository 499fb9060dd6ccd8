#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::beleg {

class Kontext;
class Speichern;

// A selection wrapped in the print markup of `buchstabe` ("{B}" ... "{b}"): the selection keeps
// its start and grows by six.
struct Markierung {
    QString text;
    int start = 0;
    int laenge = 0;
};
Markierung TextMarkieren(const QString& text, int start, int laenge, QChar buchstabe);

// The settings of the delivery-note export, from section Belege.
struct LieferscheinExportEinstellung {
    // The address whose documents are exported under their subject; 0: none.
    int kunde = 0;
    QString spalte2 = QStringLiteral("Kunden-Artikelnummer");
    QString spalte5 = QStringLiteral("Lieferanten-Artikelnummer");
};
// The keys LieferscheinExportAdresse, LieferscheinExportSpalte2 and LieferscheinExportSpalte5
// of section Belege in the settings file `pfad`; missing ones keep the defaults.
LieferscheinExportEinstellung LieferscheinExportLesen(const QString& pfad);

// The header's handlers that decide something: deleting a cancelled document, the delivery
// date given to all positions, the accounting zone, the cash discount before sums, the clear
// buttons and the delivery-note export.
class KopfAktionen {
public:
    KopfAktionen(Kontext& kontext, Speichern& speichern);

    // The stock module is there; absent: it is not, and the export refuses.
    std::function<bool()> lagerVorhanden;
    LieferscheinExportEinstellung exportEinstellung;
    // The document's distribution list shown modally: the number of its entries afterwards;
    // absent or nullopt: the address module is not there.
    std::function<std::optional<int>(int gruppe, int id)> verteiler;
    // The three-choice dialog (headline, captions, explanations): the index of the button
    // pressed, nullopt when it was closed. Absent: a box of the dialog service asks.
    std::function<std::optional<int>(const QString&, const QStringList&, const QStringList&)>
        auswahl;

    void ButtonDeleteClick();
    // Shows the distribution list and keeps the document's count of entries in step.
    void ButtonVerteilerClick();
    // The menu item: asks all or only the empty ones, then gives the date.
    void LieferterminMenue();
    // The number of positions passed; `abgebrochen` when an error stopped the walk.
    int LieferterminUebertragen(bool alle, bool& abgebrochen);
    // The index the accounting-zone box is to show after the choice `index`.
    int ComboBoxFibuChange(int index);
    // The state the box is to show after it was set to `an`.
    bool CheckBoxVorSummenSkontoClick(bool an);
    // A clear button of a header field; `gebucht` ones only below status 8.
    void FeldLeeren(const QString& feld);
    // The export file, or an empty name when nothing was written.
    QString ButtonExportClick(const QString& programmOrdner);

private:
    Kontext& k_;
    Speichern& speichern_;
};

}  // namespace vx::beleg
