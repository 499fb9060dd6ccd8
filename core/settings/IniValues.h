#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

namespace vx::core {

// The values of Velmarix.ini that are not process-wide switches, one field per key, named after
// the key. Numbered keys live in arrays indexed by their number (index 0 is unused). The member
// initialisers are the values that hold before the file is read.

struct SystemIni {
    bool Init = false;
    bool BDEInstall = true;
    bool StartCheck = true;
    bool AllIn = false;
    bool ShowDebug = false;
    bool Protokoll = false;
    bool ExtraFelder = false;
    bool KnowledgeBase = true;
    bool UrlaubsKredit = false;
    bool SetNetDir = false;
    QString FormularFont;
    int FormularFontSize = 0;
    QDate KasseDatum{1899, 12, 31};
    int WaehrungsDruck = 0;
    int VirtualStore = 1;
    // Digits of an inventory number; the configuration offers 1 to 8.
    static constexpr int InventarNummerMax = 8;
    int InventarNummer = 3;
    bool InventarArtikel = false;
    bool ToDo = false;
    bool Wartung = false;
};

struct DruckerIni {
    std::array<QString, 8> Name;  // 1 to 7
};

struct AdressenIni {
    QString Kennung1;
    QString Kennung2;
    bool Kennung1L = true;
    bool Kennung2L = true;
    QString Beruf;
    QString Signatur;
    QString LeistungEntfernung = QStringLiteral("km");
    bool IBAN = false;
};

struct ArtikelIni {
    std::array<QString, 6> Staffel;       // 1 to 5
    std::array<bool, 6> StaffelRabatt{};  // 1 to 5
    bool HighlightShop = false;
    QString GarantieMonate;
    QString GarantieHersteller;
    QString Kennung;
    QString Kennung2;
    QString Kennung3;
    bool Kennung2L = true;
    bool Kennung3L = true;
    QStringList TextKennungen;      // whole values; the first character is the identifier
    std::array<QString, 6> Filter;  // 1 to 5
};

struct WebShopIni {
    QString ExKatFile;
    QString ExArtKatFile;
    QString ExArtPicFile;
    QString ExArtFile;
    bool PseudoAktion = false;
    bool ExOverwrite = true;
    QString PseudoArtikelAdd;
    QString ExPicDir;
    QString ExEttDir;
    QString ImportHeader;
};

struct InventarIni {
    std::array<QString, 7> Zustand;  // 1 to 6
};

struct DateiAblageIni {
    QString Statisch;
    QString Dynamisch;
    QString Mobil;
    QString Archiv;
    QString Export;
    bool Adressen = false;
    bool Ansprechpartner = false;
    bool Artikel = false;
    int ArchivForm = 0;
    bool Check = false;
};

struct KuvertixIni {
    QString Verzeichnis;
};

struct BelegeIni {
    int Baugruppe = 0;  // holds Elemente when Baugruppe is 0
    int BNUmrechnungMelden = 1;
    bool AnzeigeSummeBrutto = false;
    bool CheckDebKredKonto = true;
    bool AskDebKredKonto = true;
    QString VerteilerLfrs;
    QString UPSExport;
    QString UPSImport;
    QString UPSLink;
    // The firm's shipper number at the carrier and the goods text of its foreign shipments.
    QString UPSVersender;
    QString UPSWarenAusland = QStringLiteral("Kosmetik / Vitamine");
    QString DPDLink;
    QString DPDImport;
    bool ArtikelReservierung = false;
    int PDFSetztGedruckt = 1;
    int ImportAuftrag = 0;
    std::array<int, 11> Ausgabe{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // 1 to 10
    std::array<bool, 11> ExportOnline{};                           // 1 to 10
    std::array<bool, 5> ZahlMoral{};                               // 1 to 4
    int ZahlMoralTage = -1;
    bool ArtikelNrAendern = false;
    bool AdresseDebKred = false;
    bool ArtNeuNrSilent = false;
    QString Ausfuehrung;
    int AusfuehrungListe = 0;
    bool ZahlBedA = false;
    bool ZahlBedE = false;
    bool ZahlBedL = false;
    bool ZahlBedAAdresse = false;
    bool ZahlBedEAdresse = false;
    bool ZahlBedLAdresse = false;
    bool LieferBedA = false;
    bool LieferBedL = false;
    bool LieferBedAAdresse = false;
    bool LieferBedLAdresse = false;
    bool KanbanSkipPrint = false;
    bool GesamtRabatt = true;
    bool Sachbearbeiter = true;
    QString FaxAGBText;
    QString PdfAGBText;
    int FaxAGB = 0;
    int PdfAGB = 0;
    int FaxDateiBeleg = 0;
    int PdfDateiBeleg = 0;
    int FaxDateiArtikel = 0;
    int PdfDateiArtikel = 0;
    QString Auswahl1Text;
    QString Auswahl2Text;
    QString Auswahl3Text;
    int Auswahl1 = -1;
    int Auswahl2 = -1;
    int Auswahl3 = -1;
    int Auswahl1Fax = -1;
    int Auswahl2Fax = -1;
    int Auswahl3Fax = -1;
    int Auswahl1Pdf = -1;
    int Auswahl2Pdf = -1;
    int Auswahl3Pdf = -1;
    QString ExportPrinter;
    int ExportSekunden = 30;
    int ExportAnzahl = 1;
    int ExportAnzahlNacht = 3;
    // An invalid time means: no night start (end).
    QTime ExportNachtVon{21, 30};
    QTime ExportNachtBis{4, 0};
};

// Separators and text delimiters of the CSV files, one character each.
struct CsvIni {
    QChar Trenner = u';';
    QChar TrennerFibu = u';';
    QChar TrennerVersand = u';';
    QChar Maske = u'"';
    QChar MaskeFibu = u' ';
    QChar MaskeVersand = u'"';
    bool HeaderVersand = true;
    bool StrasseVersand = false;
};

struct FibuIni {
    bool Header = true;
    bool SollHabenKonto = false;
    bool SollHabenUmsatz = false;
    int BuchTextLang = 1;
    bool ARHaben = true;
    bool ERHaben = false;
    bool BelegNr = false;
    bool MandExtension = true;
    bool DateiLink = false;
    bool NameUmstellen = false;
    bool NichtBuchen = false;
    bool CentKorrektur = false;
    QString ExportVerzeichnis;
    int BelegFeldOption = 0;
    int K1 = 0;
    int K2 = 0;
    int VKSkontoEU = 0;
    int VKSkontoWelt = 0;
};

// The calendar's colour and signal names.
struct TermineIni {
    std::array<QString, 7> Farbe;    // 1 to 6
    std::array<QString, 7> Melodie;  // 1 to 6
};

struct OPIni {
    int TageSkontoAsk = 0;
};

struct ArtIDaAendIni {
    static constexpr int MaxAnzahl = 20;
    int Anzahl = 0;
    std::array<QString, MaxAnzahl + 1> IDa;  // 1 to Anzahl
    std::array<QString, MaxAnzahl + 1> Bez;  // 1 to Anzahl
};

struct MapIni {
    QString Char = QStringLiteral("##");
    QString Link;
    QString Route;
    QString Search;
    QString Ka;
    QString Ga;
    QString Ko;
    QString Go;
    QString Ku;
    QString Gu;
    QString Sz;
};

// The warehouse's installation values: the address of a place's stocking note and the prefix of
// its subject.
struct LagerIni {
    int LieferscheinAdresse = 1000069;
    QString BetreffPraefix;
};

struct ZeitIni {
    int AnzeigeUrlaubTage = -1;
    int AnzeigeProdStMax = -1;
};

struct IniValues {
    SystemIni System;
    DruckerIni Drucker;
    AdressenIni Adressen;
    ArtikelIni Artikel;
    WebShopIni WebShop;
    InventarIni Inventar;
    DateiAblageIni DateiAblage;
    KuvertixIni Kuvertix;
    BelegeIni Belege;
    CsvIni Csv;
    FibuIni Fibu;
    TermineIni Termine;
    OPIni OP;
    ArtIDaAendIni ArtIDaAend;
    MapIni Map;
    ZeitIni Zeit;
    LagerIni Lager;
    // Whether the exchange folder of the mail program exists after reading.
    bool KuvertixVerzeichnisOK = false;
};

}  // namespace vx::core
