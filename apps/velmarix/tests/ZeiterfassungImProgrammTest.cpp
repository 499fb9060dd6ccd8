// The order times as the program starts them: "Fehldaten Zeiterfassung" lists the entries
// without an end and closes them at the sign-out, the document list's "Zeiterfassung anzeigen"
// totals an order's entries, the employee form's "&Produktionszeiten" lists his entries; the
// desk's stop-watch books a task's minutes.
#include <QGroupBox>
#include <QTableWidget>
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/TerminAssembly.h"
#include "apps/velmarix/tests/DeskClient.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "calendar/appointments/forms/TFormKalender.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/employees/PasswordHash.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/SpinEditPlus.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/CommandLine.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"
#include "worktime/ArbeitszeitHalter.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/clock/forms/TDlgAnmeldung.h"
#include "worktime/clock/forms/TFormPersonalZeiterfassung.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/entries/forms/TDlgAufgabeZeit.h"
#include "worktime/entries/forms/TFormAuftragMaterial.h"
#include "worktime/entries/forms/TFormAuftragZeiten.h"
#include "worktime/entries/forms/TFormTageszettel.h"
#include "worktime/forms/TDlgArbeitszeitAbrechnung.h"
#include "worktime/forms/TDlgArbeitszeitBuchen.h"
#include "worktime/forms/TFormArbeitszeiten.h"
#include "worktime/terminal/forms/TFormZeiterfassung.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using vx::app::ProgramAssembly;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
using vx::worktime::TFormAuftragZeiten;

// Starts the whole program in a temporary folder, switches time recording on and works through its
// time windows: missing ends, totals, the day sheet, the monthly settlement, the time clock and
// the terminal. The tests write entries into the shared tables, script the windows and message
// boxes in advance, and then run a command or menu item that opens them. Handlers therefore run
// inside that call, and what they record is checked after it returns. Window tests also check that
// ranges and presets on the shared TZeiterfassung table are gone afterwards. The stop-watch test
// at the desk uses its own fixture with a clock just after midnight.
const QDate kTag(2024, 4, 15);

// Owns a complete program and the scripted answers to its windows. The constructor prepares the
// answers for the first start, but the program does not exist until a test calls start(), so
// program must not be used before that.
class ZeiterfassungImProgrammTest : public ::testing::Test {
protected:
    ZeiterfassungImProgrammTest() {
        vx::core::setFastPasswordHashing(true);
        // The lambda fetches the data module when a window asks for it. At this point program is
        // still null, so the pointer could not be passed directly.
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
        vx::test::expectFirstStartBoxes(dialogs);
    }
    ~ZeiterfassungImProgrammTest() override {
        // The program goes first, while the folder and the scripted windows it uses still exist.
        // After that the catalogue gets its usual registrations back and the global state its
        // defaults, because both outlive the test and would otherwise carry over, for example a
        // changed CurrentUserID.
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }
    // The program to its main window, then order time recording and sign-in switched on and
    // the client opened again with them, as after a change of the configuration.
    // `edition`: another edition's "Modus" line.
    void start(const QByteArray& edition = {}) {
        // An ASSERT inside a helper leaves only that helper. The wrapper ends this method too, so
        // nothing below runs on a program that did not start.
        ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program));
        // The boxes of the first start must be used up here, so that the script holds nothing but
        // the boxes a test adds itself.
        dialogs.verifyAllUsed();
        QFile file(folder.path() + QStringLiteral("/Velmarix.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        // The old "Modus" line is removed before the new one goes in, so the key does not stand
        // twice in the section. The expression works line by line and accepts both line endings.
        // Without an edition the line stays as the first start wrote it.
        if (!edition.isEmpty())
            text = QString::fromUtf8(text)
                       .remove(QRegularExpression(QStringLiteral("(?m)^Modus=\\d*\\r?\\n")))
                       .toUtf8();
        QByteArray system("[System]\nZeiterfassung=1\nAnAbMelden=1\nZeitScan=1\n");
        system += edition;
        // The switches are inserted directly behind the section header, ahead of the keys already
        // there. With "Modus=4\nLeistungen=0\n" the section then starts with the three time
        // switches, followed by these two lines.
        text.replace("[System]", system);
        folder.writeFile(QStringLiteral("Velmarix.ini"), text);
        // The settings are read again before the client is opened, because the opening depends on
        // the switches just written.
        ASSERT_TRUE(DatenModulIni()->ReadIniSettings());
        TDatenModul& dm = *program->dataModule();
        // The same client is described from its own record, with its folder and the flags for
        // separate data, so that it opens on the tables it had before.
        vx::core::MandantOrdnerDaten m;
        m.ID = dm.Mandant.ID;
        vx::db::Table& mandanten = *dm.TMandanten;
        ASSERT_TRUE(mandanten.locate(QStringLiteral("ID"), {m.ID}));
        m.DatenVerzeichnis = mandanten.fieldByName("DatenVerzeichnis").value();
        m.EigeneDatenbank = mandanten.fieldByName("EigeneDatenbank").asBoolean();
        m.EigeneAdressen = mandanten.fieldByName("EigeneAdressen").asBoolean();
        m.EigeneArtikel = mandanten.fieldByName("EigeneArtikel").asBoolean();
        m.EigeneMwStSaetze = mandanten.fieldByName("EigeneMwStSaetze").asBoolean();
        // The flag and the table check come before the opening. The asserts below rely on this
        // order: TZeiterfassung must be open and the time-recording part installed once the client
        // is back.
        dm.NeuerMandant = true;
        dm.CheckTables(false);
        ASSERT_TRUE(dm.MandantOeffnen(m));
        ASSERT_TRUE(dm.TZeiterfassung->isOpen());
        ASSERT_TRUE(vx::app::installedZeiterfassung());
        // The rate of 45.0 per hour is what entries are valued with. In the document-list test,
        // 2:10 hours give 130 / 60 * 45 = 97.50.
        vx::test::addPlain(*dm.TKostenstellen, {{"ID", 10}, {"Satz", 45.0}});
    }
    // A working-time record of the program folder, through the table's rules.
    void arbeitszeit(vx::test::FieldValues values) {
        // This works on a table object of its own, not on a cursor of the program. Folder and name
        // must be set before it is opened, and it ends with the method, so no cursor is left on
        // the file. The times are given in seconds since midnight.
        TDatenModul& dm = *program->dataModule();
        vx::db::Table zeiten(*dm.database());
        zeiten.setFolder(vx::core::catalogueFolder(QStringLiteral("Arbeitszeiten"),
                                                   vx::core::schemaSwitches(), dm.tableFolders()));
        zeiten.setTableName(QStringLiteral("Arbeitszeiten"));
        zeiten.open();
        vx::test::add(zeiten, values);
    }
    // Books an entry for employee 1 on kTag, on an order of group 2. An empty QVariant as the end
    // leaves the entry open, which is how the missing-ends test gets its case.
    void eintrag(const QTime& von, const QVariant& bis, int beleg = 1042) {
        vx::test::addPlain(*program->dataModule()->TZeiterfassung,
                           {{"BenutzerID", 1},
                            {"DatumVon", kTag},
                            {"ZeitVon", von},
                            {"ZeitBis", bis},
                            {"MandantID", program->dataModule()->Mandant.ID},
                            {"BelegGruppeID", 2},
                            {"BelegID", beleg},
                            {"KostenstelleID", 10}});
    }

    // The order of the members matters, since they are destroyed in reverse: the program goes
    // before the dialogs and windows, and the folder with its files goes last.
    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<ProgramAssembly> program;
};

TEST_F(ZeiterfassungImProgrammTest, MissingEndsAreListedAndClosedAtTheSignOut) {
    ASSERT_NO_FATAL_FAILURE(start());
    // No handler for the list window is registered yet, because with no open entry the command is
    // expected to answer with this box alone.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Keine fehlenden Abschlußzeiten vorhanden!"));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("FehldatenZeiterfassung1")));

    // One entry without an end and one complete entry on the same day. The window must list just
    // the first, hence the record count of 1 in the handler.
    eintrag(QTime(14, 0), QVariant());
    vx::test::addPlain(*program->dataModule()->TZeiterfassung, {{"BenutzerID", 1},
                                                                {"DatumVon", kTag},
                                                                {"ZeitVon", QTime(8, 0)},
                                                                {"ZeitBis", QTime(12, 0)},
                                                                {"KostenstelleID", 10}});
    QString titel;
    // Starting with true makes the check after the run fail if the handler was not called at all.
    bool summeSichtbar = true;
    windows.onModal("TFormAuftragZeiten", [&](vx::ui::Form& f) {
        auto& zeiten = static_cast<TFormAuftragZeiten&>(f);
        titel = zeiten.windowTitle();
        summeSichtbar = zeiten.ToolButtonSumme->isVisibleTo(&zeiten);
        EXPECT_TRUE(zeiten.ButtonSetLogout->isVisibleTo(&zeiten));
        EXPECT_EQ(zeiten.table()->recordCount(), 1);
        // The click raises the question and the result box scripted further down. They are in
        // place in time, because the handler does not run before the command is started.
        zeiten.ButtonSetLogout->click();
        return DialogResult::Cancel;
    });
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Alle offenen Auftragszeiten auf die Anfangeszeit eines neuen Jobs "
                               "oder die Abmeldezeit der Benutzer setzen?"),
                DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("1 Zeit-Meldungen geändert."));
    // The sign-out of that day, in seconds.
    arbeitszeit({{"BenutzerID", 1},
                 {"Datum", kTag},
                 {"MeldeArt", "4"},
                 {"ZeitVon", 28800},
                 {"ZeitBis", 61540}});
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("FehldatenZeiterfassung1")));
    EXPECT_EQ(titel, QStringLiteral("Fehlende Abschlußzeiten"));
    EXPECT_FALSE(summeSichtbar);
    vx::db::Table& t = *program->dataModule()->TZeiterfassung;
    ASSERT_TRUE(t.locate(QStringLiteral("ZeitVon"), {QTime(14, 0)}));
    // The sign-out at 61540 seconds is 17 * 3600 + 5 * 60 + 40, so 17:05:40. The other entry of
    // the day starts at 8:00, before this one, and so cannot give the end; the sign-out does.
    EXPECT_EQ(t.fieldByName("ZeitBis").asTime(), QTime(17, 5, 40));
}

// The runner's window runs its job and closes as the user would.
void runnerDurchlaufen(vx::test::ScriptedWindows& windows, QStringList& headlines) {
    // The headline is noted first, then pending events are processed so that the job can run. OK
    // is clicked only if the button is visible after that. The handler answers later runs as well,
    // so headlines collects one text for each run and must outlive the handler.
    windows.onModal("TDlgProgress", [&headlines](vx::ui::Form& f) {
        headlines << vx::batch::runner().headline();
        QCoreApplication::processEvents();
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        return f.modalResult();
    });
}

// The label dialog's choice of a form, printed into the PDF.
void formularAlsPdf(vx::test::ScriptedWindows& windows, const char* formular,
                    QStringList& gezeigt) {
    // The list of form names is held by reference and must live as long as the handler may be
    // called. The name of the wanted form is kept as a pointer, which suits the string literals
    // passed here.
    windows.onModal("TDlgEtiketten", [formular, &gezeigt](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            gezeigt << d.ComboBoxFormular->itemText(i);
        // The start of the name is enough for a match. No match gives -1, which deselects the
        // form.
        const int at =
            d.ComboBoxFormular->findText(QString::fromLatin1(formular), Qt::MatchStartsWith);
        d.ComboBoxFormular->setCurrentIndex(at);
        // Qt sends activated for a choice by the user and not for setCurrentIndex, so the signal
        // is raised by hand to let the dialog react to the form.
        Q_EMIT d.ComboBoxFormular->activated(at);
        d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
        d.ButtonAktion->click();
        return f.modalResult();
    });
}

// Employee 1's working time with a time model without working days, an opening record at the
// end of March and one day of work in April.
void arbeitszeitAnlegen(vx::worktime::TDatenModulArbeitszeit& az) {
    using vx::test::addPlain;
    // A rounding rule valid from the start of the year is needed before anything can be booked;
    // the time-clock test shows the refusal when there is none.
    addPlain(az.TAZRundung, {{"DatumAb", QDate(2024, 1, 1)}});
    // The model has target hours of zero on seven days, so the hours worked do not have to be
    // weighed against a target. The break is given in minutes since midnight: 570 to 585 is 9:30
    // to 9:45. The work records further down use seconds instead.
    addPlain(az.TAZZeiten, {{"IDa", "M"},
                            {"Bezeichnung", "Modell"},
                            {"SollStunden1", 0},
                            {"SollStunden2", 0},
                            {"SollStunden3", 0},
                            {"SollStunden4", 0},
                            {"SollStunden5", 0},
                            {"SollStunden6", 0},
                            {"SollStunden7", 0},
                            {"Pause1Von1", 9 * 60 + 30},
                            {"Pause1Bis1", 9 * 60 + 45}});
    addPlain(az.TAZGrenzen, {{"IDa", "G"}, {"Bezeichnung", "Grenzen"}});
    addPlain(az.TAZZuschlag, {{"IDa", "Z"}, {"Bezeichnung", "Zuschlag"}});
    // Ties the employee to the three records above through their keys M, G and Z, from the same
    // day on which the rounding starts. The keys must match what was stored there.
    addPlain(az.TBenutzerAZ, {{"BenutzerID", 1},
                              {"DatumAb", QDate(2024, 1, 1)},
                              {"JahresUrlaub", 30},
                              {"ZeitenIDa", "M"},
                              {"GrenzenIDa", "G"},
                              {"ZuschlagIDa", "Z"}});
    // The opening record lies on the last day before the month to be settled. It gives April its
    // starting values: zero on both time accounts and 30 days of leave.
    addPlain(az.TArbeitszeiten, {{"BenutzerID", 1},
                                 {"Datum", QDate(2024, 3, 31)},
                                 {"MeldeArt", "1"},
                                 {"GleitZeit", 0},
                                 {"UeberStunden", 0},
                                 {"Urlaub", 30.0}});
    // One working day from 28800 to 57600 seconds, that is 8:00 to 16:00, two days after the
    // opening record.
    addPlain(az.TArbeitszeiten, {{"BenutzerID", 1},
                                 {"Datum", QDate(2024, 4, 2)},
                                 {"MeldeArt", "4"},
                                 {"ZeitVon", 8 * 3600},
                                 {"ZeitBis", 16 * 3600}});
    az.TArbeitszeiten.refresh();
}

// The employee form's "&Arbeitszeiten": "Monatsabrechnung erstellen" books April after the
// booking dialog, then the time sheet goes through the label dialog into a PDF; the old
// settlement is printed again from its record.
TEST_F(ZeiterfassungImProgrammTest, TheMonthIsSettledAndItsTimeSheetPrintedIntoAPdf) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The use is held until the end of the test, since the state of this module is checked again
    // after the windows have closed.
    vx::worktime::ArbeitszeitHalter::Nutzung az = program->arbeitszeit().use();
    ASSERT_TRUE(az);
    arbeitszeitAnlegen(*az.get());
    const QString pdf = folder.path() + QStringLiteral("/April.pdf");
    QStringList headlines, formulare;
    runnerDurchlaufen(windows, headlines);
    formularAlsPdf(windows, "ArbAbr", formulare);
    // Fills in April 2024 and its last day as the date, then continues. Returning the form's own
    // result passes on what the button decided instead of forcing an answer.
    windows.onModal("TDlgArbeitszeitAbrechnung", [](vx::ui::Form& f) {
        auto& d = static_cast<vx::worktime::TDlgArbeitszeitAbrechnung&>(f);
        d.EditMonat->setText(QStringLiteral("4"));
        d.EditJahr->setText(QStringLiteral("2024"));
        d.EditDatum->setText(QStringLiteral("30.04.2024"));
        d.ButtonWeiter->click();
        return f.modalResult();
    });
    windows.onModal("TDlgArbeitszeitBuchen", [](vx::ui::Form& f) {
        static_cast<vx::worktime::TDlgArbeitszeitBuchen&>(f).ButtonBuchen->click();
        return f.modalResult();
    });
    QString nachher;
    windows.onModal("TFormArbeitszeiten", [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::worktime::TFormArbeitszeiten&>(f);
        // The click runs the whole chain before it returns: settlement dialog, booking dialog, the
        // runner and the label dialog, each answered by its own handler. The table is read
        // afterwards and must stand on the new settlement record, marked "9".
        form.ButtonBuchen->click();
        nachher = form.table()->fieldByName("MeldeArt").asString();
        return DialogResult::Cancel;
    });
    // The PDF printer asks for a file name, and this is the answer.
    dialogs.expectFiles({pdf});
    // The first argument chooses the window, the second names the employee: 1 opens the working
    // times here, while 0 opens the production times in a later test.
    TFormBenutzer::ZeitenOeffnen(1, 1);
    dialogs.verifyAllUsed();
    EXPECT_EQ(nachher, u"9");
    // Two runs with the same headline are expected here, against one for the reprint below, which
    // has nothing left to settle.
    EXPECT_EQ(headlines, (QStringList{"Personal-Zeitabrechnung", "Personal-Zeitabrechnung"}));
    // The label dialog offers the working-time forms.
    EXPECT_EQ(formulare.filter(QStringLiteral("ArbAbr")).size(), 1)
        << formulare.join(u'|').toStdString();
    QFile datei(pdf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The signature and a minimum size show that a real document was written and not just an empty
    // file.
    EXPECT_TRUE(datei.read(5).startsWith("%PDF"));
    EXPECT_GT(datei.size(), 1000);
    // The print-row hook and the running mark belong to the module that other windows use too, so
    // neither may stay set after the run.
    EXPECT_FALSE(az->druckZeile);
    EXPECT_FALSE(az->AbrechnungLaeuft);

    // The reprint from the settlement record.
    const QString nochmal = folder.path() + QStringLiteral("/April2.pdf");
    // The runner's handler from the first half still writes into this list, so it is emptied
    // before the reprint is counted.
    headlines.clear();
    windows.onModal("TFormArbeitszeiten", [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::worktime::TFormArbeitszeiten&>(f);
        vx::db::Table& t = *form.table();
        // The reprint takes its data from the current record, so the cursor must be on the
        // settlement and not on a working day.
        EXPECT_TRUE(t.locate(QStringLiteral("MeldeArt"), {QStringLiteral("9")}));
        form.ButtonPrint->click();
        return DialogResult::Cancel;
    });
    dialogs.expectFiles({nochmal});
    TFormBenutzer::ZeitenOeffnen(1, 1);
    dialogs.verifyAllUsed();
    // The windows go before the module this test made for its use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(headlines, QStringList{"Personal-Zeitabrechnung"});
    EXPECT_TRUE(QFile::exists(nochmal));
}

// Picks a month of 2024 in the period dialog. The fields are found by object name and used without
// a check, so the dialog must contain all three.
void monatWaehlen(vx::ui::Form& f, int monat) {
    f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->setValue(2024);
    f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditMonatVon"))->setValue(monat);
    f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
}

// The print forms' port for the breaks inside an entry answers from the employee's model: the
// Monday break of a quarter of an hour lies inside a morning's entry.
TEST_F(ZeiterfassungImProgrammTest, TheBreaksInsideAnEntryComeFromTheEmployeesModel) {
    ASSERT_NO_FATAL_FAILURE(start());
    vx::worktime::ArbeitszeitHalter::Nutzung az = program->arbeitszeit().use();
    ASSERT_TRUE(az);
    arbeitszeitAnlegen(*az.get());
    eintrag(QTime(8, 0), QTime(12, 0));
    vx::db::Table& t = *program->dataModule()->TZeiterfassung;
    t.refresh();
    // The port takes no argument for the entry, so the table must stand on the one in question.
    ASSERT_TRUE(t.locate(QStringLiteral("ZeitVon"), {QTime(8, 0)}));
    vx::printforms::DocumentPrinting* printing = vx::app::installedRules().printing;
    ASSERT_TRUE(printing);
    const auto& pausen = printing->pausenInMeldung();
    // The three functions are called directly below, so an unset one must stop the test here.
    ASSERT_TRUE(pausen.reset && pausen.minuten && pausen.zuletzt);
    pausen.reset();
    EXPECT_EQ(pausen.zuletzt(), std::nullopt) << "nothing found yet";
    // The entry runs from 8:00 to 12:00 on Monday, 15 April, and the model's break from 9:30 to
    // 9:45 lies wholly inside it, which gives 15 minutes. The call also stores the result that
    // zuletzt() then returns until the next reset.
    EXPECT_EQ(pausen.minuten(), 15);
    // What the form prints of the entry is what the run found for it.
    EXPECT_EQ(pausen.zuletzt(), 15);
    pausen.reset();
    EXPECT_EQ(pausen.zuletzt(), std::nullopt) << "a new run starts without it";
}

// "&Monatsübersicht Mitarbeiter": the month from the period dialog, then the list "ArbZeit" of
// each active employee with entries in it, on the client's list printer.
TEST_F(ZeiterfassungImProgrammTest, TheMonthlyOverviewPrintsTheEmployeesEntriesOfTheMonth) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    // Number 8 is the PDF printer of the label dialog. With it as the list printer, the overview
    // asks for a file name and needs no real device.
    ASSERT_TRUE(vx::test::changePlain(*dm.TMandanten, "ID", dm.Mandant.ID, {{"ListenDrucker", 8}}));
    dm.TMandanten->refresh();
    eintrag(QTime(8, 0), QTime(9, 30));
    dm.TZeiterfassung->refresh();
    QStringList headlines;
    runnerDurchlaufen(windows, headlines);
    // Set to true beforehand, so the later check holds only if the dialog appeared and hid the
    // box.
    bool checkBox = true;
    windows.onModal("TDlgJahrMonat", [&](vx::ui::Form& f) {
        checkBox = f.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isVisibleTo(&f);
        monatWaehlen(f, 4);
        return f.modalResult();
    });
    const QString pdf = folder.path() + QStringLiteral("/Monat.pdf");
    dialogs.expectFiles({pdf});
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MonatsbersichtMitarbeiter1")));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(checkBox);
    EXPECT_EQ(headlines, QStringList{"Monatsübersicht drucken"});
    EXPECT_TRUE(QFile::exists(pdf));

    // A month without entries prints nothing.
    headlines.clear();
    windows.onModal("TDlgJahrMonat", [](vx::ui::Form& f) {
        monatWaehlen(f, 5);
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MonatsbersichtMitarbeiter1")));
    dialogs.verifyAllUsed();
    // The runner starts for May too, so its headline appears again. No file name is scripted for
    // this run, in line with nothing being printed.
    EXPECT_EQ(headlines, QStringList{"Monatsübersicht drucken"});
}

TEST_F(ZeiterfassungImProgrammTest, TheDocumentListTotalsTheEntriesOfItsOrder) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TBelege, {{"GruppeID", 2}, {"ID", 1042}});
    dm.TBelege->refresh();
    ASSERT_TRUE(dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1042}));
    // 1:20 and 0:50 add up to 2:10. The hour on order 1043 would raise the total to 3:10 and the
    // value to 142,50, so the expected text also proves that it is left out.
    eintrag(QTime(8, 0), QTime(9, 20));
    eintrag(QTime(10, 0), QTime(10, 50));
    // Another order's entry stays out.
    eintrag(QTime(11, 0), QTime(12, 0), 1043);
    int status = -1;
    windows.onModal("TFormAuftragZeiten", [&](vx::ui::Form& f) {
        auto& zeiten = static_cast<TFormAuftragZeiten&>(f);
        EXPECT_EQ(zeiten.windowTitle(), QStringLiteral("Auftrags-Zeiten"));
        EXPECT_EQ(zeiten.helpCode(), 35400);
        EXPECT_FALSE(zeiten.ButtonSetLogout->isVisibleTo(&zeiten));
        // Ctrl+B asks for the total. It is pressed before the new entry is added, which keeps that
        // entry out of the sum.
        QTest::keyClick(&zeiten, Qt::Key_B, Qt::ControlModifier);
        // A new entry takes the order and is marked as set outside the terminal.
        vx::db::Table& t = *zeiten.table();
        t.append();
        // The order number is already there although the test has not set it: it comes from the
        // presets the command filled in for this window.
        EXPECT_EQ(t.fieldByName("BelegID").asInteger(), 1042);
        t.fieldByName("BenutzerID").setValue(1);
        // The date goes in through the edit field and not the table field. It differs from kTag,
        // so the check after the post shows that the typed date reached the record.
        zeiten.EditDatum->setText(QStringLiteral("16.04.2024"));
        t.fieldByName("ZeitVon").setValue(QTime(7, 0));
        t.fieldByName("KostenstelleID").setValue(10);
        t.post();
        // Read after the post, when the record has its final status; 60 is the value expected for
        // an entry made in this window.
        status = t.fieldByName("Status").asInteger();
        EXPECT_EQ(t.fieldByName("DatumVon").asDate(), QDate(2024, 4, 16));
        return DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Summe aller Zeiten:\rZeit: 2:10\rWert: 97,50"));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Zeiterfassung1")));
    EXPECT_EQ(status, 60);
    // The presets and the required date last only while the window is shown.
    EXPECT_EQ(vx::app::installedZeiterfassung()->vorgaben.beleg, -1);
    // These settings sit on the shared table. If they stayed, other windows would be forced to
    // enter a date or would see only this order's entries.
    EXPECT_FALSE(dm.TZeiterfassung->fieldByName("DatumVon").required());
    EXPECT_FALSE(dm.TZeiterfassung->hasRange());
}

TEST_F(ZeiterfassungImProgrammTest, TheEmployeesProductionTimesListHisEntries) {
    ASSERT_NO_FATAL_FAILURE(start());
    eintrag(QTime(8, 0), QTime(9, 0));
    // The same times for employee 2. They must not be listed, so the count of 1 fails if the
    // restriction to the employee is missing.
    vx::test::addPlain(*program->dataModule()->TZeiterfassung, {{"BenutzerID", 2},
                                                                {"DatumVon", kTag},
                                                                {"ZeitVon", QTime(8, 0)},
                                                                {"ZeitBis", QTime(9, 0)},
                                                                {"KostenstelleID", 10}});
    QString titel;
    qint64 zeilen = 0;
    windows.onModal("TFormAuftragZeiten", [&](vx::ui::Form& f) {
        auto& zeiten = static_cast<TFormAuftragZeiten&>(f);
        titel = zeiten.windowTitle();
        zeilen = zeiten.table()->recordCount();
        return DialogResult::Cancel;
    });
    // The function is installed by the program at its start, so the test checks that it is set
    // before calling it.
    ASSERT_TRUE(TFormBenutzer::ZeitenOeffnen);
    TFormBenutzer::ZeitenOeffnen(0, 1);
    EXPECT_EQ(titel, QStringLiteral("Mitarbeiter ") + program->dataModule()->MitarbeiterText(1));
    EXPECT_EQ(zeilen, 1);
}

}  // namespace

namespace {

// "Tageszettel erfassen" on a Monday before any employee was chosen: the sheet of the Friday,
// the employee typed by number, a row of one hour saved as a day-sheet row.
TEST_F(ZeiterfassungImProgrammTest, TheDaySheetRecordsDurationsOfTheEmployeesDay) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    // The order position carries barcode 77. The test does not type this number into the new row,
    // so finding it there later shows that it was taken from the position.
    vx::test::addPlain(
        *dm.TBelegPosSumme,
        {{"BelegGruppeID", 2}, {"BelegID", 1042}, {"ID", 3}, {"ID2", 0}, {"Barcode", 77}});
    // An entry with status 1 on the Friday. The sheet lists it but refuses to edit it, which is
    // what the scripted message about scanned times is for.
    vx::test::addPlain(*dm.TZeiterfassung, {{"BenutzerID", 1},
                                            {"DatumVon", QDate(2024, 4, 12)},
                                            {"ZeitVon", QTime(8, 0)},
                                            {"ZeitBis", QTime(9, 0)},
                                            {"Status", 1},
                                            {"KostenstelleID", 10}});
    // The clock stands at Monday noon. The sheet is expected to open on 12 April, the Friday
    // before, so the weekend is skipped. The fixed time lasts until the end of the test.
    const vx::core::FixedClock clock(QDateTime(QDate(2024, 4, 15), QTime(12, 0)));
    // The chosen employee is static and survives the window, so a choice made by an earlier test
    // has to be cleared for the number to be needed.
    vx::worktime::TFormTageszettel::Mitarbeiter = 0;
    QDate tag;
    QString titel, mitarbeiter;
    windows.onModal("TFormTageszettel", [&](vx::ui::Form& f) {
        auto& blatt = static_cast<vx::worktime::TFormTageszettel&>(f);
        titel = blatt.windowTitle();
        tag = blatt.DateTimePicker->date();
        EXPECT_EQ(blatt.helpCode(), 870);
        blatt.EditSuchtext->setText(QStringLiteral("1"));
        blatt.ButtonSuche->click();
        mitarbeiter = blatt.EditMitarbeiter->text();
        vx::db::Table& t = *blatt.table();
        EXPECT_EQ(t.recordCount(), 1);
        // The scanned time is edited elsewhere.
        QTest::keyClick(&blatt, Qt::Key_F8);
        t.append();
        t.fieldByName("BelegID").setValue(1042);
        t.fieldByName("BelegPosID").setValue(3);
        t.fieldByName("KostenstelleID").setValue(10);
        // The row gets an end of 1:00 and no start, because the sheet takes a duration. The stored
        // record is then found with a start one millisecond after midnight, which marks where the
        // duration begins.
        t.fieldByName("ZeitBis").setValue(QTime(1, 0));
        t.post();
        EXPECT_EQ(t.recordCount(), 2);
        return DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Gescannte Zeiten können hier nicht bearbeitet werden.\rGehen "
                                  "Sie dazu in die Produktionszeiten des Mitarbeiters oder in die "
                                  "Zeiten zum Auftrag."));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Tageszettelerfassen1")));
    EXPECT_EQ(titel, QStringLiteral("Tageszettel"));
    EXPECT_EQ(tag, QDate(2024, 4, 12));
    EXPECT_EQ(mitarbeiter,
              QStringLiteral("1 - ") +
                  dm.TBenutzerLink->lookup(QStringLiteral("ID"), {1}, QStringLiteral("Name"))
                      .value(0)
                      .toString());
    vx::db::Table& t = *dm.TZeiterfassung;
    // The window limits the shared table to the employee's day. That range must be lifted, or the
    // search below could miss rows.
    EXPECT_FALSE(t.hasRange());
    ASSERT_TRUE(t.locate(QStringLiteral("ZeitVon"), {QTime(0, 0, 0, 1)}));
    // The status tells where an entry came from: 188 for a row of the day sheet, against 1 for the
    // scanned entry above and 60 for one from the order-times window.
    EXPECT_EQ(t.fieldByName("Status").asInteger(), 188);
    EXPECT_EQ(t.fieldByName("Barcode").asInteger(), 77);
    EXPECT_EQ(t.fieldByName("DatumVon").asDate(), QDate(2024, 4, 12));
}

// Order 1042 (booked) with its position 3 current in the document list, and one entry on it.
void positionMitZeit(TDatenModul& dm) {
    // The commands tested with this data take the document and the position from the table
    // cursors. The order of steps is therefore add, refresh, locate, first for the order and then
    // for its position.
    vx::test::addPlain(*dm.TBelege, {{"GruppeID", 2}, {"ID", 1042}, {"Status", 3}});
    dm.TBelege->refresh();
    ASSERT_TRUE(dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1042}));
    vx::test::addPlain(
        *dm.TBelegPositionen,
        {{"BelegGruppeID", 2}, {"BelegID", 1042}, {"ID", 3}, {"ID2", 0}, {"Barcode", 77}});
    dm.TBelegPositionen->refresh();
    ASSERT_TRUE(dm.TBelegPositionen->locate(QStringLiteral("ID"), {3}));
    // The entry names its position through barcode 77 and its order through client, group and
    // number. The barcode must equal the one given to the position above.
    vx::test::addPlain(*dm.TZeiterfassung, {{"BenutzerID", 1},
                                            {"DatumVon", kTag},
                                            {"ZeitVon", QTime(8, 0)},
                                            {"ZeitBis", QTime(9, 0)},
                                            {"KostenstelleID", 10},
                                            {"MandantID", dm.Mandant.ID},
                                            {"BelegGruppeID", 2},
                                            {"BelegID", 1042},
                                            {"Barcode", 77}});
}

// The document list's "&Material" in the screen-printing edition: the day sheet of the
// position, its material first, its times shown only.
TEST_F(ZeiterfassungImProgrammTest, MaterialOfAPositionShowsItsDaySheetEntries) {
    // Both lines end with a line break because they are inserted into the middle of the section
    // and the next key must start on its own line.
    ASSERT_NO_FATAL_FAILURE(start("Modus=4\nLeistungen=0\n"));
    ASSERT_NO_FATAL_FAILURE(positionMitZeit(*program->dataModule()));
    QString titel;
    int seite = -1;
    qint64 zeiten = -1;
    windows.onModal("TFormTageszettel", [&](vx::ui::Form& f) {
        auto& blatt = static_cast<vx::worktime::TFormTageszettel&>(f);
        titel = blatt.windowTitle();
        seite = blatt.page();
        EXPECT_TRUE(blatt.materialTable());
        // The window opens on page 1 with the material. Page 0 has to be selected before the
        // entries are counted, and F2 must then be refused with the message scripted below.
        blatt.SetPage(0);
        zeiten = blatt.table()->recordCount();
        QTest::keyClick(&blatt, Qt::Key_F2);
        return DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Zeiten zum Auftrag können hier nicht bearbeitet werden!"));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Material1")));
    EXPECT_EQ(titel, QStringLiteral("Auftrags-Zeiten und -Material"));
    EXPECT_EQ(seite, 1);
    EXPECT_EQ(zeiten, 1);
    EXPECT_FALSE(program->dataModule()->TZeiterfassung->hasRange());
}

// The week calendar's "Zeiten / Material" on a delivery position: the position's day sheet with
// its times first.
TEST_F(ZeiterfassungImProgrammTest, TheCalendarShowsTheTimesOfItsDeliveryPosition) {
    ASSERT_NO_FATAL_FAILURE(start("Modus=4\nLeistungen=0\n"));
    ASSERT_NO_FATAL_FAILURE(positionMitZeit(*program->dataModule()));
    ASSERT_TRUE(program->termine());
    // The calendar is built directly on the program's appointment module, without going through
    // the main window, and lives for this test only.
    vx::calendar::TFormKalender kalender(program->termine()->modul());
    kalender.SetViewMode(3);
    // These three values stand in for a click on a delivery position. They match the order,
    // barcode and position that positionMitZeit stored, otherwise the day sheet would find no
    // entry.
    kalender.SelectedBelegID = 1042;
    kalender.SelectedBarcode = 77;
    kalender.SelectedID = 3;
    QMenu* menu = kalender.popupMenuListView();
    ASSERT_TRUE(menu);
    QAction* zeiten = menu->findChild<QAction*>(QStringLiteral("ZeitenMaterial1"));
    ASSERT_TRUE(zeiten);
    // The item must be offered for this view and selection. Triggering the action alone would not
    // show that, since a hidden action can still be triggered.
    EXPECT_TRUE(zeiten->isVisible());
    QString titel;
    int seite = -1;
    qint64 zeilen = -1;
    windows.onModal("TFormTageszettel", [&](vx::ui::Form& f) {
        auto& blatt = static_cast<vx::worktime::TFormTageszettel&>(f);
        titel = blatt.windowTitle();
        seite = blatt.page();
        zeilen = blatt.table()->recordCount();
        return DialogResult::Cancel;
    });
    zeiten->trigger();
    EXPECT_EQ(titel, QStringLiteral("Auftrags-Zeiten und -Material"));
    // Page 0 holds the times. The document list's command opens the same window on page 1, so this
    // tells the two ways in apart.
    EXPECT_EQ(seite, 0);
    EXPECT_EQ(zeilen, 1);
}

// In the order edition "&Material" shows the order material of the position.
TEST_F(ZeiterfassungImProgrammTest, MaterialOfAPositionShowsItsOrderMaterial) {
    // The measure names the order module reads when it is made.
    folder.writeFile(QStringLiteral("MASSE.PCK"), "1;BW;Brustweite\n");
    ASSERT_NO_FATAL_FAILURE(start("Modus=2\n"));
    ASSERT_NO_FATAL_FAILURE(positionMitZeit(*program->dataModule()));
    QString titel;
    windows.onModal("TFormAuftragMaterial", [&](vx::ui::Form& f) {
        auto& material = static_cast<vx::worktime::TFormAuftragMaterial&>(f);
        titel = material.windowTitle();
        // The material table must be there for the selected position; the title alone would not
        // prove that the window has data to show.
        EXPECT_TRUE(material.table());
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Material1")));
    EXPECT_EQ(titel, QStringLiteral("Auftrag-Material"));
}

// Ten minutes past midnight, so a watch started 20 minutes earlier falls on the day before.
const QDateTime kNachMitternacht(QDate(2026, 12, 10), QTime(0, 10));

// The desk's stop-watch of a task started before midnight.
class StoppuhrImProgrammTest : public vx::test::DeskClient {
protected:
    StoppuhrImProgrammTest() : DeskClient(kNachMitternacht) {}
    // Looks the value up by the task's number, independent of where the cursor stands. An unknown
    // number gives an empty value instead of an error.
    QVariant stored(int id, const char* field) {
        return dm->TAufgaben->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field))
            .value(0);
    }
};

TEST_F(StoppuhrImProgrammTest, StoppingTheWatchBooksItsMinutesAfterTheQuestions) {
    ASSERT_TRUE(panel);
    // The watch was started at 23:50 on 9 December and 15 minutes are already booked. The dialog
    // must therefore propose 20 minutes and a sum of 35, which fails if the start is read as a
    // time without its date.
    const int id = task("Anrufen", {{"Status", 10},
                                    {"Datum", kNachMitternacht.date()},
                                    {"StatusDatum", kNachMitternacht.addSecs(-20 * 60)},
                                    {"DauerIst", 15},
                                    {"Berechnen", 1}});
    panel->refresh();
    // The button works on the task that is current in the desk's own list, so the new task must be
    // both visible there and selected.
    ASSERT_TRUE(dm->TBenutzerAufgaben->locate(QStringLiteral("ID"), {id}));
    auto* timer = panel->findChild<QAbstractButton*>(QStringLiteral("ButtonTimer"));
    ASSERT_TRUE(timer);
    ASSERT_TRUE(timer->isEnabled());
    const QString frage = QStringLiteral(" Minuten zum Zeitkonto der Aufgabe addieren");
    windows.onModal("TDlgAufgabeZeit", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::worktime::TDlgAufgabeZeit&>(f);
        EXPECT_EQ(d.helpCode(), 91210);
        EXPECT_EQ(d.EditStart->text(), QStringLiteral("09.12.2026 - 23:50:00 Uhr"));
        EXPECT_EQ(d.EditMinuten->text(), QStringLiteral("20"));
        EXPECT_EQ(d.EditSumme->text(), QStringLiteral("35"));
        EXPECT_TRUE(d.CheckBoxBerechnen->isChecked());
        // A text that is not a number empties the sum at once. Saving then reports the error and
        // leaves the dialog open for the next attempt.
        d.EditMinuten->setText(QStringLiteral("zwanzig"));
        EXPECT_EQ(d.EditSumme->text(), QString());
        dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Wert!"));
        d.ButtonSpeichern->click();
        // More than eight hours are asked twice.
        d.EditMinuten->setText(QStringLiteral("481"));
        dialogs
            .expect(MessageKind::Confirmation, QStringLiteral("481") + frage + u'?',
                    DialogResult::Yes)
            .expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::No);
        d.ButtonSpeichern->click();
        // The "No" to the second question must keep the dialog open without a result. 480 minutes,
        // exactly eight hours, lies on the limit and needs one question only.
        EXPECT_EQ(d.modalResult(), DialogResult::None);
        d.EditMinuten->setText(QStringLiteral("480"));
        // The tick extends the question by a line and also finishes the task, which the status of
        // 100 shows later.
        d.CheckBoxErledigt->setChecked(true);
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("480") + frage + QStringLiteral("\rund Aufgabe erledigen?"),
                       DialogResult::Yes);
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    timer->click();
    // The 480 minutes are added to the 15 already booked, which makes 495. The refused 481 must
    // not have left a trace.
    EXPECT_EQ(stored(id, "DauerIst").toInt(), 495);
    EXPECT_EQ(stored(id, "Status").toInt(), 100);
    EXPECT_EQ(stored(id, "StatusDatum").toDateTime(), kNachMitternacht);
    // An edit left open on the shared table would block or change later work on the task.
    EXPECT_EQ(dm->TAufgaben->state(), vx::db::State::Browse);
}

// "Personal-&Zeiterfassung" signs the logged-in employee in and out on the program's
// working-time module; "&Wer ist angemeldet?" lists the day.
TEST_F(ZeiterfassungImProgrammTest, TheTimeClockSignsInAndOutAndTheListShowsTheDay) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Created after the start, so the program came up on the real clock and from here on reads
    // 7:52:10 on 2 April 2024.
    vx::core::FixedClock clock(QDateTime(QDate(2024, 4, 2), QTime(7, 52, 10)));
    TVelmarixMainForm& main = *program->mainForm();
    // The menu follows the switches the start turned on, as after the configuration.
    main.ApplyFeatureSwitches();
    QAction* uhr = main.item(QStringLiteral("PersonalZeiterfassung"));
    QAction* liste = main.item(QStringLiteral("Anmeldung"));
    ASSERT_TRUE(uhr && liste);
    EXPECT_TRUE(uhr->isEnabled());
    EXPECT_TRUE(liste->isEnabled());
    // Expected before anybody has signed in; the same menu item opens a window with rows once
    // there is a stamp.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Heute war kein Mitarbeiter angemeldet!"));
    liste->trigger();
    // The opening record the settlement starts from.
    arbeitszeit(
        {{"BenutzerID", 1}, {"Datum", QDate(2024, 3, 31)}, {"MeldeArt", "1"}, {"GleitZeit", 600}});
    QString status, konto;
    windows.onModal("TFormPersonalZeiterfassung", [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::worktime::TFormPersonalZeiterfassung&>(f);
        EXPECT_EQ(w.helpCode(), 830);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Personal-Zeiterfassung"));
        // A new folder has no rounding rules yet: the recompute says so, the stamp stays.
        dialogs
            .expectMatch(
                MessageKind::Error,
                QRegularExpression(QStringLiteral("Rundungswerte.*Buchen nicht möglich!$")))
            .expect(MessageKind::Information,
                    QStringLiteral("Sie haben sich angemeldet!\r02.04.2024,  07:52:10 Uhr"));
        // F2 signs the employee in and raises both scripted boxes in this order: first the refusal
        // to book, then the confirmation with the time. The status is read afterwards and must
        // show the sign-in despite the error.
        QTest::keyClick(&w, Qt::Key_F2);
        status = w.EditStatus->text();
        // F7 brings up the group with the accounts. The opening record gives the flexitime account
        // something to start from, so its field must not be empty.
        QTest::keyClick(&w, Qt::Key_F7);
        EXPECT_TRUE(w.GroupBoxZeiten->isVisibleTo(&w));
        konto = w.EditGleitzeit->text();
        return DialogResult::Cancel;
    });
    uhr->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status, QStringLiteral(" angemeldet"));
    EXPECT_FALSE(konto.isEmpty());
    int zeilen = 0;
    windows.onModal("TDlgAnmeldung", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::worktime::TDlgAnmeldung&>(f);
        EXPECT_EQ(d.helpCode(), 80600);
        zeilen = d.StringGrid->rowCount();
        EXPECT_TRUE(d.StringGrid->item(0, 0)->text().startsWith(QStringLiteral("1 - ")));
        // The list shows hours and minutes without seconds, so the stamp of 7:52:10 appears as
        // 7:52.
        EXPECT_EQ(d.StringGrid->item(0, 1)->text(), QStringLiteral("7:52"));
        return DialogResult::Cancel;
    });
    liste->trigger();
    EXPECT_EQ(zeilen, 1);

    // "&Einstellungen" -> "&Zeiterfassung": the terminal's settings, saved to its file.
    QAction* einstellungen = main.item(QStringLiteral("EinstZeiterfassung"));
    ASSERT_TRUE(einstellungen);
    EXPECT_TRUE(einstellungen->isEnabled());
    windows.onModal("TDlgEinstellungenZeit", [&](vx::ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral(" Einstellungen Zeiterfassung"));
        // The time is typed as a clock time but stored in minutes since midnight: 18 * 60 gives
        // the 1080 looked for in the file. F2 saves and closes the dialog.
        f.findChild<QLineEdit*>(QStringLiteral("EditExit1"))->setText(QStringLiteral("18:00"));
        QTest::keyClick(&f, Qt::Key_F2);
        return f.modalResult();
    });
    einstellungen->trigger();
    QFile ini(folder.filePath(QStringLiteral("Zeiterfassung.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("EditExit1=1080"));
}

TEST_F(ZeiterfassungImProgrammTest, AnEmployeeCardTypedAtTheTerminalSignsHimOn) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    // The number on the card must belong to an existing, active employee, so number 12 is created
    // before the terminal opens.
    vx::test::addPlain(*dm.TBenutzer,
                       {{"ID", 12}, {"Name", QStringLiteral("Berta Kern")}, {"Aktiv", true}});
    dm.TBenutzer->refresh();
    // The client's scanner framing, read again when the terminal opens its client.
    vx::test::setPlain(
        *dm.TMandanten, dm.Mandant.ID,
        {{"BarcodeHeader", QStringLiteral("##")}, {"BarcodeTerminator", QStringLiteral("\r")}});
    dm.TMandanten->refresh();
    // The start mode tells the terminal which client to open. The user is set to 0 so that nobody
    // is signed on and the name can come from the card alone.
    vx::shell::startModes().ZeitMandant = dm.Mandant.ID;
    vx::core::toolsGlobals().CurrentUserID = 0;
    QString mitarbeiter;
    windows.onModal("TFormZeiterfassung", [&](vx::ui::Form& f) {
        // The keys a scanner types, as the window gets them.
        for (QChar c : QStringLiteral("###012\r"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, &f, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        // With "##" as header and a carriage return as terminator, the typed "###012\r" leaves
        // "#012", which the terminal must resolve to employee 12. The field is read before the
        // window closes.
        mitarbeiter = static_cast<vx::worktime::TFormZeiterfassung&>(f).EditMitarbeiter->text();
        vx::core::toolsGlobals().CurrentUserID = 0;
        return vx::ui::DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("TFormZeiterfassung")));
    // The start mode is global and the fixture's destructor does not reset it, so the test does
    // this itself to keep later tests from opening a terminal client.
    vx::shell::startModes().ZeitMandant = 0;
    dialogs.verifyAllUsed();
    EXPECT_EQ(mitarbeiter, QStringLiteral("12 - Berta Kern"));
}

}  // namespace
