// The column-list reports as the program opens them: the reference list from the address
// list, the open-items list from the open-items window and the representatives' turnover from
// the document list, each shown, trimmed, printed on the list printer and exported.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/reports/forms/TDlgReporte.h"
#include "batch/statistics/forms/TDlgUmsatzStichwort.h"
#include "batch/statistics/forms/TFormUmsatz.h"
#include "batch/statistics/forms/TFormUmsatzAlt.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/InstalledPrinters.h"
#include "platform/print/PdfDevice.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "shell/forms/TFormQuickStart.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/TurnoverRows.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>

namespace {

using vx::batch::reports::TDlgReporte;
using vx::db::Table;
using vx::test::addPlain;
using vx::test::addTurnover;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs list reports and turnover statistics through the program's own commands and windows, on a
// client whose print device records instead of printing. A test fills tables of the data module,
// queues a handler for each window and an answer for each box, and then triggers the command. The
// handlers check the window while it is open; what was shown, exported or saved is checked
// afterwards. Handlers and answers must be queued before the step that needs them, as the trigger
// returns only when the windows are closed. The date stands at 10.03.2025, which decides the
// current year and month.
class ReporteImProgrammTest : public vx::test::ClientFixture {
protected:
    // The clock, the module rights and the current user are set before the client is assembled and
    // the windows are registered, so both find them as a test needs them.
    ReporteImProgrammTest() : clock(QDate(2025, 3, 10)) {
        auto& rechte = vx::core::BenutzerRechte();
        rechte.ModulOffenePosten = rechte.ModulAdressen = rechte.ModulArtikel = true;
        vx::core::toolsGlobals().CurrentUserID = 1;
        // `device` is handed on by reference, and the member is set anew whenever the client opens
        // a device.
        client = std::make_unique<vx::app::ClientAssembly>(
            *dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); });
        vx::test::firstPrinterOnLaser(*dm);
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // The currency is added only where the client has none, so no second EUR row arises. With
        // the factor 1.0 amounts in EUR keep their value.
        if (!dm->TWaehrungen->locate(QStringLiteral("IDa"), {QStringLiteral("EUR")}))
            addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}});
        dm->TWaehrungen->refresh();
        vx::batch::installPeriodDialog(perioden);
        vx::test::registerProgramWindows();
    }
    // The body runs before the members are destroyed, so the windows a test made end while the
    // client and the data module still exist. The period dialog is taken back because it was
    // installed for the whole process and uses the member `perioden`.
    ~ReporteImProgrammTest() override {
        vx::test::endProgramWindows();
        vx::ui::setPeriodDialog(nullptr);
    }

    // Runs `look` on the report once it is built, then closes it with OK.
    void onReport(std::function<void(TDlgReporte&)> look) {
        // `look` is copied into the handler, which runs long after this method has returned. A
        // test's `look` that captures by reference therefore needs its variables alive until the
        // command has been triggered.
        windows.onModal(QStringLiteral("TDlgReporte"), [look](vx::ui::Form& f) {
            // Lets pending events run first, so that the report is filled before `look` reads it.
            QCoreApplication::processEvents();
            look(static_cast<TDlgReporte&>(f));
            // A fatal check inside `look` leaves only `look`, so the window is still closed with
            // OK and the test does not hang in it.
            static_cast<TDlgReporte&>(f).ButtonOK->click();
            return f.modalResult();
        });
    }
    // Takes the first column of the top-level rows in the order shown; an empty caption stays in
    // the list as an empty string.
    static QStringList captions(const TDlgReporte& d) {
        QStringList rows;
        for (int i = 0; i < d.ListView->topLevelItemCount(); ++i)
            rows << d.ListView->topLevelItem(i)->text(0);
        return rows;
    }

    vx::core::FixedClock clock;
    vx::batch::PeriodFields perioden;
    std::unique_ptr<vx::app::ClientAssembly> client;
    // Not owned, and null until a report opens its first device. That is why the tests check it
    // before they read from it.
    vx::print::RecordingDevice* device = nullptr;
    vx::test::ScriptedWindows windows;
};

// After the question the list of the addresses shows; with the ruler on a row can go, and what
// is left is printed on the list printer and exported. No answer: no list.
TEST_F(ReporteImProgrammTest, ReferenceListFromTheAddressList) {
    // The three addresses cover the cases checked below: two name parts are joined with a comma,
    // an empty second part leaves no comma behind, and quotes in a name show unchanged in the list
    // but are doubled in the export.
    for (const auto& [id, name, name2] :
         {std::tuple{1001, "Müller", "GmbH"}, {1002, "Bau \"Nord\"", ""}, {1003, "Zeller", ""}})
        addPlain(*dm->TAdressen, {{"ID", id},
                                  {"Name1", QString::fromUtf8(name)},
                                  {"Name2", QString::fromUtf8(name2)},
                                  {"LandIDa", "D"},
                                  {"Plz", "12345"},
                                  {"Ort", "Berlin"}});
    dm->TAdressen->refresh();
    // The reference list belongs to the full edition.
    ini->System.AllIn = true;
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    QAction* item = list->item(QStringLiteral("Referenzliste1"));
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("Referenzliste1")));
    ASSERT_TRUE(item->isEnabled());
    const QString question =
        QStringLiteral("Soll aus allen aktuellen Adressen die Referenzliste erstellt werden?");
    // No handler is queued for the report at this point. After the answer No, the list of shown
    // windows has to stay empty.
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    item->trigger();
    EXPECT_TRUE(windows.shown().isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("referenz.csv"));
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    onReport([&](TDlgReporte& d) {
        EXPECT_EQ(d.mode(), 2);
        EXPECT_EQ(d.windowTitle(), u" Referenzliste");
        EXPECT_EQ(d.helpCode(), 88900);
        ASSERT_EQ(captions(d), (QStringList{"Müller, GmbH", "Bau \"Nord\"", "Zeller"}));
        EXPECT_EQ(d.ListView->topLevelItem(0)->text(2), u"D-12345 Berlin");
        EXPECT_FALSE(d.ButtonDelete->isVisibleTo(&d));
        d.ListView->setFocus();
        // The delete button is hidden until F3 is pressed, so its visibility is checked before and
        // after the key.
        QTest::keyClick(d.ListView, Qt::Key_F3);
        EXPECT_TRUE(d.ButtonDelete->isVisibleTo(&d));
        d.ListView->setCurrentItem(d.ListView->topLevelItem(0));
        // Removes the current row, and the row that moves up becomes the current one, so several
        // rows can be removed one after the other.
        QTest::keyClick(d.ListView, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(captions(d), (QStringList{"Bau \"Nord\"", "Zeller"}));
        EXPECT_EQ(d.ListView->currentItem()->text(0), u"Bau \"Nord\"");

        dialogs.expect(MessageKind::Information, QStringLiteral("Report gedruckt!"));
        QTest::keyClick(d.ListView, Qt::Key_F9);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->printed().size(), 1u);
        const QStringList texts = device->texts(0, 0);
        EXPECT_TRUE(texts.contains(QStringLiteral("Zeller")));
        // The removed address is still in the table. Its absence on paper shows that the print
        // takes the rows of the list and does not read the addresses again.
        EXPECT_FALSE(texts.contains(QStringLiteral("Müller, GmbH")));

        // Answers the file dialog of the export with the path in the temporary folder; the box
        // that follows it is queued as well before the click.
        dialogs.expectFiles({file});
        dialogs.expect(MessageKind::Information, QStringLiteral("Bericht exportiert!"));
        d.ButtonExport->click();
    });
    item->trigger();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgReporte"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is written with one byte per character, so "ß" is the byte DF. The literal is split
    // after that byte because a hex escape takes every hex digit that follows, and the "e" of the
    // heading is one. Each field stands in quotes, a quote inside a name is doubled, and lines end
    // with CR and LF.
    EXPECT_EQ(f.readAll(), QByteArray("\"Name\";\"Stra\xdf"
                                      "e\";\"Ort\";\"Telefon\";\"Fax\"\r\n"
                                      "\"Bau \"\"Nord\"\"\";\"\";\"D-12345 Berlin\";\"\";\"\"\r\n"
                                      "\"Zeller\";\"\";\"D-12345 Berlin\";\"\";\"\"\r\n"));
}

// On a workstation without a printer queue the quick start gives the first employee the
// program's PDF device, and a report prints on the new client's list printer without a box.
TEST_F(ReporteImProgrammTest, AReportPrintsOnANewFoldersListPrinterWithoutPrinterQueues) {
    // The old client has to end before the next one is assembled on the same data module.
    // Assigning alone would build the new one first and destroy the old one after it.
    client.reset();
    client = std::make_unique<vx::app::ClientAssembly>(*dm, [this](TDatenModul& d) {
        vx::printforms::DeviceSources s = vx::test::recordingLaser(d, device);
        // Replaces only the list of installed queues, here built from no queue at all. Opening
        // still goes through recordingLaser, so the print is recorded whatever name the device
        // has.
        s.installed = [] { return vx::print::ListInstalledPrinters({}); };
        return s;
    });
    Table& benutzer = *dm->TBenutzer;
    ASSERT_TRUE(benutzer.locate(QStringLiteral("ID"), {1}));
    benutzer.edit();
    // Overwrites the "Laser" that the fixture's constructor put into slot 1 with the name chosen
    // when no printer is given.
    benutzer.fieldByName(QStringLiteral("Drucker1")).setValue(DefaultPrinterName(QString()));
    benutzer.post();
    ASSERT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    // The list printer is kept as a slot number: 1 leads to Drucker1 of the current user, and so
    // to the PDF device expected below.
    EXPECT_EQ(dm->TMandanten->fieldByName(QStringLiteral("ListenDrucker")).asInteger(), 1);
    addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Zeller"}, {"Plz", "12345"}});
    dm->TAdressen->refresh();
    ini->System.AllIn = true;
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Soll aus allen aktuellen Adressen die Referenzliste erstellt "
                                  "werden?"),
                   DialogResult::Yes);
    onReport([&](TDlgReporte& d) {
        dialogs.expect(MessageKind::Information, QStringLiteral("Report gedruckt!"));
        d.ButtonPrint->click();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->name(), vx::print::PdfDevice::deviceName());
        ASSERT_EQ(device->printed().size(), 1u);
        EXPECT_TRUE(device->texts(0, 0).contains(QStringLiteral("Zeller")));
    });
    list->item(QStringLiteral("Referenzliste1"))->trigger();
    dialogs.verifyAllUsed();
    // Goes through all boxes shown, so an error box fails the test even if the page was printed in
    // the end.
    for (const auto& shown : dialogs.transcript())
        EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
}

// The open-items window's button lists the open receivables with the date of the print.
TEST_F(ReporteImProgrammTest, OpenItemsListFromTheOpenItemsWindow) {
    // A single open item keeps the figures simple, as its amount is also the total.
    addPlain(*dm->TOffenePosten, {{"ID", 7},
                                  {"OPArt", "O"},
                                  {"Status", "O"},
                                  {"MahnStatus", "O"},
                                  {"AdresseID", 1001},
                                  {"MatchCode", "KUNDE"},
                                  {"BelegID", 4711},
                                  {"BelegDatum", QDate(2025, 3, 1)},
                                  {"WaehrungIDa", "EUR"},
                                  {"Betrag", 119.0}});
    dm->TOffenePosten->refresh();
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
    TFormOffenePosten* form = vx::accounting::openitems::formOffenePosten();
    ASSERT_NE(form, nullptr);
    form->show();
    onReport([&](TDlgReporte& d) {
        EXPECT_EQ(d.windowTitle(), u" OP-Liste");
        const QStringList rows = captions(d);
        ASSERT_TRUE(rows.contains(QStringLiteral("7")));
        // The row is looked up by the item's number because the list holds further rows around it.
        // The blank after the amount belongs to the format of the column.
        const QTreeWidgetItem* posten =
            d.ListView->topLevelItem(int(rows.indexOf(QStringLiteral("7"))));
        EXPECT_EQ(posten->text(1), u"KUNDE");
        EXPECT_EQ(posten->text(8), u"119,00 ");
        // The fifth row repeats the 119,00 of the only item.
        EXPECT_EQ(d.ListView->topLevelItem(4)->text(8), u"119,00 ");
        dialogs.expect(MessageKind::Information, QStringLiteral("Report gedruckt!"));
        d.ButtonPrint->click();
        ASSERT_NE(device, nullptr);
        const QStringList texts = device->texts(0, 0);
        // value() gives an empty string when the page has fewer texts, so the check fails without
        // reading past the end. The date is that of the fixed clock.
        EXPECT_TRUE(texts.value(1).startsWith(QStringLiteral("Druckdatum 10.03.2025")));
    });
    EXPECT_TRUE(form->klick(QStringLiteral("ButtonOPListe")));
    EXPECT_EQ(windows.shown(), QStringList{"TDlgReporte"});
}

// The document list's print menu asks for the month and the representatives, then lists the
// month's invoices per product group against the year before.
TEST_F(ReporteImProgrammTest, RepresentativesTurnoverFromTheDocumentList) {
    addPlain(*dm->TWarengruppen, {{"IDa", "10"}, {"Bezeichnung", "Holz"}});
    addPlain(*dm->TWarengruppen, {{"IDa", "20"}, {"Bezeichnung", "Glas"}});
    addPlain(*dm->TArtikel, {{"IDa", "A10"}, {"WarenGruppeIDa", "10"}});
    int id = 0;
    // One invoice in February of each year, with the same article and the same representative:
    // number 1 over 1000 in 2024 and number 2 over 1200 in 2025. The list thus has exactly one
    // group to compare.
    for (const auto& [jahr, preis] : {std::pair{2024, 1000.0}, {2025, 1200.0}}) {
        ++id;
        const QDate datum(jahr, 2, 14);
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", id},
                                {"ArtID", 4},
                                {"Status", 5},
                                {"MitarbeiterID", 12},
                                {"Belegdatum", datum}});
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                         {"BelegID", id},
                                         {"ID", 1},
                                         {"ID2", 0},
                                         {"ArtikelIDa", "A10"},
                                         {"Belegdatum", datum},
                                         {"Menge", 1.0},
                                         {"EinzelPreis", preis}});
    }
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_NE(liste, nullptr);
    liste->show();
    windows.onModal(QStringLiteral("TDlgJahrMonat"), [](vx::ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), u" Umsatz-Statistik");
        // The fields are found by their object names. A renamed field would give a null pointer
        // here, so these names have to stay as they are in the dialog.
        f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->setValue(2025);
        f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditMonatVon"))->setValue(2);
        f.findChild<QLineEdit*>(QStringLiteral("EditMitarbeiter"))->setText(QStringLiteral("12"));
        f.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
        f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        return f.modalResult();
    });
    onReport([&](TDlgReporte& d) {
        EXPECT_EQ(d.windowTitle(), u" Vertreter Umsatzliste 2/2025");
        EXPECT_FALSE(d.ProgressBar->isVisibleTo(&d));
        // Glas and the row of articles without a known group had no turnover and are left out.
        ASSERT_EQ(captions(d), (QStringList{"10 - Holz", "", "Summen"}));
        QStringList holz;
        // Reads every column there is, so an additional column would fail the comparison too.
        for (int c = 0; c < d.ListView->columnCount(); ++c)
            holz << d.ListView->topLevelItem(0)->text(c);
        // The year before, the year asked for, the difference and its share of the year before:
        // 1200 - 1000 = 200, and 200 / 1000 = 20 %.
        EXPECT_EQ(holz, (QStringList{"10 - Holz", "1.000,00 ", "1.200,00 ", "200,00 ", "20,00 %"}));
    });
    QMenu* druck = liste->item(QStringLiteral("Druck1"))->menu();
    ASSERT_NE(druck, nullptr);
    // The menu isn't popped up in the test, so its signal is sent by hand. What the list prepares
    // when the menu opens is then done before the item is checked.
    Q_EMIT druck->aboutToShow();
    QAction* aussendienst = liste->item(QStringLiteral("Auendienst1"));
    EXPECT_EQ(aussendienst->text(), u"&Außendienst Umsatz");
    ASSERT_TRUE(aussendienst->isEnabled());
    aussendienst->trigger();
    EXPECT_EQ(windows.shown(), (QStringList{"TDlgJahrMonat", "TDlgReporte"}));
}

// The customers' statistics: the years from this one back, a year without turnover told once
// and passed; the chart shows one series of the years, or one bar set or line per year with
// the oldest first, over a value axis from 0; the years' export proposes their span.
TEST_F(ReporteImProgrammTest, TurnoverStatisticsByYearWithChart) {
    // The arguments are the code, the address, the year and pairs of month and amount. The row of
    // 2023 has the code 2 and must not count for the customers, which leaves 2023 without
    // turnover.
    addTurnover(*dm, 1, 1001, 2025, {{1, 100.0}, {2, 50.0}, {5, 1000.0}});
    addTurnover(*dm, 1, -1, 2024, {{1, 200.0}});
    addTurnover(*dm, 1, 1001, 2022, {{3, 300.0}});
    addTurnover(*dm, 2, 1001, 2023, {{3, 999.0}});
    dm->TUmsatz->refresh();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("umsatz.csv"));
    windows.onModal(QStringLiteral("TFormUmsatz"), [&](vx::ui::Form& f) {
        // The inner lambda returns nothing, so ASSERT macros can be used in it. If one fails,
        // control still comes to the reject() below and the window closes.
        [&] {
            auto& u = static_cast<vx::batch::statistics::TFormUmsatz&>(f);
            EXPECT_EQ(f.windowTitle(), u"Kunden-Umsätze");
            EXPECT_EQ(f.helpCode(), 16000);
            EXPECT_EQ(u.PageControl->tabText(0), u"Kunden nach Umsatz");
            // Only the customers' row of the current year 2025 is in the range; the four rows
            // added span four years and two codes.
            EXPECT_EQ(dm->TUmsatz->recordCount(), 1);
            u.PageControl->setCurrentWidget(u.TabSheetJahre);
            // The three clicks go back one year at a time: 2024 is added, 2023 brings the error
            // box, and the last click goes on to 2022 without asking for 2023 again.
            u.ButtonJahrHinzufuegen->click();
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Keine Kunden-Umsätze für das Jahr 2023 vorhanden!"));
            u.ButtonJahrHinzufuegen->click();
            u.ButtonJahrHinzufuegen->click();
            QTableWidget* grid = u.StringGridUmsatz;
            ASSERT_EQ(grid->rowCount(), 3);
            QStringList jahre;
            for (int r = 0; r < 3; ++r)
                jahre << grid->item(r, 0)->text();
            EXPECT_EQ(jahre, (QStringList{"2025", "2024", "2022"}));
            // This year's average takes January and February only.
            EXPECT_EQ(grid->item(0, 1)->text(), u"1150");
            // (100 + 50) / 2 = 75. The 1000 of May count in the sum of 1150 but not in the
            // average, as the date is in March.
            EXPECT_EQ(grid->item(0, 2)->text(), u"75");
            // A past year is divided by all twelve months, with or without turnover: 200 / 12 =
            // 16.67.
            EXPECT_EQ(grid->item(1, 2)->text(), u"16.6666666666667");

            u.PageControl->setCurrentWidget(u.TabSheetGrafik);
            QChart* chart = u.chart();
            EXPECT_EQ(chart->title(), u"Kunden-Umsatz");
            ASSERT_EQ(chart->series().size(), 1);
            auto* jahresBalken = qobject_cast<QBarSeries*>(chart->series().first());
            ASSERT_NE(jahresBalken, nullptr);
            ASSERT_EQ(jahresBalken->count(), 1);
            EXPECT_EQ(jahresBalken->barSets().first()->label(), u"Kunden");
            // The oldest year comes first in the chart, so the first bar is the 300 of 2022,
            // although the grid lists the years from 2025 back.
            EXPECT_EQ(jahresBalken->barSets().first()->at(0), 300.0);
            // Goes from the sums of the years to their months. It is still one series, now with
            // one bar set per year.
            u.RadioGroupAnzeige->button(1)->click();
            ASSERT_EQ(chart->series().size(), 1);
            auto* monatsBalken = qobject_cast<QBarSeries*>(chart->series().first());
            ASSERT_NE(monatsBalken, nullptr);
            QStringList sets;
            for (QBarSet* set : monatsBalken->barSets())
                sets << set->label();
            EXPECT_EQ(sets, (QStringList{"2022", "2024", "2025"}));
            // As lines each year is a series of its own, so the count of series changes from one
            // to three.
            u.RadioGroupDarstellung->button(1)->click();
            QStringList lines;
            for (QAbstractSeries* series : chart->series()) {
                EXPECT_NE(qobject_cast<QLineSeries*>(series), nullptr);
                lines << series->name();
            }
            EXPECT_EQ(lines, (QStringList{"2022", "2024", "2025"}));
            const QList<QAbstractAxis*> axes = chart->axes(Qt::Vertical);
            // The chart has been drawn anew with each choice. A single vertical axis shows that
            // earlier axes were removed and that the three lines share one scale.
            ASSERT_EQ(axes.size(), 1);
            EXPECT_EQ(static_cast<QValueAxis*>(axes.first())->min(), 0.0);

            u.PageControl->setCurrentWidget(u.TabSheetJahre);
            dialogs.expectFiles({file});
            u.ButtonExportJahre->click();
        }();
        f.reject();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kunden2")));
    EXPECT_EQ(windows.shown(), QStringList{"TFormUmsatz"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("\"Jahr\";\"Summe\";\"Schnitt\";\"Januar\""));
    // Sum and average come first, then the twelve months: 100 for January, 50 for February and
    // 1000 in fifth place for May. Months without turnover are written as 0 and are not left
    // empty.
    EXPECT_EQ(f.readLine(), QByteArray("\"2025\";\"1150\";\"75\";\"100\";\"50\";\"0\";\"0\";"
                                       "\"1000\";\"0\";\"0\";\"0\";\"0\";\"0\";\"0\";\"0\"\r\n"));
    // The statistics leave the turnover table as they found it.
    EXPECT_FALSE(dm->TUmsatz->hasRange());
}

// The old totals of the customers: only their rows, and a new one is an old total of the
// customers whose total the save sums.
TEST_F(ReporteImProgrammTest, OldTotalsOfTheCustomers) {
    // Three rows of the same year, of which only the first belongs in the window: the second has
    // another code, and the third is the turnover of a single address. The total of all customers
    // carries the address -1.
    addTurnover(*dm, 1, -1, 2001, {{1, 10.0}});
    addTurnover(*dm, 2, -1, 2001, {{1, 20.0}});
    addTurnover(*dm, 1, 1001, 2001, {{1, 30.0}});
    dm->TUmsatz->refresh();
    windows.onModal(QStringLiteral("TFormUmsatzAlt"), [&](vx::ui::Form& f) {
        [&] {
            auto& alt = static_cast<vx::batch::statistics::TFormUmsatzAlt&>(f);
            EXPECT_EQ(f.windowTitle(), u"Kunden Alt-Umsätze");
            EXPECT_EQ(f.helpCode(), 16100);
            Table* t = alt.table();
            EXPECT_EQ(t->recordCount(), 1);
            t->append();
            // Code and address are preset by the window on append. Without them the new row would
            // lie outside the range and the count after the save would stay at 1.
            EXPECT_EQ(t->fieldByName("Code").asInteger(), 1);
            EXPECT_EQ(t->fieldByName("AdresseID").asInteger(), -1);
            t->fieldByName("Jahr").setValue(2002);
            t->fieldByName("Monat1").setValue(5.0);
            t->fieldByName("Monat2").setValue(7.5);
            t->post();
            // The test sets only the two months; the sum is formed by the save: 5.0 + 7.5 = 12.5.
            EXPECT_EQ(t->fieldByName("Summe").asFloat(), 12.5);
            EXPECT_EQ(t->recordCount(), 2);
        }();
        f.reject();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kunden1")));
    EXPECT_EQ(windows.shown(), QStringList{"TFormUmsatzAlt"});
    EXPECT_FALSE(dm->TUmsatz->hasRange());
}

// The keyword of the address page goes to the addresses of the year's range from the highest
// total down to the minimum; a missing keyword is refused with the dialog kept open.
TEST_F(ReporteImProgrammTest, KeywordFromTheAddressPage) {
    // With the minimum of 100 entered below, address 1001 with 150 gets the keyword and address
    // 1002 with 40 does not.
    addTurnover(*dm, 1, 1001, 2025, {{1, 150.0}});
    addTurnover(*dm, 1, 1002, 2025, {{1, 40.0}});
    addPlain(*dm->TStichworte, {{"ID", 5}, {"Stichwort", "Top"}, {"Aktiv", true}});
    dm->TUmsatz->refresh();
    // Handlers are found by the name of the window. This one is queued first but runs second, from
    // within the handler of the statistics window when its button is clicked.
    windows.onModal(QStringLiteral("TDlgUmsatzStichwort"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::batch::statistics::TDlgUmsatzStichwort&>(f);
        EXPECT_EQ(f.helpCode(), 90300);
        EXPECT_FALSE(d.CheckBoxMitzaehlen->isEnabled());
        d.ButtonAusfuehren->click();
        // Without a keyword the first click only raises the error box. A result of None means that
        // the dialog stays open, so it can be filled in and carried out with the second click.
        EXPECT_EQ(f.modalResult(), DialogResult::None);
        // findText() gives -1 for an unknown text, which would select nothing and have the second
        // click refused as well.
        d.ComboBoxStichwort->setCurrentIndex(d.ComboBoxStichwort->findText(QStringLiteral("Top")));
        d.EditBetrag->setText(QStringLiteral("100"));
        d.ButtonAusfuehren->click();
        return f.modalResult();
    });
    windows.onModal(QStringLiteral("TFormUmsatz"), [&](vx::ui::Form& f) {
        auto& u = static_cast<vx::batch::statistics::TFormUmsatz&>(f);
        // Both boxes are queued in the order of the two clicks in the dialog: first the refusal,
        // then the count of one new assignment and none that existed before.
        dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie ein Stichwort aus!"));
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Stichwort 1 mal zugewiesen,\r0 mal bereits vorhanden!\r"
                                      "Gesamtzuweisungen: 1"));
        u.ButtonStichwort->click();
        f.reject();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kunden2")));
    EXPECT_EQ(windows.shown(), (QStringList{"TFormUmsatz", "TDlgUmsatzStichwort"}));
    // The first count shows that the keyword was given just once, so address 1002 went without it;
    // the second shows that it went to address 1001.
    EXPECT_EQ(rowsOf(*dm->TAdresseStichworte, "StichwortID", 5), 1);
    EXPECT_EQ(rowsOf(*dm->TAdresseStichworte, "AdresseID", 1001), 1);
}

}  // namespace
