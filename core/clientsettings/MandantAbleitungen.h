#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

namespace vx::core {

// The accounting format of the column FiBuSchnittstelle: 1 to 4 as they are, anything else 0.
int fibuFormatOf(const QVariant& fiBuSchnittstelle);
// Whether the accounting menus of the lists are shown (DATEV, IBM, Varial).
bool fibuMenuesSichtbar(int fibuFormat);
// The code word cut to ten letters or filled with "*" to ten.
QString preisCodeOf(const QString& column);
// The first character, "#" for an empty column.
QChar barcodeCharOf(const QString& column);
QSet<QChar> barcodeEndeZeichenOf(const QString& terminator);
// -1 for an empty column, else 0 or 1.
int rabattdruckOf(const QVariant& column);
// Characters of the decimal text of the next number (-1 gives 2); -1 when the switch is off.
int nummerStellen(bool adresseDebKred, qint64 naechsteNummer);

// Which client's addresses and articles the active client uses.
struct MandantTeilung {
    int AdressMandantID = -1;
    int ArtikelMandantID = -1;
    bool EigeneArtikelDaten = false;
    // The main client's record is needed for its shared settings.
    bool hauptMandantNoetig = false;
};

struct MandantTeilungsDaten {
    int ID = 0;
    bool EigeneDatenbank = false;
    bool EigeneAdressen = false;
    bool EigeneArtikel = false;
    QVariant HauptMandantID;  // null: none
};

MandantTeilung mandantTeilung(const MandantTeilungsDaten& m);

}  // namespace vx::core
