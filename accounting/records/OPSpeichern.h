#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vx::accounting::records {

// One split line of an open item: net, VAT, rate key, account and tax key.
struct SplittZeile {
    std::optional<double> Netto, MwSt;
    std::optional<int> MwStSatzID, FiBuKonto, FiBuKontoBU;
    bool benutzt() const { return Netto.has_value() || MwSt.has_value(); }
};

// The fields of an open item the save derives or reads; an empty field is nullopt or a null
// date.
struct OPWerte {
    QString OPArt, Status, MahnStatus, BelegNummer;
    std::optional<double> Betrag, Gebuehren, BisherBezahlt, BisherBezahltSkonto;
    bool Mahnbescheid = false, Gutschrift = false;
    std::optional<int> AdresseID, BelegID, Bankeinzug, Aktion, Freigabe, SkontoTage, NettoTage,
        MaxAnzahlMahnungen, Mahnungen, Jahr, LfdNr, FiBuSplitt;
    QDate BelegDatum, Valuta, BezahltDatum, NaechsteFaelligkeit, NaechsteMahnung,
        NaechsteMahnungIndex;
    std::array<SplittZeile, 5> Splitt;
    // Read by the shown values and the entry checks only.
    QString WaehrungIDa, ZahlungsbedingungIDa;
    std::optional<double> SkontoProzent;
    std::optional<int> FiBuStatus;
    bool Abbuchen = false;
};

// What the save reads besides the record.
struct OPKontext {
    // Decimals of the record's own currency.
    int nachkommastellen = 2;
    // Days from the due date to the first dunning letter.
    int mahnTage1 = 0;
    // Whether the address has its dunning stop set.
    std::function<bool(int adresseId)> mahnstopp;
};

// The date items without a next dunning letter sort under: 12.12.3268.
QDate ohneMahnungIndex();
// Whole days since 30.12.1899; 0 for an empty date.
int tageszahl(const QDate& d);

// Rounds a filled amount to `stellen` decimals and empties it below -0.001.
void BetragRunden(std::optional<double>& betrag, int stellen);
// Moves the used split lines up without gaps and returns their number; the unused lines are
// emptied, except that line 1 keeps its rate and accounts when no line is used.
int SplittVerdichten(std::array<SplittZeile, 5>& zeilen);

// The steps of a save any writer runs, in their order; the entry checks of a payable typed
// into its form are not among them.
void betraegeRunden(OPWerte& op, int stellen);
void forderungZustand(OPWerte& op, const OPKontext& k);
// Transfer mark and value date of a payable (before the form's checks).
void verbindlichkeitVorbereiten(OPWerte& op);
void verbindlichkeitZustand(OPWerte& op);
void termine(OPWerte& op, int mahnTage1);

// The whole save of an open item without its questions and form checks.
void OPSpeichern(OPWerte& op, const OPKontext& k);

}  // namespace vx::accounting::records
