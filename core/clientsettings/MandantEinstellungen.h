#pragma once

#include <QDate>
#include <QSet>
#include <QString>

namespace vx::core {

// The settings of the active client held in memory, loaded by SetEinstellungen. Each value is
// named after its client column where it copies one; the defaults are those before the first
// client is loaded.
struct MandantEinstellungen {
    int ID = -1;
    int Farbe = 0;
    // Whether the client keeps its own VAT rates; set with the client's folders, it decides
    // where TMwStSaetze lies.
    bool EigeneMwStSaetze = false;
    QString WaehrungIDa;
    QString LandIDa;
    QString SpracheIDa;
    int UmsatzsteuerSystem = 0;
    int FibuFormat = 0;  // 0 none, 1 DATEV, 2 IBM, 3 Varial, 4 EinÜb
    bool FibuVarialKontoInkl = false;
    bool FibuKontenIndividuell = false;
    QDate InventurDatum;
    bool DoppeltIndexHausNr = false;
    bool TermineLoeschen = false;
    bool AutoDebKredNr = false;
    bool MultiBank = false;
    int SammelDebKto = 0;
    bool Volumenpunkte = false;
    bool RechnungsKopie = false;
    int Rabattdruck = -1;  // -1 the address decides, 0 no, 1 yes
    int BelegBankZuweisen = 0;
    int BelegKKZuweisen = 0;
    int NachKommaPreis = 2;
    int NachKommaMenge = 2;
    int NachKommaMengeRunden = 3;
    int NachKommaRabatt = 3;
    int NachKommaWaehrung = 2;  // always the client currency's decimals
    int TermineKWSet = 0;
    QDate NeuePreiseAb;  // invalid: none
    bool KeineEinkaufspreise = false;
    bool SucheEANCode = false;
    bool NameUmstellen = true;
    QString BarcodeHeader;
    QString BarcodeTerminator;
    bool BarcodeAktiv = false;
    QSet<QChar> BarcodeEndeZeichen;
    QChar BarcodeChar = QLatin1Char('#');
    QString PreisCode = QStringLiteral("**********");
    int AdressMandantID = -1;
    int ArtikelMandantID = -1;
    bool EigeneArtikelDaten = false;
    int DebitorStellen = -1;
    int KreditorStellen = -1;
    bool FibuNummernkreis = false;

    bool operator==(const MandantEinstellungen&) const = default;
};

}  // namespace vx::core
