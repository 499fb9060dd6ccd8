/*
 * Feeds short INI texts to the settings reader and compares the values, switches and user messages
 * that come out. The texts go as bytes through readText, which parses them and fills a new Result,
 * and the tests then look at single fields of that Result. Messages are caught by a
 * ScriptedDialogs object that has to exist before the read, with the expected ones queued on it
 * beforehand in the order in which they must appear. Tests that name real folders below the
 * program folder use a temporary one; the others pass a fixed path that is only compared as text.
 */
#include "core/settings/IniFile.h"
#include "core/settings/IniSettingsReader.h"
#include "core/settings/tests/SwitchTable.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>

using vx::core::IniFile;
using vx::core::IniValues;
using vx::core::Switches;
using vx::test::ScriptedDialogs;
using vx::test::sortedNames;
using vx::test::switchesOn;
using Kind = vx::ui::MessageKind;

namespace {

// Ends with a slash because the expected paths are formed by plain joining: kProgramDir +
// "export/" gives /opt/velmarix/export/.
const QString kProgramDir = QStringLiteral("/opt/velmarix/");

// Holds both outputs of one read, since some keys end up in the values and others in the switches,
// and a correction can show in either.
struct Result {
    IniValues values;
    Switches switches;
};

// Starts from a new Result on every call, so nothing from an earlier read can pass for a default.
// The result is returned by value, and a test may pick a field straight from the call.
Result readText(const QByteArray& text, const QString& programDir = kProgramDir) {
    Result r;
    vx::core::readIniSettings(IniFile::fromBytes(text), programDir, r.values, r.switches);
    return r;
}

TEST(IniSettingsReader, AnEmptyFileGivesTheDefaults) {
    ScriptedDialogs dialogs;
    const Result r = readText({});
    const Switches& s = r.switches;
    const IniValues& v = r.values;
    EXPECT_EQ(s.System.Modus, 0);
    // Compares the complete list of switches that are on, so a switch from the table that is
    // wrongly on fails here just like a missing one.
    EXPECT_EQ(switchesOn(s.System), sortedNames(vx::test::defaultSwitchesOn()));
    EXPECT_FALSE(s.EditionAuftrag);
    EXPECT_FALSE(s.EditionSorvanta);
    EXPECT_EQ(s.EditionName, "Velmarix");
    EXPECT_TRUE(s.TermineGlobal);
    EXPECT_FALSE(s.DateiAblageAktiv);
    EXPECT_EQ(s.EditModeColor, QColor(0, 0, 223));
    EXPECT_EQ(s.System.VorwahlLand, "49");
    EXPECT_EQ(s.FormularDateiVersion, 1);
    EXPECT_TRUE(v.System.KnowledgeBase);
    EXPECT_TRUE(v.System.BDEInstall);
    EXPECT_TRUE(v.System.StartCheck);
    EXPECT_FALSE(v.System.Protokoll);
    EXPECT_EQ(v.System.InventarNummer, 3);
    EXPECT_EQ(v.System.VirtualStore, 1);
    // Without a key the date is a valid day in 1899 and not a null QDate, so isNull() does not
    // tell that it was never set.
    EXPECT_EQ(v.System.KasseDatum, QDate(1899, 12, 31));
    EXPECT_EQ(v.Csv.Trenner, u';');
    EXPECT_EQ(v.Csv.TrennerFibu, u';');
    EXPECT_EQ(v.Csv.Maske, u'"');
    // The two masks have different defaults: a quote for Maske, a blank for MaskeFibu.
    EXPECT_EQ(v.Csv.MaskeFibu, u' ');
    EXPECT_EQ(v.Map.Char, "##");
    EXPECT_EQ(v.Adressen.LeistungEntfernung, "km");
    EXPECT_EQ(v.Belege.ExportNachtVon, QTime(21, 30));
    EXPECT_EQ(v.Belege.ExportNachtBis, QTime(4, 0));
    // -1 stands for a choice that the file does not mention. 0 is a different state, which
    // RangesAndCorrectionsOfSingleKeys gets by giving only the text of a choice.
    EXPECT_EQ(v.Belege.Auswahl1, -1);
    EXPECT_EQ(v.Belege.Auswahl1Fax, -1);
    // The index is the number in the key name, so element 10 belongs to Ausgabe10 and the array
    // needs at least eleven elements.
    EXPECT_EQ(v.Belege.Ausgabe[10], 1);
    EXPECT_TRUE(v.Fibu.ARHaben);
    EXPECT_FALSE(v.Fibu.ERHaben);
    EXPECT_FALSE(v.DateiAblage.Check);
    EXPECT_EQ(v.Zeit.AnzeigeUrlaubTage, -1);
    EXPECT_TRUE(dialogs.transcript().empty());
}

// One edition with its expected outcome. The message field holds a short tag, "block" or
// "sorvanta", which the loop turns into the full text.
struct EditionCase {
    const char* name;
    const char* system;  // key lines of section System
    QStringList on;      // switches on afterwards, besides those always on in these files
    bool auftrag;
    bool sorvanta;
    const char* message;  // nullptr: none
};

// Modus 2 sets the order flag and Modus 4 the Sorvanta flag; 0, 1, 3 and unreadable text set
// neither. The conflict with Leistungen is judged by what the file says, not by what the edition
// forces: plain Modus=2 turns AufTypen on and keeps Leistungen without a message, while Modus=2
// with AufTypen=1 reports the conflict and drops Leistungen.
TEST(IniSettingsReader, EditionsAndForcedSwitches) {
    const QString sorvantaMessage = "In Sorvanta sind keine Leistungen erlaubt!";
    const QString blockMessage =
        "Keine Leistungen in Verbindung mit Blocktext oder AuftragsTypen erlaubt!";
    // The defaults without Leistungen, which differs from case to case and is therefore listed in
    // the cases. Lager belongs here even for the case with Lager=0, because MultiLager=1 switches
    // it on again.
    const QStringList base = {"Geburtstag", "Termine", "Lager", "Verteiler"};
    // Sorvanta fixes these regardless of the file: the second Sorvanta case sets Versand=0 and
    // AufTypen=1, yet Versand is on and AufTypen off afterwards.
    const QStringList sorvantaOn = {"BlockText", "ProdStufen",  "Objekte",    "Versand",
                                    "KontoPool", "AdresseInfo", "ZeitGlobal", "VersandDPD"};
    const EditionCase cases[] = {
        {"not configured", "Modus=0", {"Leistungen"}, false, false, nullptr},
        {"unreadable edition", "Modus=zwei", {"Leistungen"}, false, false, nullptr},
        {"standard with block texts",
         "Modus=1\nBlockText=1\nLeistungen=1",
         {},
         false,
         false,
         "block"},
        {"standard with order types, services off",
         "Modus=1\nAufTypen=1\nLeistungen=0",
         {},
         false,
         false,
         nullptr},
        {"order edition", "Modus=2", {"Leistungen", "AufTypen", "Objekte"}, true, false, nullptr},
        {"order edition with order types in the file",
         "Modus=2\nAufTypen=1",
         {"AufTypen", "Objekte"},
         true,
         false,
         "block"},
        {"order edition with block texts in the file",
         "Modus=2\nBlockText=1\nLeistungen=0",
         {"AufTypen", "Objekte"},
         true,
         false,
         nullptr},
        {"Sorvanta", "Modus=4\nLeistungen=1", sorvantaOn, false, true, "sorvanta"},
        {"Sorvanta without services", "Modus=4\nLeistungen=0\nAufTypen=1\nVersand=0", sorvantaOn,
         false, true, nullptr},
        {"edition 3 runs as standard",
         "Modus=3\nObjekte=1\nProdStufen=0",
         {"Leistungen", "Objekte"},
         false,
         false,
         nullptr},
        {"several stores switch the stores on",
         "Modus=1\nMultiLager=1\nLager=0",
         {"Leistungen", "MultiLager"},
         false,
         false,
         nullptr},
    };
    for (const EditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so that a message left over from one edition cannot satisfy
        // the next.
        ScriptedDialogs dialogs;
        if (c.message) {
            // The tag is wrapped in QLatin1String so that the characters are compared; == on two
            // char pointers would compare addresses.
            dialogs.expect(Kind::Error,
                           QLatin1String(c.message) == "block" ? blockMessage : sorvantaMessage);
        }
        const Result r = readText(QByteArray("[System]\n") + c.system + "\n");
        const Switches& s = r.switches;
        EXPECT_EQ(switchesOn(s.System), sortedNames(base + c.on));
        EXPECT_EQ(s.EditionAuftrag, c.auftrag);
        EXPECT_EQ(s.EditionSorvanta, c.sorvanta);
        EXPECT_EQ(s.EditionName, c.sorvanta ? "Sorvanta" : "Velmarix");
        dialogs.verifyAllUsed();
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// The text lists its sections in the reverse of the order in which the messages are expected. The
// test therefore fails if the reader reports in file order instead of its own fixed order: System,
// Artikel, DateiAblage, Fibu, ArtIDaAend.
TEST(IniSettingsReader, FaultyValuesAreReportedInKeyOrderAndCorrected) {
    vx::test::TempProgramFolder folder;
    const QString dir = folder.path() + "/";
    ScriptedDialogs dialogs;
    // The two archive messages belong together. The first one rejects the archive folder and
    // leaves it empty, and only then does ArchivForm=2 lack an archive, which brings the second.
    dialogs.expect(Kind::Information, "ShowDebug on")
        .expect(Kind::Error,
                "Keine Leistungen in Verbindung mit Blocktext oder AuftragsTypen erlaubt!")
        .expect(Kind::Error,
                "INI: Die Artikeltextkennung A ist intern vorbelegt und kann nicht frei "
                "definiert werden!")
        .expect(Kind::Error, "INI: Artikeltextkennung X doppelt vergeben!")
        .expect(Kind::Error,
                "Das gewählte Archivverzeichnis für die Datei-Ablage liegt unterhalb eines "
                "Ablage-Verzeichnisses!\n" +
                    dir + "Ablage/Alt/\nEs kann daher nicht verwendet werden.")
        .expect(Kind::Error,
                "Archivieren aus der Datei-Ablage nicht möglich, da Sie kein Archiv-Verzeichnis "
                "definiert haben!")
        .expect(Kind::Warning, "Belege werden nach Fibu-Export nicht gebucht!")
        .expect(Kind::Error, "Maximal 20 Artikelnummern zur Änderung!");

    // Both the count and the number of entries exceed the limit of 20, so the cut is visible in
    // Anzahl while entry 20 must still be read.
    QByteArray text = "[ArtIDaAend]\nAnzahl=25\n";
    for (int n = 1; n <= 25; ++n)
        text += "IDa" + QByteArray::number(n) + "=A" + QByteArray::number(n) + "\n";
    text +=
        "[Fibu]\nNichtBuchen=1\n"
        "[DateiAblage]\nStatisch=%Ablage\nDynamisch=\nArchiv=%\\Ablage\\Alt\nArchivForm=2\n"
        "[Artikel]\nTextKennung1=Angebot\nTextKennung2=Xtra\nTextKennung3=Xeno\n"
        "TextKennung4=\nTextKennung5=Yacht\nTextKennung6=aber\n"
        "[System]\nModus=1\nShowDebug=1\nBlockText=1\nArtikelTextPlus=1\n";
    const Result r = readText(text, dir);
    dialogs.verifyAllUsed();

    const IniValues& v = r.values;
    // Angebot falls out because A is reserved, and Xeno because Xtra already has the X. The empty
    // TextKennung4 ends the list: Yacht would be a free letter but is missing, and "aber" brings
    // no second message about A.
    EXPECT_EQ(v.Artikel.TextKennungen, QStringList{"Xtra"});
    EXPECT_EQ(v.DateiAblage.Statisch, dir + "Ablage/");
    // Dynamisch is empty and Mobil has no key at all; both fall back to the static folder.
    EXPECT_EQ(v.DateiAblage.Dynamisch, dir + "Ablage/");
    EXPECT_EQ(v.DateiAblage.Mobil, dir + "Ablage/");
    EXPECT_EQ(v.DateiAblage.Archiv, "");
    // Form 2 is changed to 4, the result archivFormWithoutArchiv gives for it.
    EXPECT_EQ(v.DateiAblage.ArchivForm, 4);
    // There is no Check key in the text. With a static store the check is on by default, whereas
    // the empty file above leaves it off.
    EXPECT_TRUE(v.DateiAblage.Check);
    EXPECT_TRUE(r.switches.DateiAblageAktiv);
    EXPECT_EQ(v.ArtIDaAend.Anzahl, 20);
    EXPECT_EQ(v.ArtIDaAend.IDa[20], "A20");
}

// The tens digit is converted like the units digit, and a leading zero then disappears: 12 becomes
// 04, that is 4, while 21 becomes 40.
TEST(IniSettingsReader, ArchiveFormWithoutArchiveFolder) {
    // Each digit on its own: 1 -> 0, 2 and 3 -> 4, 6 -> 5, 7 and 8 -> 9; 0, 4, 5 and 9 stay.
    const std::pair<int, int> cases[] = {
        {1, 0},   {10, 0},  {11, 0},  {2, 4},   {3, 4},   {4, 4},   {5, 5},   {6, 5},
        {8, 9},   {9, 9},   {12, 4},  {14, 4},  {15, 5},  {16, 5},  {18, 9},  {19, 9},
        {21, 40}, {22, 44}, {23, 44}, {24, 44}, {25, 45}, {29, 49}, {31, 40}, {45, 45},
        {46, 45}, {77, 99}, {88, 99}, {90, 90}, {0, 0},
    };
    for (const auto& [form, expected] : cases)
        EXPECT_EQ(vx::core::archivFormWithoutArchiv(form), expected) << form;

    // A form that needs no archive stays without a message; one that does is corrected.
    ScriptedDialogs dialogs;
    EXPECT_EQ(readText("[DateiAblage]\nStatisch=/srv/ablage\nArchivForm=5\n")
                  .values.DateiAblage.ArchivForm,
              5);
    const Result withArchive =
        readText("[DateiAblage]\nStatisch=/srv/ablage\nArchiv=/srv/archiv\n");
    // The text has no ArchivForm key, so 1 is the default here. It may stay because /srv/archiv is
    // not below /srv/ablage; without an archive it would become 0.
    EXPECT_EQ(withArchive.values.DateiAblage.ArchivForm, 1);
    EXPECT_EQ(withArchive.values.DateiAblage.Archiv, "/srv/archiv/");
    // An export folder starting with the employee placeholder keeps it; "%" alone is the
    // program folder.
    EXPECT_EQ(readText("[DateiAblage]\nStatisch=/srv/ablage\nExport=%U/export\n")
                  .values.DateiAblage.Export,
              "%U/export/");
    EXPECT_EQ(
        readText("[DateiAblage]\nStatisch=/srv/ablage\nExport=%export\n").values.DateiAblage.Export,
        kProgramDir + "export/");
    // Without a static store the rest of the section is not read.
    const Result off = readText("[DateiAblage]\nStatisch=\nArchiv=/srv/archiv\nCheck=1\n");
    EXPECT_FALSE(off.switches.DateiAblageAktiv);
    EXPECT_EQ(off.values.DateiAblage.Archiv, "");
    EXPECT_FALSE(off.values.DateiAblage.Check);
}

// InventarNummer is limited to 0 through 8: 9 and 1500000000 become 8, -4 becomes 0, and a missing
// key gives 3. The lowest 32-bit number is included so that the edition is also tried at the end
// of the integer range.
TEST(IniSettingsReader, AnEditionBelowZeroCountsAsNotConfiguredAndDigitsAreBounded) {
    struct Case {
        const char* system;
        int modus;
        int inventarNummer;
    };
    const Case cases[] = {
        {"Modus=-1", 0, 3},
        {"Modus=-2147483648", 0, 3},
        {"Modus=1\nInventarNummer=1500000000", 1, 8},
        {"Modus=1\nInventarNummer=9", 1, 8},
        {"Modus=1\nInventarNummer=8", 1, 8},
        {"Modus=1\nInventarNummer=-4", 1, 0},
        {"Modus=1\nInventarNummer=5", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        ScriptedDialogs dialogs;
        const Result r = readText(QByteArray("[System]\n") + c.system + "\n");
        EXPECT_EQ(r.switches.System.Modus, c.modus);
        EXPECT_EQ(r.values.System.InventarNummer, c.inventarNummer);
    }
}

// The first text is full of values that are out of range or depend on another key, the second
// gives valid counterparts. Together they show that a correction does not also hit good values.
TEST(IniSettingsReader, RangesAndCorrectionsOfSingleKeys) {
    ScriptedDialogs dialogs;
    // The text has no Leistungen key; being on by default is enough to raise this message under
    // Modus=4.
    dialogs.expect(Kind::Error, "In Sorvanta sind keine Leistungen erlaubt!");
    const Result r = readText(
        "[System]\nModus=4\nColorEditRed=256\nColorEditGreen=10\nColorEditBlue=20\n"
        "Inventar=0\nInventarArtikel=1\nTermine=0\n"
        "[Belege]\nBaugruppe=0\nElemente=3\nAusgabe1=7\nAusgabe2=3\nAusgabe3=0\n"
        "ArtikelReservierung=1\nAusfuehrungListe=5\nExportSekunden=0\nExportAnzahl=-2\n"
        "ExportNachtVon=0\nExportNachtBis=1439\nAuswahl2Text=Muster\nAuswahl1=2\n"
        "UPSExport=C:\\UPS\\Export\nDPDImport=D:\nUPSVersender=A1B2C3\n"
        "[csv]\nTrenner=9\nMaske=300\nMaskeFibu=128\n"
        "[Fibu]\nSollHabenKonto=1\nERHaben=0\nARHaben=0\nExportVerzeichnis=/srv/fibu\n"
        "[Map]\nChar=\n"
        "[Adressen]\nLeistungEntfernung=\n");
    const IniValues& v = r.values;
    const Switches& s = r.switches;
    // One bad part discards the whole colour: red 256 is above 255, so green 10 and blue 20 are
    // dropped too and the default colour stays.
    EXPECT_EQ(s.EditModeColor, QColor(0, 0, 223));
    EXPECT_FALSE(s.TermineGlobal);
    // InventarArtikel=1 has no effect while Inventar is 0; the second read has both on and keeps
    // it.
    EXPECT_FALSE(v.System.InventarArtikel);
    EXPECT_EQ(v.Belege.Baugruppe, 3);
    // 7 and 0 are replaced by 1, while 3 is accepted.
    EXPECT_EQ(v.Belege.Ausgabe[1], 1);
    EXPECT_EQ(v.Belege.Ausgabe[2], 3);
    EXPECT_EQ(v.Belege.Ausgabe[3], 1);
    EXPECT_FALSE(v.Belege.ArtikelReservierung);
    EXPECT_EQ(v.Belege.AusfuehrungListe, 0);
    EXPECT_EQ(v.Belege.ExportSekunden, 30);
    EXPECT_EQ(v.Belege.ExportAnzahl, 1);
    // The night times are minutes after midnight, valid from 1 to 1439. 1439 is 23 * 60 + 59 and
    // gives 23:59, and 1 gives 0:01, but 0 and 1440 give an invalid QTime, so code using them has
    // to check isValid().
    EXPECT_FALSE(v.Belege.ExportNachtVon.isValid());
    EXPECT_EQ(v.Belege.ExportNachtBis, QTime(23, 59));
    EXPECT_EQ(v.Belege.Auswahl1, 2);
    // Only Auswahl2Text is given, which makes the choice 0 instead of -1.
    EXPECT_EQ(v.Belege.Auswahl2, 0);
    EXPECT_EQ(v.Belege.Auswahl3, -1);
    EXPECT_EQ(v.Belege.Auswahl1Fax, 2);
    // Without their own keys, the fax and PDF choices take the value of Auswahl1. That holds for
    // number 3 as well, although Auswahl3 itself is -1.
    EXPECT_EQ(v.Belege.Auswahl3Pdf, 2);
    EXPECT_EQ(v.Belege.UPSExport, "C:/UPS/Export/");
    // A bare drive of two characters gets no slash, unlike the longer folder above.
    EXPECT_EQ(v.Belege.DPDImport, "D:");
    EXPECT_EQ(v.Belege.UPSVersender, "A1B2C3");
    EXPECT_EQ(v.Belege.UPSWarenAusland, "Kosmetik / Vitamine");
    // Separators and masks are written as character codes: 9 is the tab. 300 does not fit in a
    // byte, so Maske keeps its default, and 128 is read as in Windows-1252, where it is the euro
    // sign.
    EXPECT_EQ(v.Csv.Trenner, u'\t');
    EXPECT_EQ(v.Csv.Maske, u'"');
    EXPECT_EQ(v.Csv.MaskeFibu, QChar(0x20AC));
    // SollHabenKonto=1 overrules both keys, which the text sets to 0.
    EXPECT_TRUE(v.Fibu.ARHaben);
    EXPECT_TRUE(v.Fibu.ERHaben);
    EXPECT_EQ(v.Fibu.ExportVerzeichnis, "/srv/fibu/");
    // An empty value is not treated alike everywhere: Char falls back to its default, while
    // LeistungEntfernung stays empty and does not return to "km".
    EXPECT_EQ(v.Map.Char, "##");
    EXPECT_EQ(v.Adressen.LeistungEntfernung, "");

    const Result valid = readText(
        "[System]\nModus=1\nColorEditRed=255\nColorEditGreen=0\nColorEditBlue=16\n"
        "Inventar=1\nInventarArtikel=1\nArtikelReservierung=1\n"
        "[Belege]\nBaugruppe=2\nElemente=3\nArtikelReservierung=1\nExportNachtVon=1440\n"
        "ExportNachtBis=1\nUPSWarenAusland=Ersatzteile\n");
    EXPECT_EQ(valid.switches.EditModeColor, QColor(255, 0, 16));
    EXPECT_TRUE(valid.values.System.InventarArtikel);
    EXPECT_EQ(valid.values.Belege.Baugruppe, 2);
    EXPECT_TRUE(valid.values.Belege.ArtikelReservierung);
    EXPECT_FALSE(valid.values.Belege.ExportNachtVon.isValid());
    EXPECT_EQ(valid.values.Belege.ExportNachtBis, QTime(0, 1));
    EXPECT_TRUE(valid.values.Belege.UPSVersender.isEmpty());
    EXPECT_EQ(valid.values.Belege.UPSWarenAusland, "Ersatzteile");
}

// The C++ literals double each backslash, so the reader sees %\Mail\Ausgang and, for Export, %
// followed by two backslashes. One, two or no separators after the percent sign lead to the same
// kind of path.
TEST(IniSettingsReader, FoldersBelowTheProgramFolderAndTheMailFolder) {
    vx::test::TempProgramFolder folder;
    const QString dir = folder.path() + "/";
    ScriptedDialogs dialogs;
    const Result r = readText(
        "[WebShop]\nExPicDir=%Bilder\nExEttDir=/srv/shop\n"
        "[Kuvertix]\nVerzeichnis=%\\Mail\\Ausgang\n"
        "[DateiAblage]\nStatisch=/srv/ablage/\nDynamisch=%dyn\nMobil=\nExport=%\\\\Export\n",
        dir);
    EXPECT_EQ(r.values.WebShop.ExPicDir, dir + "Bilder/");
    EXPECT_EQ(r.values.WebShop.ExEttDir, "/srv/shop/");
    EXPECT_EQ(r.values.Kuvertix.Verzeichnis, dir + "Mail/Ausgang/");
    // Nothing in the test makes this folder, so the read must have created it. This side effect on
    // the disk is why the test works in a temporary program folder.
    EXPECT_TRUE(QDir(dir + "Mail/Ausgang").exists());
    EXPECT_TRUE(r.values.KuvertixVerzeichnisOK);
    EXPECT_EQ(r.values.DateiAblage.Dynamisch, dir + "dyn/");
    // Mobil falls back to the static folder and not to Dynamisch, which differs from it here.
    EXPECT_EQ(r.values.DateiAblage.Mobil, "/srv/ablage/");
    EXPECT_EQ(r.values.DateiAblage.Export, dir + "Export/");

    EXPECT_FALSE(readText("[Kuvertix]\nVerzeichnis=\n", dir).values.KuvertixVerzeichnisOK);
}

TEST(IniSettingsReader, TextIdentifiersOnlyWithTheirSwitch) {
    ScriptedDialogs dialogs;
    // B and C are free and different letters, so no message can arise and the switch alone decides
    // whether the list is filled.
    const QByteArray artikel = "[Artikel]\nTextKennung1=Bau\nTextKennung2=Chemie\n";
    EXPECT_TRUE(
        readText("[System]\nArtikelTextPlus=0\n" + artikel).values.Artikel.TextKennungen.isEmpty());
    EXPECT_EQ(readText("[System]\nArtikelTextPlus=1\n" + artikel).values.Artikel.TextKennungen,
              (QStringList{"Bau", "Chemie"}));
}

}  // namespace
