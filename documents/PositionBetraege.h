#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace vx::documents {

// The stored values of one position that its amounts and display texts come from.
struct PositionZeile {
    int ID = 0;
    std::optional<int> ID2;
    int BelegGruppeID = 0;
    std::optional<double> Menge, Multiplikator, Geliefert, Rabatt, EinzelPreis;
    // The print runs 1-4: quantity, price and calculated price; Preis[0] is also the order
    // type's fee.
    std::array<std::optional<double>, 4> Auflage, Preis, KalkPreis;
    QString MengeneinheitIDa;
    std::optional<QDate> FixDatum;
    std::optional<double> Einkaufspreis, EKRabatt, Gewicht, AbgabeWert;
    bool MultiplikatorJN = false;
    int PreisEinheit = 1;
    int AbgabeCode = 0;
    int Aktion = 0;
    std::optional<int> UebernahmeGruppeID, UebernahmeBelID, UebernahmeID;
    QString Bezeichnung, Beschriftung;
    QString AbLagerOrtIDa, AbLagerRegal, AbLagerBoden, AbLagerPlatz;
    QString ZuLagerOrtIDa, ZuLagerRegal, ZuLagerBoden, ZuLagerPlatz;
};

// What the amounts take from the document and the client.
struct PositionRahmen {
    bool auftragsTypPreise = false;  // the order type carries fees (order types on)
    bool rabattdruck = false;
    bool bruttopreise = false;
    int preisNachkomma = 2, mengeNachkomma = 2;
    bool sorvanta = false;
    bool aufKalkAktiv = false;  // the run calculation is on for the client
    bool mwstFrei = false;
    int waehrungNachkomma = 2;
    // The price unit of `MengeneinheitIDa` (screen-printing edition): caption and quantity;
    // none when the key is unknown.
    std::optional<std::pair<QString, int>> preiseinheit;
    bool auftragsEdition = false;  // order types on
    bool multiLager = false;
    bool objekte = false;
    QString preisCode;               // the client's code word for purchase prices
    std::optional<double> mwstSatz;  // the VAT rate at the document date; none without a key
    QString externName;              // the outside partner of action 3, when there is one
};

// The calculated fields of a position; an empty optional leaves its field empty.
struct PositionBetraege {
    QString Pos, UebernahmeGruppe, Uebernahme, BezeichnungGrid;
    std::optional<double> RabattGrid, MengeGrid, MultiplikatorGrid, GeliefertGrid, MwStGrid;
    double GesamtMenge = 0, GesamtOR = 0, GesamtPreis = 0, RabattPreis = 0;
    double EinzelpreisNetto = 0, EKNetto = 0, SummeEK = 0, Erloes = 0, GesamtGewicht = 0;
    QString EKNettoCode, SummeEKCode;
    std::optional<double> MwStSatz, AbgabeBetrag;
    QString AbLager, ZuLager, AktionText;
    // The screen-printing edition's run prices.
    QString PreiseinheitText;
    std::optional<int> PreiseinheitMenge, KW;
    std::optional<double> PreisNetto, PreisMwSt, PreisBrutto;
    std::array<std::optional<double>, 4> PreisNettoLauf;  // [1]..[3]: PreisNetto2-4
    std::array<std::optional<double>, 4> KalkPreisPE;
    QString Vorkalkulation;
    bool aktionUngueltig = false;  // Aktion outside 0-9
};

// The number as the lists show it ("3", "3.2"), the one-line text of the grids, and the purchase
// price after the purchase discount (unrounded without one).
QString PositionNummerText(const PositionZeile& z);
QString BezeichnungGrid(const PositionZeile& z, bool auftragsEdition);
double EKNetto(const PositionZeile& z, int preisNachkomma);

// The quantity in price units; the screen-printing edition counts the quantity itself.
double GesamtMenge(const PositionZeile& z, int mengeNachkomma, bool sorvanta);

// The screen-printing edition's price unit of a position: caption and quantity of the unit found
// for its key, "Gesamtpreis" without a key, "Unbekannt" for a key not found.
std::pair<QString, int> PreiseinheitAnzeige(const QString& einheitIDa,
                                            const std::optional<std::pair<QString, int>>& gefunden);
// The calculated price per price unit of each print run; empty for a run without quantity.
std::array<std::optional<double>, 4> KalkPreiseJeEinheit(const PositionZeile& z, int pem);

// Every amount and display text of a position, from its stored values alone.
PositionBetraege BerechnePosition(const PositionZeile& z, const PositionRahmen& r);

// The names of the production actions 0-9 and of the levy codes 0-8; empty outside.
QString PositionAktion(int aktion);
QString AbgabeText(int code);

}  // namespace vx::documents
