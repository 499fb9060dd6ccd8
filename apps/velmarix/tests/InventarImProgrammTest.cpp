// The tools and machines in the program: "System" -> "Inventar" opens the inventory window,
// whose quick search, scanned tool numbers, due-maintenance view, tool booking, search by dynamic
// values and print forms work on the items; a record link shows its item.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ArchiveWindowAnswer.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "core/datamodule/OptionalModules.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "shell/keys/forms/Openers.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shell/tasks/MaintenanceNotice.h"
#include "stock/forms/InventarAufgaben.h"
#include "stock/forms/InventarDruckItems.h"
#include "stock/forms/TDlgInventarBuchen.h"
#include "stock/forms/TDlgInventarSuche.h"
#include "stock/forms/TFormInventar.h"
#include "stock/forms/TFormInventarWerte.h"
#include "stock/forms/TFormLager.h"
#include "stock/forms/TFormLagerOrte.h"
#include "stock/inventory/TDatenModulInventar.h"
#include "stock/warehouse/TDatenModulLager.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Each test scripts its windows first and then runs the menu command. The command blocks while the
// window is modal, so the body of a window's handler runs inside `run()`, and the value it returns
// closes that window. The fixture starts from a known stock: tools WZ 1 to 9, machine MA 1 and one
// set of value definitions under the code BOHRER.
class InventarImProgrammTest : public vx::test::ClientFixture {
protected:
    // The settings are a parameter because the client is built in the initialiser list. A derived
    // fixture that needs other settings has to pass them here, since a test body runs too late for
    // that.
    explicit InventarImProgrammTest(const QByteArray& settings = "Inventar=1\nLager=1\n")
        : ClientFixture(vx::test::ClientStage::LoggedIn, settings),
          client(*dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); }) {
        vx::test::registerProgramWindows();
        // The remembered item lives in statics, which outlast the window and the test. Without
        // this reset a test would open on the item an earlier test left, and the expected start on
        // MA-001 would depend on the order the tests run in.
        TFormInventar::GemerktIDa.clear();
        TFormInventar::GemerktID = 0;
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulInventar* m = vx::stock::CheckDMInventar(modules);
        // A constructor can't use ASSERT_TRUE, because that macro returns a value expression. The
        // pair of EXPECT_TRUE and a plain return does the same job: the failure is recorded and
        // the null module is not touched.
        EXPECT_TRUE(m);
        if (!m)
            return;
        // `Wert1` equals the number and every tool has the code BOHRER, so a search for values
        // from 7 upwards has to give exactly tools 7, 8 and 9. `Einsatz` 0 is the starting
        // whereabouts that the booking tests compare against.
        for (int id = 1; id <= 9; ++id)
            vx::test::addPlain(m->TInventar,
                               {{"IDa", "WZ"},
                                {"ID", id},
                                {"Bezeichnung", QStringLiteral("Werkzeug %1").arg(id)},
                                {"SuchCode", "BOHRER"},
                                {"Wert1", double(id)},
                                {"Einsatz", 0}});
        // The machine sorts before the tools, which makes MA-001 the first row of an unsorted
        // opening. It also has no `SuchCode`, so it serves as the item without value definitions.
        vx::test::addPlain(m->TInventar, {{"IDa", "MA"}, {"ID", 1}, {"Bezeichnung", "Maschine"}});
        // Only the first value gets a name and a unit. The editor and the value search are
        // therefore expected to show field 0 and hide field 1.
        vx::test::addPlain(m->TInventarWerte, {{"SuchCode", "BOHRER"},
                                               {"Bezeichnung", "Bohrer"},
                                               {"Wert1", "Länge"},
                                               {"Einheit1", "mm"}});
        vx::stock::FreeDMInventar(modules);
    }
    // Counterpart of `registerProgramWindows` in the constructor. It runs before the members are
    // destroyed, so the client still exists at this point.
    ~InventarImProgrammTest() override { vx::test::endProgramWindows(); }

    // Reads the number of the current row as the user sees it, with the ID padded to three digits:
    // group WZ and ID 7 give "WZ-007".
    static QString nummer(TFormInventar& f) { return f.table()->fieldByName("Nummer").asString(); }
    // The quick search answered with `text` under the option "Nummer".
    void schnellsuche(const QString& text) {
        // The text is captured by value because the handler runs later, when `schnellsuche` has
        // already returned and its argument may be gone.
        windows.onModal(QStringLiteral("TDlgSchnellsuche"), [text](vx::ui::Form& f) {
            auto& s = static_cast<TDlgSchnellsuche&>(f);
            s.SearchRow = 0;
            s.SearchText = text;
            return DialogResult::Ok;
        });
    }
    // Walks the table itself, so the cursor stands behind the last row afterwards. A caller that
    // needs a current item must position the table again.
    static QStringList liste(TFormInventar& f) {
        QStringList out;
        vx::db::Table& t = *f.table();
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("Nummer").asString();
        return out;
    }

    // Stays null until the laser is created for the client, so tests check it before use. It has
    // to be declared before `client`: members are initialised in declaration order, and a later
    // `nullptr` initialiser would wipe a pointer stored while the client is being built.
    vx::print::RecordingDevice* device = nullptr;
    // The archive's folder, for the settings that name it, is there before the client opens.
    const bool ablage = QDir().mkpath(program.path() + "/Ablage");
    // Built after `device` and `ablage`, which it relies on, and destroyed before them. Moving it
    // further up would let the client start without the archive folder.
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(InventarImProgrammTest, TheMenuOpensTheWindowWhoseSearchesFindItems) {
    // Fixes today at 10 March 2026 for the whole test. The due dates below lie on both sides of
    // that day, and their colours depend on it.
    const vx::core::FixedClock uhr(QDate(2026, 3, 10));
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("MenuInventar")));
    // The expectations inside the handler count only if the handler runs. This flag, checked at
    // the end, keeps the test from passing when the window never opened.
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        gezeigt = true;
        auto& w = static_cast<TFormInventar&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Inventar und Werkzeuge"));
        EXPECT_EQ(w.helpCode(), 500);
        struct Fall {
            const char* text;
            const char* erwartet;
        };
        // The order of the cases matters. The first moves to WZ-007, so landing on WZ-001
        // afterwards is a real move and not the old position. A number that can't be read, as in
        // "WZ-x", and a missing one, as in "WZ", both lead to the first item of the group.
        for (const Fall& c : {Fall{"WZ-7", "WZ-007"}, Fall{"WZ-x", "WZ-001"}, Fall{"WZ", "WZ-001"},
                              Fall{"MA-1", "MA-001"}}) {
            schnellsuche(QString::fromLatin1(c.text));
            w.QuickSearch();
            EXPECT_EQ(nummer(w), QString::fromLatin1(c.erwartet)) << c.text;
        }
        // The due view: notices 1, then the acknowledged ones, each by their date; a past one is
        // red, also when acknowledged.
        vx::db::Table& t = *w.table();
        // ASSERT_TRUE leaves only this lambda, not the test. If the item is missing, its edit is
        // skipped and the failure is recorded, so no wrong row is changed.
        const auto melden = [&t](int id, int meldung, const QDate& datum) {
            ASSERT_TRUE(t.findKey({QStringLiteral("WZ"), id}));
            t.edit();
            t.fieldByName("Meldung").setValue(meldung);
            t.fieldByName("MeldeDatum").setValue(datum);
            // Saved past the notice rules, as the reminder of the main window does.
            t.fieldByName("NaechsteWartung").setValue(datum);
            t.post();
        };
        // Saved in the order 4, 6, 2 so that the sorting has something to do. Items 6 and 4 have
        // notice 1 and come first, by date 5 and 20 March. Item 2 has the earliest date, 1 March,
        // but notice 2 puts it last.
        melden(4, 1, QDate(2026, 3, 20));
        melden(6, 1, QDate(2026, 3, 5));
        melden(2, 2, QDate(2026, 3, 1));
        w.ButtonWartung->click();
        EXPECT_TRUE(w.wartungsAnzeige());
        EXPECT_EQ(liste(w), (QStringList{"WZ-006", "WZ-004", "WZ-002"}));
        // `liste` has run past the last row, so the table goes back to the first one before the
        // cells are looked at.
        t.first();
        // Measured against 10 March: 5 March is past and red, 20 March is still ahead and green, 1
        // March is past and red although it is acknowledged.
        for (const auto& [zeile, farbe] : {std::pair{0, Qt::red}, {1, Qt::green}, {2, Qt::red}})
            EXPECT_EQ(w.DBGrid->cellStyle(zeile, 0, false, false).background, QColor(farbe))
                << zeile;
        // Whereabouts: lime in store, yellow in use.
        EXPECT_EQ(w.DBGrid->cellStyle(0, 1, false, false).background, QColor(Qt::green));
        // A search ends the view first.
        schnellsuche(QStringLiteral("WZ-9"));
        w.QuickSearch();
        EXPECT_FALSE(w.wartungsAnzeige());
        EXPECT_EQ(nummer(w), QStringLiteral("WZ-009"));
        // Nine tools and the machine: the restriction to the three due items has to be gone, not
        // just the flag.
        EXPECT_EQ(t.recordCount(), 10);
        // "Verbleib" changed while browsing snaps back.
        w.ComboVerbleib->setCurrentIndex(3);
        // Qt sends `activated` only for a choice made by the user, not for `setCurrentIndex`. The
        // test sends it by hand, as otherwise the window would never hear of the choice.
        w.ComboVerbleib->activated(3);
        EXPECT_EQ(w.ComboVerbleib->currentIndex(), 0);
        EXPECT_EQ(t.fieldByName("Einsatz").asInteger(), 0);
        // While editing a choice is written, and the unit labels follow the unit.
        t.edit();
        w.ComboEinheit->setCurrentIndex(1);
        w.ComboEinheit->activated(1);
        // The choice must reach the record while it is in edit. It is posted before the checks, so
        // they see the saved value 1 and the labels that belong to it.
        t.post();
        EXPECT_EQ(t.fieldByName("EinheitNutzung").asInteger(), 1);
        EXPECT_EQ(w.LabelEinheitGrenze->text(), QStringLiteral("[Stunden]"));
        EXPECT_EQ(w.LabelEinheitNutzung->text(), QStringLiteral("[Stunden]"));
        // The index search takes an item by a keyword, in the inventory's mode.
        windows.onModal(QStringLiteral("TDlgIndexSuche"), [](vx::ui::Form& f) {
            auto& d = static_cast<TDlgIndexSuche&>(f);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Inventar/Werkzeuge Index-Suche"));
            EXPECT_EQ(d.IndexMode, TDlgIndexSuche::Inventar);
            // The handler plays the user's pick by filling the result fields that the inventory
            // window reads after Ok. What is tested is the jump to WZ-004, not the search in the
            // index.
            d.IndexResultIDa = QStringLiteral("WZ");
            d.IndexResultID = 4;
            return DialogResult::Ok;
        });
        // Menu items are found by their object name. `findChild` gives null for an unknown name,
        // so renaming an action in the window breaks the calls here at run time, not when
        // compiling.
        w.findChild<QAction*>(QStringLiteral("IndexSuche"))->trigger();
        EXPECT_EQ(nummer(w), QStringLiteral("WZ-004"));
        // F5 while browsing opens the quick search, also on the place field.
        schnellsuche(QStringLiteral("WZ-5"));
        w.EditLagerOrt->setFocus();
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        // The key is handed to the window directly, without the event loop. True means that the
        // window has used the key, so the focused place field doesn't get it as well.
        EXPECT_TRUE(w.previewKeyDown(f5));
        EXPECT_EQ(nummer(w), QStringLiteral("WZ-005"));
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    EXPECT_TRUE(gezeigt);
    // Four cases from the table, the search that ends the due view and the one opened by F5 make
    // six. A search that opened its dialog twice, or not at all, would show up here.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgSchnellsuche")), 6);
}

TEST_F(InventarImProgrammTest, AScannedToolNumberShowsItsItem) {
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& t = *w.table();
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 6}));
        t.edit();
        t.fieldByName("WerkzeugID").setValue(4711);
        t.post();
        // Back to MA-001, so that the first case can show that a foreign record kind doesn't move
        // the list, and the second that the scan really does.
        t.first();
        struct Fall {
            int art;
            const char* code;
            const char* nummer;
            int sortierung;
            const char* fehler;
        };
        // Another record kind leaves the list alone; a tool number unknown is reported.
        for (const Fall& c :
             {Fall{10, "4711", "MA-001", 0, nullptr}, Fall{110, "4711", "WZ-006", 3, nullptr},
              Fall{110, "999", "WZ-006", 3, "Werkzeug-ID 999 nicht gefunden!"}}) {
            SCOPED_TRACE(c.code);
            // A scan doesn't come back through the dialog's text. The handler stores kind and code
            // in the shared scan result and returns `kRecordKey` instead of Ok, which tells the
            // window to look there.
            windows.onModal(QStringLiteral("TDlgSchnellsuche"), [c](vx::ui::Form&) {
                vx::shell::scanResult().ScanKind = c.art;
                vx::shell::scanResult().ScanText = QString::fromLatin1(c.code);
                return TDlgSchnellsuche::kRecordKey;
            });
            // The message is announced before the search that raises it and checked right after
            // it, so a missing error is blamed on its own case. The third case also relies on the
            // second: the list has to stay on WZ-006 with sort order 3.
            if (c.fehler)
                dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
            w.QuickSearch();
            dialogs.verifyAllUsed();
            EXPECT_EQ(nummer(w), QString::fromLatin1(c.nummer));
            EXPECT_EQ(w.ComboSortieren->currentIndex(), c.sortierung);
            // A scan of kind 110 belongs to this window, which must clear the kind once it has
            // dealt with it, also when the number was unknown. Otherwise the same scan could be
            // taken a second time.
            if (c.art == 110) {
                EXPECT_EQ(vx::shell::scanResult().ScanKind, 0);
            }
        }
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    // The scan result is shared by the whole process. It is emptied here so that the last code
    // does not reach the next test.
    vx::shell::scanResult() = {};
}

// The notice at login names the item by its number, and its acknowledgement is saved through
// the item rules, which keep it.
TEST_F(InventarImProgrammTest, TheLoginNoticeNamesTheItemAndKeepsItsAcknowledgement) {
    const QDate heute(2026, 3, 10);
    const vx::core::FixedClock uhr(heute);
    {
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulInventar* m = vx::stock::CheckDMInventar(modules);
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->TInventar.findKey({QStringLiteral("WZ"), 3}));
        m->TInventar.edit();
        // Only the date is set. Unlike the due view's test, which writes `Meldung` itself, the
        // notice has to come from the item becoming due today.
        m->TInventar.fieldByName("NaechsteWartung").setValue(heute);
        m->TInventar.post();
        vx::stock::FreeDMInventar(modules);
    }
    // The expected text is the whole message, with the item's number, its name and the due date,
    // separated by a carriage return. Yes is the answer that acknowledges the notice.
    dialogs.expect(
        MessageKind::Confirmation,
        QStringLiteral("Wartung:  WZ-003 Werkzeug 3\r10.03.2026  Intervallwartung fällig."),
        DialogResult::Yes);
    vx::shell::tasks::MeldeWartungen(*dm, true, 0, 0, heute, 1);
    dialogs.verifyAllUsed();
    // Reads through a table of its own and not through the module's, which is already released.
    // What it finds was really saved: `Meldung` 2 for acknowledged, with the user and the day.
    vx::db::Table t(*dm->database());
    t.setFolder(dm->tableFolders().address);
    t.setTableName(QStringLiteral("Inventar"));
    t.open();
    ASSERT_TRUE(t.findKey({QStringLiteral("WZ"), 3}));
    EXPECT_EQ(t.fieldByName("Meldung").asInteger(), 2);
    EXPECT_EQ(t.fieldByName("MeldeBenutzerID").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("MeldeDatum").asDate(), heute);
    // Acknowledged: not offered again.
    vx::shell::tasks::MeldeWartungen(*dm, true, 0, 0, heute, 1);
}

// The print forms' dialogs over the items in the window's order; a label collection ends at the
// print button.
TEST_F(InventarImProgrammTest, TheItemsArePrintedThroughThePrintForms) {
    vx::core::BenutzerRechte().ModulDruck = true;
    // The right is shared by the whole process, and an ASSERT below can leave the test early. The
    // guard takes the right away again on every way out.
    const auto rechte = qScopeGuard([] { vx::core::BenutzerRechte().ModulDruck = false; });
    vx::test::firstPrinterOnLaser(*dm);
    // 110 is the inventory's table number. It links the form to the items, appears again in the
    // field name `V110.Bezeichnung`, and is what the print dialog has to report as its table.
    vx::test::addPrintForm(*dm, "LiInv", 3, 110, "Inventar\n{W\n{W\n{V110.Bezeichnung}\n{W\n{W");
    vx::test::addPrintForm(*dm, "EtInv", 4, 110, "{V110.Bezeichnung}");
    // 3 x 8 labels of 70 x 37 mm.
    vx::db::Table& formulare = *dm->TFormulare;
    ASSERT_TRUE(formulare.locate("IDa", {QStringLiteral("EtInv")}));
    formulare.edit();
    for (const auto& [feld, wert] :
         {std::pair{"Tab11", 70}, {"Tab12", 37}, {"Tab13", 3}, {"Tab14", 8}})
        formulare.fieldByName(QString::fromLatin1(feld)).setValue(wert);
    formulare.post();
    // Queues the answer to the next print dialog, so it must be called before the action is
    // triggered. `form` is kept as a bare pointer, which is fine for the string literals passed
    // here but not for a temporary string.
    const auto waehlen = [this](const char* form, bool einzeln) {
        windows.onModal(QStringLiteral("TDlgEtiketten"), [form, einzeln](vx::ui::Form& f) {
            auto& d = static_cast<TDlgEtiketten&>(f);
            EXPECT_EQ(d.tableNumber(), 110);
            d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(form));
            // Setting the index does not tell the dialog that a form was chosen, because
            // `activated` is sent only for user input. The signal is therefore sent by hand.
            Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
            d.ComboBoxDrucker->setCurrentIndex(0);
            // With this option the dialog's action button doesn't print yet. It puts the window
            // into collecting, and printing waits for the window's own button.
            if (einzeln)
                d.RadioEinzeln->setChecked(true);
            d.ButtonAktion->click();
            return DialogResult::Ok;
        });
    };
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        for (const char* item :
             {"DruckListe", "DruckEtiketten", "DruckFormular", "InventarExportieren"})
            EXPECT_TRUE(w.findChild<QAction*>(QString::fromLatin1(item))->isEnabled()) << item;
        EXPECT_TRUE(w.ButtonDrucken->isEnabled());
        waehlen("LiInv", false);
        w.findChild<QAction*>(QStringLiteral("DruckListe"))->trigger();
        // Without a device or a first print, the call to `texts` below would have nothing to read.
        // An ASSERT can't be used in a lambda that returns a value, so the failure is added by
        // hand and the window is closed.
        if (!device || device->printed().size() != 1u) {
            ADD_FAILURE() << "the list printed once";
            return DialogResult::Cancel;
        }
        // The fixed heading of the form comes first, then the items in the window's order: the
        // machine, then the nine tools. That makes eleven texts.
        QStringList namen{QStringLiteral("Inventar"), QStringLiteral("Maschine")};
        for (int i = 1; i <= 9; ++i)
            namen << QStringLiteral("Werkzeug %1").arg(i);
        EXPECT_EQ(device->texts(0, 0), namen);

        // Labels of items picked one by one: the list shows the collection until the button.
        waehlen("EtInv", true);
        w.findChild<QAction*>(QStringLiteral("DruckEtiketten"))->trigger();
        // Nothing is printed at this point. The pressed button and the coloured grid are how the
        // user sees that double clicks now collect items.
        EXPECT_TRUE(w.Druck->sammelt());
        EXPECT_TRUE(w.ButtonDrucken->isChecked());
        EXPECT_EQ(w.DBGrid->palette().color(QPalette::Base), QColor(0, 255, 255));
        vx::db::Table& t = *w.table();
        for (const int id : {3, 7}) {
            // `findKey` moves the table's cursor and the grid follows, so `currentIndex` is the
            // row of this item when the double click is sent.
            EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), id}));
            Q_EMIT w.DBGrid->doubleClicked(w.DBGrid->currentIndex());
        }
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Etiketten drucken?"),
                       DialogResult::Yes);
        w.ButtonDrucken->click();
        dialogs.verifyAllUsed();
        EXPECT_FALSE(w.Druck->sammelt());
        EXPECT_FALSE(w.ButtonDrucken->isChecked());
        // The list was the first print and the labels are the second, hence index 1 below. A sheet
        // holds 3 x 8 = 24 labels, so both picked items stand on its first page.
        EXPECT_EQ(device->printed().size(), 2u);
        if (device->printed().size() == 2u) {
            EXPECT_EQ(device->texts(1, 0), (QStringList{"Werkzeug 3", "Werkzeug 7"}));
        }
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
}

TEST_F(InventarImProgrammTest, ARecordLinkShowsItsItemOverTheRememberedOne) {
    QString gesehen;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        // Read before the cursor is moved, so it holds the item the window opened on. The move to
        // WZ-009 after it happens on all three openings, which is why the last one finds WZ-009
        // remembered even though the link had shown WZ-003.
        gesehen = nummer(w);
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 9}));
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
    // These checks stop the test on failure, because the link must be seen to win over a
    // remembered item that really exists.
    ASSERT_EQ(TFormInventar::GemerktIDa, QStringLiteral("WZ"));
    ASSERT_EQ(TFormInventar::GemerktID, 9);
    // A record link of kind 110 (also the task link "Inventar aufrufen").
    vx::shell::OpenInventarForm(*dm, QStringLiteral("WZ"), 3);
    EXPECT_EQ(gesehen, QStringLiteral("WZ-003"));
    // Without a link the remembered item.
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
    EXPECT_EQ(gesehen, QStringLiteral("WZ-009"));
}

TEST_F(InventarImProgrammTest, AToolIsBookedAndTheItemsAreFilteredByTheirValues) {
    // The booking and search dialogs open while the inventory window's handler is still running.
    // Their answers are therefore registered first, and the menu command starts the chain at the
    // end.
    windows.onModal(QStringLiteral("TDlgInventarBuchen"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgInventarBuchen&>(f);
        EXPECT_EQ(d.PanelKopf->text(), QStringLiteral("WZ-005 Werkzeug 5"));
        d.ComboVerbleib->setCurrentIndex(1);
        d.ButtonOK->click();
        // Returns what the dialog itself decided after OK was clicked. A fixed Ok would hide a
        // dialog that had refused the booking.
        return d.modalResult();
    });
    // No code is chosen: the current item's.
    windows.onModal(QStringLiteral("TFormSuchCode"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    windows.onModal(QStringLiteral("TDlgInventarSuche"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgInventarSuche&>(f);
        EXPECT_EQ(d.EditSuchCode->text(), QStringLiteral("BOHRER"));
        // `isHidden` asks whether the field itself was hidden. `isVisible` would also be false if
        // just a parent window was not on screen, so it can't tell the two apart.
        EXPECT_FALSE(d.EditVon[0]->isHidden());
        EXPECT_TRUE(d.EditVon[1]->isHidden());
        // A bound that is no number must be refused with the dialog left open, which `None` as
        // result shows. The second try with 7 proves that the dialog can still be used after the
        // error.
        d.EditVon[0]->setText(QStringLiteral("abc"));
        d.ButtonSuchen->click();
        EXPECT_EQ(d.modalResult(), DialogResult::None);
        d.EditVon[0]->setText(QStringLiteral("7"));
        d.ButtonSuchen->click();
        return d.modalResult();
    });
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Wert!"));
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 5}));
        w.ButtonBuchen->click();
        // The booking is checked in the record and in the combo box, since the window has to take
        // over a change that was made in another dialog.
        EXPECT_EQ(w.table()->fieldByName("Einsatz").asInteger(), 1);
        EXPECT_EQ(w.ComboVerbleib->currentIndex(), 1);
        w.findChild<QAction*>(QStringLiteral("SucheDynamischeWerte"))->trigger();
        // The message is built from the code, the bound and the value's name. The bound is
        // included, so 7 is part of the result: of the values 1 to 9, tools 7, 8 and 9 remain.
        EXPECT_EQ(w.StatusBar->currentMessage(), QStringLiteral(" Filter: BOHRER + 7<=Länge"));
        EXPECT_TRUE(w.ButtonFilter->isEnabled());
        EXPECT_TRUE(w.ButtonFilter->isChecked());
        EXPECT_EQ(liste(w), (QStringList{"WZ-007", "WZ-008", "WZ-009"}));
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
    dialogs.verifyAllUsed();
    // Closed with the filter on: the next opening shows every item, the filter button off.
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        // The filter must not outlast the window the way the remembered item does. All ten items
        // are back although the first window was closed while filtering.
        EXPECT_EQ(liste(w).size(), 10);
        EXPECT_FALSE(w.ButtonFilter->isEnabled());
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
}

}  // namespace

namespace {

using vx::ui::DialogResult;

// Adds nothing to its base. It gives these tests a suite name of their own while they keep the
// same items and settings.
class InventarWerteImProgrammTest : public InventarImProgrammTest {};

TEST_F(InventarWerteImProgrammTest, TheDefinitionsWindowDecidesWhatTheEditorOffers) {
    // This window is opened from inside the inventory window, by the menu item triggered further
    // down. The editor is thus already showing the item when its definition changes under it.
    windows.onModal(QStringLiteral("TFormInventarWerte"), [](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventarWerte&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Inventar: Dynamische Werte"));
        EXPECT_EQ(w.helpCode(), 510);
        vx::db::Table& t = *w.table();
        EXPECT_TRUE(t.findKey({QStringLiteral("BOHRER")}));
        t.edit();
        t.fieldByName("Text").setValue(QStringLiteral("Farbe"));
        // One choice per line. The line break at the end must not count as a third, empty choice:
        // the combo box is expected to have two entries.
        t.fieldByName("Auswahl").setValue(QStringLiteral("rot\r\nblau\r\n"));
        t.post();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 1}));
        // The state before the change: the named value is shown with its unit, while the second
        // value and the text field are hidden because the definition doesn't name them.
        EXPECT_FALSE(w.LabelWert[0]->isHidden());
        EXPECT_EQ(w.LabelWert[0]->text(), QStringLiteral("Länge"));
        EXPECT_EQ(w.LabelEinheit[0]->text(), QStringLiteral("mm"));
        EXPECT_TRUE(w.EditWert[1]->isHidden());
        EXPECT_TRUE(w.LabelText->isHidden());
        w.findChild<QAction*>(QStringLiteral("VorgabenDynamischeWerte"))->trigger();
        // The open editor has to pick up the new definition without being moved to another item.
        // Since choices are given, the text is entered in the combo box and the plain edit field
        // stays hidden.
        EXPECT_FALSE(w.ComboWertText->isHidden());
        EXPECT_TRUE(w.EditWertText->isHidden());
        EXPECT_EQ(w.ComboWertText->count(), 2);
        // An item without a definition shows no values.
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("MA"), 1}));
        EXPECT_TRUE(w.LabelWert[0]->isHidden());
        EXPECT_TRUE(w.ComboWertText->isHidden());
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
}

TEST_F(InventarWerteImProgrammTest, AReadOnlyEmployeeIsOfferedNoWrite) {
    // The rights have to be in place before the window opens, as the navigator's buttons are
    // checked as soon as it is shown.
    login(1, true, true);
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        for (auto b :
             {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Edit, vx::ui::DbNavigator::Delete})
            EXPECT_TRUE(w.DBNavigator->button(b)->isHidden()) << b;
        // A booking is a write too.
        windows.onModal(QStringLiteral("TDlgInventarBuchen"), [](vx::ui::Form& d) {
            auto& b = static_cast<TDlgInventarBuchen&>(d);
            b.ComboVerbleib->setCurrentIndex(2);
            b.ButtonOK->click();
            return b.modalResult();
        });
        // Announced before the click that causes it. The refusal is only half of the rule: the
        // item must also keep its `Einsatz` of 0 although 2 was chosen in the dialog.
        dialogs.expect(vx::ui::MessageKind::Error, QStringLiteral("Kein Zugriff!"));
        w.ButtonBuchen->click();
        EXPECT_EQ(w.table()->fieldByName("Einsatz").asInteger(), 0);
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
    dialogs.verifyAllUsed();
}

}  // namespace

namespace {

using PlatzImProgrammTest = InventarImProgrammTest;

TEST_F(PlatzImProgrammTest, TheItemsPlaceIsChosenThroughTheWarehouseWindows) {
    {
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulLager* lager = vx::stock::CheckDMLager(modules);
        ASSERT_TRUE(lager);
        add(lager->TLagerOrte, {{"IDa", "HL"}, {"Bezeichnung", "Halle"}});
        // Shelf, level and place are stored right-aligned in three characters. The item's place is
        // expected without that padding, as "HL-1-2-3".
        vx::test::addPlain(
            lager->TLager,
            {{"LagerOrtIDa", "HL"}, {"Regal", "  1"}, {"Boden", "  2"}, {"Platz", "  3"}});
        vx::stock::FreeDMLager(modules);
    }
    // First of two windows that follow each other: the location is taken here, then a place in it
    // from the warehouse window. Each returns its own result, so a take button that does nothing
    // would stop the chain.
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& orte = static_cast<TFormLagerOrte&>(f);
        EXPECT_TRUE(orte.table()->findKey({QStringLiteral("HL")}));
        orte.ToolButtonTake->click();
        return orte.modalResult();
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        plaetze.table()->first();
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& t = *w.table();
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 2}));
        // While browsing the picker only moves the focus.
        w.ButtonLagerOrt->click();
        t.edit();
        // The same button, but now the record is in edit, so the chosen place can be written. It
        // is saved by the post that follows, and only then compared.
        w.ButtonLagerOrt->click();
        t.post();
        EXPECT_EQ(t.fieldByName("LagerOrt").asString(), QStringLiteral("HL-1-2-3"));
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
    // Two clicks but one opening. This is the proof that the click while browsing opened no
    // window.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormLagerOrte")), 1);
}

}  // namespace

namespace {

using IndexImProgrammTest = InventarImProgrammTest;

TEST_F(IndexImProgrammTest, TheKeywordIndexIsBuiltAnewAfterItsQuestion) {
    {
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulInventar* m = vx::stock::CheckDMInventar(modules);
        ASSERT_TRUE(m);
        // Searching by the ID alone is enough for 3, which only a tool has. The ID 1 would be
        // ambiguous, because the machine has it too.
        ASSERT_TRUE(vx::test::changePlain(m->TInventar, "ID", 3,
                                          {{"SuchBegriffe", QStringLiteral("Bohrer HSS")}}));
        vx::stock::FreeDMInventar(modules);
    }
    vx::test::runJobsToTheirEnd(windows);
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        // Only the start of the question is compared, so the rest of its wording is free to change
        // without breaking this test.
        dialogs.expectMatch(MessageKind::Confirmation,
                            QRegularExpression(QStringLiteral("^Diese Funktion aktualisiert den "
                                                              "Inventar-Schlagwörterindex")),
                            DialogResult::Yes);
        dialogs.expect(MessageKind::Information, QStringLiteral("10 Inventarteile indexiert."));
        f.findChild<QAction*>(QStringLiteral("SuchindexAktualisieren"))->trigger();
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().run(QStringLiteral("MenuInventar"));
    dialogs.verifyAllUsed();
    vx::core::OptionalModules modules(*dm);
    vx::stock::TDatenModulInventar* m = vx::stock::CheckDMInventar(modules);
    ASSERT_TRUE(m);
    // All ten items were gone through, but only WZ-003 has keywords. "Bohrer HSS" gives one entry
    // for each of its two words.
    EXPECT_EQ(m->TInventarIndex.recordCount(), 2);
    vx::stock::FreeDMInventar(modules);
}

}  // namespace

namespace {

using TaskPanelImProgrammTest = InventarImProgrammTest;

// The item's panel makes a task linked to the item in the task dialog and lists it with its
// kind's colour, lists only the current item's tasks, refuses while the item is edited, and
// deletes a task after both questions.
TEST_F(TaskPanelImProgrammTest, TheItemsTasksAreMadeListedAndDeletedInItsPanel) {
    const vx::core::FixedClock uhr(QDate(2026, 3, 10));
    windows.onModal(QStringLiteral("TDlgWiedervorlage"), [&](vx::ui::Form&) {
        // The dialog works on the program's central task table, so the handler can check and fill
        // the new record there. It has to be in insert already, with table 110, group WZ and ID 3
        // filled in by the panel.
        vx::db::Table& t = *dm->TAufgaben;
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        EXPECT_EQ(t.fieldByName("LinkTable").asInteger(), 110);
        EXPECT_EQ(t.fieldByName("LinkID").asInteger(), 3);
        EXPECT_EQ(t.fieldByName("LinkIDa").asString(), QStringLiteral("WZ"));
        t.fieldByName("Art").setValue(1);
        t.fieldByName("Beschreibung").setValue(QStringLiteral("Schärfen"));
        t.fieldByName("Datum").setValue(QDate(2026, 3, 9));
        // Saving is part of the dialog's work: the panel can list the new task only if it has been
        // posted before Ok is returned.
        t.post();
        return DialogResult::Ok;
    });
    // Starts at -1, which no count can give. A value that was never taken is thus not mistaken for
    // the zero expected of `andere` and `danach`.
    int zeilen = -1, andere = -1, bleibt = -1, danach = -1;
    QString beschreibung;
    QColor art;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& t = *w.table();
        // The panel has a data set of its own, apart from the central task table. It follows the
        // inventory's current item, so the same reference gives other counts after each `findKey`.
        vx::db::Table& view = *w.Aufgaben->DBGridAufgaben->dataSource()->dataSet();
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 3}));
        w.Aufgaben->ButtonNeu->click();
        zeilen = view.recordCount();
        beschreibung = view.fieldByName("BeschreibungGrid").asString();
        art = w.Aufgaben->DBGridAufgaben->cellStyle(0, 0, false, false).background;
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 4}));
        andere = view.recordCount();
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 3}));
        // While the item is edited its tasks wait.
        dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst das Inventar!"));
        t.edit();
        // The refusal comes before the task dialog. If a dialog opened here, its handler would
        // save a second task and the counts below would be wrong.
        w.Aufgaben->ButtonNeu->click();
        t.cancel();
        // Changed the mind at the second question, the task stays; then it goes.
        for (const DialogResult zweite : {DialogResult::Yes, DialogResult::No}) {
            // The second question is put the other way round: Yes means having changed one's mind,
            // which keeps the task, and No deletes it. That is why the first pass leaves one task
            // and the second none.
            dialogs
                .expect(MessageKind::Confirmation, QStringLiteral("Aufgabe wirklich löschen?"),
                        DialogResult::Yes)
                .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                        zweite);
            w.Aufgaben->ButtonLoeschen->click();
            if (zweite == DialogResult::Yes)
                bleibt = view.recordCount();
        }
        danach = view.recordCount();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(beschreibung, QStringLiteral("Schärfen"));
    EXPECT_EQ(art, QColor(Qt::red));
    EXPECT_EQ(andere, 0);
    EXPECT_EQ(bleibt, 1);
    EXPECT_EQ(danach, 0);
}

// An open task of the first user linked to the tool WZ-`item`.
void aufgabeZumWerkzeug(TDatenModul& dm, int id, const QString& text, int item) {
    // The link takes three fields. 110 names the inventory, and the ID counts only together with
    // the group: 3 and WZ are tool WZ-003. The record is written directly, without the task
    // dialog.
    vx::test::addPlain(*dm.TAufgaben, {{"ID", id},
                                       {"Art", 1},
                                       {"Beschreibung", text},
                                       {"MandantID", dm.Mandant.ID},
                                       {"LinkTable", 110},
                                       {"LinkID", item},
                                       {"LinkIDa", "WZ"},
                                       {"LinkGruppeID", -1},
                                       {"LinkBarcode", -1},
                                       {"BenutzerID", 1},
                                       {"StatusGruppe", 2},
                                       {"Datum", QDate(2026, 3, 9)}});
}

// A task of the shown item saved through the central task table, as the desk or the task list
// save it, appears in the item's panel at once.
TEST_F(TaskPanelImProgrammTest, ATaskSavedElsewhereAppearsInTheItemsPanel) {
    int vorher = -1, nachher = -1;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& view = *w.Aufgaben->DBGridAufgaben->dataSource()->dataSet();
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 3}));
        // Counts the rows of the grid's model, which is what the user sees. The data set alone
        // could be up to date while the grid had not been told about the new row.
        vorher = w.Aufgaben->DBGridAufgaben->cursorModel()->rowCount();
        vx::db::Table& t = *dm->TAufgaben;
        // Nothing here touches the panel, and no refresh is asked for after the post. The new row
        // can appear only because the panel notices that the central table was saved.
        t.append();
        t.fieldByName("Art").setValue(1);
        t.fieldByName("Beschreibung").setValue(QStringLiteral("Ölen"));
        t.fieldByName("MandantID").setValue(dm->Mandant.ID);
        t.fieldByName("LinkTable").setValue(110);
        t.fieldByName("LinkID").setValue(3);
        t.fieldByName("LinkIDa").setValue(QStringLiteral("WZ"));
        t.fieldByName("BenutzerID").setValue(1);
        t.fieldByName("Datum").setValue(QDate(2026, 3, 9));
        t.post();
        nachher = w.Aufgaben->DBGridAufgaben->cursorModel()->rowCount();
        EXPECT_EQ(view.recordCount(), nachher);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(vorher, 0);
    EXPECT_EQ(nachher, 1);
}

// A double click beside the kind letter shows the task clicked for reading, wherever the task
// table stood.
TEST_F(TaskPanelImProgrammTest, ADoubleClickShowsTheTaskClicked) {
    // Two tasks belong to the shown item and one to another. The third is the wrong position on
    // which the central table is put before each double click.
    for (const auto& [id, text, item] :
         {std::tuple{21, "Schärfen", 3}, std::tuple{22, "Prüfen", 3}, std::tuple{23, "Ölen", 4}})
        aufgabeZumWerkzeug(*dm, id, QString::fromUtf8(text), item);
    QStringList gezeigt;
    windows.onModal(QStringLiteral("TDlgWiedervorlage"), [&](vx::ui::Form&) {
        vx::db::Table& t = *dm->TAufgaben;
        // Adds " edit" if the task is not merely being browsed. The plain texts expected at the
        // end therefore also prove that a double click opens the task for reading.
        gezeigt << t.fieldByName("Beschreibung").asString() +
                       (t.state() == vx::db::State::Browse ? QString() : QStringLiteral(" edit"));
        return DialogResult::Cancel;
    });
    int zeilen = -1;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& view = *w.Aufgaben->DBGridAufgaben->dataSource()->dataSet();
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 3}));
        zeilen = view.recordCount();
        for (const int id : {21, 22}) {
            // The central table is moved to the other item's task while the panel stands on the
            // clicked one. If the dialog used the table as it stood, it would show "Ölen" both
            // times.
            EXPECT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {23}));
            EXPECT_TRUE(view.locate(QStringLiteral("ID"), {id}));
            w.Aufgaben->Doppelklick(1);
        }
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(zeilen, 2);
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Schärfen"), QStringLiteral("Prüfen")}));
}

// The task table refusing to be read, as a locked or broken file does: a prepared read fails
// when it runs again.
class AufgabenUnlesbar {
public:
    // SQLite asks the registered function for permission while it compiles a statement. The
    // table's name is copied in UTF-8, the form in which SQLite passes names, so that the check
    // doesn't need the table object.
    explicit AufgabenUnlesbar(vx::db::Table& t)
        : handle_(t.database().handle()), table_(t.tableName().toUtf8()) {
        sqlite3_set_authorizer(handle_, &pruefen, this);
    }
    // Removes the function again, since SQLite would otherwise keep calling it with a pointer to a
    // destroyed object. A connection has just one such function, so this object must end before
    // the connection closes.
    ~AufgabenUnlesbar() { sqlite3_set_authorizer(handle_, nullptr, nullptr); }
    // SQLite holds the address of this very object. A copy would not be the registered one, yet
    // its destructor would switch the refusal off early.
    AufgabenUnlesbar(const AufgabenUnlesbar&) = delete;
    AufgabenUnlesbar& operator=(const AufgabenUnlesbar&) = delete;

private:
    // A C callback can't be a normal method, so it is static and gets the object through `self`.
    // For a read the first name is the table and the second the column, which is of no interest
    // here.
    static int pruefen(void* self, int action, const char* table, const char*, const char*,
                       const char*) {
        const QByteArray& name = static_cast<AufgabenUnlesbar*>(self)->table_;
        // Refuses only reads of the one table and lets everything else through, so other tables go
        // on working. The case is ignored, as SQLite does with table names, and the name is tested
        // for null because not every action passes one.
        return action == SQLITE_READ && table && name.compare(table, Qt::CaseInsensitive) == 0
                   ? SQLITE_DENY
                   : SQLITE_OK;
    }
    sqlite3* handle_;
    QByteArray table_;
};

// When the data layer fails on the way to the task clicked, the message ends with its error
// number, the dialog stays shut and no table is left in edit: a read refused, or the task
// table's pending change failing to save on the way, or the dialog's run.
TEST_F(TaskPanelImProgrammTest, AFailingDataLayerOnADoubleClickIsReportedAndCancelled) {
    aufgabeZumWerkzeug(*dm, 21, QStringLiteral("Schärfen"), 3);
    int gezeigt = 0;
    bool werfen = false;
    windows.onModal(QStringLiteral("TDlgWiedervorlage"), [&](vx::ui::Form&) {
        // Thrown before the counter goes up, so a failed run isn't counted as a task shown.
        if (werfen)
            throw vx::db::DbError(vx::db::ErrorCode::Sql, QStringLiteral("Lesefehler"));
        ++gezeigt;
        return DialogResult::Cancel;
    });
    // Asks for some text, then a carriage return and the error number at the very end. A message
    // made of the number alone would not match.
    const QRegularExpression meldung(QStringLiteral("\\S\\rFehler E189$"));
    QList<vx::db::State> zustaende;
    QString beschreibung;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& t = *dm->TAufgaben;
        vx::db::Table& view = *w.Aufgaben->DBGridAufgaben->dataSource()->dataSet();
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 3}));
        EXPECT_TRUE(view.locate(QStringLiteral("ID"), {21}));
        dialogs.expectMatch(MessageKind::Error, meldung);
        {
            // Lives only for this double click. The refusal has to be lifted at the closing brace,
            // because the next step locates a record in the same table.
            const AufgabenUnlesbar unlesbar(t);
            w.Aufgaben->Doppelklick(1);
        }
        // Both tables are noted after each of the three failures. That gives the six states which
        // must all be Browse at the end.
        zustaende << t.state() << view.state();
        dialogs.expectMatch(MessageKind::Error, meldung);
        {
            vx::test::SchreibFehler fehler(*dm, {&t});
            EXPECT_TRUE(t.locate(QStringLiteral("ID"), {21}));
            t.edit();
            t.fieldByName("Beschreibung").setValue(QStringLiteral("Ölen"));
            // Armed only after the record has been changed, so that the failure hits the save
            // which the double click forces. `fired` then shows that a save was really tried.
            fehler.arm(1);
            w.Aufgaben->Doppelklick(1);
            EXPECT_TRUE(fehler.fired());
        }
        zustaende << t.state() << view.state();
        // The dialog's own run failing.
        dialogs.expect(MessageKind::Error, QStringLiteral("Lesefehler\rFehler E189"));
        werfen = true;
        w.Aufgaben->Doppelklick(1);
        werfen = false;
        zustaende << t.state() << view.state();
        EXPECT_TRUE(t.locate(QStringLiteral("ID"), {21}));
        // The change to "Ölen" could not be saved and must be dropped, not kept for the next post.
        // The record is read again to show that it still says "Schärfen".
        beschreibung = t.fieldByName("Beschreibung").asString();
        // The panel still works afterwards.
        w.Aufgaben->Doppelklick(1);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    dialogs.verifyAllUsed();
    // Three failures with two tables each. The single count below is the last double click, the
    // only one whose dialog ran through.
    EXPECT_EQ(zustaende, QList<vx::db::State>(6, vx::db::State::Browse));
    EXPECT_EQ(beschreibung, QStringLiteral("Schärfen"));
    EXPECT_EQ(gezeigt, 1);
}

// The item's tasks stand beside its editor, not below it; "Konfiguration" -> "Druckerzuweisung"
// opens the employee's printer assignment.
TEST_F(TaskPanelImProgrammTest, TheTasksStandBesideTheEditorAndPrintersAreAssigned) {
    int drucker = 0;
    windows.onModal(QStringLiteral("TFormBenutzerDrucker"), [&](vx::ui::Form&) {
        ++drucker;
        return DialogResult::Cancel;
    });
    QRect editor, aufgaben;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        // Positions and sizes are normally worked out when the event loop runs. Forcing the layout
        // here gives the rectangles their real values before they are measured.
        f.layout()->activate();
        // Both rectangles are mapped to the window's coordinates. The widgets' own positions are
        // relative to their parents and couldn't be compared.
        editor = QRect(w.Panel->mapTo(&f, QPoint()), w.Panel->size());
        aufgaben = QRect(w.Aufgaben->mapTo(&f, QPoint()), w.Aufgaben->size());
        auto* item = f.findChild<QAction*>(QStringLiteral("Druckerzuweisung1"));
        EXPECT_TRUE(item && item->isEnabled());
        if (item)
            item->trigger();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    EXPECT_GE(aufgaben.left(), editor.right()) << aufgaben.left() << " " << editor.right();
    // Starting right of the editor is not enough, as a panel could stand there and still be below.
    // The two vertical checks together demand that both share some height.
    EXPECT_LT(aufgaben.top(), editor.bottom());
    EXPECT_GT(aufgaben.bottom(), editor.top());
    EXPECT_EQ(drucker, 1);
}

// Sets the archive folder for the tests of the archive button and key. The settings go through the
// base constructor, which also creates the folder before the client opens.
class InventarAblageImProgrammTest : public InventarImProgrammTest {
protected:
    InventarAblageImProgrammTest()
        : InventarImProgrammTest("Inventar=1\nLager=1\n[DateiAblage]\nStatisch=%Ablage") {}
};

// "Datei-Ablage" opens the archive of the current item, and the button then shows that it has
// files; another item has none.
TEST_F(InventarAblageImProgrammTest, TheArchiveButtonFilesForTheItem) {
    const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("pruefung.pdf"));
    QString vorher, nachher, andere;
    bool sichtbar = false;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        vx::db::Table& t = *w.table();
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 5}));
        sichtbar = !w.ButtonDateiAblage->isHidden();
        vorher = w.ButtonDateiAblage->text();
        w.ButtonDateiAblage->click();
        // Read straight after the click with the same item still current, so the button has to
        // update itself when the archive closes. Moving to WZ-006 must then take the tick away
        // again.
        nachher = w.ButtonDateiAblage->text();
        EXPECT_TRUE(t.findKey({QStringLiteral("WZ"), 6}));
        andere = w.ButtonDateiAblage->text();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(vorher, QStringLiteral("Ablage"));
    EXPECT_EQ(nachher, QStringLiteral("Ablage ✓"));
    EXPECT_EQ(andere, QStringLiteral("Ablage"));
    EXPECT_TRUE(ablage.headline.contains(QStringLiteral("Inventar WZ-005")))
        << qPrintable(ablage.headline);
}

// The global archive key in the window files for the item shown and the button then shows its
// files; an item being edited is refused until it is saved.
TEST_F(InventarAblageImProgrammTest, TheArchiveKeyResolvesTheItemShown) {
    const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("wartung.pdf"));
    // Only one of the two calls below may raise this message. The first, with the item saved, has
    // to open the archive without any complaint.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Datei-Ablage: Speichern Sie zuerst das Inventar!"));
    QString knopf;
    windows.onModal(QStringLiteral("TFormInventar"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormInventar&>(f);
        EXPECT_TRUE(w.table()->findKey({QStringLiteral("WZ"), 7}));
        // The key knows nothing about the inventory. It gets the window and has to find out from
        // it which item is shown, here WZ-007.
        vx::shell::OpenDateiAblage(*dm, &w, false);
        knopf = w.ButtonDateiAblage->text();
        w.table()->edit();
        vx::shell::OpenDateiAblage(*dm, &w, false);
        // Takes the item out of edit again, so that the window closes without a pending change.
        w.table()->cancel();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuInventar")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(knopf, QStringLiteral("Ablage ✓"));
    EXPECT_TRUE(ablage.headline.contains(QStringLiteral("Inventar WZ-007")))
        << qPrintable(ablage.headline);
}

}  // namespace
