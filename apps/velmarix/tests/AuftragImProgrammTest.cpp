// The production orders in the program of the order edition: the material of an order leaves
// stock when the editor activates the order and returns when it is reset, and the order-material
// window changes and withdraws booked quantities through the program's own windows.
#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/forms/TFormAnsprechpartner.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegListe.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "production/measures/forms/TFormAdresseMasse.h"
#include "production/measures/forms/TFormMassDruckFormat.h"
#include "production/measures/forms/TFormMasse.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "production/orders/forms/TDlgMaterialMenge.h"
#include "production/orders/forms/TFormAenderungWizard.h"
#include "production/orders/forms/TFormAuftragsTypen.h"
#include "production/orders/forms/TFormKalkulation.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "worktime/entries/forms/TFormAuftragMaterial.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Order 2/1 at status 2 with one position carrying two material lines, of 2 and 5 pieces, in
// the order edition with the program's rules and windows.
class AuftragImProgrammTest : public vx::test::ClientFixture {
protected:
    // "Modus=2" selects the order edition for the whole fixture. The body then builds the client,
    // the master data, the order with its position and material, and last the windows, and ends
    // with the tables standing on the order, so a test can start from a known row.
    AuftragImProgrammTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=2\n") {
        // BW is the one measure with a name. The tests of the size table, the print layout and the
        // measure names rely on it: the first measure is shown as "Brustweite" and the second
        // stays unnamed.
        program.writeFile(QStringLiteral("MASSE.PCK"), "1;BW;Brustweite\n");
        // Prints go to a recording device on the employee's first printer.
        client = std::make_unique<vx::app::ClientAssembly>(
            *dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); });
        vx::test::firstPrinterOnLaser(*dm);
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", "MUSTER"}});
        // Both materials start at 40 pieces, the base of the stock figures in the tests: 40 - 2 =
        // 38 for S1 and 40 - 5 = 35 for S2 once the order is active.
        for (const char* a : {"S1", "S2"})
            addPlain(*dm->TArtikel,
                     {{"IDa", QString::fromLatin1(a)}, {"ArtikelTyp", 2}, {"Bestand", 40.0}});
        // The position's article is a production order.
        addPlain(*dm->TArtikel, {{"IDa", "P1"}, {"ArtikelTyp", 9}});
        // The order has the two-part key GruppeID 2, ID 1. It starts at status 2, from which
        // activation leads to 3 and the reset to 1, so the three states can be told apart.
        addPlain(*dm->TBelege, {{"GruppeID", 2},
                                {"ID", 1},
                                {"ArtID", 2},
                                {"Status", 2},
                                {"AdresseID", 1001},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"}});
        // Barcode 11 ties the material lines, the order row, the working times and the measures to
        // this position; the position's own ID 1 is a different number.
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                         {"BelegID", 1},
                                         {"ID", 1},
                                         {"Barcode", 11},
                                         {"ArtikelIDa", "P1"},
                                         {"ArtikelTyp", 9},
                                         {"MwStSatzID", 1},
                                         {"Beschriftung", "Sakko"},
                                         {"Menge", 1.0},
                                         {"Aktion", 5},
                                         {"Status", 5}});
        // The module may be missing, in which case no material is written and the pointer stays
        // null. The tests therefore begin with ASSERT_TRUE(auftrag) before they use it.
        auftrag = vx::production::DatenModulAuftrag(*dm);
        if (auftrag) {
            zeile(QStringLiteral("S1"), 2.0);
            zeile(QStringLiteral("S2"), 5.0);
        }
        vx::test::registerProgramWindows();
        // The ASSERTs sit in a void method because gtest's fatal checks return from their
        // function, which a constructor does not allow. A row not found here is reported, but the
        // test body still runs.
        stehen();
    }
    // The body of a destructor runs before the members are destroyed, so the program windows are
    // ended while the scripted windows and the client still exist.
    ~AuftragImProgrammTest() override { vx::test::endProgramWindows(); }

    // Adds a material line to position 11. The multiplier of 1.0 keeps the booked amount equal to
    // Menge. It needs auftrag to be set, which the constructor checks before calling.
    void zeile(const QString& artikel, double menge) {
        addPlain(*auftrag->TAuftragMaterial, {{"BelegGruppeID", 2},
                                              {"BelegID", 1},
                                              {"Barcode", 11},
                                              {"ArtikelIDa", artikel},
                                              {"ArtikelTyp", 2},
                                              {"Menge", menge},
                                              {"Multiplikator", 1.0}});
    }
    // Refreshes and locates the order and then its position, because the editor, the bookings and
    // the order module work on the current rows. Call it again after a step that changes rows or
    // moves the tables. A failed locate ends this method and not the test.
    void stehen() {
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {2, 1}));
        dm->TBelegPositionen->refresh();
        ASSERT_TRUE(dm->TBelegPositionen->locate("BelegGruppeID;BelegID;Barcode", {2, 1, 11}));
    }
    // Reading the status goes through stehen(), so it has a side effect: both tables are refreshed
    // and stand on the order and its position afterwards.
    int status() {
        stehen();
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    // Looks the stock up by article key, without moving the article table by a locate. An article
    // that is not found reads as 0.0.
    double bestand(const char* artikel) {
        return dm->TArtikel->lookup("IDa", {QString::fromLatin1(artikel)}, "Bestand")
            .value(0)
            .toDouble();
    }
    // Counts by BelegID alone, so a line of another position of the order would count too.
    int zeilen() { return rowsOf(*auftrag->TAuftragMaterial, "BelegID", 1); }
    // The booking opens its save dialog modally inside the click, so the handler has to be
    // registered first. It presses the dialog's own first button and hands back the result this
    // produced, so the dialog's logic runs as it would for a user.
    void aktivieren(TFormBeleg& ed) {
        windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
            dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
            return dlg.modalResult();
        });
        QTest::mouseClick(ed.ToolButtonBelegBuchen, Qt::LeftButton);
    }

    // Set by recordingLaser() through the lambda given to the client, and null until then; a test
    // that reads the printed texts asserts it first.
    vx::print::RecordingDevice* device = nullptr;
    // The client's defaults of a post-calculation, and the editor shown on the position.
    TFormBeleg* kalkulationsEditor(std::initializer_list<std::pair<const char*, QVariant>> werte) {
        // The rates go into the client's record before the editor exists, since a new calculation
        // takes its defaults from there: Stundenlohn1 = 40.0 appears in the window as "40,00". The
        // method returns a value, so it cannot use ASSERT and reports failure as nullptr, which
        // the callers check.
        Table& m = *dm->TMandanten;
        if (!m.locate(QStringLiteral("ID"), {dm->Mandant.ID}))
            return nullptr;
        m.edit();
        for (const auto& [feld, wert] : werte)
            m.fieldByName(QString::fromLatin1(feld)).setValue(wert);
        m.post();
        if (!vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")))
            return nullptr;
        TFormBeleg* ed = vx::beleg::formBeleg();
        if (ed)
            ed->show();
        // Positions the tables after show(), so that the button pressed next works on order 2/1
        // and position 11.
        stehen();
        return ed;
    }

    // Created in the constructor's body and not in its initialiser list, so that MASSE.PCK is
    // already in the program folder when the client is assembled.
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::production::TDatenModulAuftrag* auftrag = nullptr;
    vx::test::ScriptedWindows windows;
};

TEST_F(AuftragImProgrammTest, TheEditorsBookingTakesTheOrdersMaterialAndItsResetReturnsIt) {
    ASSERT_TRUE(auftrag);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    // The editor has to book through the very module the fixture wrote its lines to; with another
    // instance the stock figures below would say nothing about this order.
    ASSERT_EQ(ed->buchungsDienste.produktion, auftrag);
    ed->show();
    stehen();
    aktivieren(*ed);
    EXPECT_EQ(status(), 3);
    // S1 falls by its 2 pieces from 40 to 38, S2 by its 5 from 40 to 35.
    EXPECT_EQ(bestand("S1"), 38.0);
    EXPECT_EQ(bestand("S2"), 35.0);
    // A second booking command finishes the order and takes no material again.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Auftrag auf \"erfasst\" zurücksetzen?"), DialogResult::Yes);
    QTest::mouseClick(ed->ToolButtonBelegStornieren, Qt::LeftButton);
    dialogs.verifyAllUsed();
    // The reset leads to 1, "erfasst", and not back to the 2 the order started with.
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(bestand("S1"), 40.0);
    EXPECT_EQ(bestand("S2"), 40.0);
    // The reset gives back the stock but keeps the material lines, so the order can be activated
    // again with the same material.
    EXPECT_EQ(zeilen(), 2);
    ed->close();
}

// Takes every box while it lives, answering OK, and counts them.
struct Boxen final : vx::ui::DialogService {
    // Installing returns the service in force before, and the destructor puts it back. Instances
    // must therefore end in the reverse order of their creation, which a local variable in a block
    // ensures. While one lives, the fixture's scripted answers are out of use.
    vx::ui::DialogService* vorher = vx::ui::installDialogService(this);
    int gezeigt = 0;
    ~Boxen() override { vx::ui::installDialogService(vorher); }
    DialogResult message(const vx::ui::MessageRequest&) override {
        ++gezeigt;
        return DialogResult::Ok;
    }
    std::optional<QString> input(const vx::ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
};

// A position deleted goes with its order and its material lines in its deletion's transaction:
// a write that fails anywhere in it keeps all three.
TEST_F(AuftragImProgrammTest, ADeletedPositionTakesItsOrderAndMaterialOrNothing) {
    ASSERT_TRUE(auftrag);
    // The fixture has no row in TAuftraege, so one is added here; otherwise the test could not see
    // whether the order goes with its position.
    addPlain(*auftrag->TAuftraege,
             {{"BelegGruppeID", 2}, {"BelegID", 1}, {"Barcode", 11}, {"EmpfangsCode", 1}});
    // Counts the position, its order and the material lines, in this sequence: {1, 1, 2} is the
    // untouched state and {0, 0, 0} the complete deletion.
    const auto stand = [&] {
        return QList<int>{rowsOf(*dm->TBelegPositionen, "BelegID", 1),
                          rowsOf(*auftrag->TAuftraege, "BelegID", 1), zeilen()};
    };
    ASSERT_EQ(stand(), (QList<int>{1, 1, 2}));
    // Watches writes to the three tables the deletion touches; arm(n) lets the n-th of them fail.
    vx::test::SchreibFehler fehler(
        *dm, {dm->TBelegPositionen, auftrag->TAuftraege.get(), auftrag->TAuftragMaterial.get()});
    int n = 1;
    // Round n lets the n-th write fail and expects nothing to have changed. The loop ends with the
    // first round in which no failure fired, which means the deletion got by with fewer than n
    // writes and went through.
    for (;; ++n) {
        SCOPED_TRACE(n);
        // A bound for the loop: if the failure fired in round after round, the test would
        // otherwise not end.
        ASSERT_LT(n, 20);
        // The failed attempt may have moved the tables, and deleteRecord() removes whatever row is
        // current.
        stehen();
        fehler.arm(n);
        // A failed write may be reported in a box. The boxes are answered here, as their number
        // and wording are not what this test is about.
        Boxen boxen;
        // Whether the failure arrives as an exception is left open. What decides is fired() and
        // the row counts.
        try {
            dm->TBelegPositionen->deleteRecord();
        } catch (const std::exception&) {
        }
        // Must come before the count below: in this round the deletion succeeded and the rows are
        // gone.
        if (!fehler.fired())
            break;
        EXPECT_EQ(stand(), (QList<int>{1, 1, 2}));
    }
    // Four deletes make rounds 1 to 4 fail, so round 5 is the earliest that can go through. A
    // smaller n would mean that a row was removed without a watched write.
    EXPECT_GT(n, 4);  // the order, two lines and the position
    fehler.arm(0);
    EXPECT_EQ(stand(), (QList<int>{0, 0, 0}));
}

// The print engine reaches the order module's five tables by their names and the measure names
// by their layout character.
TEST_F(AuftragImProgrammTest, ThePrintEngineReachesTheOrderTablesAndMeasureNames) {
    ASSERT_TRUE(auftrag);
    vx::printforms::DocumentPrinting* printing = vx::app::installedRules().printing;
    ASSERT_TRUE(printing);
    ASSERT_TRUE(printing->moduleTables());
    // The comparison is by pointer: the print engine must get the module's own table with its
    // current row, not a second table opened on the same data.
    for (Table* t :
         {auftrag->TAdresseMasse.get(), auftrag->TAuftraege.get(), auftrag->TAuftragMaterial.get(),
          auftrag->TAuftragsTypen.get(), auftrag->TMasse.get()})
        EXPECT_EQ(printing->moduleTables()(t->objectName()), t) << qPrintable(t->objectName());
    ASSERT_TRUE(printing->massName());
    // The characters follow the numbering of the measures: '!' stands for the first, named in
    // MASSE.PCK, and '"', the next character, for the second, which has no name and gives an empty
    // text.
    EXPECT_EQ(printing->massName()(QChar(u'!')), QStringLiteral("Brustweite"));
    EXPECT_EQ(printing->massName()(QChar(u'"')), QString());
}

// The post-calculation form of the order edition prints the position's working times at the
// employee's wage and then its material lines with their totals, and ends with the last page's
// footer.
TEST_F(AuftragImProgrammTest, ThePostCalculationFormPrintsTheTimesAndTheMaterialOfThePosition) {
    ASSERT_TRUE(auftrag);
    setSystemSwitches("Modus=2\nZeiterfassung=1");
    Table& benutzer = *dm->TBenutzer;
    ASSERT_TRUE(benutzer.locate(QStringLiteral("ID"), {1}));
    benutzer.edit();
    // The wage is stored with the employee: 1:30 hours at 40.0 make the 60,00 of the printed line.
    benutzer.fieldByName(QStringLiteral("Stundenlohn")).setValue(40.0);
    benutzer.post();
    // The second entry belongs to barcode 12. If it were taken in, the sum would read 2 hours 30
    // and 100,00 instead of 1 hour 30 and 60,00.
    for (const auto& [barcode, von, bis] :
         {std::tuple{11, QTime(8, 0), QTime(9, 30)}, std::tuple{12, QTime(10, 0), QTime(11, 0)}})
        addPlain(*dm->TZeiterfassung, {{"BenutzerID", 1},
                                       {"DatumVon", QDate(2026, 4, 1)},
                                       {"ZeitVon", von},
                                       {"ZeitBis", bis},
                                       {"BelegGruppeID", 2},
                                       {"BelegID", 1},
                                       {"Barcode", barcode}});
    // Another position's line stays out of this one's material.
    addPlain(*auftrag->TAuftragMaterial, {{"BelegGruppeID", 2},
                                          {"BelegID", 1},
                                          {"Barcode", 12},
                                          {"ArtikelIDa", "S1"},
                                          {"Menge", 9.0},
                                          {"EinkaufsPreis", 9.0}});
    Table& material = *auftrag->TAuftragMaterial;
    // The prices give the printed totals: 2 x 3.00 = 6,00 for S1, 5 x 1.50 = 7,50 for S2, and
    // 13,50 together. The line of barcode 12 would add 9 x 9.00 = 81,00.
    for (const auto& [artikel, preis] : {std::pair{"S1", 3.0}, std::pair{"S2", 1.5}}) {
        // The material table follows the current position, so the position has to be current
        // before an article is looked for; S1 also occurs under barcode 12.
        stehen();
        ASSERT_TRUE(material.locate(QStringLiteral("ArtikelIDa"), {QString::fromLatin1(artikel)}));
        material.edit();
        material.fieldByName(QStringLiteral("EinkaufsPreis")).setValue(preis);
        material.post();
    }
    // Type 7 is the form type of the post-calculation. The {W ...} lines divide the text into
    // sections; the one for times is printed for the time entry and the one for material for both
    // lines, while the section for the carry-over footer leaves nothing on a single page.
    addPlain(*dm->TFormulare,
             {{"IDa", "NK"},
              {"TypID", 7},
              {"Aktiv", 1},
              {"RandOben", 10.0},
              {"RandUnten", 10.0},
              {"RandLinks", 10.0},
              {"RandRechts", 10.0},
              {"Formular", QStringLiteral("Kopf\n{W  Kopf Folgeseite ==}\n{W  Zeiten ==}\n"
                                          "Z{VS.3}/{VS.34}\n{W  Summe Zeiten ==}\n"
                                          "S{VS.13}/{VS.14}/{VS.1}\n{W  Material ==}\n"
                                          "M{V35.ArtikelIDa}/{V35.GesamtPreis}\n"
                                          "{W  Summe Material ==}\nT{VS.2}\n"
                                          "{W  Fuss Uebertrag ==}\n{W  Fuss letzte Seite ==}\n"
                                          "Ende")}});
    // The rows were written by addPlain(), so these tables are refreshed before the print reads
    // them.
    for (Table* t : {dm->TFormulare, dm->TZeiterfassung})
        t->refresh();
    stehen();
    Table& formulare = *dm->TFormulare;
    // PrintFormular() receives the table and not a key, so the form to be printed has to be its
    // current row.
    ASSERT_TRUE(formulare.locate(QStringLiteral("IDa"), {QStringLiteral("NK")}));
    vx::printforms::DocumentPrinting* printing = vx::app::installedRules().printing;
    ASSERT_TRUE(printing);
    EXPECT_TRUE(printing->PrintFormular(formulare, 1));
    dialogs.verifyAllUsed();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    // The texts of the first job's first page, joined without separators. After "Kopf" comes the
    // time line Z, its sum S with hours, minutes and amount, the two lines M, the total T and the
    // last footer.
    EXPECT_EQ(device->texts(0, 0).join(QString()).toStdString(),
              "KopfZ1:30/60,00S1/30/60,00MS1/6,00MS2/7,50T13,50Ende");
    // The material follows the position again.
    EXPECT_NE(material.masterSource(), nullptr);
    // After printing the table is bound to the position again: it shows the two lines of barcode
    // 11 and not the one of barcode 12.
    EXPECT_EQ(material.recordCount(), 2);
}

// The editor's "Kalkulation" on an order without post-calculation offers to make one, opens the
// window on its labour page with the client's wage, sums the parts with their mark-ups, and on
// closing the editor shows the production costs and the final amount.
TEST_F(AuftragImProgrammTest, TheEditorsCalculationMakesAndSumsThePostCalculation) {
    ASSERT_TRUE(auftrag);
    // The three mark-ups are percentages and deliberately differ, so that a mix-up of labour,
    // material and total would change the sums checked at the end.
    TFormBeleg* ed = kalkulationsEditor({{"Stundenlohn1", 40.0},
                                         {"AufschlagLohn", 10.0},
                                         {"AufschlagMaterial", 20.0},
                                         {"AufschlagGesamt", 5.0},
                                         {"Lohnklasse1", QStringLiteral("Meister")}});
    ASSERT_TRUE(ed);
    QStringList zeilen;
    // This runs inside the click on "ButtonVorKalk" further down. A fatal check would leave just
    // the handler, so the values are collected in zeilen and compared after the editor has
    // returned.
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::production::TFormKalkulation&>(f);
        EXPECT_EQ(k.windowTitle(), QStringLiteral("Kalkulation"));
        EXPECT_EQ(k.PageControl->tabText(k.PageControl->currentIndex()), QStringLiteral("Arbeit"));
        EXPECT_EQ(k.LabelLohnklasse[0]->text(), QStringLiteral("Meister"));
        EXPECT_EQ(k.EditStundenlohn[0]->text(), QStringLiteral("40,00"));
        EXPECT_TRUE(k.ButtonLoeschen->isVisible());
        // 2:30 hours at 40 and material for 50.
        Table& arbeit = *k.GridArbeit->dataSource()->dataSet();
        // The time is entered as text, as in the grid: "2:30" counts as 2.5 hours, which at 40 an
        // hour gives 100.
        arbeit.append();
        arbeit.fieldByName(QStringLiteral("Zeit1")).setText(QStringLiteral("2:30"));
        arbeit.post();
        Table& material = *k.GridMaterial->dataSource()->dataSet();
        material.append();
        material.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Stoff"));
        material.fieldByName(QStringLiteral("Menge")).setValue(1.0);
        material.fieldByName(QStringLiteral("Preis")).setValue(50.0);
        material.post();
        // The print offers the position's post-calculation forms.
        k.ToolButtonDrucken->click();
        // The recalculation has to run before the fields are read, since the rows were added
        // through the tables behind the grids.
        k.ToolButtonRechnen->click();
        for (const auto& zeile : k.EditZeilen)
            zeilen << zeile[2]->text().trimmed();
        for (QLineEdit* e : {k.EditSumme, k.EditAufschlagBetrag, k.EditEndbetrag,
                             k.EditProduktionskosten, k.EditZeitGesamt})
            zeilen << e->text().trimmed();
        // Closes with the window's own button, as that way of closing brings the results into the
        // order, where they are checked below.
        k.ButtonSchliessen->click();
        return f.modalResult();
    });
    // Without an active form of type 7 the label dialog would have nothing to offer. It is added
    // before the click that starts the whole sequence.
    addPlain(*dm->TFormulare, {{"IDa", "NK"}, {"TypID", 7}, {"Aktiv", 1}, {"Formular", "NK"}});
    dm->TFormulare->refresh();
    QStringList formulare;
    // Opened from within the calculation window by its print button, so two modal windows are
    // nested here. It notes the forms offered and cancels, and nothing is printed.
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&](vx::ui::Form& form) {
        auto& d = static_cast<TDlgEtiketten&>(form);
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            formulare << d.ComboBoxFormular->itemText(i);
        return DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::Yes);
    QTest::mouseClick(ed->findChild<QPushButton*>(QStringLiteral("ButtonVorKalk")), Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(formulare, QStringList{QStringLiteral("NK")});
    // Labour 100 plus 10 % is 110,00; material 50 plus 20 % is 60,00; the third row is empty.
    // Their sum 170,00 takes 5 % or 8,50 and ends at 178,50. The production costs of 150,00 are
    // 100 + 50 without mark-ups.
    EXPECT_EQ(zeilen, (QStringList{"110,00", "60,00", "0,00", "170,00", "8,50", "178,50", "150,00",
                                   "2:30"}));
    stehen();
    Table& a = *auftrag->TAuftraege;
    EXPECT_TRUE(a.fieldByName(QStringLiteral("Kalkulation")).asBoolean());
    // KalkulationEK stores the costs without mark-ups and KalkulationVK the final amount; the
    // editor's label shows the same two figures.
    EXPECT_EQ(a.fieldByName(QStringLiteral("KalkulationEK")).asFloat(), 150.0);
    EXPECT_EQ(a.fieldByName(QStringLiteral("KalkulationVK")).asFloat(), 178.5);
    EXPECT_EQ(ed->findChild<QLabel*>(QStringLiteral("StaticTextKalkulation"))->text(),
              QStringLiteral("EK = 150,00 /  VK = 178,50"));
    ed->close();
}

// "Löschen" asks twice; a No keeps everything, two Yes take the lines and the order's rates,
// mark-ups and results, and the window closes without writing results over them.
TEST_F(AuftragImProgrammTest, DeletingThePostCalculationAsksTwiceAndLeavesItsResultsEmpty) {
    ASSERT_TRUE(auftrag);
    TFormBeleg* ed = kalkulationsEditor({{"Stundenlohn1", 40.0}});
    ASSERT_TRUE(ed);
    QList<qint64> zeilen;
    vx::ui::DialogResult ergebnis = vx::ui::DialogResult::None;
    windows.onModal(QStringLiteral("TFormKalkulation"), [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::production::TFormKalkulation&>(f);
        Table& arbeit = *k.GridArbeit->dataSource()->dataSet();
        // One labour row makes the difference visible: the count must still be 1 after the refused
        // deletion and 0 after the confirmed one.
        arbeit.append();
        arbeit.fieldByName(QStringLiteral("Zeit1")).setText(QStringLiteral("1:00"));
        arbeit.post();
        // The answers are used in the order they are queued. The first click gets Yes and then No,
        // so it is the second question that stops it.
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?"),
            DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ganz sicher?"), DialogResult::No);
        k.ButtonLoeschen->click();
        zeilen << arbeit.recordCount();
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?"),
            DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ganz sicher?"),
                       DialogResult::Yes);
        k.ButtonLoeschen->click();
        zeilen << arbeit.recordCount();
        // No closing button is pressed: the deletion itself has ended the window with Abort.
        // Closing it in the ordinary way could write the results back into the emptied fields.
        ergebnis = f.modalResult();
        return ergebnis;
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::Yes);
    QTest::mouseClick(ed->findChild<QPushButton*>(QStringLiteral("ButtonVorKalk")), Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(zeilen, (QList<qint64>{1, 0}));
    EXPECT_EQ(ergebnis, DialogResult::Abort);
    stehen();
    Table& a = *auftrag->TAuftraege;
    EXPECT_FALSE(a.fieldByName(QStringLiteral("Kalkulation")).asBoolean());
    // The fields are null and not 0, including the wage that was preset with 40.0 from the
    // client's defaults.
    for (const char* feld : {"Stundenlohn1", "KalkulationEK", "KalkulationVK"})
        EXPECT_TRUE(a.fieldByName(QString::fromLatin1(feld)).isNull()) << feld;
    // The order row itself remains, since it also carries data beyond the calculation, such as the
    // order's texts.
    EXPECT_EQ(rowsOf(*auftrag->TAuftraege, "Barcode", 11), 1);
    EXPECT_EQ(ed->findChild<QLabel*>(QStringLiteral("StaticTextKalkulation"))->text(), QString());
    ed->close();
}

// A scanned position of an order in work offers the alteration wizard when the workstation
// uses wizards; the alteration typed is saved into the order. Without the option, or for an
// order not in work, the ordinary jump runs.
TEST_F(AuftragImProgrammTest, AScannedOrderInWorkOffersTheAlterationWizard) {
    ASSERT_TRUE(auftrag);
    // The hook is fetched from the shell and called directly. Its result tells the caller who
    // handles the scan: false leaves it to the ordinary jump, true means the wizard has taken it.
    const auto& uebernahme = vx::shell::scanUebernahme();
    ASSERT_TRUE(uebernahme);
    // The scan is addressed as kind 31 with the code of group 2, order 1 and barcode 11.
    const vx::shell::GotoZiel ziel{31, vx::documents::positionsCode(2, 1, 11)};
    EXPECT_TRUE(ziel.Key.startsWith(u'2'));
    EXPECT_FALSE(uebernahme(ziel, true));  // status 2: not in work
    dialogs.verifyAllUsed();
    // Status 3 is the state after activation. It is set directly in the table, without a booking,
    // as the wizard looks at the status and the stock plays no part here.
    ASSERT_TRUE(vx::test::changePlain(*dm->TBelege, "ID", 1, {{"Status", 3}}));
    dm->TBelege->refresh();
    // The second argument is the workstation's wizard option. No question is queued, so the hook
    // has to decline before it asks.
    EXPECT_FALSE(uebernahme(ziel, false));
    dialogs.verifyAllUsed();
    // The handler stays registered and serves the second run with the order type as well, so its
    // checks must hold for both.
    windows.onModal(QStringLiteral("TFormAenderungWizard"), [](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormAenderungWizard&>(f);
        EXPECT_EQ(w.EditBelegNummer->text(), QStringLiteral("1"));
        EXPECT_EQ(w.EditBeschriftung->text(), QStringLiteral("Sakko"));
        w.MemoAenderung->setPlainText(QStringLiteral("Ärmel kürzen"));
        w.ButtonDrucken->click();
        return f.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderungs-Assistenten aufrufen?"),
                   DialogResult::Yes);
    EXPECT_TRUE(uebernahme(ziel, true));
    dialogs.verifyAllUsed();
    stehen();
    // Text 3 of the order is the one the order page shows under "Änderungen".
    EXPECT_EQ(auftrag->GetAuftragText(3), QStringLiteral("Ärmel kürzen"));
    // The wizard has to post what it wrote; an order table left in edit state would still hold the
    // text without having saved it.
    EXPECT_EQ(auftrag->TAuftraege->state(), vx::db::State::Browse);

    // With an order type the confirmation is printed through the editor's output, which names
    // the order type's missing form of print type 6.
    addPlain(*auftrag->TAuftragsTypen, {{"IDa", "T1"}, {"Bezeichnung", "Änderung"}});
    auftrag->TAuftragsTypen->refresh();
    // The order type is what brings the print question into the second run; without a type the
    // first run ended after the save.
    ASSERT_TRUE(vx::test::changePlain(*dm->TBelege, "ID", 1, {{"AuftragsTypIDa", "T1"}}));
    dm->TBelege->refresh();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderungs-Assistenten aufrufen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Drucken ..."), DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Formular für \"Änderung - "
                                                      "Korrekturbestätigung\" definiert!"));
    // The missing form is reported, but the scan still counts as handled, so no ordinary jump
    // follows the wizard.
    EXPECT_TRUE(uebernahme(ziel, true));
    dialogs.verifyAllUsed();
}

// On the booked order the window's "Ändern" books the difference of the new quantity and
// "Löschen" returns the line's quantity; the quantity dialog refuses what is no quantity.
TEST_F(AuftragImProgrammTest, TheMaterialWindowChangesAndWithdrawsBookedQuantities) {
    ASSERT_TRUE(auftrag);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ed->show();
    stehen();
    // The order has to be booked first: only then do changes to the lines move stock. From here S1
    // stands at 38 and S2 at 35.
    aktivieren(*ed);
    ASSERT_EQ(status(), 3);
    stehen();
    // Registered ahead of the material window because that window's "Ändern" opens it from inside.
    windows.onModal(QStringLiteral("TDlgMaterialMenge"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::production::TDlgMaterialMenge&>(f);
        EXPECT_EQ(d.helpCode(), 88100);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Auftrag-Material"));
        EXPECT_EQ(d.EditMenge->text(), QStringLiteral("5"));
        // 0,005 is greater than zero and is refused all the same. After each refusal the result is
        // still None, so the dialog stays open for the next input.
        for (const char* falsch : {"0", "0,005", "abc", ""}) {
            SCOPED_TRACE(falsch);
            d.EditMengeNeu->setText(QString::fromLatin1(falsch));
            dialogs.expect(MessageKind::Error, QStringLiteral("Ungültige Menge!"));
            d.ButtonSpeichern->click();
            dialogs.verifyAllUsed();
            EXPECT_EQ(d.modalResult(), DialogResult::None);
        }
        d.EditMengeNeu->setText(QStringLiteral("3"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormAuftragMaterial"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::worktime::TFormAuftragMaterial&>(f);
        EXPECT_TRUE(w.ButtonAendern->isEnabled());
        EXPECT_TRUE(w.ButtonLoeschen->isEnabled());
        Table& m = *w.table();
        EXPECT_TRUE(m.locate(QStringLiteral("ArtikelIDa"), {QStringLiteral("S2")}));
        w.ButtonAendern->click();
        // Only the difference is booked: the line goes from 5 to 3 pieces, so 2 return and the
        // stock rises from 35 to 37.
        EXPECT_EQ(bestand("S2"), 37.0);
        EXPECT_TRUE(m.locate(QStringLiteral("ArtikelIDa"), {QStringLiteral("S1")}));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Materialbuchung löschen?"),
                       DialogResult::Yes);
        w.ButtonLoeschen->click();
        // The line's full quantity returns: 38 + 2 = 40.
        EXPECT_EQ(bestand("S1"), 40.0);
        return DialogResult::Cancel;
    });
    // The order page's "Material" of the position.
    auto* material = ed->findChild<QPushButton*>(QStringLiteral("ButtonMaterial"));
    ASSERT_TRUE(material);
    // The click returns after the material window has closed, so the stock and the lines can be
    // checked directly afterwards.
    material->click();
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormAuftragMaterial")), 1);
    ed->close();
    // The line of S1 is gone and that of S2 remains, now with the quantity 3.
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(auftrag->TAuftragMaterial->lookup("ArtikelIDa", {QStringLiteral("S2")}, "Menge")
                  .value(0)
                  .toDouble(),
              3.0);
}

// The order page of a position being edited: each of the three texts is typed under its own
// button and all are stored with the position's save.
TEST_F(AuftragImProgrammTest, TheOrderPageKeepsItsThreeTextsAndSavesThemWithThePosition) {
    ASSERT_TRUE(auftrag);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ed->show();
    stehen();
    auto* memo = ed->findChild<QPlainTextEdit*>(QStringLiteral("MemoAuftrag"));
    ASSERT_TRUE(memo);
    // Order and position are both put into edit state, as the page's texts belong to a position
    // that is being edited.
    dm->TBelege->edit();
    dm->TBelegPositionen->edit();
    // Pairs the button with the title the group must show and the text typed there. The sequence
    // is also that of the parts in the stored field.
    const struct {
        const char* knopf;
        const char* titel;
        const char* text;
    } teile[] = {{"ButtonAnzeigeProdHin", " Produktionshinweis ", "Saum kuerzen"},
                 {"ButtonAnzeigePreisfindung", " Preisfindung ", "pauschal"},
                 {"ButtonAnzeigeAenderung", " Änderungen ", "Aermel"}};
    for (const auto& t : teile) {
        SCOPED_TRACE(t.knopf);
        auto* k = ed->findChild<QPushButton*>(QString::fromLatin1(t.knopf));
        ASSERT_TRUE(k);
        k->click();
        // One memo serves the three texts, and the title of the group around it tells which one is
        // on show.
        auto* gruppe = qobject_cast<QGroupBox*>(memo->parentWidget());
        ASSERT_TRUE(gruppe);
        EXPECT_EQ(gruppe->title(), QString::fromUtf8(t.titel));
        // After the change of button the memo has to be empty; text from the previous part would
        // end up in the wrong place.
        EXPECT_EQ(memo->toPlainText(), QString());
        memo->setFocus();
        // Real key events are sent instead of setting the text, so the input takes the same path
        // as that of a user.
        QTest::keyClicks(memo, QString::fromUtf8(t.text));
    }
    // Back to the first: its text as typed.
    ed->findChild<QPushButton*>(QStringLiteral("ButtonAnzeigeProdHin"))->click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Saum kuerzen"));
    // The texts have been held by the page until now. Saving the position is what writes them into
    // the order row, together in one field.
    dm->TBelegPositionen->post();
    // The character with code 1 separates the parts, so the field reads text 1, code 1, text 2,
    // code 1, text 3.
    const QChar T(1);
    EXPECT_EQ(auftrag->TAuftraege->lookup("BelegID;Barcode", {1, 11}, "Texte").value(0).toString(),
              QStringLiteral("Saum kuerzen") + T + QStringLiteral("pauschal") + T +
                  QStringLiteral("Aermel"));
    // Only the order's edit is given up here; the texts were stored with the position and do not
    // depend on it.
    dm->TBelege->cancel();
    ed->close();
}

// In the list's maintenance the two-price box of an existing order type stays as stored; a new
// type takes it freely, and its key is editable only while it is new.
TEST_F(AuftragImProgrammTest, TheTwoPriceBoxIsSetOnlyWithANewOrderType) {
    ASSERT_TRUE(auftrag);
    addPlain(*auftrag->TAuftragsTypen,
             {{"IDa", "T1"}, {"Bezeichnung", "Typ Eins"}, {"PreiseDoppelt", false}});
    // The checks sit in the handler and would be skipped silently if the menu entry opened
    // nothing; the flag proves that the window was shown.
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormAuftragsTypen"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormAuftragsTypen&>(f);
        gezeigt = true;
        EXPECT_EQ(w.helpCode(), 9560);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Auftrags-Typen"));
        // The window filters the form table, which it shares with the rest of the program, and has
        // to lift the filter on closing, as checked after the call.
        EXPECT_TRUE(dm->TFormulare->filtered());
        Table& t = *auftrag->TAuftragsTypen;
        EXPECT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("T1")}));
        t.edit();
        EXPECT_TRUE(w.EditIDa->isReadOnly());
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Dieses Feld kann nicht nachträglich geändert werden!"));
        // The refused click must leave neither the field nor the box changed, otherwise the window
        // would show a value that is not stored.
        w.CheckBoxPreiseDoppelt->click();
        dialogs.verifyAllUsed();
        EXPECT_FALSE(t.fieldByName("PreiseDoppelt").asBoolean());
        EXPECT_FALSE(w.CheckBoxPreiseDoppelt->isChecked());
        t.cancel();
        // In a new record the key opens for input, and Aktion comes preset with 2.
        t.append();
        EXPECT_FALSE(w.EditIDa->isReadOnly());
        EXPECT_EQ(t.fieldByName("Aktion").asInteger(), 2);
        t.fieldByName("IDa").setValue(QStringLiteral("T2"));
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Typ Zwei"));
        w.CheckBoxPreiseDoppelt->click();
        EXPECT_TRUE(t.fieldByName("PreiseDoppelt").asBoolean());
        t.post();
        w.close();
        return w.modalResult();
    });
    // The document list's "Extras" > "&Auftrags-Typen".
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    QAction* eintrag = liste->item(QStringLiteral("AuftragsTypen1"));
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(eintrag->text(), QStringLiteral("&Auftrags-Typen"));
    ASSERT_TRUE(eintrag->isEnabled());
    // trigger() returns after the modal window has closed, so the flag, the filter and the stored
    // type can be read at once.
    eintrag->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(dm->TFormulare->filtered());
    EXPECT_TRUE(auftrag->TAuftragsTypen->lookup("IDa", {QStringLiteral("T2")}, "PreiseDoppelt")
                    .value(0)
                    .toBool());
}

// The editor's "Auftrags-Typ" chooses in the list window and writes the type into the order
// being edited.
TEST_F(AuftragImProgrammTest, TheEditorsOrderTypeButtonWritesTheChosenType) {
    ASSERT_TRUE(auftrag);
    addPlain(*auftrag->TAuftragsTypen, {{"IDa", "T1"}, {"Bezeichnung", "Typ Eins"}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    stehen();
    windows.onModal(QStringLiteral("TFormAuftragsTypen"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormAuftragsTypen&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Auftrags-Typ auswählen"));
        EXPECT_TRUE(w.takeMode());
        EXPECT_TRUE(auftrag->TAuftragsTypen->locate(QStringLiteral("IDa"), {QStringLiteral("T1")}));
        w.take();
        return w.modalResult();
    });
    // The type is written into the record under edit, so the order needs to be in edit state
    // before the button is pressed.
    dm->TBelege->edit();
    auto* knopf = ed->findChild<QPushButton*>(QStringLiteral("ButtonAuftragsTyp"));
    ASSERT_TRUE(knopf);
    knopf->click();
    EXPECT_EQ(dm->TBelege->fieldByName("AuftragsTypIDa").asString(), QStringLiteral("T1"));
    // The choice was checked in the open record; cancelling drops it and leaves the stored order
    // without a type.
    dm->TBelege->cancel();
}

// The wizard's choice of an order type: Enter on an empty list stays, Esc gives no type; with
// a type Enter takes it with its name.
TEST_F(AuftragImProgrammTest, TheOrderTypeChoiceTakesOnlyAType) {
    ASSERT_TRUE(auftrag);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    // The choice is called through the page's port, the connection the program sets, and not by
    // way of a button.
    const auto& waehlen = ed->auftragSeite().ports.auftragsTypWaehlen;
    ASSERT_TRUE(waehlen);
    // Hands the key straight to the form's preview handler, so the result does not depend on focus
    // or on the event loop.
    const auto taste = [](vx::ui::Form& f, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        f.previewKeyDown(e);
    };
    windows.onModal(QStringLiteral("TDlgAuftragsTyp"), [&](vx::ui::Form& f) {
        EXPECT_EQ(f.helpCode(), 81700);
        EXPECT_EQ(f.windowTitle(), QStringLiteral(" Auftrags-Typ auswählen"));
        // With no type in the list Return must not close the dialog; the result stays None until
        // Escape ends it.
        taste(f, Qt::Key_Return);
        EXPECT_EQ(f.modalResult(), DialogResult::None);
        taste(f, Qt::Key_Escape);
        return f.modalResult();
    });
    EXPECT_FALSE(waehlen());
    EXPECT_TRUE(vx::production::GewaehlterAuftragsTyp().isEmpty());
    addPlain(*auftrag->TAuftragsTypen, {{"IDa", "T1"}, {"Bezeichnung", "Typ Eins"}});
    auftrag->TAuftragsTypen->refresh();
    // This handler replaces the one above for the same window. F2 takes the type the list stands
    // on, here T1.
    windows.onModal(QStringLiteral("TDlgAuftragsTyp"), [&](vx::ui::Form& f) {
        taste(f, Qt::Key_F2);
        return f.modalResult();
    });
    const auto typ = waehlen();
    ASSERT_TRUE(typ);
    // The choice gives the key and the name, so the caller need not look the name up again.
    EXPECT_EQ(typ->first, QStringLiteral("T1"));
    EXPECT_EQ(typ->second, QStringLiteral("Typ Eins"));
}

// "Datenbank" > "Konfektionsgrößen": rows only for the named measures, a size-table file read
// into a new, unsaved record; a file with a letter in a measure keeps what came before it.
TEST_F(AuftragImProgrammTest, TheSizeTablesReadASizeTableFileIntoANewRecord) {
    ASSERT_TRUE(auftrag);
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("Konfektionsgren1")));
    // Builds a size-table file: the name after 36 blanks, three short lines, then 45 measures
    // after 44 blanks. The first measure is given by the caller, the others are 500 + i, so a
    // shift by one line would show at once: measure 2 is 502 and measure 45 is 545.
    const auto datei = [&](const char* name, const QByteArray& erstesMass) -> QString {
        QByteArray text = QByteArray(36, ' ') + "Herren 52\r\n2\r\n3\r\n4\r\n";
        text += QByteArray(44, ' ') + erstesMass + "\r\n";
        for (int i = 2; i <= 45; ++i)
            text += QByteArray(44, ' ') + QByteArray::number(500 + i) + "\r\n";
        program.writeFile(QString::fromLatin1(name), text);
        return program.path() + QLatin1Char('/') + QString::fromLatin1(name);
    };
    const QString gut = datei("gut.mas", " 480");
    const QString schlecht = datei("schlecht.mas", " 4x0");
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormMasse"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormMasse&>(f);
        gezeigt = true;
        EXPECT_EQ(w.helpCode(), 9570);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Konfektionsgrößen"));
        EXPECT_FALSE(w.takeMode());
        // Only the first measure has a name in MASSE.PCK, so its row is shown and the next is
        // hidden.
        EXPECT_FALSE(w.EditMass[0]->isHidden());
        EXPECT_TRUE(w.EditMass[1]->isHidden());
        EXPECT_EQ(w.KuerzerUm, 210);
        Table& t = *auftrag->TMasse;
        dialogs.expectFiles({gut});
        w.ActionLaden->trigger();
        // Loading opens a new record and leaves it unsaved, so the user can still check or discard
        // it.
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        EXPECT_EQ(t.fieldByName("Bezeichnung").asString(), QStringLiteral("Herren 52"));
        EXPECT_EQ(t.fieldByName("Mass1").asInteger(), 480);
        EXPECT_EQ(t.fieldByName("Mass45").asInteger(), 545);
        // The file carries no key. It has to be entered before the record can be posted under
        // "52".
        EXPECT_TRUE(t.fieldByName("IDa").isNull());
        t.fieldByName("IDa").setValue(QStringLiteral("52"));
        t.post();
        // Loading while editing overwrites the record: the bad file stops at its first measure.
        t.edit();
        dialogs.expectFiles({schlecht})
            .expect(MessageKind::Error, QStringLiteral("Fehler beim Laden der Maßtabelle!"));
        w.ActionLaden->trigger();
        dialogs.verifyAllUsed();
        // The failed load neither posts nor cancels: the record stays in edit state, and as " 4x0"
        // is the first measure, Mass1 still holds the 480 from before.
        EXPECT_EQ(t.state(), vx::db::State::Edit);
        EXPECT_EQ(t.fieldByName("IDa").asString(), QStringLiteral("52"));
        EXPECT_EQ(t.fieldByName("Mass1").asInteger(), 480);
        t.cancel();
        // Cancelling the file dialog changes nothing.
        dialogs.expectFiles({});
        w.ActionLaden->trigger();
        EXPECT_EQ(t.state(), vx::db::State::Browse);
        w.close();
        return w.modalResult();
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Konfektionsgren1")));
    EXPECT_TRUE(gezeigt);
    // Reads the stored table after the window has closed: 502 is the second measure of the good
    // file, untouched by the failed and cancelled loads.
    EXPECT_EQ(auftrag->TMasse->lookup("IDa", {QStringLiteral("52")}, "Mass2").value(0).toInt(),
              502);
}

// "System" > "Druckformat der Maße": the named measure goes from the list into the grid, moves
// there and back; "Speichern" writes the 128 cells, a changed layout closed with Esc asks first.
TEST_F(AuftragImProgrammTest, ThePrintLayoutWindowArrangesAndSavesTheMeasures) {
    ASSERT_TRUE(auftrag);
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("DruckformatderMasse1")));
    // The layout file has one byte per cell, row by row with 8 cells to a row. Byte 3 is therefore
    // row 0, column 3, and byte 4 the cell beside it.
    QByteArray alt(128, ' ');
    alt[3] = '!';
    alt[4] = '"';  // unnamed here: an empty cell
    program.writeFile(QStringLiteral("MasseDruck.pck"), alt);
    windows.onModal(QStringLiteral("TFormMassDruckFormat"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormMassDruckFormat&>(f);
        EXPECT_EQ(w.helpCode(), 10400);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Anordnung der Maße für den Druck"));
        EXPECT_EQ(w.StringGrid->item(0, 3)->text(), QStringLiteral("Brustweite"));
        EXPECT_EQ(w.StringGrid->item(0, 4)->text(), QString());
        EXPECT_EQ(w.ListBox->count(), 0);
        EXPECT_TRUE(w.DropInListe(0, 3));
        EXPECT_EQ(w.ListBox->count(), 1);
        if (w.ListBox->count() > 0) {
            EXPECT_EQ(w.ListBox->item(0)->text(), QStringLiteral("BW - Brustweite"));
        }
        // The cell is empty after the first drop, so there is nothing left to move and the list
        // does not grow.
        EXPECT_FALSE(w.DropInListe(0, 3));
        EXPECT_TRUE(w.DropVonListe(1, 1, 1));
        EXPECT_EQ(w.EditBezeichnung->text(), QStringLiteral("BW - Brustweite"));
        EXPECT_EQ(w.ListBox->count(), 0);
        // Moves the measure from row 1, column 1 to row 2, column 0.
        EXPECT_TRUE(w.DropImGrid(1, 1, 2, 0));
        EXPECT_TRUE(w.geaendert());
        w.ButtonSpeichern->click();
        return w.modalResult();
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("DruckformatderMasse1")));
    // Row 2, column 0 is byte 2 x 8 + 0 = 16. The rest is blank: byte 3 was vacated, and the
    // unnamed character from byte 4 is not written back.
    QByteArray neu(128, ' ');
    neu[16] = '!';
    QFile f(program.path() + QStringLiteral("/MasseDruck.pck"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), neu);
    // Closed here so that the window can use the file again, and so that the second open() below
    // reads what is then on disk.
    f.close();
    // Esc on a changed layout: "Nein" leaves the file, "Abbrechen" keeps the window open.
    windows.onModal(QStringLiteral("TFormMassDruckFormat"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormMassDruckFormat&>(f);
        // A layout just loaded counts as unchanged; the drop that follows is what makes Esc ask.
        EXPECT_FALSE(w.geaendert());
        EXPECT_TRUE(w.DropInListe(2, 0));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                       DialogResult::Cancel);
        w.previewKeyDown(esc);
        // Cancel answers the question but keeps the window open, so the same key can be sent a
        // second time and get the No.
        EXPECT_EQ(w.modalResult(), DialogResult::None);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                       DialogResult::No);
        w.previewKeyDown(esc);
        return w.modalResult();
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("DruckformatderMasse1")));
    dialogs.verifyAllUsed();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), neu);
}

// The editor's "Maße" on an order position: the customer's record is found, "Import" takes its
// values where it has them, F5 in a field takes the customer's empty value too, "Speichern"
// stores the position's record; the standard of the position's size stands beside it.
TEST_F(AuftragImProgrammTest, TheEditorsMeasuresTakeTheCustomersOver) {
    ASSERT_TRUE(auftrag);
    // The customer's record has the key Code -1, ID 1001, PosID 0. The position's own record uses
    // the order's key instead: 2, 1, 11.
    addPlain(*auftrag->TAdresseMasse,
             {{"Code", -1}, {"ID", 1001}, {"PosID", 0}, {"Mass1", 480}, {"Bemerkung", "Kunde"}});
    addPlain(*auftrag->TMasse, {{"IDa", "50"}, {"Mass1", 500}});
    auftrag->TMasse->refresh();
    // The position's size selects the standard table: "50" leads to the 500 that appears beside
    // the first measure.
    ASSERT_TRUE(vx::test::changePlain(*dm->TBelegPositionen, "Barcode", 11,
                                      {{"Groesse", QStringLiteral("50")}}));
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ed->show();
    stehen();
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormAdresseMasse"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::production::TFormAdresseMasse&>(f);
        gezeigt = true;
        EXPECT_EQ(w.helpCode(), 10300);
        EXPECT_TRUE(w.AuftragsPosition);
        EXPECT_TRUE(w.KundenMasse);
        EXPECT_TRUE(w.ButtonImport->isEnabled());
        EXPECT_TRUE(w.GroupBoxHaltung->isHidden());
        Table& t = *auftrag->TAdresseMasse;
        // The position has no measures yet, so the window begins a new record.
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        EXPECT_EQ(t.fieldByName("MassGr1").displayText(), QStringLiteral("500"));
        dialogs.expectMatch(MessageKind::Confirmation,
                            QRegularExpression(QStringLiteral("Alle gespeicherten Maße.*")),
                            DialogResult::Yes);
        w.ButtonImport->click();
        // Both filled values of the customer arrive, the measure and the remark.
        EXPECT_EQ(t.fieldByName("Mass1").asInteger(), 480);
        EXPECT_EQ(t.fieldByName("Bemerkung").asString(), QStringLiteral("Kunde"));
        w.ButtonVergleich->click();
        // In comparison mode the column shows the standard minus the measure: 500 - 480 = +20. The
        // second click switches back to the plain standard.
        EXPECT_EQ(t.fieldByName("MassGr1").displayText(), QStringLiteral("+20"));
        w.ButtonVergleich->click();
        w.ButtonSpeichern->click();
        return w.modalResult();
    });
    auto* knopf = ed->findChild<QPushButton*>(QStringLiteral("ButtonMasse"));
    ASSERT_TRUE(knopf);
    knopf->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(auftrag->TAdresseMasse->lookup("Code;ID;PosID", {2, 1, 11}, "Mass1").value(0).toInt(),
              480);
    // The switch lives in the order module and not in the window, so it outlasts the window and is
    // put back by hand.
    auftrag->MasseVergleichen = false;
    ed->close();
}

// The address editor's "Maße anzeigen" of person 1 and 2 and the contact window's "Maße" open
// the owner's measurements; a new address refuses; "Konfektionsgröße" takes a size while editing.
TEST_F(AuftragImProgrammTest, TheAddressEditorAndContactWindowOpenTheOwnersMeasures) {
    ASSERT_TRUE(auftrag);
    addPlain(*dm->TAnsprechpartner,
             {{"ID", 7}, {"AdresseID", 1001}, {"Name", "Anna"}, {"Aktiv", true}});
    addPlain(*auftrag->TMasse, {{"IDa", "52"}, {"Mass1", 500}});
    for (Table* t : {dm->TAnsprechpartner, auftrag->TMasse.get()})
        t->refresh();
    TFormAdressen* list = nullptr;
    // The helper makes its own fatal checks, which would end the helper alone; this macro stops
    // the test too, before list is used while still null.
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1001}));
    QList<QVariantList> geoeffnet;
    // Notes the key of the record each opening stands on. The handler returns Cancel, so no
    // measures are stored.
    windows.onModal(QStringLiteral("TFormAdresseMasse"), [&](vx::ui::Form& f) {
        Table& t = *auftrag->TAdresseMasse;
        geoeffnet.append({t.fieldByName("Code").value(), t.fieldByName("ID").value(),
                          t.fieldByName("PosID").value()});
        EXPECT_FALSE(static_cast<vx::production::TFormAdresseMasse&>(f).AuftragsPosition);
        return DialogResult::Cancel;
    });
    // The size window is answered through TakeResult, a static member, because the caller reads
    // the choice after the window has gone.
    windows.onModal(QStringLiteral("TFormMasse"), [&](vx::ui::Form& f) {
        EXPECT_TRUE(static_cast<vx::production::TFormMasse&>(f).takeMode());
        vx::production::TFormMasse::TakeResult = QStringLiteral("52");
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TFormAnsprechpartner"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormAnsprechpartner&>(f);
        EXPECT_FALSE(w.ButtonMasse->isHidden());
        EXPECT_TRUE(dm->TAnsprechpartner->locate(QStringLiteral("ID"), {7}));
        w.ButtonMasse->click();
        // A person not saved yet owns no measures.
        dm->TAnsprechpartner->append();
        w.ButtonMasse->click();
        dm->TAnsprechpartner->cancel();
        return DialogResult::Cancel;
    });
    // The handlers above are registered before this one because its buttons open their windows
    // from inside it.
    windows.onModal(QStringLiteral("TFormAdresse"), [&](vx::ui::Form& f) {
        auto& e = static_cast<TFormAdresse&>(f);
        // Person 2's page shows only for a couple; its row is there all the same.
        for (const char* name : {"ButtonMasse1", "ButtonKonfektion", "PanelMasse2"}) {
            QWidget* w = e.findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(w && !w->isHidden()) << name;
        }
        EXPECT_TRUE(e.findChild<QWidget*>(QStringLiteral("ButtonMasse1"))->isVisibleTo(&e));
        e.findChild<QPushButton*>(QStringLiteral("ButtonMasse1"))->click();
        e.findChild<QPushButton*>(QStringLiteral("ButtonMasse2"))->click();
        e.ButtonAns->click();
        // The size is taken while the address is being edited. It must land in person 2's field
        // and leave that of person 1 empty.
        dm->TAdressen->edit();
        e.findChild<QPushButton*>(QStringLiteral("ButtonKonfektion2"))->click();
        EXPECT_EQ(dm->TAdressen->fieldByName("Konfektionsgroesse2").asString(),
                  QStringLiteral("52"));
        EXPECT_TRUE(dm->TAdressen->fieldByName("Konfektionsgroesse").isNull());
        dm->TAdressen->cancel();
        // The new address has no record yet that measures could belong to, so the button answers
        // with the error and opens no window.
        dm->TAdressen->append();
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Sie müssen die Adresse zuerst speichern!"));
        e.findChild<QPushButton*>(QStringLiteral("ButtonMasse1"))->click();
        dialogs.verifyAllUsed();
        dm->TAdressen->cancel();
        return DialogResult::Cancel;
    });
    list->ButtonAdresse->click();
    // Person 1 has Code -1 and person 2 Code -2, both with the address's ID; the contact has Code
    // -3 with its own ID 7. There are three entries, so neither the unsaved contact nor the new
    // address opened the window.
    EXPECT_EQ(geoeffnet, (QList<QVariantList>{{-1, 1001, 0}, {-2, 1001, 0}, {-3, 7, 0}}));
    // The order is that of opening, so nested windows follow the one they were opened from.
    EXPECT_EQ(windows.shown(),
              (QStringList{"TFormAdresse", "TFormAdresseMasse", "TFormAdresseMasse",
                           "TFormAnsprechpartner", "TFormAdresseMasse", "TFormMasse"}));
    // Cancelled: no record was left behind.
    EXPECT_EQ(auftrag->TAdresseMasse->recordCount(), 0);
    list->close();
}

}  // namespace
