/*
 * Gives typed, read-only access to the settings of the active client, one accessor for each
 * setting. An accessor either passes its column name to a private reader, which fetches the field
 * from the client table and converts it, or returns a member of the settings in memory. The two
 * sources can disagree: after an edit of the record the first kind shows the new value, the second
 * the old one until the settings are loaded again. Moving the table to another client likewise
 * changes only the first kind. The column list by theme stands beside the class and is not used by
 * the accessors.
 */
#pragma once

#include "core/clientsettings/MandantEinstellungen.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <span>

namespace vx::db {
// A forward declaration is enough, since the header only keeps a reference to the table and calls
// nothing on it.
class Table;
}

namespace vx::core {

// Groups the columns in the list of mandantSpalten; the accessors of the class follow the same
// order of themes.
enum class MandantThema {
    Identitaet,  // identity, sender and appearance
    Ordner,      // data folders and sharing between clients
    Adressen,
    Artikel,       // articles, prices and scanner
    Belege,        // documents and printing
    OffenePosten,  // open items, dunning and direct debits
    Buchhaltung,
    Produktion,    // production and calculation
    Fensterstart,  // start behaviour of the windows
};

// One setting column of the client record; runs written "Formular1..13". A held one acts only
// after the next load of the client settings, any other at once.
struct MandantSpalte {
    // Applies to every column named in spalten.
    MandantThema thema;
    // Column names separated by blanks. A number inside a name, as in "Objekte4Adresse", cannot be
    // written as a run, so such columns are spelled out.
    const char* spalten;
    // True for columns whose change waits for the next load.
    bool gehalten;
};

// The rows in theme order; a theme can span several rows, so collect all rows with the same thema
// rather than stopping at the first.
std::span<const MandantSpalte> mandantSpalten();

// The settings of the active client by theme. Values that act at once are read from the record
// the client table stands on at the moment they are asked for; held values come from the
// settings loaded last (for a client sharing a main client's addresses or articles those are
// the main client's).
class MandantDatensatz {
public:
    // Both arguments are kept by reference and must outlive this object.
    MandantDatensatz(vx::db::Table& mandanten, const MandantEinstellungen& gehalten);

    // Identity, sender and appearance.
    QString Bezeichnung() const { return text("Bezeichnung"); }
    // Returned as text, like the other columns ending in IDa; a null column gives an empty string.
    QString AnredeIDa() const { return text("AnredeIDa"); }
    QString Name1() const { return text("Name1"); }
    QString Name2() const { return text("Name2"); }
    QString Strasse() const { return text("Strasse"); }
    QString Plz() const { return text("Plz"); }
    QString Ort() const { return text("Ort"); }
    QString PostfachPlz() const { return text("PostfachPlz"); }
    QString PostfachOrt() const { return text("PostfachOrt"); }
    QString Postfach() const { return text("Postfach"); }
    QString LandIDa() const { return text("LandIDa"); }
    QString Telefon1() const { return text("Telefon1"); }
    QString Telefon2() const { return text("Telefon2"); }
    QString Fax1() const { return text("Fax1"); }
    QString Fax2() const { return text("Fax2"); }
    QString EMail() const { return text("EMail"); }
    QString HomePage() const { return text("HomePage"); }
    QString Inhaber() const { return text("Inhaber"); }
    QString HandRegBlatt() const { return text("HandRegBlatt"); }
    QString RegGericht() const { return text("RegGericht"); }
    QString SteuerNr() const { return text("SteuerNr"); }
    QString UStID() const { return text("UStID"); }
    QString GLN() const { return text("GLN"); }
    QString Notizen() const { return text("Notizen"); }
    // Comes from memory, unlike the sender data above: a newly saved colour shows here only after
    // the next load.
    int Farbe() const { return m_.Farbe; }

    // Data folders and sharing.
    QString DatenVerzeichnis() const { return text("DatenVerzeichnis"); }
    bool EigeneDatenbank() const { return flag("EigeneDatenbank"); }
    bool EigeneAdressen() const { return flag("EigeneAdressen"); }
    bool EigeneArtikel() const { return flag("EigeneArtikel"); }
    // Read from the record and not from the member of the same name in MandantEinstellungen, so
    // the two can differ after an edit.
    bool EigeneMwStSaetze() const { return flag("EigeneMwStSaetze"); }
    // Empty when the client has no main client; test it before use, since 0 would count as an ID.
    std::optional<int> HauptMandantID() const;
    // This and ArtikelMandantID are -1 before the first load. They are held while the flags above
    // are live, so after an edit EigeneAdressen can already be true while this still names the
    // main client.
    int AdressMandantID() const { return m_.AdressMandantID; }
    int ArtikelMandantID() const { return m_.ArtikelMandantID; }

    // Addresses.
    bool TelefonKurzwahl() const { return flag("TelefonKurzwahl"); }
    // Neither from the record nor from the held settings, but from the tools globals.
    bool VornameInMatchCode() const;
    bool DoppeltIndexHausNr() const { return m_.DoppeltIndexHausNr; }
    bool AutoDebKredNr() const { return m_.AutoDebKredNr; }
    bool TermineLoeschen() const { return m_.TermineLoeschen; }
    bool MultiBank() const { return m_.MultiBank; }
    bool ListenNummer() const { return flag("ListenNummer"); }
    bool ListenNameUmstellen() const { return flag("ListenNameUmstellen"); }
    bool ListenPostleitzahl() const { return flag("ListenPostleitzahl"); }
    // A null column gives 0.0, the same as a stored limit of zero.
    double Kreditlimit() const { return betrag("Kreditlimit"); }
    int KontaktForm() const { return zahl("KontaktForm"); }
    // Held, and empty before the first load, as is SpracheIDa; the two terms of payment and
    // delivery below are live.
    QString WaehrungIDa() const { return m_.WaehrungIDa; }
    QString SpracheIDa() const { return m_.SpracheIDa; }
    QString ZahlungsbedingungIDa() const { return text("ZahlungsbedingungIDa"); }
    QString LieferbedingungIDa() const { return text("LieferbedingungIDa"); }
    bool Bruttopreise() const { return flag("Bruttopreise"); }
    int TermineKWSet() const { return m_.TermineKWSet; }
    QString TextVorAnsprechpartner() const { return text("TextVorAnsprechpartner"); }
    bool AutoanredeInText() const { return flag("AutoanredeInText"); }

    // Articles, prices and scanner.
    int NachKommaPreis() const { return m_.NachKommaPreis; }
    int NachKommaMenge() const { return m_.NachKommaMenge; }
    int NachKommaRabatt() const { return m_.NachKommaRabatt; }
    bool KeineEinkaufspreise() const { return m_.KeineEinkaufspreise; }
    bool EKNettoVerwenden() const { return flag("EKNettoVerwenden"); }
    int ArtikelTyp() const { return zahl("ArtikelTyp"); }
    int MwStSatzID() const { return zahl("MwStSatzID"); }
    QString PreisFindungIDa() const { return text("PreisFindungIDa"); }
    // An invalid date means that no new prices are set; check isValid before comparing or printing
    // it.
    QDate NeuePreiseAb() const { return m_.NeuePreiseAb; }
    // Invalid before the first load. The date is held while InventurStatus and InventurAltbestand
    // are live, so the three need not belong to the same state of the record.
    QDate InventurDatum() const { return m_.InventurDatum; }
    int InventurStatus() const { return zahl("InventurStatus"); }
    int InventurAltbestand() const { return zahl("InventurAltbestand"); }
    QString BarcodeHeader() const { return m_.BarcodeHeader; }
    QString BarcodeTerminator() const { return m_.BarcodeTerminator; }
    // One character, "#" before the first load.
    QChar BarcodeChar() const { return m_.BarcodeChar; }
    // Ten asterisks before the first load, the same text preisCodeOf gives for an empty column.
    QString PreisCode() const { return m_.PreisCode; }
    bool SucheEANCode() const { return m_.SucheEANCode; }

    // Documents and printing; kinds 1 to 13.
    QString Formular(int belegArt) const { return text("Formular", belegArt); }
    QString Druck(int belegArt) const { return text("Druck", belegArt); }
    // The AT and ATE columns carry no number, so Formular and Druck cannot reach them and they
    // have accessors of their own.
    QString FormularAT() const { return text("FormularAT"); }
    QString DruckAT() const { return text("DruckAT"); }
    QString FormularATE() const { return text("FormularATE"); }
    QString DruckATE() const { return text("DruckATE"); }
    int BriefbogenDruck() const { return zahl("BriefbogenDruck"); }
    int ListenDrucker() const { return zahl("ListenDrucker"); }
    bool RechnungsKopie() const { return m_.RechnungsKopie; }
    // Three-valued: -1 leaves the choice to the address, 0 is no, 1 is yes. Compare it with the
    // numbers; used as a bool, -1 would count as yes.
    int Rabattdruck() const { return m_.Rabattdruck; }
    bool RabattInPosition() const { return flag("RabattInPosition"); }
    bool Volumenpunkte() const { return m_.Volumenpunkte; }
    bool ZusatztextEingangsLfrs() const { return flag("ZusatztextEingangsLfrs"); }
    QString ObjektText() const { return text("ObjektText"); }
    bool DruckAB() const { return flag("DruckAB"); }
    bool DruckGesamttasche() const { return flag("DruckGesamttasche"); }
    bool DruckEinzeltaschen() const { return flag("DruckEinzeltaschen"); }
    int AuftragErledigtFrage() const { return zahl("AuftragErledigtFrage"); }
    int BelegBankZuweisen() const { return m_.BelegBankZuweisen; }
    int BelegKKZuweisen() const { return m_.BelegKKZuweisen; }
    int AngebotTerminTage() const { return zahl("AngebotTerminTage"); }
    QString AngebotTerminIDa() const { return text("AngebotTerminIDa"); }
    int AngebotTerminBenutzer() const { return zahl("AngebotTerminBenutzer"); }
    int AngebotTerminErledigt() const { return zahl("AngebotTerminErledigt"); }
    QString ZahlungsArtIDa() const { return text("ZahlungsArtIDa"); }

    // Open items, dunning and direct debits; reminder levels 1 to 4.
    int MahnTage(int stufe) const { return zahl("MahnTage", stufe); }
    int MahnFrist(int stufe) const { return zahl("MahnFrist", stufe); }
    QString FormularMahn(int stufe) const { return text("FormularMahn", stufe); }
    QString DruckMahn(int stufe) const { return text("DruckMahn", stufe); }
    QString FormularKontoauszug() const { return text("FormularKontoauszug"); }
    QString DruckKontoauszug() const { return text("DruckKontoauszug"); }
    int HoechsteMahnstufe() const { return zahl("HoechsteMahnstufe"); }
    int AufschiebenTage() const { return zahl("AufschiebenTage"); }
    int MahngebuehrenAbMS() const { return zahl("MahngebuehrenAbMS"); }
    double Mahngebuehren() const { return betrag("Mahngebuehren"); }
    int ZinsenAbMahnstufe() const { return zahl("ZinsenAbMahnstufe"); }
    double ZinsenProzent() const { return betrag("ZinsenProzent"); }
    bool OPEinzelMahn() const { return flag("OPEinzelMahn"); }
    bool GutschriftOhneSkonto() const { return flag("GutschriftOhneSkonto"); }
    double MindAbbuchung() const { return betrag("MindAbbuchung"); }
    double MindAbbuchungRate() const { return betrag("MindAbbuchungRate"); }
    QString GlaebigerID() const { return text("GlaebigerID"); }
    // Held, and 0 before the first load, whereas the rest of this group is read live.
    int SammelDebKto() const { return m_.SammelDebKto; }

    // Accounting.
    int UmsatzsteuerSystem() const { return m_.UmsatzsteuerSystem; }
    // The column as saved (0 inactive); the accounting format in force is FibuFormat.
    int FiBuSchnittstelle() const { return zahl("FiBuSchnittstelle"); }
    // Held, with the coding given in MandantEinstellungen: 0 is none, 1 to 4 name a format. After
    // an edit of the column it can differ from FiBuSchnittstelle until the next load.
    int FibuFormat() const { return m_.FibuFormat; }
    int FibuFirma() const { return zahl("FibuFirma"); }
    int FiBuKontoEKEU() const { return zahl("FiBuKontoEKEU"); }
    int FiBuKontoEKWelt() const { return zahl("FiBuKontoEKWelt"); }
    int FiBuKontoVKEU() const { return zahl("FiBuKontoVKEU"); }
    int FiBuKontoVKWelt() const { return zahl("FiBuKontoVKWelt"); }
    int FiBuKontoKasse() const { return zahl("FiBuKontoKasse"); }
    int DebKtoAllgemein() const { return zahl("DebKtoAllgemein"); }
    int WirtschaftsJahrMonat() const { return zahl("WirtschaftsJahrMonat"); }
    int FibuStSatzNrOhneMwSt() const { return zahl("FibuStSatzNrOhneMwSt"); }
    bool FibuVarialKontoInkl() const { return m_.FibuVarialKontoInkl; }
    bool FibuKontenIndividuell() const { return m_.FibuKontenIndividuell; }
    bool FibuKontenBeiAnlage() const { return flag("FibuKontenBeiAnlage"); }

    // Production and calculation; wage groups 1 to 3, extra places 4 to 6.
    QString Lohnklasse(int gruppe) const { return text("Lohnklasse", gruppe); }
    double Stundenlohn(int gruppe) const { return betrag("Stundenlohn", gruppe); }
    double AufschlagLohn() const { return betrag("AufschlagLohn"); }
    double AufschlagMaterial() const { return betrag("AufschlagMaterial"); }
    double AufschlagFremd() const { return betrag("AufschlagFremd"); }
    double AufschlagGesamt() const { return betrag("AufschlagGesamt"); }
    // Reads "Objekte4" to "Objekte6"; numbers below 4 have no column in the list.
    QString Objekte(int platz) const { return text("Objekte", platz); }
    // Uses the same place number as Objekte, but the number goes into the middle of the name,
    // which the private readers do not build; hence the separate definition.
    bool ObjekteAdresse(int platz) const;
    bool ObjekteInfo(int platz) const;

    // Start behaviour of the windows.
    bool CenterForm() const { return flag("CenterForm"); }
    bool AutoJumpLastAdressen() const { return flag("AutoJumpLastAdressen"); }
    bool AutoJumpLastArtikel() const { return flag("AutoJumpLastArtikel"); }
    bool AutoJumpLastBelege() const { return flag("AutoJumpLastBelege"); }
    bool AutoJumpLastOP() const { return flag("AutoJumpLastOP"); }

private:
    // All live accessors end here. The field is looked up by name at each call, so the value
    // follows the table's current record.
    QVariant wert(const QString& spalte) const;
    QString text(const char* spalte) const;
    // Overloads with n append the number to the column name before reading. flag has none, because
    // no numbered run holds switches.
    QString text(const char* spalte, int n) const;
    bool flag(const char* spalte) const;
    int zahl(const char* spalte) const;
    int zahl(const char* spalte, int n) const;
    double betrag(const char* spalte) const;
    double betrag(const char* spalte, int n) const;

    // Not owned. Whoever moves this table to another record changes what the live accessors
    // return.
    vx::db::Table& t_;
    // A reference and not a copy, so a later load into the same object is seen here at once. Both
    // references also rule out assigning one MandantDatensatz to another.
    const MandantEinstellungen& m_;
};

}  // namespace vx::core
