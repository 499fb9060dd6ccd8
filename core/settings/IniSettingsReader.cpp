/*
 * Turns an already loaded IniFile into the program's settings structures, with a default for each
 * key that is missing or is not of its type. readIniSettings drives the pass: the "System" section
 * is read first and the edition is derived from it, because later readers depend on those
 * switches. The section readers then fill their own structure, and some correct values that
 * contradict each other. Nothing is written back to the settings file, but a read can open message
 * dialogs and create the Kuvertix folder. Fields that a reader skips keep what the caller passed
 * in.
 */
#include "core/settings/IniSettingsReader.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsHelpers.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>

namespace vx::core {

namespace {

// Reads the keys of one section; the helpers keep the reader below close to the list of keys.
class Section {
public:
    // Holds a reference to the file and no copy, so the IniFile has to outlive the Section. The
    // readers below meet this by building sections as locals or temporaries on the caller's file.
    Section(const IniFile& ini, const char* name) : ini_(ini), name_(QLatin1String(name)) {}

    bool flag(const QString& key, bool def) const { return ini_.readBool(name_, key, def); }
    int number(const QString& key, int def) const { return ini_.readInt(name_, key, def); }
    QString text(const QString& key, const QString& def = {}) const {
        return ini_.readString(name_, key, def);
    }
    QDate date(const QString& key, const QDate& def) const {
        return ini_.readDate(name_, key, def);
    }
    // Builds the names of numbered keys without padding: ("Staffel", 3) gives "Staffel3" and
    // ("Ausgabe", 10) gives "Ausgabe10".
    static QString numbered(const char* key, int n) {
        return QLatin1String(key) + QString::number(n);
    }

private:
    const IniFile& ini_;
    QString name_;
};

// A character code of the CSV section as one character of the old single-byte set.
QChar codeToChar(int code, QChar def) {
    // The range is tested before the cast to char below, which would otherwise fold a code such as
    // 315 onto 59 and yield a semicolon.
    if (code < 0 || code > 255)
        return def;
    // Codes from 128 to 159 differ between Windows-1252 and Latin-1, so a plain cast to QChar
    // would not do: 128 has to become the euro sign, not a control character.
    QStringDecoder decoder("windows-1252");
    const QString s = decoder.decode(QByteArray(1, char(code)));
    // A decoder that does not yield exactly one character counts like a code out of range and
    // gives the default.
    return s.size() == 1 ? s.front() : def;
}

// Minutes after midnight as a time of day; 0 and values from 1440 on mean "no time".
QTime minutesToTime(int minutes) {
    // The null QTime stands for "no time", so midnight itself cannot be configured. 1439 is the
    // last accepted value and gives 23:59.
    if (minutes < 1 || minutes > 1439)
        return QTime();
    return QTime(minutes / 60, minutes % 60);
}

// Takes the switches as the file states them, apart from Modus and Lager, which are adjusted here.
// deriveEdition changes several of them afterwards, so the values are not final when this returns.
void readSystem(const IniFile& ini, SystemIni& v, Switches& s) {
    const Section sec(ini, "System");
    SystemSwitches& sw = s.System;
    // A value below 0 is no edition: the file counts as not configured, so that the first
    // configuration runs instead of a silent end.
    sw.Modus = std::max(0, sec.number("Modus", 0));
    v.Init = sec.flag("Init", false);
    v.BDEInstall = sec.flag("BDEInstall", true);
    v.StartCheck = sec.flag("StartCheck", true);
    v.AllIn = sec.flag("AllIn", false);
    v.ShowDebug = sec.flag("ShowDebug", false);
    // The message appears in the middle of the read, before the remaining keys are stored, so the
    // structures are only partly filled while it is open.
    if (v.ShowDebug)
        ui::showInformation(QStringLiteral("ShowDebug on"));
    sw.PaarAnrede = sec.flag("PaarAnrede", false);
    sw.Geburtstag = sec.flag("Geburtstag", true);
    sw.KontoPool = sec.flag("KontoPool", false);
    sw.Termine = sec.flag("Termine", true);
    // A copy of the value just read: a later change to sw.Termine does not reach TermineGlobal.
    s.TermineGlobal = sw.Termine;
    sw.Vertraege = sec.flag("Vertraege", false);
    sw.Leistungen = sec.flag("Leistungen", true);
    v.Protokoll = sec.flag("Protokoll", false);
    v.ExtraFelder = sec.flag("ExtraFelder", false);
    sw.Lager = sec.flag("Lager", true);
    sw.MultiLager = sec.flag("MultiLager", false);
    // Several stores imply stock keeping, so MultiLager=1 overrides Lager=0. This has to follow
    // the read of Lager, which would overwrite it.
    if (sw.MultiLager)
        sw.Lager = true;
    sw.MultiLieferant = sec.flag("MultiLieferant", false);
    sw.Rabatte = sec.flag("Rabatte", false);
    sw.ArtikelLose = sec.flag("ArtikelLose", false);
    sw.ArtikelLosePreis = sec.flag("ArtikelLosePreis", false);
    sw.ArtikelTextPlus = sec.flag("ArtikelTextPlus", false);
    sw.Aufmass = sec.flag("Aufmass", false);
    sw.BlockText = sec.flag("BlockText", false);
    sw.EKVerband = sec.flag("EKVerband", false);
    sw.Versand = sec.flag("Versand", false);
    sw.VersandDPD = sec.flag("VersandDPD", false);
    sw.VersandUPS = sec.flag("VersandUPS", false);
    sw.Objekte = sec.flag("Objekte", false);
    sw.Verteiler = sec.flag("Verteiler", true);
    sw.ProdStufen = sec.flag("ProdStufen", false);
    sw.ArbVorgaenge = sec.flag("ArbVorgaenge", false);
    sw.AufTypen = sec.flag("AufTypen", false);
    sw.Zeiterfassung = sec.flag("Zeiterfassung", false);
    sw.ZeitScan = sec.flag("ZeitScan", false);
    sw.ZeitGlobal = sec.flag("ZeitGlobal", false);
    sw.AnAbMelden = sec.flag("AnAbMelden", false);
    v.KnowledgeBase = sec.flag("KnowledgeBase", true);
    v.UrlaubsKredit = sec.flag("UrlaubsKredit", false);
    sw.Vorgaenge = sec.flag("Vorgaenge", false);
    sw.TelefonIndex = sec.flag("TelefonIndex", false);
    sw.WebShop = sec.flag("WebShop", false);
    sw.AdresseInfo = sec.flag("AdresseInfo", false);
    sw.Sprachen = sec.flag("Sprachen", false);
    sw.AufKalk = sec.text("AufKalk");
    v.SetNetDir = sec.flag("SetNetDir", false);
    v.FormularFont = sec.text("FormularFont");
    v.FormularFontSize = sec.number("FormularFontSize", 0);
    sw.Kassenbuch = sec.flag("Kassenbuch", false);
    v.KasseDatum = sec.date("KasseDatum", QDate(1899, 12, 31));
    // The default covers a missing key.
    sw.VorwahlLand = sec.text("VorwahlLand", QStringLiteral("49"));
    v.WaehrungsDruck = sec.number("WaehrungsDruck", 0);
    v.VirtualStore = sec.number("VirtualStore", 1);
}

// Applies what the edition number in Modus dictates: 2 sets EditionAuftrag, 4 sets
// EditionSorvanta, and other numbers set neither. It needs the switches from readSystem and has to
// run before readBelege, which is handed EditionSorvanta.
void deriveEdition(Switches& s) {
    SystemSwitches& sw = s.System;
    s.EditionAuftrag = sw.Modus == 2;
    s.EditionSorvanta = sw.Modus == 4;
    // The edition can only switch Objekte on. With Modus 2 or 4 an explicit Objekte=0 therefore
    // has no effect, while in other modes the file decides.
    if (!sw.Objekte)
        sw.Objekte = s.EditionAuftrag || s.EditionSorvanta;
    if (s.EditionSorvanta)
        sw.ProdStufen = true;
    // Leistungen defaults to true, so with Modus 4 a file that lacks the key also comes through
    // here and shows the message. Only an explicit Leistungen=0 avoids it.
    if (sw.Leistungen && (s.EditionSorvanta || sw.BlockText || sw.AufTypen)) {
        sw.Leistungen = false;
        ui::showError(s.EditionSorvanta
                          ? QStringLiteral("In Sorvanta sind keine Leistungen erlaubt!")
                          : QStringLiteral("Keine Leistungen in Verbindung mit Blocktext oder "
                                           "AuftragsTypen erlaubt!"));
    }
    // From here on the edition alone decides these two switches and the file's values are lost.
    // The check above tests the file's values, so these assignments have to stay below it.
    sw.BlockText = s.EditionSorvanta;
    sw.AufTypen = s.EditionAuftrag;
    // These switches are forced on for this edition whatever the file says. For other editions
    // they keep the values from the file.
    if (s.EditionSorvanta) {
        sw.Versand = true;
        s.EditionName = QStringLiteral("Sorvanta");
        sw.KontoPool = true;
        sw.AdresseInfo = true;
        sw.ZeitGlobal = true;
        sw.VersandDPD = true;
    }
}

// The three parts are accepted or refused together: 255, 300, 0 gives the default blue, not a
// colour with one part corrected. Callers pass -1 for a missing key, so a single missing part also
// selects the default.
QColor editModeColor(int red, int green, int blue) {
    const auto inRange = [](int c) { return c >= 0 && c <= 255; };
    if (inRange(red) && inRange(green) && inRange(blue))
        return QColor(red, green, blue);
    return QColor(0, 0, 223);
}

void readArtikel(const IniFile& ini, ArtikelIni& a) {
    const Section sec(ini, "Artikel");
    // The arrays are used from index 1, matching the numbers in the key names; index 0 is not
    // written.
    for (int n = 1; n <= 5; ++n) {
        a.Staffel[n] = sec.text(Section::numbered("Staffel", n));
        a.StaffelRabatt[n] = sec.flag(Section::numbered("StaffelRabatt", n), false);
    }
    a.HighlightShop = sec.flag("HighlightShop", false);
    a.GarantieMonate = sec.text("GarantieMonate");
    a.GarantieHersteller = sec.text("GarantieHersteller");
    a.Kennung = sec.text("Kennung");
    a.Kennung2 = sec.text("Kennung2");
    a.Kennung3 = sec.text("Kennung3");
    a.Kennung2L = sec.flag("Kennung2L", true);
    a.Kennung3L = sec.flag("Kennung3L", true);
}

// The identifiers of marked article texts: letters the document kinds use are refused, and a
// letter given twice keeps its first value.
void readTextKennungen(const IniFile& ini, bool artikelTextPlus, QStringList& list) {
    // Cleared before the early return, so that a second read with the switch off does not keep the
    // identifiers of the first.
    list.clear();
    if (!artikelTextPlus)
        return;
    const Section sec(ini, "Artikel");
    const QString reserved = QStringLiteral("ATLRI");
    QString seen;
    // The list has no stored length and ends at the first missing or empty number. With
    // TextKennung1 and TextKennung3 but no TextKennung2, only the first is read. Refused entries
    // do not end it.
    for (int n = 1;; ++n) {
        const QString value = sec.text(Section::numbered("TextKennung", n));
        if (value.isEmpty())
            break;
        // Only the first character identifies an entry, though the whole value is stored: "Xa" and
        // "Xb" collide and "Xa" stays. The comparison is case-sensitive, so "a" is accepted where
        // "A" is reserved.
        const QChar letter = value.front();
        if (reserved.contains(letter)) {
            ui::showError(QStringLiteral("INI: Die Artikeltextkennung ") + letter +
                          QStringLiteral(" ist intern vorbelegt und kann nicht frei definiert "
                                         "werden!"));
        } else if (seen.contains(letter)) {
            ui::showError(QStringLiteral("INI: Artikeltextkennung ") + letter +
                          QStringLiteral(" doppelt vergeben!"));
        } else {
            list.append(value);
            seen += letter;
        }
    }
}

// Only the two directories go through ExpandProgramPath; the file names are stored as read.
// ImportHeader belongs to the same section but is read by readIniSettings.
void readWebShop(const IniFile& ini, const QString& programDir, WebShopIni& w) {
    const Section sec(ini, "WebShop");
    w.ExKatFile = sec.text("ExKatFile");
    w.ExArtKatFile = sec.text("ExArtKatFile");
    w.ExArtPicFile = sec.text("ExArtPicFile");
    w.ExArtFile = sec.text("ExArtFile");
    w.PseudoAktion = sec.flag("PseudoAktion", false);
    w.ExOverwrite = sec.flag("ExOverwrite", true);
    w.PseudoArtikelAdd = sec.text("PseudoArtikelAdd");
    w.ExPicDir = sec.text("ExPicDir");
    w.ExEttDir = sec.text("ExEttDir");
    ExpandProgramPath(w.ExPicDir, programDir);
    ExpandProgramPath(w.ExEttDir, programDir);
}

void readDateiAblage(const IniFile& ini, const QString& programDir, DateiAblageIni& d,
                     Switches& s) {
    const Section sec(ini, "DateiAblage");
    d.Statisch = sec.text("Statisch");
    ExpandProgramPath(d.Statisch, programDir);
    // Statisch switches the whole feature. Without it the function returns early, and the other
    // fields of d are left as they were passed in.
    s.DateiAblageAktiv = !d.Statisch.isEmpty();
    if (!s.DateiAblageAktiv)
        return;

    // A missing key starts from Statisch, which is already expanded at this point. A key that is
    // present but has no value reads as empty and is caught by the test, so both cases end at the
    // static folder.
    const auto storeFolder = [&](const char* key) {
        QString folder = sec.text(QLatin1String(key), d.Statisch);
        if (folder.isEmpty())
            return d.Statisch;
        ExpandProgramPath(folder, programDir);
        return folder;
    };
    d.Dynamisch = storeFolder("Dynamisch");
    d.Mobil = storeFolder("Mobil");
    d.Archiv = sec.text("Archiv");
    // The default depends on whether the file names an archive, so it is taken before the folder
    // can be cleared further down. Without an ArchivForm key, a named archive gives 1 and no
    // archive gives 0.
    const int archivFormDefault = d.Archiv.isEmpty() ? 0 : 1;
    ExpandProgramPath(d.Archiv, programDir);
    d.Export = sec.text("Export");
    // "%U" in front is the employee's number, not the program folder.
    if (d.Export.startsWith(QLatin1String("%U")))
        IncludeTrailingSeparator(d.Export);
    else
        ExpandProgramPath(d.Export, programDir);
    d.Adressen = sec.flag("Adressen", false);
    d.Ansprechpartner = sec.flag("Ansprechpartner", false);
    d.Artikel = sec.flag("Artikel", false);
    d.ArchivForm = sec.number("ArchivForm", archivFormDefault);

    // Needs the expanded forms of all four paths, hence its place after the reads above. A refused
    // archive is emptied, which makes the next check treat it like one that was not configured.
    if (!d.Archiv.isEmpty() &&
        (StartsWithText(d.Archiv, d.Statisch) || StartsWithText(d.Archiv, d.Dynamisch) ||
         StartsWithText(d.Archiv, d.Mobil))) {
        ui::showError(QStringLiteral("Das gewählte Archivverzeichnis für die Datei-Ablage liegt "
                                     "unterhalb eines Ablage-Verzeichnisses!\n") +
                      d.Archiv + QStringLiteral("\nEs kann daher nicht verwendet werden."));
        d.Archiv.clear();
    }
    // Runs after the archive may have been cleared. Example: a refused archive and no ArchivForm
    // key give 1 by default, which is corrected to 0 with a second message. A value the correction
    // leaves alone, such as 4, passes without one.
    if (d.Archiv.isEmpty() && d.ArchivForm > 0) {
        const int corrected = archivFormWithoutArchiv(d.ArchivForm);
        if (corrected != d.ArchivForm) {
            d.ArchivForm = corrected;
            ui::showError(
                QStringLiteral("Archivieren aus der Datei-Ablage nicht möglich, da Sie "
                               "kein Archiv-Verzeichnis definiert haben!"));
        }
    }
    d.Check = sec.flag("Check", true);
}

void readKuvertix(const IniFile& ini, const QString& programDir, IniValues& v) {
    v.Kuvertix.Verzeichnis = Section(ini, "Kuvertix").text("Verzeichnis");
    ExpandProgramPath(v.Kuvertix.Verzeichnis, programDir);
    v.KuvertixVerzeichnisOK = false;
    if (v.Kuvertix.Verzeichnis.isEmpty())
        return;
    QDir dir(v.Kuvertix.Verzeichnis);
    // Reading the settings creates the folder when it is absent. The result of mkpath is not
    // looked at; the repeated exists() below decides, so a failed creation leaves
    // KuvertixVerzeichnisOK false.
    if (!dir.exists())
        QDir().mkpath(v.Kuvertix.Verzeichnis);
    v.KuvertixVerzeichnisOK = dir.exists();
}

void readBelege(const IniFile& ini, bool editionSorvanta, BelegeIni& b) {
    const Section sec(ini, "Belege");
    b.Baugruppe = sec.number("Baugruppe", 0);
    // Elemente is a second key for the same setting. It is consulted when Baugruppe is missing,
    // not a number or explicitly 0, so Baugruppe=0 does not override a non-zero Elemente.
    if (b.Baugruppe == 0)
        b.Baugruppe = sec.number("Elemente", 0);
    b.BNUmrechnungMelden = sec.number("BNUmrechnungMelden", 1);
    b.AnzeigeSummeBrutto = sec.flag("AnzeigeSummeBrutto", false);
    b.CheckDebKredKonto = sec.flag("CheckDebKredKonto", true);
    b.AskDebKredKonto = sec.flag("AskDebKredKonto", true);
    b.VerteilerLfrs = sec.text("VerteilerLfrs");
    b.UPSExport = sec.text("UPSExport");
    b.UPSImport = sec.text("UPSImport");
    b.UPSLink = sec.text("UPSLink");
    b.UPSVersender = sec.text("UPSVersender");
    b.UPSWarenAusland = sec.text("UPSWarenAusland", QStringLiteral("Kosmetik / Vitamine"));
    b.DPDLink = sec.text("DPDLink");
    b.DPDImport = sec.text("DPDImport");
    IncludeTrailingSeparator(b.UPSExport);
    IncludeTrailingSeparator(b.UPSImport);
    IncludeTrailingSeparator(b.DPDImport);
    // For EditionSorvanta the key is not looked at, and the field keeps the value the caller
    // passed in.
    if (!editionSorvanta)
        b.ArtikelReservierung = sec.flag("ArtikelReservierung", false);
    b.PDFSetztGedruckt = sec.number("PDFSetztGedruckt", 1);
    b.ImportAuftrag = sec.number("ImportAuftrag", 0);
    for (int n = 1; n <= 10; ++n) {
        const int ausgabe = sec.number(Section::numbered("Ausgabe", n), 1);
        // Only 1 to 3 are accepted. Other numbers fall back to 1 and are not clamped to the
        // nearest bound, so 7 becomes 1, not 3.
        b.Ausgabe[n] = ausgabe >= 1 && ausgabe <= 3 ? ausgabe : 1;
        b.ExportOnline[n] = sec.flag(Section::numbered("ExportOnline", n), false);
    }
    for (int n = 1; n <= 4; ++n)
        b.ZahlMoral[n] = sec.flag(Section::numbered("ZahlMoral", n), false);
    b.ZahlMoralTage = sec.number("ZahlMoralTage", -1);
    b.ArtikelNrAendern = sec.flag("ArtikelNrAendern", false);
    b.AdresseDebKred = sec.flag("AdresseDebKred", false);
    b.ArtNeuNrSilent = sec.flag("ArtNeuNrSilent", false);
    b.Ausfuehrung = sec.text("Ausfuehrung");
    b.AusfuehrungListe = sec.number("AusfuehrungListe", 0);
    if (b.AusfuehrungListe < 0 || b.AusfuehrungListe > 4)
        b.AusfuehrungListe = 0;
    b.ZahlBedA = sec.flag("ZahlBedA", false);
    b.ZahlBedE = sec.flag("ZahlBedE", false);
    b.ZahlBedL = sec.flag("ZahlBedL", false);
    b.ZahlBedAAdresse = sec.flag("ZahlBedAAdresse", false);
    b.ZahlBedEAdresse = sec.flag("ZahlBedEAdresse", false);
    b.ZahlBedLAdresse = sec.flag("ZahlBedLAdresse", false);
    b.LieferBedA = sec.flag("LieferBedA", false);
    b.LieferBedL = sec.flag("LieferBedL", false);
    b.LieferBedAAdresse = sec.flag("LieferBedAAdresse", false);
    b.LieferBedLAdresse = sec.flag("LieferBedLAdresse", false);
    b.KanbanSkipPrint = sec.flag("KanbanSkipPrint", false);
    b.GesamtRabatt = sec.flag("GesamtRabatt", true);
    b.Sachbearbeiter = sec.flag("Sachbearbeiter", true);
    b.FaxAGBText = sec.text("FaxAGBText");
    b.PdfAGBText = sec.text("PdfAGBText");
    b.FaxAGB = sec.number("FaxAGB", 0);
    b.PdfAGB = sec.number("PdfAGB", 0);
    b.FaxDateiBeleg = sec.number("FaxDateiBeleg", 0);
    b.PdfDateiBeleg = sec.number("PdfDateiBeleg", 0);
    b.FaxDateiArtikel = sec.number("FaxDateiArtikel", 0);
    b.PdfDateiArtikel = sec.number("PdfDateiArtikel", 0);
    b.Auswahl1Text = sec.text("Auswahl1Text");
    b.Auswahl2Text = sec.text("Auswahl2Text");
    b.Auswahl3Text = sec.text("Auswahl3Text");
    // The default depends on the text read just above, so the texts have to come first: -1 without
    // a text, 0 with one. An explicit number is taken in either case. Through Auswahl1 the default
    // also reaches the Fax and Pdf presets below.
    b.Auswahl1 = sec.number("Auswahl1", b.Auswahl1Text.isEmpty() ? -1 : 0);
    b.Auswahl2 = sec.number("Auswahl2", b.Auswahl2Text.isEmpty() ? -1 : 0);
    b.Auswahl3 = sec.number("Auswahl3", b.Auswahl3Text.isEmpty() ? -1 : 0);
    // Every per-output preset falls back to the first choice's value.
    b.Auswahl1Fax = sec.number("Auswahl1Fax", b.Auswahl1);
    b.Auswahl2Fax = sec.number("Auswahl2Fax", b.Auswahl1);
    b.Auswahl3Fax = sec.number("Auswahl3Fax", b.Auswahl1);
    b.Auswahl1Pdf = sec.number("Auswahl1Pdf", b.Auswahl1);
    b.Auswahl2Pdf = sec.number("Auswahl2Pdf", b.Auswahl1);
    b.Auswahl3Pdf = sec.number("Auswahl3Pdf", b.Auswahl1);
    b.ExportPrinter = sec.text("ExportPrinter");
    b.ExportSekunden = sec.number("ExportSekunden", 30);
    // A number below 1 goes back to the default of 30 and is not raised to 1.
    if (b.ExportSekunden < 1)
        b.ExportSekunden = 30;
    b.ExportAnzahl = sec.number("ExportAnzahl", 1);
    if (b.ExportAnzahl < 1)
        b.ExportAnzahl = 1;
    b.ExportAnzahlNacht = sec.number("ExportAnzahlNacht", 3);
    // The defaults are 21:30 (1290 = 21 * 60 + 30) and 4:00 (240 = 4 * 60). The span then crosses
    // midnight, so code using it cannot assume that Von is earlier than Bis. Either one may also
    // be a null time.
    b.ExportNachtVon = minutesToTime(sec.number("ExportNachtVon", 1290));
    b.ExportNachtBis = minutesToTime(sec.number("ExportNachtBis", 240));
}

// Characters are stored as decimal codes: 59 is the semicolon, 34 the double quote, 32 the space.
// The default appears twice per line, as a number for a missing key and as a character for a code
// out of range, and the two have to be changed together.
void readCsv(const IniFile& ini, CsvIni& c) {
    const Section sec(ini, "csv");
    c.Trenner = codeToChar(sec.number("Trenner", 59), u';');
    c.TrennerFibu = codeToChar(sec.number("TrennerFibu", 59), u';');
    c.TrennerVersand = codeToChar(sec.number("TrennerVersand", 59), u';');
    c.Maske = codeToChar(sec.number("Maske", 34), u'"');
    c.MaskeFibu = codeToChar(sec.number("MaskeFibu", 32), u' ');
    c.MaskeVersand = codeToChar(sec.number("MaskeVersand", 34), u'"');
    c.HeaderVersand = sec.flag("HeaderVersand", true);
    c.StrasseVersand = sec.flag("StrasseVersand", false);
}

void readFibu(const IniFile& ini, FibuIni& f) {
    const Section sec(ini, "Fibu");
    f.Header = sec.flag("Header", true);
    f.SollHabenKonto = sec.flag("SollHabenKonto", false);
    f.SollHabenUmsatz = sec.flag("SollHabenUmsatz", false);
    f.BuchTextLang = sec.number("BuchTextLang", 1);
    f.ARHaben = sec.flag("ARHaben", true);
    f.ERHaben = sec.flag("ERHaben", false);
    f.BelegNr = sec.flag("BelegNr", false);
    f.MandExtension = sec.flag("MandExtension", true);
    f.DateiLink = sec.flag("DateiLink", false);
    f.NameUmstellen = sec.flag("NameUmstellen", false);
    f.NichtBuchen = sec.flag("NichtBuchen", false);
    if (f.NichtBuchen)
        ui::showWarning(QStringLiteral("Belege werden nach Fibu-Export nicht gebucht!"));
    f.CentKorrektur = sec.flag("CentKorrektur", false);
    f.ExportVerzeichnis = sec.text("ExportVerzeichnis");
    IncludeTrailingSeparator(f.ExportVerzeichnis);
    f.BelegFeldOption = sec.number("BelegFeldOption", 0);
    // Has to follow the reads of ARHaben and ERHaben, since it overrules both, including an
    // explicit 0 in the file.
    if (f.SollHabenKonto) {
        f.ARHaben = true;
        f.ERHaben = true;
    }
}

void readArtIDaAend(const IniFile& ini, ArtIDaAendIni& a) {
    const Section sec(ini, "ArtIDaAend");
    // A negative count becomes 0, so the loop below does not run.
    a.Anzahl = qMax(0, sec.number("Anzahl", 0));
    if (a.Anzahl > ArtIDaAendIni::MaxAnzahl) {
        ui::showError(QStringLiteral("Maximal ") + QString::number(ArtIDaAendIni::MaxAnzahl) +
                      QStringLiteral(" Artikelnummern zur Änderung!"));
        // The limit is applied before the loop because Anzahl is the highest index written to IDa
        // and Bez. Entries above Anzahl are not touched.
        a.Anzahl = ArtIDaAendIni::MaxAnzahl;
    }
    for (int n = 1; n <= a.Anzahl; ++n) {
        a.IDa[n] = sec.text(Section::numbered("IDa", n));
        a.Bez[n] = sec.text(Section::numbered("Bez", n));
    }
}

void readMap(const IniFile& ini, MapIni& m) {
    const Section sec(ini, "Map");
    m.Char = sec.text("Char");
    // Tested afterwards instead of passed as a default, so that a key present without a value
    // gives "##" as well.
    if (m.Char.isEmpty())
        m.Char = QStringLiteral("##");
    m.Link = sec.text("Link");
    m.Route = sec.text("Route");
    m.Search = sec.text("Search");
    m.Ka = sec.text("Ka");
    m.Ga = sec.text("Ga");
    m.Ko = sec.text("Ko");
    m.Go = sec.text("Go");
    m.Ku = sec.text("Ku");
    m.Gu = sec.text("Gu");
    m.Sz = sec.text("Sz");
}

}  // namespace

// Used by readDateiAblage when no archive folder is left. Zero and negative values come back
// unchanged, and so does a result passed in again, since its digits are only 0, 4, 5 or 9.
int archivFormWithoutArchiv(int archivForm) {
    if (archivForm <= 0)
        return archivForm;
    // Digit by digit: a level that archives (d mod 5 of 1, 2 or 3) falls back to the one
    // below it that does not.
    int result = 0;
    for (int place = 1, rest = archivForm; rest > 0; rest /= 10, place *= 10) {
        const int d = rest % 10;
        const int m = d % 5;
        // By digit: 0 and 1 give 0; 2, 3 and 4 give 4; 5 and 6 give 5; 7, 8 and 9 give 9. Example:
        // 163 is taken from the right as 3 to 4, 6 to 5 and 1 to 0, which adds up to 4 + 50 + 0 =
        // 54.
        const int kept = m == 1 ? d - 1 : (m == 2 || m == 3) ? d - m + 4 : d;
        result += kept * place;
    }
    return result;
}

// The entry point of the pass. Neither v nor s is reset here, so a caller that reads a second time
// into the same objects keeps old values wherever a reader returns early.
void readIniSettings(const IniFile& ini, const QString& programDir, IniValues& v, Switches& s) {
    readSystem(ini, v.System, s);
    // Has to come directly after readSystem and before the readers that take switches; otherwise
    // they would see the file's raw values.
    deriveEdition(s);

    const Section system(ini, "System");
    // The default of -1 lies outside the colour range on purpose of the check in editModeColor, so
    // a file without these keys gets the default colour.
    s.EditModeColor =
        editModeColor(system.number("ColorEditRed", -1), system.number("ColorEditGreen", -1),
                      system.number("ColorEditBlue", -1));
    s.System.Lastschrift = system.flag("Lastschrift", false);
    s.System.Inventar = system.flag("Inventar", false);
    // Out-of-range numbers move to the nearest bound here: -2 becomes 0, and a number above
    // InventarNummerMax becomes that maximum. A missing key gives 3.
    v.System.InventarNummer =
        std::clamp(system.number("InventarNummer", 3), 0, SystemIni::InventarNummerMax);
    // Depends on Inventar read above: with Inventar off the key is not read and the result is
    // false.
    v.System.InventarArtikel = s.System.Inventar && system.flag("InventarArtikel", false);

    const Section drucker(ini, "Drucker");
    for (int n = 1; n <= 7; ++n)
        v.Drucker.Name[n] = drucker.text(Section::numbered("Name", n));

    const Section adressen(ini, "Adressen");
    v.Adressen.Kennung1 = adressen.text("Kennung1");
    v.Adressen.Kennung2 = adressen.text("Kennung2");
    v.Adressen.Kennung1L = adressen.flag("Kennung1L", true);
    v.Adressen.Kennung2L = adressen.flag("Kennung2L", true);
    v.Adressen.Beruf = adressen.text("Beruf");
    v.Adressen.Signatur = adressen.text("Signatur");
    v.Adressen.LeistungEntfernung = adressen.text("LeistungEntfernung", QStringLiteral("km"));
    v.Adressen.IBAN = adressen.flag("IBAN", false);

    readArtikel(ini, v.Artikel);
    // Relies on ArtikelTextPlus, which readSystem has already set; with it off the list ends up
    // empty.
    readTextKennungen(ini, s.System.ArtikelTextPlus, v.Artikel.TextKennungen);
    const Section artikel(ini, "Artikel");
    for (int n = 1; n <= 5; ++n)
        v.Artikel.Filter[n] = artikel.text(Section::numbered("Filter", n));
    readWebShop(ini, programDir, v.WebShop);

    const Section inventar(ini, "Inventar");
    for (int n = 1; n <= 6; ++n)
        v.Inventar.Zustand[n] = inventar.text(Section::numbered("Zustand", n));
    v.System.ToDo = system.flag("ToDo", false);
    s.System.ArtRes = system.flag("ArtRes", false);
    v.System.Wartung = system.flag("Wartung", false);

    readDateiAblage(ini, programDir, v.DateiAblage, s);
    readKuvertix(ini, programDir, v);
    readBelege(ini, s.EditionSorvanta, v.Belege);
    readCsv(ini, v.Csv);
    readFibu(ini, v.Fibu);
    const Section lager(ini, "Lager");
    v.Lager.LieferscheinAdresse = lager.number("LieferscheinAdresse", 1000069);
    v.Lager.BetreffPraefix = lager.text("BetreffPraefix");

    const Section termine(ini, "Termine");
    for (int n = 1; n <= 6; ++n)
        v.Termine.Farbe[n] = termine.text(Section::numbered("Farbe", n));
    for (int n = 1; n <= 6; ++n)
        v.Termine.Melodie[n] = termine.text(Section::numbered("Melodie", n));

    v.OP.TageSkontoAsk = Section(ini, "OP").number("TageSkontoAsk", 0);
    // These keys share the "Fibu" section with readFibu but are not touched there, so the two
    // reads do not overwrite each other.
    const Section fibu(ini, "Fibu");
    v.Fibu.K1 = fibu.number("K1", 0);
    v.Fibu.K2 = fibu.number("K2", 0);
    v.Fibu.VKSkontoEU = fibu.number("VKSkontoEU", 0);
    v.Fibu.VKSkontoWelt = fibu.number("VKSkontoWelt", 0);

    readArtIDaAend(ini, v.ArtIDaAend);
    v.WebShop.ImportHeader = Section(ini, "WebShop").text("ImportHeader");
    readMap(ini, v.Map);
    const Section zeit(ini, "Zeit");
    // The default of -1 lets a missing key be told apart from an explicit 0.
    v.Zeit.AnzeigeUrlaubTage = zeit.number("AnzeigeUrlaubTage", -1);
    v.Zeit.AnzeigeProdStMax = zeit.number("AnzeigeProdStMax", -1);

    // Set to a constant, not read from the file, so the settings file has no influence on it.
    s.FormularDateiVersion = 1;
}

}  // namespace vx::core
