/*
 * Drives the output of documents from end to end: a button of the editor or a command of the list
 * leads through the client's print definition to its entries, from there to a PDF file or a
 * recording queue, and on to the job log and the document's status. The base fixture provides an
 * invoice whose definition has one PDF entry; the derived one moves that entry to a printer slot,
 * adds a fax entry and prints through a batch runner. Answers for save dialogs, questions and
 * modal windows are scripted before the click that needs them, and verifyAllUsed() then shows that
 * each was asked for. In the checks, status 1 is an unprinted invoice, 2 a printed one and 8 a
 * booked one.
 */
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegListe.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/commands/DruckLaeufe.h"
#include "documents/commands/GruppenDruck.h"
#include "documents/tests/BelegFixture.h"
#include "platform/print/PdfDevice.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/Catalogue.h"
#include "printforms/DefaultForms.h"
#include "printforms/DruckJobRules.h"
#include "printforms/forms/BelegDruckDialog.h"
#include "printforms/forms/PrintFormsRegistration.h"
#include "printforms/forms/TDlgDrucken.h"
#include "printforms/printing/BelegDruck.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/tests/TableValues.h"
#include "testsupport/PdfText.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

using namespace vx::printforms;

namespace {

// Invoice 4/1 of the open client with the default forms assigned and a print definition "RE"
// whose one entry goes to the PDF slot; the engine reads table values for the form.
class BelegDruckFensterTest : public vx::test::BelegFixture {
protected:
    // The numbers are the tables as the forms address them; 30, the documents, comes back as
    // LinkTable in the job rows.
    BelegDruckFensterTest()
        : values({{2, dm->TMandanten}, {30, dm->TBelege}, {31, dm->TBelegPositionen}}),
          printing(*dm, programDeviceSources(*dm)),
          druck(*dm, printing) {
        // One object serves both ports and the interpreter, so the form's values and texts come
        // from the same tables. It is handed over by address and must outlive `printing`.
        printing.ports().values = &values;
        printing.ports().text = &values;
        printing.setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
        createDefaultForms(*dm->TFormulare);
        assignDefaultForms(*dm->TMandanten, *dm->TFormulare, dm->Mandant.ID);
        vx::test::addPlain(*dm->TDruck, {{"IDa", "RE"}, {"Bezeichnung", "Rechnung"}});
        // Drucker 8 is the PDF slot, so printing this entry asks for a file name through the save
        // dialog.
        vx::test::addPlain(
            *dm->TDruckPositionen,
            {{"Position", 1}, {"DruckIDa", "RE"}, {"Bezeichnung", "PDF"}, {"Drucker", 8}});
        EXPECT_TRUE(mandanten().locate("ID", {dm->Mandant.ID}));
        mandanten().edit();
        // Druck4 of the client leads the invoices, which are group 4, to the definition "RE".
        // Without it the print would not find the entry above.
        mandanten().fieldByName("Druck4").setValue(QStringLiteral("RE"));
        mandanten().post();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
        // The sums match the line below: 10 x 2.50 are 25.00, and with 19 % tax 29.75.
        beleg({{"Status", 1}, {"Summe", 25.0}, {"BetragBrutto", 29.75}});
        position(1, {{"Menge", 10}, {"EinzelPreis", 2.5}, {"Bezeichnung", "Artikel 1"}});
        belege().post();
    }
    // Tests register commands that capture their local editor by reference. Clearing the catalogue
    // keeps these from being run after the editor is gone.
    ~BelegDruckFensterTest() override { vx::ui::catalogue().clear(); }

    // Refreshes and locates first, because printing and booking may write the row past this
    // cursor. It leaves belege() on invoice 4/nr, which matters to a test that works on another
    // document.
    int status() {
        belege().refresh();
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        return f("Status").asInteger();
    }
#ifdef VX_PDFTOTEXT
    // The text of the PDF the save dialog was answered with.
    QString pdfText() {
        // VX_PDFTOTEXT holds the path of the tool that extracts the text, so this method and the
        // tests that read a PDF's text exist only where the build defines it.
        return vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    }
#endif

    // `printing` uses `values`, `druck` uses `printing`, and `pdf` takes its path from `dir`; the
    // order of declaration has to keep each behind what it needs.
    vx::test::TableValues values;
    DocumentPrinting printing;
    BelegDruck druck;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Rechnung.pdf"));
};

}  // namespace

#ifdef VX_PDFTOTEXT
TEST_F(BelegDruckFensterTest, ThePrintButtonWritesThePdfOfTheDefinitionAndMarksThePrint) {
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    // The editor asks for its print engine through this callback when it needs one, so it may be
    // set after the window is shown.
    ed.druckMotor = [this] { return &druck; };
    // A click by code alone prints nothing.
    ed.ToolButtonBelegDrucken->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    dialogs.expectFiles({pdf});
    // Unlike click(), this sends a real mouse press and release to the button, and the editor
    // prints on these.
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = pdfText();
    const qsizetype heading = text.indexOf(QStringLiteral("Rechnung"));
    EXPECT_GE(heading, 0) << text.toStdString();
    // The search for the number starts at the heading, so digits that happen to stand before it do
    // not count.
    EXPECT_GT(text.indexOf(QString::number(nr), heading), heading) << text.toStdString();
    EXPECT_EQ(status(), 2);
}

TEST_F(BelegDruckFensterTest, TheListsPdfCommandPrintsTheCurrentDocument) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"EMail", "buchhaltung@muster.de"}});
    dm->TAdressen->refresh();
    TFormBeleg ed(module);
    ed.druckMotor = [this] { return &druck; };
    // The commands ask for the print service when they run. `ed` has to stay alive until the last
    // command has been run.
    registerPrintForms(vx::ui::catalogue(), {[&ed] { return &ed.druckDienst(); }, {}});
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    vx::test::ScriptedWindows windows;
    // The output dialog is confirmed by its result alone; the button inside it is tested
    // separately.
    windows.onModal("TDlgFaxPdf", [](vx::ui::Form&) { return vx::ui::DialogResult::Ok; });
    dialogs.expectFiles({pdf});
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ButtonPDF")));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(pdfText().contains(QStringLiteral("Rechnung")));
    EXPECT_EQ(status(), 2);
}
#endif

// The definition's entries on the PDF slot and on the employee's queue both print from the
// editor's button; the document's log then shows the job. The queue records what it gets.
TEST_F(BelegDruckFensterTest, APrintGoesToThePdfAndToTheQueueAndShowsInTheDocumentsLog) {
    // The fixture's PDF entry stays at position 1, so a single print now serves two devices.
    vx::test::addPlain(
        *dm->TDruckPositionen,
        {{"Position", 2}, {"DruckIDa", "RE"}, {"Bezeichnung", "Original"}, {"Drucker", 1}});
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {1}));
    dm->TBenutzer->edit();
    // The employee's field Drucker1 gives slot 1 its queue. Its name has to match one of the
    // installed names below.
    dm->TBenutzer->fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
    dm->TBenutzer->post();
    DruckJobRules jobRules(*dm->TDruckJob);
    jobRules.install();
    DeviceSources sources = programDeviceSources(*dm);
    sources.installed = [] { return QStringList{"Laser", vx::print::PdfDevice::deviceName()}; };
    // PDF output uses the real device and writes a file. Other names get a recording device, which
    // makes the cast of "Laser" further down valid.
    sources.open = [](const QString& name) -> std::unique_ptr<vx::print::PrintDevice> {
        if (name == vx::print::PdfDevice::deviceName())
            return std::make_unique<vx::print::PdfDevice>();
        return std::make_unique<vx::print::RecordingDevice>(name);
    };
    // The fixture's engine was built with the program's own device sources, so a second one is
    // needed here, with the same values and interpreter binding.
    DocumentPrinting queued(*dm, std::move(sources));
    queued.ports().values = &values;
    queued.ports().text = &values;
    queued.setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
    BelegDruck ausgabe(*dm, queued);

    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.druckMotor = [&ausgabe] { return &ausgabe; };
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The channel hands out the device under its common base type; the check for null follows
    // before it is used.
    auto* queue = static_cast<vx::print::RecordingDevice*>(queued.channel().device("Laser"));
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->printed().size(), 1u);
    EXPECT_TRUE(queue->texts(0, 0).join(u' ').contains(QStringLiteral("Rechnung")));
    EXPECT_EQ(status(), 2);

    registerPrintForms(vx::ui::catalogue(), {[&ed] { return &ed.druckDienst(); }, {}});
    vx::test::ScriptedWindows windows;
    QStringList log;
    // The log is read while the window is open, because the test is after the rows it shows at
    // that moment.
    windows.onModal("TFormDruckJob", [&](vx::ui::Form&) {
        vx::db::Table& jobs = *dm->TDruckJob;
        for (jobs.first(); !jobs.eof(); jobs.next())
            log << jobs.fieldByName("FormularIDa").asString() + u' ' +
                       jobs.fieldByName("Beleg").asString();
        return vx::ui::DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Druckprotokollanzeigen1")));
    // One print leaves one row here although two devices were served. Its Beleg ends in a hyphen
    // and the number of the invoice.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().endsWith(QStringLiteral("-%1").arg(nr))) << log.front().toStdString();
}

// A cancelled save dialog prints nothing and leaves the document new.
TEST_F(BelegDruckFensterTest, ACancelledSaveDialogLeavesTheDocumentUnprinted) {
    TFormBeleg ed(module);
    ed.druckMotor = [this] { return &druck; };
    registerPrintForms(vx::ui::catalogue(), {[&ed] { return &ed.druckDienst(); }, {}});
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    // An empty list of files is the answer of a user who cancels the save dialog.
    dialogs.expectFiles({});
    vx::ui::catalogue().run(QStringLiteral("ButtonDruck"));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(status(), 1);
}

// The editor's PDF button: the output dialog shows the address's mail, which goes to the
// clipboard; the definition's entry prints on the internal PDF device, the job is written and
// the document marked printed.
TEST_F(BelegDruckFensterTest, ThePdfButtonAsksForTheRecipientAndPrintsOnThePdfDevice) {
    vx::test::addPlain(
        *dm->TAdressen,
        {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"EMail", "buchhaltung@muster.de"}});
    dm->TAdressen->refresh();
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.druckMotor = [this] { return &druck; };
    vx::test::ScriptedWindows windows;
    QString gezeigt;
    // The text is copied before the click, while the dialog is still untouched. Returning the
    // dialog's own result instead of a fixed Ok proves that the button closes it properly.
    windows.onModal("TDlgFaxPdf", [&gezeigt](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgFaxPdf&>(f);
        gezeigt = dlg.EditFaxPdf->text();
        dlg.ButtonDrucken->click();
        return dlg.modalResult();
    });
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.findChild<QToolButton*>("ButtonPDF"), Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(gezeigt, "buchhaltung@muster.de");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "buchhaltung@muster.de");
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(status(), 2);
    vx::db::Table& jobs = *dm->TDruckJob;
    jobs.refresh();
    jobs.last();
    // The PDF button logs DruckArt 2, whereas a print from the print button logs 0. The
    // recipient's address is in the row as well, which the print button leaves empty.
    EXPECT_EQ(jobs.fieldByName("DruckArt").asInteger(), 2);
    EXPECT_EQ(jobs.fieldByName("AdresseID").asInteger(), 1000);
}

// The distribution's PDF for each of three addresses: one file each on the PDF device, a job
// logged for that address, and the recipient asked for every time.
TEST_F(BelegDruckFensterTest, EachDistributionAddressGetsItsOwnPdfFile) {
    // A table object of its own for the distribution rows, opened in the folder of the documents.
    vx::db::Table zeilen(*dm->database());
    zeilen.setFolder(dm->TBelege->folder());
    zeilen.setTableName(QStringLiteral("BelegVerteiler"));
    zeilen.open();
    for (int i = 1; i <= 3; ++i) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000 + i},
                                            {"Name1", QStringLiteral("Kunde %1").arg(i)},
                                            {"EMail", QStringLiteral("k%1@muster.de").arg(i)}});
        zeilen.append();
        for (const auto& [name, wert] : {std::pair<const char*, QVariant>{"Position", i},
                                         {"BelegGruppeID", 4},
                                         {"BelegID", nr},
                                         {"AdresseID", 2000 + i},
                                         {"KontaktForm", 1}})
            zeilen.fieldByName(QString::fromLatin1(name)).setValue(wert);
        zeilen.post();
    }
    dm->TAdressen->refresh();
    // The client's country, as a new client has it: each entry's lines are loaded against it.
    dm->Mandant.LandIDa = QStringLiteral("D");
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.druckMotor = [this] { return &druck; };
    vx::test::ScriptedWindows windows;
    QStringList empfaenger;
    windows.onModal("TDlgFaxPdf", [&empfaenger](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgFaxPdf&>(f);
        empfaenger << dlg.EditFaxPdf->text();
        dlg.ButtonDrucken->click();
        return dlg.modalResult();
    });
    QStringList dateien;
    // One file name is set up per address, in the order of the rows. A print that skipped its save
    // dialog would leave one unused and fail verifyAllUsed().
    for (int i = 1; i <= 3; ++i) {
        dateien << dir.filePath(QStringLiteral("Kunde%1.pdf").arg(i));
        dialogs.expectFiles({dateien.back()});
    }
    // The loop moves the cursor, and the editor prints for the row it stands on. The print must
    // therefore leave `zeilen` where it is, or an address would be skipped or printed twice.
    for (zeilen.first(); !zeilen.eof(); zeilen.next())
        EXPECT_TRUE(ed.BelegFuerVerteilerAdresse(2, zeilen, false));
    dialogs.verifyAllUsed();
    EXPECT_EQ(empfaenger, (QStringList{"k1@muster.de", "k2@muster.de", "k3@muster.de"}));
    // size() is 0 for a file that does not exist, so this one check covers both a missing and an
    // empty file.
    for (const QString& datei : dateien)
        EXPECT_TRUE(QFileInfo(datei).size() > 0) << datei.toStdString();
    vx::db::Table& jobs = *dm->TDruckJob;
    jobs.refresh();
    QStringList adressen;
    for (jobs.first(); !jobs.eof(); jobs.next())
        adressen << jobs.fieldByName(QStringLiteral("AdresseID")).asString();
    EXPECT_EQ(adressen, (QStringList{"2001", "2002", "2003"}));
}

// "S&peichern, Drucken, Buchen" on an invoice: saved, printed on the PDF device through its
// definition, then booked.
TEST_F(BelegDruckFensterTest, SavingWithPrintAndBookingPrintsFirstAndThenBooks) {
    vx::test::addPlain(*dm->TAdressen,
                       {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"DebitorenKonto", 10000}});
    dm->TAdressen->refresh();
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.buchungsDienste = fakes.dienste();
    // Set after dienste() was assigned, since that assignment replaces the whole set of services.
    // Printing during the booking now goes through the editor's real output, while the other
    // services stay fakes.
    ed.buchungsDienste.druck = &ed.druckDienst();
    ed.druckMotor = [this] { return &druck; };
    // A changed field gives the save button something to save, and with it the dialog in which
    // printing and booking are chosen.
    belege().edit();
    f("Bemerkung").setValue(QStringLiteral("per PDF"));
    vx::test::ScriptedWindows windows;
    // ButtonSave4 is "S&peichern, Drucken, Buchen". The handler checks with EXPECT and an if,
    // because ASSERT cannot be used in a function that returns a value.
    windows.onModal("TDlgSpeichern", [](vx::ui::Form& dlg) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave4"));
        EXPECT_TRUE(b);
        if (b)
            b->click();
        return dlg.modalResult();
    });
    dialogs.expectFiles({pdf});
    dialogs.expect(vx::ui::MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   vx::ui::DialogResult::Yes);
    ed.ButtonSpeichern->click();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The invoice was at 1 before. Booking demands a printed document, so reaching 8 also means
    // that the print came first.
    EXPECT_EQ(status(), 8);
}

// The end of a sale's road in the editor: a booked delivery note invoiced in one go with
// "S&peichern, Drucken, Buchen"; the invoice prints on the PDF device through its definition
// and is booked, and the delivery note is done.
TEST_F(BelegDruckFensterTest, ADeliveryNoteInvoicedInOneGoIsPrintedOnThePdfAndBooked) {
    vx::test::addPlain(*dm->TAdressen,
                       {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"DebitorenKonto", 10000}});
    // The tax rate and the currency may already be in the database. They are added only when the
    // lookup finds nothing, which avoids a second row with the same key.
    if (dm->TMwStSaetze->lookup("ID", {1}, "ID").isEmpty())
        vx::test::addPlain(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
    if (dm->TWaehrungen->lookup("IDa", {"EUR"}, "IDa").isEmpty())
        vx::test::addPlain(*dm->TWaehrungen,
                           {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "SCHRAUBE"}, {"ArtikelTyp", 2}, {"MwStSatzID", 1}});
    vx::db::Table& nummern = *dm->TMandantNummern;
    nummern.append();
    nummern.fieldByName("MandantID").setValue(dm->Mandant.ID);
    nummern.fieldByName("Code").setValue(2);
    nummern.fieldByName("AbDatum").setValue(QDate(2026, 1, 1));
    // Nummer1 to Nummer10 get 1000 to 10000, so the groups count in separate ranges, group 4 from
    // 4000. The test does not rely on the exact number of the new invoice and reads it from the
    // record later.
    for (int g = 1; g <= 10; ++g)
        nummern.fieldByName(QStringLiteral("Nummer%1").arg(g)).setValue(1000 * g);
    nummern.post();
    // Status 5 is the booked delivery note; it has to be booked for the editor to offer invoicing
    // it.
    vx::test::addPlain(belege(), {{"GruppeID", 3},
                                  {"ID", 3001},
                                  {"ArtID", 3},
                                  {"Typ", 1},
                                  {"Status", 5},
                                  {"AdresseID", 1000},
                                  {"Belegdatum", QDate(2026, 3, 2)},
                                  {"WaehrungIDa", "EUR"},
                                  {"MwStSatzID1", 1},
                                  {"Positionen", 1}});
    // 100 pieces at 0.10 are 10.00 net, and with 19 % tax 11.90. The new invoice is checked
    // against that amount at the end.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 3},
                                               {"BelegID", 3001},
                                               {"ID", 1},
                                               {"BelegArtID", 3},
                                               {"ArtikelIDa", "SCHRAUBE"},
                                               {"ArtikelTyp", 2},
                                               {"Bezeichnung", "Schraube M4"},
                                               {"Menge", 100.0},
                                               {"EinzelPreis", 0.1},
                                               {"PreisEinheit", 1},
                                               {"MwStSatzID", 1}});
    // The rows were added behind these open tables, so they are read again before the editor looks
    // anything up in them.
    for (vx::db::Table* t : {dm->TAdressen, dm->TArtikel, dm->TBelegPositionen, &belege()})
        t->refresh();
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {3, 3001}));
    ed.show();
    ed.buchungsDienste = fakes.dienste();
    ed.buchungsDienste.druck = &ed.druckDienst();
    ed.druckMotor = [this] { return &druck; };
    // The key acts on the current document. Locating it again makes that the delivery note, even
    // if the steps since the first locate moved the cursor.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {3, 3001}));
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgSpeichern", [](vx::ui::Form& dlg) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave4"));
        EXPECT_TRUE(b);
        if (b)
            b->click();
        return dlg.modalResult();
    });
    // Three answers for three steps: the question whether to invoice the delivery note, the file
    // for the invoice's PDF, and the question whether to book it.
    dialogs.expect(vx::ui::MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie den Lieferschein berechnen?"),
                   vx::ui::DialogResult::Yes);
    dialogs.expectFiles({pdf});
    dialogs.expect(vx::ui::MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   vx::ui::DialogResult::Yes);
    // The key event is passed straight to the editor's handler, so the test does not depend on
    // which control has the focus.
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    ed.previewKeyDown(f4);
    // Lets work that is still queued in the event loop finish before the answers are checked.
    QApplication::processEvents();
    dialogs.verifyAllUsed();
    // The editor now stands on the invoice it has made, so its number can be taken from the
    // current record.
    ASSERT_EQ(f("GruppeID").asInteger(), 4);
    const int rechnung = f("ID").asInteger();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // A separate table object finds both documents regardless of the editor's cursor and of what
    // its list currently shows.
    vx::db::Table t(*dm->database());
    t.setFolder(belege().folder());
    t.setTableName(QStringLiteral("Belege"));
    t.open();
    ASSERT_TRUE(t.locate("GruppeID;ID", {4, rechnung}));
    EXPECT_EQ(t.fieldByName("Status").asInteger(), 8) << "printed, then booked";
    EXPECT_DOUBLE_EQ(t.fieldByName("BetragBrutto").asFloat(), 11.9);
    ASSERT_TRUE(t.locate("GruppeID;ID", {3, 3001}));
    // 13 is the delivery note's status once it is invoiced; it started at 5.
    EXPECT_EQ(t.fieldByName("Status").asInteger(), 13);
}

// The job rows of the open client, each as its fields but the key.
QStringList jobZeilen(vx::db::Table& jobs) {
    // The rows were written through other cursors. The walk leaves `jobs` behind its last row, so
    // a caller has to locate again before reading a field.
    jobs.refresh();
    QStringList rows;
    for (jobs.first(); !jobs.eof(); jobs.next()) {
        QStringList w;
        // The values are joined in this order with "|". Empty fields keep their place, so a row
        // with the last three empty ends in "|||".
        for (const char* name :
             {"LinkTable", "LinkID", "LinkIDa", "LinkGruppeID", "LinkBarcode", "DruckArt",
              "FormularID", "FormularIDa", "Status", "ErrorCode", "AdresseID"})
            w << jobs.fieldByName(QString::fromLatin1(name)).asString();
        rows << w.join(u'|');
    }
    return rows;
}

// The list's print command prints the current document as the editor's button does: through
// its print definition on the PDF device, each output leaving the same job row.
TEST_F(BelegDruckFensterTest, TheListsPrintCommandLeavesTheSameJobAsTheEditorsButton) {
    TFormBeleg ed(module);
    ed.druckMotor = [this] { return &druck; };
    registerPrintForms(vx::ui::catalogue(), {[&ed] { return &ed.druckDienst(); }, {}});
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    // Both prints use the same path. With the first file removed, finding one at the end proves
    // that the second print wrote it; the removal itself proves the first.
    ASSERT_TRUE(QFile::remove(pdf));
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    dialogs.expectFiles({pdf});
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ButtonDruck")));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    const QStringList rows = jobZeilen(*dm->TDruckJob);
    ASSERT_EQ(rows.size(), 2);
    // Read in the order of jobZeilen(): table 30, the invoice's number, "X", group 4, barcode -1,
    // DruckArt 0, form 1 "Rechnung", and no status, error code or address.
    EXPECT_EQ(rows.at(0), QStringLiteral("30|%1|X|4|-1|0|1|Rechnung|||").arg(nr));
    EXPECT_EQ(rows.at(1), rows.at(0));
    EXPECT_EQ(status(), 2);
}

// Booking an unprinted invoice asks to print it first; Yes prints it through the editor's
// output, with its job row, and the printed invoice is booked.
TEST_F(BelegDruckFensterTest, BookingsPrintQuestionPrintsThroughTheEditorsOutput) {
    vx::test::addPlain(*dm->TAdressen,
                       {{"ID", 1000}, {"Name1", "Muster GmbH"}, {"DebitorenKonto", 10000}});
    dm->TAdressen->refresh();
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.buchungsDienste = fakes.dienste();
    ed.buchungsDienste.druck = &ed.druckDienst();
    ed.druckMotor = [this] { return &druck; };
    // The editor's booking button meets status 1 and asks to print first. After the Yes come the
    // save dialog and then the question about booking itself.
    dialogs.expect(
        vx::ui::MessageKind::Confirmation,
        QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt drucken?"),
        vx::ui::DialogResult::Yes);
    dialogs.expectFiles({pdf});
    dialogs.expect(vx::ui::MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   vx::ui::DialogResult::Yes);
    QTest::mouseClick(ed.ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(jobZeilen(*dm->TDruckJob),
              QStringList{QStringLiteral("30|%1|X|4|-1|0|1|Rechnung|||").arg(nr)});
    // The fakes note their calls by name. The absence of this one shows that the print went
    // through the editor's service set above and not through the fake.
    EXPECT_FALSE(fakes.aufrufe.contains(QStringLiteral("BelegDrucken")));
    EXPECT_EQ(status(), 8);
}

// With the right to edit print data a printer output shows the print dialog first, under the
// group's headline with the definition's entries. Cancelled, nothing prints, and saving with
// print and booking leaves the invoice unprinted and unbooked; confirmed, the ticked entry
// prints. A PDF output and an employee without the right never see it.
TEST_F(BelegDruckFensterTest, ThePrintDialogComesBeforeAPrinterOutputAndItsCancelStopsAll) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                        {"Name1", "Muster GmbH"},
                                        {"EMail", "buchhaltung@muster.de"},
                                        {"DebitorenKonto", 10000}});
    dm->TAdressen->refresh();
    auto& rechte = vx::core::BenutzerRechte();
    // The right decides whether the dialog appears. It is not part of the editor, so it is taken
    // away again further down in this test.
    rechte.DruckdatenBearbeiten = true;
    druck.setDruckDialog(belegDruckDialog(*dm, &printing.engine()));
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.buchungsDienste = fakes.dienste();
    ed.buchungsDienste.druck = &ed.druckDienst();
    ed.druckMotor = [this] { return &druck; };
    vx::test::ScriptedWindows windows;
    QString kopf;
    QStringList eintraege;
    // Copies the headline and entries and then cancels. The same handler answers again when saving
    // with print and booking further down, so the entry list is emptied first.
    windows.onModal("TDlgDrucken", [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgDrucken&>(f);
        kopf = dlg.findChild<QLabel*>(QStringLiteral("LabelHeadline"))->text();
        eintraege.clear();
        for (int i = 0; i < dlg.ListBoxPositionen->count(); ++i)
            eintraege << dlg.ListBoxPositionen->item(i)->text();
        return vx::ui::DialogResult::Cancel;
    });
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    EXPECT_EQ(windows.shown(), QStringList{"TDlgDrucken"});
    EXPECT_EQ(kopf, "Rechnung drucken");
    ASSERT_EQ(eintraege.size(), 1);
    // Entry texts begin with the definition's description, padded with blanks; only this beginning
    // is compared.
    EXPECT_TRUE(eintraege.first().startsWith(QStringLiteral("PDF    ")))
        << eintraege.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(status(), 1);
    EXPECT_TRUE(jobZeilen(*dm->TDruckJob).isEmpty());

    // "S&peichern, Drucken, Buchen" with the dialog cancelled: saved, neither printed nor booked.
    belege().edit();
    // Another change, so that the save button has something to save. The change is kept even
    // though the print is cancelled.
    f("Bemerkung").setValue(QStringLiteral("abgebrochen"));
    windows.onModal("TDlgSpeichern", [](vx::ui::Form& dlg) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave4"));
        EXPECT_TRUE(b);
        if (b)
            b->click();
        return dlg.modalResult();
    });
    ed.ButtonSpeichern->click();
    dialogs.verifyAllUsed();
    // shown() lists the windows of the whole test: one print dialog from the print button, one
    // from saving.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgDrucken")), 2);
    EXPECT_EQ(status(), 1);
    // The fake would have noted this call had the booking gone ahead. The cancelled print has to
    // stop it before that.
    EXPECT_FALSE(fakes.aufrufe.contains(QStringLiteral("OPBuchen")));
    EXPECT_TRUE(jobZeilen(*dm->TDruckJob).isEmpty());

    // Confirmed: the entry the rule ticked prints.
    windows.onModal("TDlgDrucken", [](vx::ui::Form& f) {
        static_cast<TDlgDrucken&>(f).ButtonDrucken->click();
        return f.modalResult();
    });
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(status(), 2);

    // The PDF output asks for its recipient only; without the right the printer asks nothing.
    const qsizetype gezeigt = windows.shown().size();
    windows.onModal("TDlgFaxPdf", [](vx::ui::Form&) { return vx::ui::DialogResult::Ok; });
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.findChild<QToolButton*>("ButtonPDF"), Qt::LeftButton);
    // Taken away between the two clicks, so the PDF print still runs with the right and the
    // printer output without it.
    rechte.DruckdatenBearbeiten = false;
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown().mid(gezeigt), QStringList{"TDlgFaxPdf"});
    // One row each for the confirmed print, the PDF and the print without the right; the two
    // cancelled attempts left none.
    EXPECT_EQ(jobZeilen(*dm->TDruckJob).size(), 3);
}

namespace {

// The definition's entries on the employee's queue (slot 1) and fax (slot 9), both recording
// what they get, printed through the runner's job 1 as the program does.
class BelegDruckLaufTest : public BelegDruckFensterTest {
protected:
    BelegDruckLaufTest() {
        vx::db::Table& e = *dm->TDruckPositionen;
        // The fixture's entry 1 pointed to the PDF slot 8. It moves to slot 1, so nothing in this
        // class asks for a file name.
        EXPECT_TRUE(e.locate("DruckIDa;Position", {"RE", 1}));
        e.edit();
        e.fieldByName("Drucker").setValue(1);
        e.post();
        vx::test::addPlain(
            e, {{"Position", 2}, {"DruckIDa", "RE"}, {"Bezeichnung", "Fax"}, {"Drucker", 9}});
        e.refresh();
        EXPECT_TRUE(dm->TBenutzer->locate("ID", {1}));
        dm->TBenutzer->edit();
        // Slots 1 and 9 get their queues here, under the names that the device sources below
        // report as installed.
        dm->TBenutzer->fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
        dm->TBenutzer->fieldByName("Drucker9").setValue(QStringLiteral("Faxgeraet"));
        dm->TBenutzer->post();
        DeviceSources sources = programDeviceSources(*dm);
        sources.installed = [] { return QStringList{"Laser", "Faxgeraet"}; };
        // Whatever name is asked for, a recording device is opened, which makes the cast in jobs()
        // valid.
        sources.open = [](const QString& name) {
            return std::make_unique<vx::print::RecordingDevice>(name);
        };
        // The engine is made here and not with the members, because its device sources have to be
        // prepared first. The same goes for `ausgabe`, which is built on it.
        queued.emplace(*dm, std::move(sources));
        queued->ports().values = &values;
        queued->ports().text = &values;
        queued->setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
        hooks.employeeExists = [](int) { return true; };
        // Registers the print definition job and hands it to the output together with the runner,
        // so a definition prints through the runner and its counters can be checked.
        ausgabe.emplace(*dm, *queued,
                        vx::documents::registerPrintDefinitionJob(registry, *dm, {}, &runner),
                        &runner);
        editor = std::make_unique<TFormBeleg>(module);
        editor->druckMotor = [this] { return &*ausgabe; };
    }
    // The editor goes first, while the output and the engine that its callback leads to still
    // exist.
    ~BelegDruckLaufTest() override { editor.reset(); }
    // The jobs each device received.
    int jobs(const char* device) {
        auto* d = static_cast<vx::print::RecordingDevice*>(
            queued->channel().device(QString::fromLatin1(device)));
        // A queue that is not there counts as 0 jobs, so the tests can ask about a device that has
        // received nothing.
        return d ? int(d->printed().size()) : 0;
    }

    // `runner` is built from the two members above it, and `ausgabe` later points to `runner`; the
    // order of declaration keeps each alive as long as it is used.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
    std::optional<DocumentPrinting> queued;
    std::optional<BelegDruck> ausgabe;
    // The editor whose output the list's commands and the group print reach.
    std::unique_ptr<TFormBeleg> editor;
};

}  // namespace

// The list's print button prints the definition's queue entry and its fax button the fax entry
// alone, both through job 1, and each marks the document printed.
TEST_F(BelegDruckLaufTest, PrintAndFaxGoThroughJobOneOnTheirSlots) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"Fax", "0221-1"}});
    dm->TAdressen->refresh();
    registerPrintForms(vx::ui::catalogue(), {[this] { return &editor->druckDienst(); }, {}});
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgFaxPdf", [](vx::ui::Form&) { return vx::ui::DialogResult::Ok; });
    // The fax goes first, while the printer's queue is still empty, so the 0 below shows that the
    // entry on slot 1 was left out.
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ButtonFax")));
    EXPECT_EQ(jobs("Laser"), 0);
    EXPECT_EQ(jobs("Faxgeraet"), 1);
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(runner.state().Counter1, 1);
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ButtonDruck")));
    // The printer output counts the definition's two entries.
    EXPECT_EQ(runner.state().Counter1, 2);
    EXPECT_EQ(jobs("Laser"), 1);
}

// The job bags run as the runner's bag job under the editor's headline, on the definition the
// output names, with the entries the bag's print dialog ticked in their order; without the
// bag job the definition prints once through job 1.
TEST_F(BelegDruckLaufTest, JobBagsRunAsTheRunnersBagJobWithTheDialogsTicks) {
    // What the bag job finds when it runs: the headline, the current definition, whether a tick
    // list applies, and the ticks. An empty `lauf` means that the job did not run.
    struct Lauf {
        QString kopf, definition;
        bool liste = false;
        QList<bool> haken;
    };
    std::optional<Lauf> lauf;
    // Registered for 9, the number the first calls pass. The last call passes 8, for which there
    // is no bag job, and so falls back to job 1.
    registry.add(9, 11, [&](vx::batch::JobContext& job) {
        Lauf l{runner.headline(),
               dm->TDruck->fieldByName("IDa").asString(),
               job.state().UseCheckList,
               {}};
        // Asks for one index more than "RE" has entries, to see that an index past the end reads
        // as not ticked.
        for (int i = 0; i < 3; ++i)
            l.haken << ausgabe->taschenDruck().EintragAngehakt(i);
        lauf = l;
    });
    // A second definition, so that standing on "RE" in the job is the result of a search and not
    // of there being just one.
    vx::test::addPlain(*dm->TDruck, {{"IDa", "DT"}});
    dm->TDruck->refresh();
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    vx::beleg::OutputContext ctx;
    EXPECT_TRUE(ausgabe->taschenDrucken("Auftrags-Taschen 1", 9, "TASE", "RE", ctx));
    ASSERT_TRUE(lauf);
    EXPECT_EQ(lauf->kopf, "Auftrags-Taschen 1");
    EXPECT_EQ(lauf->definition, "RE");
    EXPECT_FALSE(lauf->liste) << "no dialog: the entries' rule decides";

    // The dialog left the second of the two entries ticked.
    ausgabe->setDruckDialog([](const QString&, const QString&, const QString&, const auto&) {
        // The dialog's answer: definition "RE" with the entry at position 2 ticked. Positions
        // count from 1 and the job's indexes from 0, so the ticks read false, true, false.
        return std::optional<DruckDialogWahl>(DruckDialogWahl{{}, "RE", {2}});
    });
    QString formular, definition = QStringLiteral("DT");
    ASSERT_TRUE(ausgabe->druckDialog("Auftrags-Tasche drucken", formular, definition));
    // Only with this flag do the ticks count. The first run went without it and left the choice to
    // the entries' own rule.
    ctx.MitDruckDialog = true;
    EXPECT_TRUE(ausgabe->taschenDrucken("Auftrags-Taschen 1", 9, "TASE", definition, ctx));
    EXPECT_TRUE(lauf->liste);
    EXPECT_EQ(lauf->haken, (QList<bool>{false, true, false}));

    dialogs.expect(vx::ui::MessageKind::Error, "Druckdefinition  \"WEG\" nicht gefunden!");
    // An unknown definition is reported to the user and gives false.
    EXPECT_FALSE(ausgabe->taschenDrucken("Auftrags-Taschen 1", 9, "TASE", "WEG", ctx));
    dialogs.verifyAllUsed();

    // No bag job: one run of the definition through job 1 on the queue.
    ctx.MitDruckDialog = false;
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    EXPECT_TRUE(ausgabe->taschenDrucken("Auftrags-Taschen 1", 8, "Rechnung", "RE", ctx));
    // The bag job above only took notes and printed nothing, so this one job comes from the
    // fallback.
    EXPECT_EQ(jobs("Laser"), 1);
}

// Without a print service the list's print, fax and PDF buttons have no command.
TEST_F(BelegDruckFensterTest, WithoutAPrintServiceTheOutputButtonsStayDisabled) {
    // Registered without a callback for the print service, the three commands are not entered in
    // the catalogue at all.
    registerPrintForms(vx::ui::catalogue(), {});
    for (const char* name : {"ButtonDruck", "ButtonFax", "ButtonPDF"})
        EXPECT_FALSE(vx::ui::catalogue().hasCommand(QString::fromLatin1(name))) << name;
}

// The group print with the program's print service: the status box unticked leaves every
// document as it was; ticked, all three of a view of the unprinted are printed and raised.
TEST_F(BelegDruckLaufTest, TheGroupPrintRaisesTheStatusOnlyWhenAsked) {
    // Two more invoices, nr + 1 and nr + 2, join the fixture's own, which makes the three that the
    // message counts.
    for (int id = nr + 1; id <= nr + 2; ++id) {
        vx::test::addPlain(belege(), {{"GruppeID", 4},
                                      {"ID", id},
                                      {"ArtID", 4},
                                      {"AdresseID", 1000},
                                      {"Status", 1},
                                      {"Belegdatum", QDate(2026, 4, 1)}});
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                   {"BelegID", id},
                                                   {"ID", 1},
                                                   {"ArtikelIDa", "A1"},
                                                   {"Menge", 1},
                                                   {"EinzelPreis", 2.5},
                                                   {"Bezeichnung", "Artikel 1"}});
    }
    dm->TBelegPositionen->refresh();
    ASSERT_TRUE(vx::documents::registerGroupPrintJob(registry, *dm,
                                                     [this] { return &editor->druckDienst(); }));
    // Reads through another table object, so the cursor and the view of belege() stay as they are.
    // A document that is not found would show as 0.
    const auto stati = [this] {
        QList<int> out;
        for (int id = nr; id <= nr + 2; ++id)
            out << dm->TBelegeLink
                       ->lookup(QStringLiteral("GruppeID;ID"), {4, id}, QStringLiteral("Status"))
                       .value(0)
                       .toInt();
        return out;
    };
    // The order matters: the choice below prints documents with Status=1. Without raising the
    // status, the first round leaves all three for the second; the other way round, the later
    // round would find none.
    for (bool statusSetzen : {false, true}) {
        SCOPED_TRACE(statusSetzen);
        belege().refresh();
        vx::documents::setBelegListe(belege(), 0, 4, vx::documents::BelegAnzeige::Alle);
        dialogs.expect(vx::ui::MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
        vx::documents::GruppeDrucken(
            *dm, 4,
            [statusSetzen] {
                // Stands in for the user's choice in the output dialog: the condition for the
                // documents and, last, whether the status box is ticked.
                return std::optional(vx::documents::BelegAusgabeWahl{
                    {}, {}, QStringLiteral("Status=1"), statusSetzen});
            },
            &editor->druckDienst(), &runner);
        dialogs.verifyAllUsed();
        EXPECT_EQ(stati(), statusSetzen ? (QList<int>{2, 2, 2}) : (QList<int>{1, 1, 1}));
    }
    // Each document on the queue, in both runs.
    EXPECT_EQ(jobs("Laser"), 6);
}
