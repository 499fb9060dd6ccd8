// The appointments as the program starts them: Ctrl+Shift+E opens the editor " Termin" on a
// new appointment reminding ten minutes ahead, and the document check moves a position's
// appointments with its address.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/TerminAssembly.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/forms/TDlgKalenderDruck.h"
#include "calendar/appointments/forms/TDlgTermin.h"
#include "calendar/appointments/forms/TDlgTerminWiederholung.h"
#include "calendar/appointments/forms/TFormKalender.h"
#include "calendar/appointments/forms/TFormKalenderTag.h"
#include "calendar/appointments/forms/TFormTerminUebersicht.h"
#include "calendar/appointments/forms/TerminePage.h"
#include "calendar/people/forms/TDlgInfo.h"
#include "calendar/people/forms/TFormKontaktInfos.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/employees/PasswordHash.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/RecordResolver.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <utility>
#include <vector>

namespace {

using vx::app::ProgramAssembly;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A fresh program folder started as main() starts it, to the main window with client 1 open and
// the administrator logged in.
class TermineImProgrammTest : public ::testing::Test {
protected:
    // Everything the first start will ask is scripted here, before start() is called, because
    // those windows and boxes appear during the start itself.
    TermineImProgrammTest() {
        vx::core::setFastPasswordHashing(true);
        // The data module is handed over as a function, not as a value: program is still null here
        // and is set only in start().
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
        vx::test::expectFirstStartBoxes(dialogs);
    }
    // The program goes first, while the folder and the scripted windows and boxes still exist.
    // Afterwards the subsystems are entered in the shared catalogue again and the global values
    // are set back to their defaults, so the logged-in user does not carry over into the next
    // test.
    ~TermineImProgrammTest() override {
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }
    // A fatal failure in here leaves only this function, so the tests wrap their call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. Checking the boxes at the end means that a test
    // begins with none of the first start's expectations left over.
    void start() {
        ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program));
        dialogs.verifyAllUsed();
    }
    // A cursor of its own on the active client's appointments, past the rules.
    std::unique_ptr<vx::db::Table> termineTabelle() {
        TDatenModul& dm = *program->dataModule();
        auto termine = std::make_unique<vx::db::Table>(*dm.database());
        // The folder is looked up in the same way as for the program's own tables, by table name,
        // schema switches and folder set. Folder and name have to be set before the table is
        // opened.
        termine->setFolder(vx::core::catalogueFolder(
            QStringLiteral("Termine"), vx::core::schemaSwitches(), dm.tableFolders()));
        termine->setTableName(QStringLiteral("Termine"));
        termine->open();
        return termine;
    }
    // An appointment row of the active client stored as it is, as another workstation would
    // have left it.
    void termin(std::initializer_list<std::pair<const char*, QVariant>> werte) {
        // Uses a separate cursor for each row, so the position and state of the program's own
        // appointment table are not touched. The cursor is gone when the function returns.
        const std::unique_ptr<vx::db::Table> termine = termineTabelle();
        termine->append();
        // The client's ID is set before the given values, so a caller could override it by naming
        // MandantID. Fields that are not named keep what append() gave them.
        termine->fieldByName(QStringLiteral("MandantID"))
            .setValue(program->dataModule()->Mandant.ID);
        for (const auto& [name, value] : werte)
            termine->fieldByName(QString::fromLatin1(name)).setValue(value);
        termine->post();
    }

    // The own appointment on Wednesday 18 March 2026, 9:00-10:30, the calendar opening on its
    // week.
    void mittwochsTermin() {
        // The start and end time give the appointment two lines in the day's list, "9:00" and
        // "-10:30". The week calendar's test counts on both.
        termin({{"BenutzerID", vx::core::toolsGlobals().CurrentUserID},
                {"Datum", QDate(2026, 3, 18)},
                {"Zeit", QTime(9, 0)},
                {"ZeitBis", QTime(10, 30)},
                {"Status", QStringLiteral("N")},
                {"ArtIDa", QStringLiteral("T")},
                {"TerminKontakt", QStringLiteral("T")}});
        // Any day of the wanted week will do: given this Wednesday, the calendar shows the week
        // beginning on Monday 16 March.
        vx::calendar::LastCalendarWeek() = QDate(2026, 3, 18);
    }

    // An open order position of order 7 due on Thursday 19 March 2026, the calendar opening on
    // its week.
    void lieferPosition() {
        // Writes through a table of its own, so the document module's position cursor stays where
        // it is.
        TDatenModul& dm = *program->dataModule();
        vx::db::Table positionen(*dm.database());
        positionen.setFolder(vx::core::catalogueFolder(
            QStringLiteral("BelegPositionen"), vx::core::schemaSwitches(), dm.tableFolders()));
        positionen.setTableName(QStringLiteral("BelegPositionen"));
        positionen.open();
        positionen.append();
        // The first entry spells out the pair with a QVariant as its second part. That fixes the
        // type of the whole list, and the shorter entries after it convert to the same type.
        for (const auto& [name, value] : {std::pair{"BelegGruppeID", QVariant(2)},
                                          {"BelegID", 7},
                                          {"AdresseID", 12},
                                          {"Barcode", 5},
                                          {"Auftrag", QStringLiteral("X")},
                                          {"Status", 1},
                                          {"FixDatum", QDate(2026, 3, 19)},
                                          {"Aktion", 2}})
            positionen.fieldByName(QString::fromLatin1(name)).setValue(value);
        positionen.post();
        // One day before the delivery date but in the same week, so the position shows up in the
        // Thursday column, which has index 3.
        vx::calendar::LastCalendarWeek() = QDate(2026, 3, 18);
    }

    // Members are destroyed in reverse order, so the folder outlives the program that works in it.
    // Keep the program last.
    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<ProgramAssembly> program;
};

TEST_F(TermineImProgrammTest, CtrlShiftEOpensANewAppointmentRemindingTenMinutesAhead) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The key press goes through this port. If it were empty, the test should say so here instead
    // of failing later on a window that did not open.
    ASSERT_TRUE(vx::shell::keyPorts().newTermin);
    // Five minutes before midnight, so that ten minutes ahead falls on the next day: 23:55 on the
    // 16th becomes 0:05 on the 17th. A reminder that moved the time but not the date would be
    // noticed. The clock is set after the start, which runs on the ordinary date.
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 16), QTime(23, 55)));
    QString titel;
    QVariantMap gezeigt;
    windows.onModal("TDlgTermin", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgTermin&>(f);
        titel = d.windowTitle();
        vx::db::Table& t = d.termine();
        // Read before anything is entered, so these are the values with which the program prepares
        // a new appointment.
        for (const char* name : {"ErinnernDatum", "ErinnernZeit", "BenutzerID", "TerminKontakt"})
            gezeigt[QString::fromLatin1(name)] = t.fieldByName(QString::fromLatin1(name)).value();
        // The only field filled in by the test. The others are saved as the program prepared them.
        t.fieldByName(QStringLiteral("ArtIDa")).setValue(QStringLiteral("T"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    // The handler has finished when this returns, so the values it collected can be compared
    // directly below.
    QTest::keyClick(program->mainForm(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgTermin")), 1);
    EXPECT_EQ(titel, u" Termin");
    EXPECT_EQ(gezeigt.value("ErinnernDatum").toDate(), QDate(2026, 3, 17));
    EXPECT_EQ(gezeigt.value("ErinnernZeit").toTime(), QTime(0, 5));
    EXPECT_EQ(gezeigt.value("BenutzerID").toInt(), vx::core::toolsGlobals().CurrentUserID);
    EXPECT_EQ(gezeigt.value("TerminKontakt").toString(), u"T");
    // Saved with its reminder: the reminder program runs or was offered (the box is scripted).
    dialogs.verifyAllUsed();
}

TEST_F(TermineImProgrammTest, TheDocumentCheckMovesAPositionsAppointmentsWithItsAddress) {
    ASSERT_NO_FATAL_FAILURE(start());
    vx::documents::DocumentModule* documents = vx::app::installedRules().documents;
    ASSERT_TRUE(documents);
    // The document module does not know the appointments itself; it calls this function, which the
    // assembled program has to supply.
    ASSERT_TRUE(documents->felderPruefung().terminAdresseErsetzen);
    // Three rows that differ in one respect each: position 5 with address 10, the same position
    // with address 11, and another position with address 10. Only the first matches on both
    // counts.
    for (const auto& [barcode, adresse] : {std::pair{5, 10}, {5, 11}, {6, 10}})
        termin({{"BelegGruppeID", 2},
                {"BelegID", 7},
                {"Barcode", barcode},
                {"AdresseID", adresse},
                {"Datum", QDate(2026, 3, 16)},
                {"ArtIDa", QStringLiteral("T")},
                {"TerminKontakt", QStringLiteral("T")}});
    // Group 2, document 7, position 5, address 10 replaced by 20. The row 5:10 becomes 5:20, while
    // 5:11 and 6:10 have to stay.
    documents->felderPruefung().terminAdresseErsetzen(2, 7, 5, 10, 20);
    QStringList zeilen;
    const std::unique_ptr<vx::db::Table> termine = termineTabelle();
    // Read through a fresh cursor, so the result is what is stored and not what a program table
    // may still hold.
    for (termine->first(); !termine->eof(); termine->next())
        zeilen << QStringLiteral("%1:%2")
                      .arg(termine->fieldByName("Barcode").asInteger())
                      .arg(termine->fieldByName("AdresseID").asInteger());
    // Sorted because the order of the rows in the table is of no interest here.
    zeilen.sort();
    EXPECT_EQ(zeilen, (QStringList{"5:11", "5:20", "6:10"}));
}

// Ctrl+Shift+I writes an info to another employee; "System" -> "&Info-Portal" lists it among the
// recipient's received infos.
TEST_F(TermineImProgrammTest, AnInfoWrittenWithCtrlShiftIReachesTheInfoPortal) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Sender and recipient are the same employee, so the info written below can be found in the
    // portal without logging in as someone else.
    const int ich = vx::core::toolsGlobals().CurrentUserID;
    windows.onModal("TDlgInfo", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgInfo&>(f);
        EXPECT_EQ(d.windowTitle(), u" Mitarbeiter-Info");
        d.termine().fieldByName("BenutzerID").setValue(ich);  // to oneself
        d.termine().fieldByName("ArtIDa").setValue(QStringLiteral("T"));
        d.termine().fieldByName("Notizen").setValue(QStringLiteral("Rückruf Berger"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    // The new info is due at once; the reminder program that shows it does not run here.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Die Termin-Erinnerung ist nicht geladen!\r"
                                  "Soll diese jetzt geladen werden?"),
                   DialogResult::No);
    // The box about the reminder has to be scripted before this key press, because it appears
    // while the info is being saved and not after it.
    QTest::keyClick(program->mainForm(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgInfo")), 1);
    dialogs.verifyAllUsed();

    // The menu item is fetched by its name, so its caption can be checked separately from finding
    // it.
    QAction* portal = program->mainForm()->item(QStringLiteral("MitarbeiterInfos"));
    ASSERT_TRUE(portal);
    EXPECT_EQ(portal->text(), u"&Info-Portal");
    ASSERT_TRUE(portal->isEnabled());
    QStringList notizen;
    windows.onModal("TFormKontaktInfos", [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormKontaktInfos&>(f);
        vx::db::Table& t = w.infos().TTerm();
        // Joins the note with the status text, which gives "Rückruf Berger neu" for the info just
        // written. Comparing the whole list also rules out a second row.
        for (t.first(); !t.eof(); t.next())
            notizen << t.fieldByName("Notizen").asString() + u' ' +
                           t.fieldByName("StatusText").asString();
        w.close();
        return DialogResult::Cancel;
    });
    // Triggers the same action that the menu would, and returns once the portal's handler has
    // closed the window.
    portal->trigger();
    EXPECT_EQ(notizen, QStringList{QStringLiteral("Rückruf Berger neu")});
}

// The address list's "Termine/Kontakte" page holds the shared view for the addresses while it is
// shown, lists the current address's rows and records a new contact for it.
TEST_F(TermineImProgrammTest, TheAddressPageListsAndRecordsTheAddresssContacts) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    ASSERT_TRUE(program->termine());
    // The appointment module is one object shared by the windows. The number in TermineShowHolder
    // tells which of them has the shared view at the moment, and 0 means that it is free.
    vx::calendar::TDatenModulTermin& modul = program->termine()->modul();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7}, {"Name1", "Berger"}, {"Ort", "Ulm"}});
    // The same contact for two addresses. The one for address 8 is there to show that the page
    // leaves it out.
    for (int adresse : {7, 8})
        vx::test::addPlain(*modul.TTermine, {{"TerminKontakt", "K"},
                                             {"Status", "E"},
                                             {"Datum", QDate(2026, 3, 2)},
                                             {"ArtIDa", "T"},
                                             {"AdresseID", adresse},
                                             {"MandantID", dm.Mandant.ID}});
    dm.TAdressen->refresh();
    // The list works on the data module's current address, so the cursor has to stand on address 7
    // before the page is opened.
    ASSERT_TRUE(dm.TAdressen->locate(QStringLiteral("ID"), {7}));
    TFormAdressen* form = vx::addresses::formAdressen();
    ASSERT_TRUE(form);
    // The page is looked up by its type among the form's children, as the address form does not
    // name it as a member here.
    auto* page = form->findChild<vx::calendar::TerminePage*>();
    ASSERT_TRUE(page);
    form->show();
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetTermine);
    // Turning to the page is enough to take the view, and 2 is the address list's number as
    // holder.
    EXPECT_EQ(modul.TermineShowHolder, 2);
    modul.TTermineShow->refresh();
    EXPECT_EQ(modul.TTermineShow->recordCount(), 1);
    QVariantMap gezeigt;
    windows.onModal("TDlgTermin", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgTermin&>(f);
        // Title and fields are read before saving. They show that the button prepares a contact,
        // "K" with the title " Kontakt", and enters the current address by itself.
        gezeigt[QStringLiteral("Titel")] = d.windowTitle();
        for (const char* name : {"TerminKontakt", "AdresseID"})
            gezeigt[QString::fromLatin1(name)] =
                d.termine().fieldByName(QString::fromLatin1(name)).value();
        d.termine().fieldByName("ArtIDa").setValue(QStringLiteral("T"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    page->ButtonTNew->click();
    EXPECT_EQ(gezeigt.value("Titel").toString(), u" Kontakt");
    EXPECT_EQ(gezeigt.value("TerminKontakt").toString(), u"K");
    EXPECT_EQ(gezeigt.value("AdresseID").toInt(), 7);
    // Two rows without another refresh by the test: the contact from the start and the one just
    // saved.
    EXPECT_EQ(modul.TTermineShow->recordCount(), 2);
    // Hidden, the list gives the view free for the other windows.
    form->hide();
    // The view must be given back when the form is hidden, not only when it is destroyed, or no
    // other window could take it while the list lives on.
    EXPECT_EQ(modul.TermineShowHolder, 0);
    // The hold returned here is a temporary and ends with this statement, so the view is free
    // again straight away.
    EXPECT_TRUE(modul.BindTermineShow(3));
}

// The open-items list's page "Termine/Kontakte" holds the shared view while it is shown, with the
// appointments of the item's address coloured by their date; a view held elsewhere sends the
// user back to the first page; "Löschen" only with the client's setting, after two questions.
TEST_F(TermineImProgrammTest, TheOpenItemsPageShowsTheAppointmentsOfTheItemsAddress) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QDate heute(2026, 3, 10);
    // The colours depend on the distance to today, so the clock is held on the day from which the
    // appointments are counted.
    const vx::core::FixedClock clock(QDateTime(heute, QTime(9, 0)));
    TDatenModul& dm = *program->dataModule();
    ASSERT_TRUE(program->termine());
    vx::calendar::TDatenModulTermin& modul = program->termine()->modul();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7}, {"Name1", "Berger"}, {"Ort", "Ulm"}});
    // Item 1 belongs to address 7. Item 2 has no address and is kept for the last part of the
    // test.
    for (const auto& [id, adresse] : {std::pair{1, 7}, std::pair{2, 0}})
        vx::test::addPlain(*dm.TOffenePosten, {{"ID", id},
                                               {"OPArt", "O"},
                                               {"Status", "O"},
                                               {"MahnStatus", "O"},
                                               {"AdresseID", adresse},
                                               {"WaehrungIDa", "EUR"},
                                               {"Betrag", 119.0}});
    // Three appointments for the item's address, today, yesterday and in three days, one for each
    // colour. The fourth, for address 8, must not be listed.
    const struct {
        int adresse;
        int tage;
    } termine[] = {{7, 0}, {7, -1}, {7, 3}, {8, 0}};
    for (const auto& t : termine)
        vx::test::addPlain(*modul.TTermine, {{"TerminKontakt", "T"},
                                             {"Status", "O"},
                                             {"Datum", heute.addDays(t.tage)},
                                             {"ArtIDa", "T"},
                                             {"AdresseID", t.adresse},
                                             {"MandantID", dm.Mandant.ID}});
    for (vx::db::Table* t : {dm.TAdressen, dm.TOffenePosten, dm.TOPMahn})
        t->refresh();
    // The program may already have created the form. A second one is not wanted, so it is created
    // only if there is none.
    if (!vx::accounting::openitems::formOffenePosten())
        vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten"));
    TFormOffenePosten* form = vx::accounting::openitems::formOffenePosten();
    ASSERT_TRUE(form);
    QTabWidget* seiten = form->PageControl;
    ASSERT_TRUE(seiten->isTabVisible(seiten->indexOf(form->TabSheetTermine)));
    EXPECT_EQ(seiten->tabText(seiten->indexOf(form->TabSheetTermine)), u"Termine/Kontakte");
    form->show();
    // Item and setting are chosen before the page is opened, so the page starts with this item's
    // address and without the delete button.
    ASSERT_TRUE(dm.TOffenePosten->locate(QStringLiteral("ID"), {1}));
    dm.Mandant.TermineLoeschen = false;
    seiten->setCurrentWidget(form->TabSheetTermine);
    // 6 is the open-items list's number as holder, as 2 was the address list's.
    EXPECT_EQ(modul.TermineShowHolder, 6);
    EXPECT_EQ(modul.TTermineShow->recordCount(), 3);
    // Asks whether the button would show within the form, which does not depend on the form itself
    // being on screen.
    EXPECT_FALSE(form->ButtonTDel->isVisibleTo(form));
    // The appointment's cell by its date: today yellow with dark text, yesterday red.
    const vx::ui::CursorModel* m = form->GridTermine->cursorModel();
    ASSERT_TRUE(m);
    // Colours are collected by their distance in days, so the checks do not depend on the order of
    // the rows. A day that was not listed would give an invalid colour and fail.
    QMap<int, QColor> farben;
    QColor heuteText;
    for (int row = 0; row < m->rowCount(); ++row) {
        const int tage = int(heute.daysTo(m->value(row, QStringLiteral("Datum")).toDate()));
        const vx::ui::CellStyle s = form->GridTermine->cellStyle(row, 0, false, true);
        farben[tage] = s.background;
        if (tage == 0)
            heuteText = s.foreground;
    }
    EXPECT_EQ(farben.value(0), QColor(255, 255, 0));
    EXPECT_EQ(farben.value(-1), QColor(255, 0, 0));
    EXPECT_EQ(farben.value(3), QColor(0, 255, 0));
    EXPECT_EQ(heuteText, QApplication::palette().color(QPalette::WindowText));

    // Leaving the page gives the view free for another window.
    seiten->setCurrentWidget(form->TabSheetData);
    // Turning to another page is enough to release the view, although the form stays open.
    EXPECT_EQ(modul.TermineShowHolder, 0);
    {
        // Plays another window that has the view. The hold lives until the end of this block, so
        // the page can be opened again afterwards.
        const std::unique_ptr<vx::calendar::TermineShowHold> fremd = modul.BindTermineShow(3);
        ASSERT_TRUE(fremd);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("FEHLER: Termine bereits mit ") +
                           vx::calendar::TDatenModulTermin::holderName(3) +
                           QStringLiteral(" verlinkt!\rWenden Sie sich an Ihren "
                                          "Softwarelieferanten!"));
        // The page asks for the view, does not get it, reports who has it and turns back to the
        // first page by itself. The holder stays 3, so the refused attempt changes nothing.
        seiten->setCurrentWidget(form->TabSheetTermine);
        dialogs.verifyAllUsed();
        EXPECT_EQ(seiten->currentWidget(), form->TabSheetData);
        EXPECT_EQ(modul.TermineShowHolder, 3);
    }

    // With the client's setting the delete button shows and deletes after both questions.
    dm.Mandant.TermineLoeschen = true;
    // The other hold has ended with the block above, so this time the page gets the view, now with
    // the delete setting switched on.
    seiten->setCurrentWidget(form->TabSheetTermine);
    ASSERT_TRUE(form->ButtonTDel->isVisibleTo(form));
    ASSERT_TRUE(form->ButtonTDel->isEnabled());
    // First round: Yes to the first question, No to the second. The row must survive, so the
    // second question is a real decision and not just a notice.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Diesen Termin/Kontakt wirklich löschen?"), DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::No);
    form->ButtonTDel->click();
    EXPECT_EQ(modul.TTermineShow->recordCount(), 3);
    // Second round with Yes to both. The count goes from 3 to 2.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Diesen Termin/Kontakt wirklich löschen?"), DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes);
    form->ButtonTDel->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(modul.TTermineShow->recordCount(), 2);

    // "Neuer Kontakt" records a contact for the item's address (which has no contact persons to
    // choose from) and stays on the page.
    QVariantMap kontakt;
    windows.onModal("TDlgTermin", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgTermin&>(f);
        // The contact person is read too: for an address without contact persons the field must be
        // 0, and no window for choosing one may have opened.
        for (const char* name : {"TerminKontakt", "AdresseID", "AnsprechpartnerID"})
            kontakt[QString::fromLatin1(name)] =
                d.termine().fieldByName(QString::fromLatin1(name)).value();
        d.termine().fieldByName("ArtIDa").setValue(QStringLiteral("T"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    ASSERT_TRUE(form->ButtonKNew->isEnabled());
    form->ButtonKNew->click();
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormAnsprechpartner")), 0);
    EXPECT_EQ(kontakt.value("TerminKontakt").toString(), u"K");
    EXPECT_EQ(kontakt.value("AdresseID").toInt(), 7);
    EXPECT_EQ(kontakt.value("AnsprechpartnerID").toInt(), 0);
    // The two rows left after the deletion plus the new contact.
    EXPECT_EQ(modul.TTermineShow->recordCount(), 3);
    EXPECT_EQ(seiten->currentWidget(), form->TabSheetTermine);

    // An item without address offers no new contact, and its click opens nothing.
    ASSERT_TRUE(dm.TOffenePosten->locate(QStringLiteral("ID"), {2}));
    EXPECT_FALSE(form->ButtonKNew->isEnabled());
    form->ButtonKNew->click();
    // The disabled button swallows the click, so the count is still the one from the contact
    // recorded above.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgTermin")), 1);
    form->hide();
    // Hiding the form while the page is in front releases the view, just as leaving the page does.
    EXPECT_EQ(modul.TermineShowHolder, 0);
}

// The address list's "Termine" opens the week calendar on the address, and on its contact
// person while the contact grid has the focus.
TEST_F(TermineImProgrammTest, TheAddressListsCalendarButtonOpensTheWeekOnTheAddress) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    ASSERT_TRUE(program->termine());
    vx::calendar::TDatenModulTermin& modul = program->termine()->modul();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7}, {"Name1", "Berger"}, {"Ort", "Ulm"}});
    // The contact person belongs to address 7, so both calls of the calendar below are about the
    // same address and differ only in the person.
    vx::test::addPlain(*dm.TAnsprechpartner,
                       {{"ID", 3}, {"AdresseID", 7}, {"Name", "Anna"}, {"Aktiv", true}});
    for (vx::db::Table* t : {dm.TAdressen, dm.TAnsprechpartner})
        t->refresh();
    ASSERT_TRUE(dm.TAdressen->locate(QStringLiteral("ID"), {7}));
    TFormAdressen* form = vx::addresses::formAdressen();
    ASSERT_TRUE(form);
    form->show();
    // The button carries its action as default action. Triggering the action directly works
    // whichever page or control is in front.
    QAction* termine = form->ButtonKalender->defaultAction();
    ASSERT_TRUE(termine->isEnabled());
    std::vector<std::pair<int, int>> kontexte;
    // The context is read while the calendar is open, which is when it has to be right. The
    // handler serves both openings, and each adds one pair.
    windows.onModal("TFormKalender", [&](vx::ui::Form&) {
        kontexte.emplace_back(modul.TerminKontext.adresseId, modul.TerminKontext.ansprechpartnerId);
        return vx::ui::DialogResult::Cancel;
    });
    // The contact grid does not have the focus yet, so this opening is for the address alone and
    // gives the pair 7 and 0.
    termine->trigger();
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetAnsprechpartner);
    form->activateWindow();
    // A control gets the keyboard focus only in an active window. Without waiting for that,
    // setFocus() might not have taken effect when the action asks for it, and the second pair
    // would lack the person.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->DBGridAnsprechpartner->setFocus();
    termine->trigger();
    EXPECT_EQ(kontexte, (std::vector<std::pair<int, int>>{{7, 0}, {7, 3}}));
}

// Ctrl+Shift+T on the main window opens the week calendar on the appointments: the own
// appointment shows with its end line, the filters keep one choice, the arrows change the week.
TEST_F(TermineImProgrammTest, CtrlShiftTOpensTheWeekCalendarOnTheAppointments) {
    ASSERT_NO_FATAL_FAILURE(start());
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(8, 0)));
    TDatenModul& dm = *program->dataModule();
    mittwochsTermin();
    // The employee takes part in appointments, so the "Mitarbeiter" choice offers him.
    vx::db::Table& benutzer = *dm.TBenutzer;
    // Finds the logged-in employee's own row. The flag is written before the calendar opens,
    // because the choice box is looked at while it is open.
    ASSERT_TRUE(benutzer.locate(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID}));
    benutzer.edit();
    benutzer.fieldByName("TerminBenutzer").setValue(1);
    benutzer.post();
    QStringList mittwoch;
    int modus = 0;
    QDate woche;
    // The whole visit to the calendar takes place inside this handler. It uses EXPECT throughout,
    // because a fatal assertion cannot be used in a function that returns a value.
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        modus = k.viewMode();
        // The lists run from Monday with index 0, so index 2 is Wednesday 18 March.
        QTreeWidget* l = k.ListViews[2];
        // Collected before any filter is touched, so this is what the calendar shows when it
        // opens.
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            mittwoch << l->topLevelItem(i)->text(0);
        // "Alle" unchecked alone stays checked; "nur" waits for an employee.
        k.CheckBoxEigene->click();
        EXPECT_TRUE(k.CheckBoxAlle->isChecked());
        k.CheckBoxAlle->click();
        EXPECT_TRUE(k.CheckBoxAlle->isChecked());
        // Choosing "Mitarbeiter" takes the check from "Alle". No employee has been picked yet, so
        // the additional filter box stays disabled while the choice box becomes usable.
        k.CheckBoxBenutzer->click();
        EXPECT_FALSE(k.CheckBoxAlle->isChecked());
        EXPECT_FALSE(k.CheckBoxBenutzerFilter->isEnabled());
        EXPECT_TRUE(k.ComboBoxBenutzer->isEnabled());
        k.ComboBoxBenutzer->setCurrentIndex(k.ComboBoxBenutzer->count() - 1);
        // Setting the index in code does not send activated(), which Qt keeps for a choice made by
        // the user. It is sent by hand so that the calendar reacts as to a real choice.
        Q_EMIT k.ComboBoxBenutzer->activated(k.ComboBoxBenutzer->count() - 1);
        EXPECT_TRUE(k.CheckBoxBenutzerFilter->isEnabled());
        // Another employee's filter hides the own appointment; back to "Alle" it shows.
        EXPECT_EQ(k.ListViews[2]->topLevelItemCount(), 0);
        k.CheckBoxAlle->click();
        // One appointment, two lines: the start and the end time. The count of lines is therefore
        // not the count of appointments.
        EXPECT_EQ(k.ListViews[2]->topLevelItemCount(), 2);
        // The end line selects nothing, the first line the appointment.
        k.ListViews[2]->setCurrentItem(k.ListViews[2]->topLevelItem(1));
        // 0 stands for no selection. The click on the end line is also taken back in the list, so
        // nothing looks selected.
        EXPECT_EQ(k.SelectedID, 0);
        EXPECT_TRUE(k.ListViews[2]->selectedItems().isEmpty());
        k.ListViews[2]->setCurrentItem(k.ListViews[2]->topLevelItem(0));
        EXPECT_GT(k.SelectedID, 0);
        // A double-click edits the own appointment in the editor.
        vx::db::State zustand = vx::db::State::Browse;
        windows.onModal("TDlgTermin", [&](vx::ui::Form& d) {
            auto& e = static_cast<vx::calendar::TDlgTermin&>(d);
            // The state is noted before cancel() ends the editing. Without the cancel, the
            // appointment would stay in edit state after the window has gone.
            zustand = e.termine().state();
            e.termine().cancel();
            return vx::ui::DialogResult::Cancel;
        });
        k.lineDoubleClicked();
        // Edit and not insert: the double-click opens the existing record and does not prepare a
        // new one.
        EXPECT_EQ(zustand, vx::db::State::Edit);
        EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgTermin")), 1);
        // Selected again after the editor, because the menu depends on the selected line.
        k.ListViews[2]->setCurrentItem(k.ListViews[2]->topLevelItem(0));
        // Two weekly copies through the context menu.
        EXPECT_EQ(k.popupMenuListView(), k.PopupMenuListView);
        EXPECT_TRUE(k.WiederholungenEintragenItem->isVisible());
        EXPECT_FALSE(k.ZumBelegWechseln->isVisible());
        windows.onModal("TDlgTerminWiederholung", [&](vx::ui::Form& d) {
            auto& w = static_cast<vx::calendar::TDlgTerminWiederholung&>(d);
            // The dialog describes the appointment from which the copies are made, with weekday,
            // date and both times.
            EXPECT_EQ(w.EditTermin->text(), u"Mittwoch, 18.03.2026, 9:00-10:30");
            // Two copies, seven days apart, from 18 March: they fall on 25 March and 1 April.
            w.EditAnzahl->setValue(2);
            w.EditAbstand->setValue(7);
            w.ButtonAnlegen->click();
            return w.modalResult();
        });
        // Matched by its beginning only, so the test is bound to the number of copies but not to
        // the rest of the wording.
        dialogs.expectMatch(MessageKind::Confirmation, QRegularExpression("^Möchten Sie 2 neue"),
                            DialogResult::Yes);
        dialogs.expect(MessageKind::Information, QStringLiteral("2 Termine angelegt."));
        k.WiederholungenEintragenItem->trigger();
        // The calendar still shows the week of the fixed day, so there is no way back to offer.
        // One week further on, the button becomes available.
        EXPECT_FALSE(k.ButtonHeute->isEnabled());
        QTest::keyClick(&k, Qt::Key_Right);
        woche = k.WeekStart;
        EXPECT_TRUE(k.ButtonHeute->isEnabled());
        // The week from 23 March holds the first copy, again with its two lines, so the copies
        // kept their times.
        EXPECT_EQ(k.ListViews[2]->topLevelItemCount(), 2);
        QTest::keyClick(&k, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(&k, Qt::Key_Right);
        QTest::keyClick(&k, Qt::Key_Right);
        // By now the calendar is past 1 April, the day of the last copy, so the Wednesday column
        // is empty.
        EXPECT_EQ(k.ListViews[2]->topLevelItemCount(), 0);
        QTest::keyClick(&k, Qt::Key_A, Qt::ControlModifier);
        // Back to the Monday of the week that contains the clock's date, however far the calendar
        // had moved.
        EXPECT_EQ(k.WeekStart, QDate(2026, 3, 16));
        // One step on before closing. This leaves the calendar on 23 March, a different week from
        // the one it opened on, so the stored week can be told apart from the starting one.
        QTest::keyClick(&k, Qt::Key_Right);
        QTest::keyClick(&k, Qt::Key_Escape);
        return k.modalResult();
    });
    QTest::keyClick(program->mainForm(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormKalender")), 1);
    // Mode 1 is the appointments; the tests for delivery dates below expect 2 from the same
    // window.
    EXPECT_EQ(modus, 1);
    EXPECT_EQ(mittwoch, (QStringList{u"9:00"_qs, u"-10:30"_qs}));
    EXPECT_EQ(woche, QDate(2026, 3, 23));
    // The next calendar opens on the week shown last.
    EXPECT_EQ(vx::calendar::LastCalendarWeek(), QDate(2026, 3, 23));
}

// In the appointment editor the global keys link the appointment it edits; the table level
// stands for all appointments, and a new appointment is refused until it is saved.
TEST_F(TermineImProgrammTest, TheGlobalKeysResolveTheAppointmentInTheEditor) {
    ASSERT_NO_FATAL_FAILURE(start());
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(8, 0)));
    TDatenModul& dm = *program->dataModule();
    mittwochsTermin();
    // Passed on to the resolver, which puts it in front of its refusal. The error box expected
    // further down begins with this text.
    const QString extra = QStringLiteral("Extra-Felder");
    int gewaehlt = 0, art = 0;
    vx::shell::Resolution satz, tabelle;
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        EXPECT_GT(k.ListViews[2]->topLevelItemCount(), 0);
        k.ListViews[2]->setCurrentItem(k.ListViews[2]->topLevelItem(0));
        // Remembered so that the ID resolved in the editor can be compared with the line chosen in
        // the calendar.
        gewaehlt = k.SelectedID;
        windows.onModal("TDlgTermin", [&](vx::ui::Form& d) {
            auto& e = static_cast<vx::calendar::TDlgTermin&>(d);
            art = vx::shell::recordKindOfWindow(d.objectName());
            // Both calls look at the same open editor. With false the result is the appointment
            // being edited, with true the table level.
            satz = vx::shell::ResolveCurrentRecord(dm, &d, false, extra);
            tabelle = vx::shell::ResolveCurrentRecord(dm, &d, true, extra);
            // Ends the editing, so the appointment is left as it was and the calendar can go on.
            e.termine().cancel();
            return DialogResult::Cancel;
        });
        k.lineDoubleClicked();
        QTest::keyClick(&k, Qt::Key_Escape);
        return k.modalResult();
    });
    QTest::keyClick(program->mainForm(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgTermin")), 1);
    EXPECT_EQ(art, 9);
    ASSERT_GT(gewaehlt, 0);
    // A refused resolution has no meaningful record, so the test stops here before looking into
    // it.
    ASSERT_TRUE(satz.ok);
    EXPECT_EQ(satz.kind(), 9);
    EXPECT_EQ(satz.record.context.linkId, gewaehlt);
    EXPECT_TRUE(satz.record.caption.startsWith(QStringLiteral("TERMIN am 18.03.2026")))
        << qPrintable(satz.record.caption);
    ASSERT_TRUE(tabelle.ok);
    // The table level has no single record. It carries this value in place of an ID, so it can't
    // be mistaken for an appointment.
    EXPECT_EQ(tabelle.record.context.linkId, -10000);
    EXPECT_EQ(tabelle.record.caption, QStringLiteral("TERMINE"));

    // A new appointment has no record to link yet.
    bool neuOk = true;
    windows.onModal("TDlgTermin", [&](vx::ui::Form& d) {
        auto& e = static_cast<vx::calendar::TDlgTermin&>(d);
        // The box is raised by the resolver call in the next line, so it is scripted only now.
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Extra-Felder: Speichern Sie zuerst den Termin!"));
        neuOk = vx::shell::ResolveCurrentRecord(dm, &d, false, extra).ok;
        e.termine().cancel();
        return DialogResult::Cancel;
    });
    QTest::keyClick(program->mainForm(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // One editor opened from the calendar and one with the key.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgTermin")), 2);
    EXPECT_FALSE(neuOk);
    dialogs.verifyAllUsed();
}

// The data module's calendar opens the delivery dates: an order's header line bold, its
// customer line and its position; a double-click on the customer line hands the order back.
TEST_F(TermineImProgrammTest, TheDataModulesCalendarOpensTheDeliveryDates) {
    ASSERT_NO_FATAL_FAILURE(start());
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(8, 0)));
    lieferPosition();
    int modus = 0;
    // The starting values are the opposite of what is expected below. If the handler is not
    // reached, the checks fail instead of passing by chance.
    bool auswahl = true, fett = false;
    QStringList donnerstag;
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        modus = k.viewMode();
        auswahl = k.PanelAuswahl->isVisible();
        // Index 3 is Thursday, the day on which the position is due.
        QTreeWidget* l = k.ListViews[3];
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            donnerstag << l->topLevelItem(i)->text(0) + u'|' + l->topLevelItem(i)->text(1);
        // topLevelItem() returns null for an index that does not exist. With fewer than three
        // lines the handler leaves here, and the size check after the window reports the failure
        // without a crash.
        if (l->topLevelItemCount() < 3)
            return vx::ui::DialogResult::Cancel;
        // The header line alone is bold. The customer line is checked as well, so a list that is
        // bold throughout would not pass.
        fett = l->topLevelItem(0)->font(1).bold() && !l->topLevelItem(1)->font(1).bold();
        // Nothing selected: no menu; the customer line: the order and its address.
        EXPECT_EQ(k.popupMenuListView(), nullptr);
        l->setCurrentItem(l->topLevelItem(1));
        EXPECT_EQ(k.popupMenuListView(), k.PopupMenuListView);
        EXPECT_TRUE(k.ZumBelegWechseln->isVisible());
        EXPECT_FALSE(k.WiederholungenEintragenItem->isVisible());
        // For a delivery date the selection describes the document: group 2, number 7, and
        // SelectedID is the address, 12. In the appointment view the same field holds the
        // appointment's ID.
        EXPECT_EQ(k.SelectedKind, 2);
        EXPECT_EQ(k.SelectedBelegID, 7);
        EXPECT_EQ(k.SelectedID, 12);
        // Called in place of a real double-click. It ends the calendar with a result, which the
        // handler passes on.
        k.lineDoubleClicked();
        return k.modalResult();
    });
    program->dataModule()->ShowFormKalender();
    EXPECT_EQ(modus, 2);
    EXPECT_FALSE(auswahl);
    // Fatal because the lines are read by index right after it.
    ASSERT_EQ(donnerstag.size(), 3);
    EXPECT_EQ(donnerstag[0], u"|7");
    EXPECT_EQ(donnerstag[2], u"000|Bü / ");
    EXPECT_TRUE(fett);
}

// A reminder later today: the calendar offers the reminder program; No leaves it unstarted.
TEST_F(TermineImProgrammTest, TheWeekCalendarOffersTheReminderForTodaysReminders) {
    ASSERT_NO_FATAL_FAILURE(start());
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(8, 0)));
    // Due at 11:00 with the clock at 8:00 on the same day, so the reminder still lies ahead when
    // the calendar opens.
    termin({{"BenutzerID", vx::core::toolsGlobals().CurrentUserID},
            {"Datum", QDate(2026, 3, 18)},
            {"Zeit", QTime(12, 0)},
            {"Status", QStringLiteral("N")},
            {"ArtIDa", QStringLiteral("T")},
            {"Erinnern", 1},
            {"ErinnernDatum", QDate(2026, 3, 18)},
            {"ErinnernZeit", QTime(11, 0)},
            {"TerminKontakt", QStringLiteral("T")}});
    bool knopf = false;
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        // Looked at right after opening, before the calendar is moved to another week.
        knopf = k.ButtonLoadReminder->isVisible();
        // The reminder button stands in the row of the buttons, over none of them.
        k.layout()->activate();
        // Same height and no overlap, so the button stands beside its neighbour in the row.
        EXPECT_EQ(k.ButtonLoadReminder->y(), k.ButtonLast->y());
        EXPECT_FALSE(k.ButtonLoadReminder->geometry().intersects(k.ButtonLast->geometry()));
        // 30.03.-05.04.: "März" over Monday and Tuesday, "April" over the rest.
        QTest::keyClick(&k, Qt::Key_Right);
        QTest::keyClick(&k, Qt::Key_Right);
        EXPECT_EQ(k.StaticTextMonat1->text(), u"März 2026");
        EXPECT_EQ(k.StaticTextMonat2->text(), u"April 2026");
        // The captions have changed with the week. The layout is brought up to date first, because
        // the positions compared next would otherwise still be the old ones.
        k.layout()->activate();
        // The label for March has to end before the Wednesday column begins and reach beyond the
        // start of the Tuesday column. April covers the other five days and is therefore the wider
        // one.
        EXPECT_LT(k.StaticTextMonat1->geometry().right(), k.ListViews[2]->x());
        EXPECT_GT(k.StaticTextMonat1->geometry().right(), k.ListViews[1]->x());
        EXPECT_GT(k.StaticTextMonat2->width(), k.StaticTextMonat1->width());
        QTest::keyClick(&k, Qt::Key_Escape);
        return k.modalResult();
    });
    dialogs.expect(
        MessageKind::Confirmation,
        QStringLiteral("Für den heutigen Tag liegen Erinnerungen vor!\nReminder starten?"),
        DialogResult::No);
    // The question is scripted before this key press because it comes up while the calendar is
    // being opened.
    QTest::keyClick(program->mainForm(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(knopf);
}

// The editor's "Termine" shows the document's own appointments in the overview, ready for a new
// contact on the document.
TEST_F(TermineImProgrammTest, TheEditorsAppointmentButtonListsTheDocumentsAppointments) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    // The document itself has to exist, because the editor takes group, number and address from
    // the current record.
    vx::test::addPlain(*dm.TBelege, {{"GruppeID", 2},
                                     {"ID", 7},
                                     {"ArtID", 2},
                                     {"Status", 1},
                                     {"AdresseID", 12},
                                     {"Belegdatum", QDate(2026, 3, 16)}});
    // Two appointments for document 7 and one for document 8, all with the same address. A list
    // chosen by address would show three rows, one chosen by document shows two.
    for (const int beleg : {7, 7, 8})
        termin({{"BelegGruppeID", 2},
                {"BelegID", beleg},
                {"AdresseID", 12},
                {"Datum", QDate(2026, 3, 18)},
                {"Status", QStringLiteral("O")},
                {"ArtIDa", QStringLiteral("T")},
                {"TerminKontakt", QStringLiteral("T")}});
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ed->show();
    dm.TBelege->refresh();
    // Documents are identified by group and number together, so both are needed to find the
    // record.
    ASSERT_TRUE(dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 7}));
    // The control is fetched by name. The cast gives null if it does not exist or is not a tool
    // button, and the next line stops the test then.
    auto* knopf = qobject_cast<QToolButton*>(ed->control(QStringLiteral("ButtonTermine")));
    ASSERT_TRUE(knopf);
    ASSERT_TRUE(knopf->isEnabled());
    // A count cannot be -1, so an overview that was never opened can't be taken for an empty one.
    qint64 zeilen = -1;
    vx::shell::TerminKontext kontext;
    windows.onModal("TFormTerminUebersicht", [&](vx::ui::Form& f) {
        zeilen = static_cast<vx::calendar::TFormTerminUebersicht&>(f).TTerm().recordCount();
        // Copied while the overview is open. A new contact started from there would be prepared
        // from this context.
        kontext = program->termine()->modul().TerminKontext;
        return DialogResult::Cancel;
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormTerminUebersicht")), 1);
    EXPECT_EQ(zeilen, 2);
    EXPECT_EQ(kontext.adresseId, 12);
    EXPECT_EQ(kontext.gruppeId, 2);
    EXPECT_EQ(kontext.belegId, 7);
    ed->close();
}

// A double click on a day's head of the delivery dates shows that day's lines in the day
// overview as the week shows them; a second one while it shows says so and shows it anew.
TEST_F(TermineImProgrammTest, TheDeliveryDatesDayHeadOpensTheDayOverview) {
    ASSERT_NO_FATAL_FAILURE(start());
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(8, 0)));
    lieferPosition();
    // Turns a list into comparable text: both columns, the background colour and a mark for bold.
    // With the appearance included, the comparison of week and day covers more than the wording.
    const auto zeilen = [](QTreeWidget* l) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = l->topLevelItem(i);
            out << it->text(0) + u'|' + it->text(1) + u'|' + it->background(1).color().name() +
                       (it->font(1).bold() ? u"|fett" : u"");
        }
        return out;
    };
    QStringList woche, tag;
    QString kopf;
    bool zuletzt = false, geschlossen = false;
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        // Taken before the day window opens, as the pattern for its content.
        woche = zeilen(k.ListViews[3]);
        QTest::mouseDClick(k.DayNames[3], Qt::LeftButton);
        // Without a day window there is nothing to read. The handler leaves, and the empty heading
        // makes the test fail afterwards.
        vx::calendar::TFormKalenderTag* t = k.tagesFenster();
        if (!t)
            return vx::ui::DialogResult::Cancel;
        kopf = t->StaticTextTag->text();
        tag = zeilen(t->ListView);
        dialogs.expect(MessageKind::Error, QStringLiteral("Fenster war aktiv!"));
        // The second double-click goes to the other label of the same day, so both parts of the
        // day's head are covered. The box is scripted before it, because the day window is still
        // showing.
        QTest::mouseDClick(k.StaticTexts[3], Qt::LeftButton);
        zuletzt = t->isVisible();
        // Escape is sent to the day window, not to the calendar. The window is asked for its
        // visibility afterwards, so the key may hide it but must not destroy it at once.
        QTest::keyClick(t, Qt::Key_Escape);
        geschlossen = !t->isVisible();
        return vx::ui::DialogResult::Cancel;
    });
    program->dataModule()->ShowFormKalender();
    // Checked first, so that two empty lists can't count as equal.
    ASSERT_EQ(woche.size(), 3);
    EXPECT_EQ(kopf, u"Donnerstag, 19. März 2026");
    EXPECT_EQ(tag, woche);
    EXPECT_TRUE(zuletzt);
    EXPECT_TRUE(geschlossen);
    dialogs.verifyAllUsed();
}

// The delivery-date button of a position's order page shows the delivery dates without a bold
// document line; while a week calendar is open it is refused.
TEST_F(TermineImProgrammTest, TheOrderPagesDeliveryButtonOpensTheDeliveryDates) {
    ASSERT_NO_FATAL_FAILURE(start());
    const vx::core::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(8, 0)));
    lieferPosition();
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    int modus = 0;
    // Both start as true and must become false. A calendar that did not open, or one without
    // lines, therefore fails the checks.
    bool lieferModus = true, kopfFett = true;
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        modus = k.viewMode();
        lieferModus = k.deliveryMode();
        QTreeWidget* l = k.ListViews[3];
        // An empty list has no first item to ask for its font, so the value is left alone then.
        if (l->topLevelItemCount() > 0)
            kopfFett = l->topLevelItem(0)->font(1).bold();
        dialogs.expect(MessageKind::Error, QStringLiteral("Hier nicht möglich!"));
        // Pressed a second time while the calendar from the first press is still open. It must
        // show the box and return without opening another one.
        ed->auftragSeite().ButtonLieferdatumClick();
        return DialogResult::Cancel;
    });
    ed->auftragSeite().ButtonLieferdatumClick();
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormKalender")), 1);
    EXPECT_EQ(modus, 2);
    // The view is the one for delivery dates, mode 2, but without the delivery mode. This is the
    // difference from the calendar opened through the data module, where the document line is
    // bold.
    EXPECT_FALSE(lieferModus);
    EXPECT_FALSE(kopfFett);
    dialogs.verifyAllUsed();
}

// Ctrl+P in the week calendar opens " Kalenderblatt drucken" on the active sheet forms and the
// printer slots; closing it gives the form table back unfiltered on its form.
TEST_F(TermineImProgrammTest, CtrlPInTheWeekCalendarOpensTheSheetDialog) {
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    // Two active forms that differ in their type: 18 is offered for the calendar sheet, 1 is not.
    vx::test::addPlain(
        *dm.TFormulare,
        {{"IDa", "KAL"}, {"Bezeichnung", "Terminblatt"}, {"TypID", 18}, {"Aktiv", 1}});
    vx::test::addPlain(*dm.TFormulare,
                       {{"IDa", "RECH"}, {"Bezeichnung", "Rechnung"}, {"TypID", 1}, {"Aktiv", 1}});
    dm.TFormulare->refresh();
    // Puts the form table on a record that the dialog does not offer. If the dialog failed to
    // restore the position, the last check would find another form.
    ASSERT_TRUE(dm.TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("RECH")}));
    QStringList formulare, drucker;
    QString titel;
    bool knopf = false;
    windows.onModal("TFormKalender", [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TFormKalender&>(f);
        knopf = k.ButtonPrint->isVisible();
        // The sheet dialog opens from inside this handler, so the calendar stays open beneath it
        // until the dialog has been answered.
        QTest::keyClick(&k, Qt::Key_P, Qt::ControlModifier);
        return DialogResult::Cancel;
    });
    windows.onModal("TDlgKalenderDruck", [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgKalenderDruck&>(f);
        titel = d.windowTitle();
        // The forms are compared by the key stored with each entry, the printers further down by
        // their visible text.
        for (int i = 0; i < d.ComboBoxFormulare->count(); ++i)
            formulare << d.ComboBoxFormulare->itemData(i).toString();
        for (int i = 0; i < d.ComboBoxDrucker->count(); ++i)
            drucker << d.ComboBoxDrucker->itemText(i);
        // Cancelled, so nothing is printed, and the table has to be given back on this way out
        // too.
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    QTest::keyClick(program->mainForm(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(knopf);
    EXPECT_EQ(titel, u" Kalenderblatt drucken");
    EXPECT_TRUE(formulare.contains(u"KAL"));
    EXPECT_FALSE(formulare.contains(u"RECH"));
    EXPECT_TRUE(drucker.contains(u"9 - Fax"));
    EXPECT_TRUE(drucker.contains(u"8 - PDF-Drucker"));
    // The list of forms is narrowed for the dialog. Both the filter and the position must be
    // undone afterwards, because the rest of the program works on the same table object.
    EXPECT_FALSE(dm.TFormulare->filtered());
    EXPECT_EQ(dm.TFormulare->fieldByName(QStringLiteral("IDa")).asString(), u"RECH");
}

}  // namespace
