/*
 * Lists the setting columns by theme and reads single settings out of the client table. Each typed
 * reader takes or builds a column name, passes it to wert and converts the QVariant that comes
 * back, so wert is the one place where the table is touched. Nothing is cached: an answer belongs
 * to the record the table stands on at the time of the call. VornameInMatchCode goes another way
 * and asks the tools globals.
 */
#include "core/clientsettings/MandantDatensatz.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::core {

namespace {

using T = MandantThema;

// A row carries one theme and one gehalten value for all its columns, so a column that differs in
// either needs a row of its own. The readers below do not consult this table: a new setting needs
// its entry here and, separately, its accessor in the class.
constexpr MandantSpalte kSpalten[] = {
    {T::Identitaet, "Bezeichnung", false},
    {T::Identitaet,
     "AnredeIDa Name1 Name2 Strasse Plz Ort PostfachPlz PostfachOrt Postfach LandIDa", false},
    {T::Identitaet, "Telefon1 Telefon2 Fax1 Fax2 EMail HomePage Inhaber", false},
    {T::Identitaet, "HandRegBlatt RegGericht SteuerNr UStID GLN", false},
    {T::Identitaet, "Notizen", false},
    {T::Identitaet, "Farbe", true},
    {T::Ordner, "DatenVerzeichnis EigeneDatenbank EigeneAdressen EigeneArtikel EigeneMwStSaetze",
     false},
    {T::Ordner, "HauptMandantID", true},
    {T::Adressen, "TelefonKurzwahl", false},
    {T::Adressen, "VornameInMatchCode DoppeltIndexHausNr AutoDebKredNr TermineLoeschen MultiBank",
     true},
    {T::Adressen, "ListenNummer ListenNameUmstellen ListenPostleitzahl Kreditlimit KontaktForm",
     false},
    {T::Adressen, "WaehrungIDa SpracheIDa", true},
    {T::Adressen, "ZahlungsbedingungIDa LieferbedingungIDa Bruttopreise", false},
    {T::Adressen, "TermineKWSet", true},
    {T::Adressen, "TextVorAnsprechpartner AutoanredeInText", false},
    {T::Artikel, "NachKommaPreis NachKommaMenge NachKommaRabatt KeineEinkaufspreise", true},
    {T::Artikel, "EKNettoVerwenden ArtikelTyp MwStSatzID PreisFindungIDa", false},
    {T::Artikel, "NeuePreiseAb InventurDatum", true},
    {T::Artikel, "InventurStatus InventurAltbestand", false},
    {T::Artikel, "BarcodeHeader BarcodeTerminator BarcodeChar PreisCode SucheEANCode", true},
    {T::Belege, "Formular1..13 Druck1..13 FormularAT DruckAT FormularATE DruckATE", false},
    {T::Belege, "BriefbogenDruck ListenDrucker", false},
    {T::Belege, "RechnungsKopie Rabattdruck", true},
    {T::Belege, "RabattInPosition", false},
    {T::Belege, "Volumenpunkte", true},
    {T::Belege,
     "ZusatztextEingangsLfrs ObjektText DruckAB DruckGesamttasche DruckEinzeltaschen "
     "AuftragErledigtFrage",
     false},
    {T::Belege, "BelegBankZuweisen BelegKKZuweisen", true},
    {T::Belege,
     "AngebotTerminTage AngebotTerminIDa AngebotTerminBenutzer AngebotTerminErledigt "
     "ZahlungsArtIDa",
     false},
    {T::OffenePosten,
     "MahnTage1..4 MahnFrist1..4 FormularMahn1..4 DruckMahn1..4 FormularKontoauszug "
     "DruckKontoauszug HoechsteMahnstufe AufschiebenTage MahngebuehrenAbMS Mahngebuehren "
     "ZinsenAbMahnstufe ZinsenProzent OPEinzelMahn GutschriftOhneSkonto MindAbbuchung "
     "MindAbbuchungRate GlaebigerID",
     false},
    {T::OffenePosten, "SammelDebKto", true},
    {T::Buchhaltung, "UmsatzsteuerSystem FiBuSchnittstelle", true},
    {T::Buchhaltung,
     "FibuFirma FiBuKontoEKEU FiBuKontoEKWelt FiBuKontoVKEU FiBuKontoVKWelt FiBuKontoKasse "
     "DebKtoAllgemein WirtschaftsJahrMonat FibuStSatzNrOhneMwSt",
     false},
    {T::Buchhaltung, "FibuVarialKontoInkl FibuKontenIndividuell", true},
    {T::Buchhaltung, "FibuKontenBeiAnlage", false},
    {T::Produktion,
     "Lohnklasse1..3 Stundenlohn1..3 AufschlagLohn AufschlagMaterial AufschlagFremd "
     "AufschlagGesamt",
     false},
    {T::Produktion, "Objekte4..6", true},
    {T::Produktion,
     "Objekte4Adresse Objekte5Adresse Objekte6Adresse Objekte4Info Objekte5Info Objekte6Info",
     false},
    {T::Fensterstart, "CenterForm", true},
    {T::Fensterstart, "AutoJumpLastAdressen AutoJumpLastArtikel AutoJumpLastBelege AutoJumpLastOP",
     false},
};

// numbered("MahnTage", 2) gives "MahnTage2". The number is taken as it comes, so callers keep it
// within the run that kSpalten lists for the column.
QString numbered(const char* spalte, int n) {
    return QString::fromLatin1(spalte) + QString::number(n);
}

}  // namespace

// The span points into a constant array with static lifetime, so callers may keep it as long as
// they like.
std::span<const MandantSpalte> mandantSpalten() {
    return kSpalten;
}

// Only binds the two references and reads nothing, so the table need not stand on a record yet.
MandantDatensatz::MandantDatensatz(vx::db::Table& mandanten, const MandantEinstellungen& gehalten)
    : t_(mandanten), m_(gehalten) {}

QVariant MandantDatensatz::wert(const QString& spalte) const {
    return t_.fieldByName(spalte).value();
}

// A null value becomes an empty text here, false in flag and 0 in zahl and betrag; the caller
// cannot tell it from a stored empty text or zero.
QString MandantDatensatz::text(const char* spalte) const {
    return wert(QString::fromLatin1(spalte)).toString();
}

QString MandantDatensatz::text(const char* spalte, int n) const {
    return wert(numbered(spalte, n)).toString();
}

bool MandantDatensatz::flag(const char* spalte) const {
    return wert(QString::fromLatin1(spalte)).toBool();
}

int MandantDatensatz::zahl(const char* spalte) const {
    return wert(QString::fromLatin1(spalte)).toInt();
}

int MandantDatensatz::zahl(const char* spalte, int n) const {
    return wert(numbered(spalte, n)).toInt();
}

double MandantDatensatz::betrag(const char* spalte) const {
    return wert(QString::fromLatin1(spalte)).toDouble();
}

double MandantDatensatz::betrag(const char* spalte, int n) const {
    return wert(numbered(spalte, n)).toDouble();
}

// Keeps null apart from a number, which zahl could not do: it would return 0 for a client without
// a main one.
std::optional<int> MandantDatensatz::HauptMandantID() const {
    const QVariant v = wert(QStringLiteral("HauptMandantID"));
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// MandantEinstellungen has no member for this setting; the value in force lies in the tools
// globals, and the record is not asked.
bool MandantDatensatz::VornameInMatchCode() const {
    return toolsGlobals().VornameInMatchCode;
}

// The number stands inside the column name, so numbered cannot build it: place 4 gives
// "Objekte4Adresse".
bool MandantDatensatz::ObjekteAdresse(int platz) const {
    return wert(QStringLiteral("Objekte%1Adresse").arg(platz)).toBool();
}

bool MandantDatensatz::ObjekteInfo(int platz) const {
    return wert(QStringLiteral("Objekte%1Info").arg(platz)).toBool();
}

}  // namespace vx::core
