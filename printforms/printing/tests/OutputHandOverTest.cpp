/*
 * Runs whole customer lists through DocumentPrinting and checks where their output lands: on
 * recording printers, in a PDF, in a text file, in a mail file or in a fax converter's folder. The
 * base fixture sets up the printer slots, the addresses and the device sources. A test then adds a
 * form row with listForm, sets the output mode on engine(), scripts the expected dialogs and calls
 * PrintListe. Mode and dialogs have to be in place before that call. Afterwards the test compares
 * the recorded texts and the files in the temporary folder with exact expectations.
 */
#include "core/settings/TDatenModulIni.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "platform/print/PdfDevice.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/OwnCursor.h"
#include "printforms/printing/DocumentPrinting.h"
#include "testsupport/PdfText.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::db::Table;
using vx::print::RecordingDevice;

namespace {

// A list of three addresses on the program's engine, whose two printer slots are queues that
// record their jobs, and whose text files go to a folder of the test's own.
class OutputHandOverTest : public vx::test::ClientFixture {
protected:
    OutputHandOverTest() : documents(*dm) {
        documents.install();
        Table& benutzer = *dm->TBenutzer;
        benutzer.refresh();
        // EXPECT rather than ASSERT, because the fatal assertions return from the function and
        // gtest does not allow them in a constructor.
        EXPECT_TRUE(benutzer.locate("ID", {1}));
        benutzer.edit();
        benutzer.fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
        benutzer.fieldByName("Drucker2").setValue(QStringLiteral("Tinte"));
        benutzer.fieldByName("Drucker9").setValue(QStringLiteral("Fax"));
        benutzer.post();
        // The names carry the ID, "Kunde 1" to "Kunde 3", so an expected text shows at once which
        // record it came from.
        for (int i = 1; i <= 3; ++i)
            vx::test::addPlain(*dm->TAdressen,
                               {{"ID", i}, {"Name1", QStringLiteral("Kunde %1").arg(i)}});
        dm->TAdressen->refresh();
        DeviceSources s = programDeviceSources(*dm);
        // The names a slot is allowed to resolve to. "Fort" and "Weg", used further down, are
        // absent on purpose: a slot set to one of them has no printer.
        s.installed = [] { return QStringList{"Laser", "Tinte", "Fax"}; };
        // The PDF device is the real one, since its file is read back. Any other name gets a
        // RecordingDevice, which device() relies on for its cast.
        s.open = [](const QString& name) -> std::unique_ptr<vx::print::PrintDevice> {
            if (name == vx::print::PdfDevice::deviceName())
                return std::make_unique<vx::print::PdfDevice>();
            return std::make_unique<RecordingDevice>(name);
        };
        s.textFolder = [this] { return folder.path(); };
        s.mailFolder = [this] { return folder.path(); };
        // Built last, once the sources are complete, because they are moved in here. That is also
        // why the member is an optional.
        printing.emplace(*dm, std::move(s));
    }

    // `limit`: the millimetres from the top the positions print to, 0 for the whole page.
    std::unique_ptr<Table> listForm(const QStringList& lines, double limit = 0) {
        // Each call adds a row with a key of its own, L1, L2 and so on, so a test can make several
        // forms in a loop.
        Table& f = *dm->TFormulare;
        f.append();
        f.fieldByName("IDa").setValue(QStringLiteral("L%1").arg(++forms));
        f.fieldByName("Bezeichnung").setValue(QStringLiteral("Kundenliste"));
        f.fieldByName("TypID").setValue(3);
        // The table number the run is started with, and the one in the field references:
        // {V10.Name1} is Name1 of table 10, the addresses.
        f.fieldByName("TabellenNummer").setValue(10);
        for (const char* side : {"RandOben", "RandUnten", "RandLinks", "RandRechts"})
            f.fieldByName(QString::fromLatin1(side)).setValue(10.0);
        if (limit > 0)
            f.fieldByName("PosDruckenBis").setValue(limit);
        f.fieldByName("Formular").setValue(lines.join(u'\n'));
        f.post();
        // The caller gets a cursor of its own on the new row, found by the same counter value the
        // append used. PrintListe takes the form from where this cursor stands.
        std::unique_ptr<Table> own = ownCursor(f);
        EXPECT_TRUE(own->locate("IDa", {QStringLiteral("L%1").arg(forms)}));
        return own;
    }
    RecordingDevice* device(const char* name) {
        // The cast is unchecked: it holds for names that the fixture's open source turned into a
        // RecordingDevice, so never ask for the PDF device here. The result is null when the
        // channel has no device of that name.
        return static_cast<RecordingDevice*>(printing->channel().device(QString::fromLatin1(name)));
    }
    QStringList texts(const char* name) {
        // Flattens jobs, pages and items into one list in print order, text items only. A line
        // with a field gives several entries: "Kopf {VS.6}" on page 1 becomes "Kopf " and "1". A
        // device that was never opened gives an empty list, the same as one that printed nothing.
        QStringList out;
        if (RecordingDevice* d = device(name))
            for (const auto& job : d->printed())
                for (std::size_t p = 0; p < job.pages.size(); ++p)
                    for (const auto& item : job.pages[p].items)
                        if (const auto* t = std::get_if<vx::print::TextItem>(&item))
                            out << t->text;
        return out;
    }
    // Plain files only, so the subfolder the fax tests create is not counted.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    // A list form for text files: a heading, the given line once per address, and a closing line
    // with the record counter. The areas for following pages and for the carry-over are empty, so
    // nothing but these lines reaches the file.
    static QStringList exportForm(const char* recordLine) {
        return {"Nr;Name",        "{W  Kopf Folgeseite ==}", "{W  Adresse ==}",
                recordLine,       "{W  Fuss Uebertrag ==}",  "{W  Fuss letzte Seite ==}",
                "{VS.8} Adressen"};
    }

    // Members are destroyed in reverse order: `printing` goes before `folder` and `documents`, so
    // its sources, which read `folder`, do not outlive it.
    vx::documents::DocumentModule documents;
    QTemporaryDir folder;
    std::optional<DocumentPrinting> printing;
    int forms = 0;
};

}  // namespace

TEST_F(OutputHandOverTest, AFormThatChangesItsSlotPrintsItsFirstPageOnOneAndTheRestOnTheOther) {
    // The positions end at 12 mm and the top margin takes 10 of them, so page one has room for
    // Kunde 1 alone. Its line holds the change {@2}, yet the carry-over "Weiter" is still expected
    // on Laser: the change takes effect with the next page, not at once.
    const auto form = listForm({"Kopf {VS.6}", "{W  Kopf Folgeseite ==}", "Folge {VS.6}",
                                "{W  Adresse ==}", "{V10.Name1}{@2}", "{W  Fuss Uebertrag ==}",
                                "Weiter", "{W  Fuss letzte Seite ==}", "Ende"},
                               12);
    // 10 is the address table, 1 the slot to start on, which the fixture set to Laser.
    ASSERT_TRUE(printing->PrintListe(*form, 10, 1));
    ASSERT_NE(device("Laser"), nullptr);
    ASSERT_NE(device("Tinte"), nullptr);
    ASSERT_EQ(device("Laser")->printed().size(), 1u);
    ASSERT_EQ(device("Tinte")->printed().size(), 1u);
    EXPECT_EQ(texts("Laser"), (QStringList{"Kopf ", "1", "Kunde 1", "Weiter"}));
    // The pages count on across the change; the title goes with the job.
    const QStringList rest = texts("Tinte");
    // Just the start and the end of the rest are compared by position. Where the remaining pages
    // break between Kunde 2 and Kunde 3 is left open.
    EXPECT_EQ(rest.mid(0, 2), (QStringList{"Folge ", "2"}));
    EXPECT_TRUE(rest.contains("Kunde 2") && rest.contains("Kunde 3"))
        << rest.join(u'|').toStdString();
    EXPECT_EQ(rest.value(rest.size() - 1), "Ende");
    EXPECT_EQ(device("Tinte")->printed()[0].title, device("Laser")->printed()[0].title);
}

#ifdef VX_PDFTOTEXT
TEST_F(OutputHandOverTest, AChangeToTheEighthSlotWritesTheRestIntoThePdf) {
    const auto form =
        listForm({"Kopf", "{W  Kopf Folgeseite ==}", "Folge {VS.6}", "{W  Adresse ==}",
                  "{V10.Name1}{@8}", "{W  Fuss Uebertrag ==}", "{W  Fuss letzte Seite ==}", "Ende"},
                 12);
    const QString pdf = QDir(folder.path()).filePath("rest.pdf");
    // The fourth argument names the PDF. It is given although the run starts on Laser, because the
    // file is needed only once {@8} switches to the PDF slot.
    ASSERT_TRUE(printing->PrintListe(*form, 10, 1, pdf));
    EXPECT_EQ(texts("Laser"), (QStringList{"Kopf", "Kunde 1"}));
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    // "Folge 2" shows that the page number runs on into the PDF instead of starting again at 1.
    for (const char* word : {"Folge 2", "Kunde 2", "Kunde 3", "Ende"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word;
    // Page one went to Laser and must not be repeated in the file.
    EXPECT_FALSE(text.contains("Kunde 1"));
}
#endif

TEST_F(OutputHandOverTest, AChangeToASlotWithoutPrinterStopsTheRunAndPrintsWhatCameBefore) {
    Table& benutzer = *dm->TBenutzer;
    // Edits the row the fixture's constructor located, ID 1; there is no new locate, so the table
    // must still stand on it.
    benutzer.edit();
    benutzer.fieldByName("Drucker2").setValue(QStringLiteral("Fort"));
    benutzer.post();
    const auto form =
        listForm({"Kopf", "{W  Kopf Folgeseite ==}", "Folge", "{W  Adresse ==}", "{V10.Name1}{@2}",
                  "{W  Fuss Uebertrag ==}", "{W  Fuss letzte Seite ==}", "Ende"},
                 12);
    // Three messages in this order: the slot's printer is invalid, the change failed, the run was
    // stopped. The first is matched by its ending only.
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression("ist ungültig!$"));
    dialogs.expect(vx::ui::MessageKind::Error, QStringLiteral("Fehler beim Druckerwechsel!"));
    dialogs.expect(vx::ui::MessageKind::Information, QStringLiteral("Druck abgebrochen (3)!"));
    EXPECT_FALSE(printing->PrintListe(*form, 10, 1));
    // Page one was complete before the change, so it is still printed although the run returns
    // false.
    EXPECT_EQ(texts("Laser"), (QStringList{"Kopf", "Kunde 1"}));
    EXPECT_EQ(device("Fort"), nullptr);
}

TEST_F(OutputHandOverTest, ATextFileRunWritesItsLinesIntoTheChosenFile) {
    const auto form = listForm(exportForm("{V10.ID};{V10.Name1}"));
    // Chosen without an extension; the run is expected to add ".csv" itself.
    const QString file = QDir(folder.path()).filePath("kunden");
    dialogs.expectFiles({file});
    // Has to be set before each export, because the run clears it again, as the last line of this
    // test checks.
    printing->engine().TextFileMode = true;
    ASSERT_TRUE(printing->PrintListe(*form, 10, 1));
    QFile f(file + ".csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF, the last one included. The closing "3 Adressen" is the record counter
    // after three addresses.
    EXPECT_EQ(f.readAll().toStdString(),
              "Nr;Name\r\n1;Kunde 1\r\n2;Kunde 2\r\n3;Kunde 3\r\n3 Adressen\r\n");
    EXPECT_EQ(files(), QStringList{"kunden.csv"});
    EXPECT_TRUE(texts("Laser").isEmpty());
    EXPECT_EQ(printing->channel().textFiles().fileName(), file + ".csv");
    // The run's mode does not outlive it.
    EXPECT_FALSE(printing->engine().TextFileMode);
}

// A text file on the export printer's slot needs no printer: none set, one not installed or one
// installed, the file is written and nothing printed; a printed run there still finds none.
TEST_F(OutputHandOverTest, AnExportOnTheExportPrintersSlotNeedsNoPrinter) {
    const auto form = listForm(exportForm("{V10.ID};{V10.Name1}"));
    // The file names follow the printer: export.csv, exportWeg.csv and exportLaser.csv. None
    // exists when its turn comes, so the preset is taken without a dialog and none is scripted.
    for (const char* drucker : {"", "Weg", "Laser"}) {
        ini->Belege.ExportPrinter = QString::fromLatin1(drucker);
        const QString file =
            QDir(folder.path()).filePath(QStringLiteral("export%1.csv").arg(drucker));
        printing->engine().PresetOutputFile = file;
        printing->engine().TextFileMode = true;
        EXPECT_TRUE(printing->PrintListe(*form, 10, -1)) << drucker;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << drucker;
        EXPECT_EQ(f.readAll().toStdString(),
                  "Nr;Name\r\n1;Kunde 1\r\n2;Kunde 2\r\n3;Kunde 3\r\n3 Adressen\r\n");
    }
    EXPECT_TRUE(texts("Laser").isEmpty());
    // The loop leaves "Laser" behind, with which a printed run would find a printer. The mode is
    // off again after the exports, so the next call prints, and with the slot empty it has to
    // fail.
    ini->Belege.ExportPrinter.clear();
    EXPECT_FALSE(printing->PrintListe(*form, 10, -1));
    // Still the three exports: the failed printed run added no file.
    EXPECT_EQ(files().size(), 3);
}

// Every record keeps its one line: quotes doubled, line breaks a blank, and a character the
// code page lacks a "?".
TEST_F(OutputHandOverTest, AQuotedExportKeepsEachRecordOnItsLine) {
    Table& a = *dm->TAdressen;
    ASSERT_TRUE(a.locate("ID", {2}));
    a.edit();
    // Covers the three cases in one name: quotes, a CR LF pair that must become a single blank,
    // and a letter outside the code page. Expected is Zoll ""A"" neu ?, between the form's own
    // quotes.
    a.fieldByName("Name1").setValue(QString::fromUtf8("Zoll \"A\"\r\nneu Ω"));
    a.post();
    auto form = listForm(exportForm("\"{V10.Name1}\";{V10.ID}"));
    form->edit();
    form->fieldByName("PosZusammenhalten").setValue(2);
    form->post();
    const QString file = QDir(folder.path()).filePath("kunden.csv");
    dialogs.expectFiles({file});
    printing->engine().TextFileMode = true;
    ASSERT_TRUE(printing->PrintListe(*form, 10, 1));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(),
              "Nr;Name\r\n\"Kunde 1\";1\r\n\"Zoll \"\"A\"\" neu ?\";2\r\n\"Kunde 3\";3\r\n3 "
              "Adressen\r\n");
}

TEST_F(OutputHandOverTest, ACancelledSaveDialogWritesNothingAndFails) {
    const auto form = listForm(exportForm("{V10.ID};{V10.Name1}"));
    // An empty list is the answer of a dialog that was cancelled.
    dialogs.expectFiles({});
    printing->engine().TextFileMode = true;
    EXPECT_FALSE(printing->PrintListe(*form, 10, 1));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(texts("Laser").isEmpty());
}

TEST_F(OutputHandOverTest, AStoppedExportLeavesNoFileAndKeepsAnOlderOne) {
    // The block closes the old file before the run, so its content is on disk and no handle is
    // left open on it.
    const QString file = QDir(folder.path()).filePath("kunden.csv");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    // The reference Vs.99 in the record line is what stops the run, while the first record is
    // being written.
    const auto form = listForm(exportForm("{V10.ID};{V10.Name1}{Vs.99}"));
    // An existing preset is not replaced without asking: the dialog proposes it.
    printing->engine().PresetOutputFile = file;
    dialogs.expectFiles({file});
    // Matches any non-empty text: what counts is that an error is shown before the notice that the
    // export was stopped.
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression("."));
    dialogs.expect(vx::ui::MessageKind::Information,
                   QStringLiteral("Daten-Export abgebrochen (3)!"));
    printing->engine().TextFileMode = true;
    EXPECT_FALSE(printing->PrintListe(*form, 10, 1));
    // The dialog chose the old file's own path, so its name alone and its unchanged "alt" prove
    // two things: the lines did not go straight into it, and no partial file was left beside it.
    EXPECT_EQ(files(), QStringList{"kunden.csv"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "alt");
}

// A fax whose form hands the spool file to the converter's folder, with the fax driver played
// by the append: it has written "PS" by the time the run ends, and holds the file `held` times.
class FaxHandOverTest : public OutputHandOverTest {
protected:
    FaxHandOverTest() {
        spool = QDir(folder.path()).filePath("spool.ps");
        QDir(folder.path()).mkdir("ziel");
        target = QDir(folder.path()).filePath("ziel");
        // While `held` is above zero a call counts it down, writes nothing and returns false, as
        // for a locked file. After that it appends "PS" and the given bytes, creating the file if
        // needed. With empty bytes just "PS" is written.
        printing->setSpoolFileOps({[this](const QString& path, const QByteArray& bytes) {
                                       if (held > 0) {
                                           --held;
                                           return false;
                                       }
                                       QFile f(path);
                                       if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
                                           return false;
                                       f.write("PS" + bytes);
                                       return true;
                                   },
                                   [this](int ms) { waited += ms; }});
        printing->engine().Ausgabe = AusgabeModus::Fax;
        printing->engine().FaxNummer = QStringLiteral("030 1234");
    }
    std::unique_ptr<Table> faxForm(const QString& extension) {
        // Builds {WX spool;target} or, with an extension, {WX spool;target;txt}. The lines behind
        // it are the control area, which goes to the converter and not onto the fax page; its
        // {VS.38} prints the fax number.
        QString line = "{WX " + spool + ";" + target;
        if (!extension.isEmpty())
            line += ";" + extension;
        return listForm({"Kopf", "{W  Kopf Folgeseite ==}", "{W  Adresse ==}", "{V10.Name1}",
                         "{W  Fuss Uebertrag ==}", "{W  Fuss letzte Seite ==}", "Ende", line + "}",
                         "Nummer {VS.38}", "Ende der Steuerung"});
    }
    QStringList targets() const { return QDir(target).entryList(QDir::Files, QDir::Name); }
    QByteArray content(const QString& name) const {
        QFile f(QDir(target).filePath(name));
        // "missing" tells a file that cannot be opened from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }

    QString spool;
    QString target;
    int held = 0;
    int waited = 0;
};

TEST_F(FaxHandOverTest, TheControlAreaGoesBehindTheSpoolFileIntoTheConvertersFolder) {
    const auto form = faxForm({});
    {
        QFile old(spool);  // an earlier fax's spool file is removed at the start
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    held = 20;  // two seconds
    ASSERT_TRUE(printing->PrintListe(*form, 10, 9));
    // Twenty refusals with 100 ms of waiting for each.
    EXPECT_EQ(waited, 2000);
    EXPECT_FALSE(QFileInfo::exists(spool));
    ASSERT_EQ(targets().size(), 1);
    // The run makes up the name itself, so only its ending can be checked.
    EXPECT_TRUE(targets().first().endsWith(".ps"));
    // Had the old spool file survived, the append would have put its text behind "alt". The
    // control area starts on a new line after the "PS".
    EXPECT_EQ(content(targets().first()).toStdString(),
              "PS\r\nNummer 030 1234\r\nEnde der Steuerung\r\n");
    EXPECT_EQ(texts("Fax").value(1), "Kunde 1");
}

TEST_F(FaxHandOverTest, WithAnExtensionTheControlAreaGetsAFileOfItsOwn) {
    const auto form = faxForm("txt");
    ASSERT_TRUE(printing->PrintListe(*form, 10, 9));
    const QStringList files = targets();
    ASSERT_EQ(files.size(), 2) << files.join(u',').toStdString();
    const QString ps = files.filter(".ps").value(0);
    const QString txt = files.filter(".txt").value(0);
    // The two files share their base name: cutting "ps" from one and "txt" from the other leaves
    // the same text up to the dot.
    EXPECT_EQ(ps.chopped(2), txt.chopped(3));
    // No line break follows here, since nothing is appended to the spool file in this mode.
    EXPECT_EQ(content(ps), "PS");
    EXPECT_EQ(content(txt).toStdString(), "Nummer 030 1234\r\nEnde der Steuerung\r\n");
}

TEST_F(FaxHandOverTest, ASpoolFileHeldThroughoutIsReportedAndLeftAlone) {
    const auto form = faxForm({});
    // More refusals than the run has patience for: at 100 ms each it gives up after 300, which
    // makes the 30000 below.
    held = 1000;
    dialogs.expect(vx::ui::MessageKind::Error, "Zugriff auf \"" + spool + "\" verweigert!");
    EXPECT_FALSE(printing->PrintListe(*form, 10, 9));
    EXPECT_EQ(waited, 30000);
    EXPECT_TRUE(targets().isEmpty());
}

TEST_F(FaxHandOverTest, ASpoolNameThatIsAFolderIsNeverRemoved) {
    // The folder takes the spool file's name before the run starts. The run must refuse before
    // printing anything, and the folder has to be there afterwards.
    ASSERT_TRUE(QDir(folder.path()).mkdir("spool.ps"));
    const auto form = faxForm({});
    dialogs.expect(
        vx::ui::MessageKind::Error,
        "Spooler-Datei \"" + spool + "\" existiert bereits und konnte nicht gelöscht werden!");
    EXPECT_FALSE(printing->PrintListe(*form, 10, 9));
    EXPECT_TRUE(QFileInfo(spool).isDir());
    EXPECT_TRUE(texts("Fax").isEmpty());
}

struct MailCase {
    const char* fileLine;  // nullptr: the form has none
    const char* mailFile;
    // nullptr when the control area belongs at the end of the mail file; `control` is then not
    // compared.
    const char* controlFile;
    const char* control;
};

// A mail file for job 17: its lines, then the control area behind a line break or in a file
// of its own.
TEST_F(OutputHandOverTest, AMailFileTakesItsControlAreaBehindItsLinesOrBesideThem) {
    const MailCase cases[] = {
        {"{WX eml}", "Kunde 1\r\nKunde 2\r\nKunde 3\r\n\r\nAn 4711\r\n", nullptr, nullptr},
        {"{WX eml;ctl}", "Kunde 1\r\nKunde 2\r\nKunde 3\r\n", "17.ctl", "An 4711\r\n"},
        {"{WX ../eml}", "Kunde 1\r\nKunde 2\r\nKunde 3\r\n\r\nAn 4711\r\n", nullptr, nullptr},
    };
    for (const MailCase& c : cases) {
        SCOPED_TRACE(c.fileLine);
        // The folder's whole content is compared below, and the cases share the name 17.eml, so
        // the previous case's files have to go first.
        for (const QString& name : files())
            QFile::remove(QDir(folder.path()).filePath(name));
        // No heading line, so the mail begins with the first record.
        const auto form = listForm({"{W  Kopf Folgeseite ==}", "{W  Adresse ==}", "{V10.Name1}",
                                    "{W  Fuss Uebertrag ==}", "{W  Fuss letzte Seite ==}",
                                    c.fileLine, "An {VS.38}"});
        // Set anew for each case, because a run resets TextFileMode.
        EngineState& e = printing->engine();
        e.Ausgabe = AusgabeModus::Kuvertix;
        e.TextFileMode = true;
        e.KuvertixJobNr = 17;
        e.FaxNummer = QStringLiteral("4711");
        EXPECT_TRUE(printing->PrintListe(*form, 10, 1));
        // A path in the extension stays a name inside the mail folder.
        const QString mail = QStringLiteral("17.eml");
        QStringList expected{mail};
        if (c.controlFile)
            expected << QString::fromLatin1(c.controlFile);
        // files() lists by name, so 17.ctl comes before 17.eml although it was added after it.
        expected.sort();
        EXPECT_EQ(files(), expected);
        QFile f(QDir(folder.path()).filePath(mail));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), c.mailFile);
        if (c.controlFile) {
            QFile control(QDir(folder.path()).filePath(QString::fromLatin1(c.controlFile)));
            ASSERT_TRUE(control.open(QIODevice::ReadOnly));
            EXPECT_EQ(control.readAll().toStdString(), c.control);
        }
    }
}

TEST_F(OutputHandOverTest, AFormWithoutFileLineIsNoMailForm) {
    // exportForm has no {WX ...} line, and without one the run is refused before a file is
    // created.
    const auto form = listForm(exportForm("{V10.Name1}"));
    EngineState& e = printing->engine();
    e.Ausgabe = AusgabeModus::Kuvertix;
    e.TextFileMode = true;
    dialogs.expect(vx::ui::MessageKind::Error,
                   "Das Formular \"Kundenliste\" ist nicht für Kuvertix geeignet!");
    EXPECT_FALSE(printing->PrintListe(*form, 10, 1));
    EXPECT_TRUE(files().isEmpty());
}
