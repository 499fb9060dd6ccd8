/*
 * Drives the workshop forms and the cost-centre rules against real tables on a logged-in client.
 * The fixture installs the list rules, makes the work-process module and stores two centres, of
 * which centre 3 has two work processes and five performance rows. Most tests open a form on these
 * tables, send keys or clicks, and compare the records afterwards. Message boxes are answered from
 * a queue filled beforehand, and modal windows by callbacks. Two tests check that deleting a
 * centre is all or nothing, once with failing writes and once with a child process that is killed.
 */
#include "core/datamodule/OptionalModules.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "production/tests/FailEachWrite.h"
#include "production/workshop/CostCentreDelete.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/TDlgDruckbogen.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"
#include "production/workshop/forms/TFormKostenstellen.h"
#include "production/workshop/forms/TFormProduktionsStufen.h"
#include "shell/lists/ListRules.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vx::production {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// Two lines make up one class, first side then second side, so the fifth line, 720, is the first
// side of the third class. The lines end in a bare line feed while a save writes carriage returns
// too, so comparing bytes shows whether the file was rewritten.
const QByteArray kSheetFile = "350\n500\n500\n707\n720\n1020\n1000\n1400\n";

// The work-process module on a client with the work processes switched on, the cost-centre
// rules as the program installs them, and cost centre 3 with work process 7 and five rows.
class WorkshopFormsTest : public test::ClientFixture {
protected:
    WorkshopFormsTest()
        : ClientFixture(test::ClientStage::LoggedIn, "ArbVorgaenge=1\nProdStufen=1\n"),
          modules(*dm) {
        // The file has to exist before the module is made, because making the module already loads
        // the sheet classes from it.
        program.writeFile(QStringLiteral("DBG.pck"), kSheetFile);
        shell::ListRuleHooks hooks;
        // Lets the deletion of a centre take its work processes and their rows along; the rules
        // reach the workshop code through this hook.
        hooks.kostAvgLoeschen = [this](int id) {
            return DeleteKostenstelleArbeitsvorgaenge(*dm, id);
        };
        rules = std::make_unique<shell::ListRules>(*dm, std::move(hooks));
        rules->install();
        workshop = CheckDMArbeitsvorgang(modules);
        addCentre3();
        add(*dm->TKostenstellen, {{"ID", 4}, {"Bezeichnung", "Druck"}, {"Gruppe", 4}});
        addProcess(4, 1, false);
    }
    void addCentre3() {
        add(*dm->TKostenstellen, {{"ID", 3}, {"Bezeichnung", "Druck"}, {"Gruppe", 3}});
        // While the link is on, new rows take their keys from the current work process. The five
        // rows are therefore added right after process 7 and before process 8; in another order
        // they would land on 8. The link is switched off at the end so that counts cover more than
        // the current process.
        workshop->linkLeistungen(true);
        addProcess(3, 7, false);
        for (int n = 1; n <= 5; ++n)
            add(workshop->TLeistungen, {{"ID", n}, {"Bezeichnung", "Zeile"}, {"Wert1", n}});
        addProcess(3, 8, false);
        workshop->linkLeistungen(false);
    }
    ~WorkshopFormsTest() override {
        // Runs the deletions that forms have queued with deleteLater while the module and the
        // tables still exist; the members are destroyed only after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void addProcess(int k, int a, bool haupt) {
        add(workshop->TKostAvg, {{"KostenstelleID", k},
                                 {"ArbeitsvorgangID", a},
                                 {"Bezeichnung", "Vorgang"},
                                 {"Hauptvorgang", haupt}});
    }
    int processes(int k) { return rowsOf(workshop->TKostAvg, "KostenstelleID", k); }
    int rows(int k) { return rowsOf(workshop->TLeistungen, "KostenstelleID", k); }

    core::OptionalModules modules;
    std::unique_ptr<shell::ListRules> rules;
    TDatenModulArbeitsvorgang* workshop = nullptr;
    test::ScriptedWindows windows;
};

// One expected layout for a value of Zuordnung. The value is a QVariant because a null assignment
// is a case of its own.
struct LayoutCase {
    QVariant zuordnung;
    int klasse;
    bool leistungen;       // the performance page and " Abhängigkeit " shown
    bool flaeche;          // "Fläche bei 100%" shown
    bool ersteFest;        // EditEinheit1 read-only
    bool andereFest;       // EditEinheit2-5 read-only
    QList<int> einheiten;  // written while editing; empty: none
};

TEST_F(WorkshopFormsTest, TheAssignmentKindChoosesTheLayoutAndFixesTheSteps) {
    // Several kinds share a class: 0, 1 and 3 give class 1, 2, 4 and 5 give class 2, 7 and 8 give
    // class 4. A null kind behaves like kind 0.
    const LayoutCase cases[] = {
        {0, 1, true, false, false, false, {}},
        {1, 1, true, false, false, false, {}},
        {3, 1, true, false, false, false, {}},
        {2, 2, true, false, true, false, {1}},
        {4, 2, true, false, true, false, {1}},
        {5, 2, true, false, true, false, {1}},
        {6, 3, true, false, true, true, {1, 2, 3, 4, 5}},
        {7, 4, false, false, false, false, {}},
        {8, 4, false, false, false, false, {}},
        {9, 5, false, true, false, false, {}},
        {QVariant(), 1, true, false, false, false, {}},
    };
    TFormArbeitsvorgaenge form(*workshop);
    db::Table& t = workshop->TKostAvg;
    t.setRange({4}, {4});
    form.show();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.zuordnung.toString().toStdString());
        t.first();
        t.edit();
        // Empties the five steps first, so that a value found afterwards can only come from
        // applying the layout.
        for (int n = 1; n <= 5; ++n)
            t.fieldByName(QStringLiteral("Einheit%1").arg(n)).clear();
        // From another class first, so that the layout is worked out anew.
        t.fieldByName("Zuordnung").setValue(c.klasse == 1 ? 9 : 0);
        if (c.zuordnung.isNull())
            t.fieldByName("Zuordnung").clear();
        else
            t.fieldByName("Zuordnung").setValue(c.zuordnung);
        form.ApplyZuordnung();
        EXPECT_EQ(form.layoutClass(), c.klasse);
        EXPECT_EQ(form.PageControl->isPageVisible(TFormArbeitsvorgaenge::TabSheetLeistungen),
                  c.leistungen);
        EXPECT_EQ(form.RadioGroupAbhaengigkeit->isVisibleTo(&form), c.leistungen);
        EXPECT_EQ(form.EditFarbverbrauch->isVisibleTo(&form), c.flaeche);
        EXPECT_EQ(form.LabelFarbverbrauch->isVisibleTo(&form), c.flaeche);
        EXPECT_EQ(form.EditEinheit[0]->isReadOnly(), c.ersteFest);
        // The array counts from 0, so index 0 is EditEinheit1; indexes 1 and 4 stand for both ends
        // of the range 2 to 5.
        EXPECT_EQ(form.EditEinheit[1]->isReadOnly(), c.andereFest);
        EXPECT_EQ(form.EditEinheit[4]->isReadOnly(), c.andereFest);
        QList<int> written;
        for (int n = 1; n <= 5; ++n) {
            const db::Field& f = t.fieldByName(QStringLiteral("Einheit%1").arg(n));
            if (!f.isNull())
                written << f.asInteger();
        }
        // Null steps are left out of the list, so {1} means a single filled step and an empty list
        // means that nothing was written.
        EXPECT_EQ(written, c.einheiten);
        // Drops the edit, so the next case starts from the same stored record.
        t.cancel();
    }
    // In browse state a layout that fixes the steps writes nothing.
    form.hide();
    t.first();
    t.edit();
    t.fieldByName("Zuordnung").setValue(6);
    t.post();
    form.show();
    EXPECT_EQ(form.layoutClass(), 3);
    EXPECT_TRUE(t.fieldByName("Einheit1").isNull());
    EXPECT_EQ(t.state(), db::State::Browse);
}

TEST_F(WorkshopFormsTest, AMainProcessFilterThatNobodyPassesShowsAll) {
    TFormArbeitsvorgaenge form(*workshop);
    db::Table& t = workshop->TKostAvg;
    // Processes 7 and 8 of this centre are both stored with Hauptvorgang false, so a filter on
    // main processes would leave an empty view.
    t.setRange({3}, {3});
    windows.onModal(QStringLiteral("TFormArbeitsvorgaenge"), [&](ui::Form&) {
        EXPECT_FALSE(form.hauptvorgangFilter());
        EXPECT_EQ(t.recordCount(), 2);
        // F6 forces it: the empty view stays until F6 again.
        QTest::keyClick(&form, Qt::Key_F6);
        EXPECT_TRUE(form.hauptvorgangFilter());
        EXPECT_EQ(t.recordCount(), 0);
        EXPECT_EQ(form.ButtonHauptvorgang->property("imageIndex").toInt(),
                  TFormArbeitsvorgaenge::ImageFilterOn);
        QTest::keyClick(&form, Qt::Key_F6);
        EXPECT_EQ(t.recordCount(), 2);
        EXPECT_EQ(form.ButtonHauptvorgang->toolTip(),
                  QStringLiteral("Nur Hauptvorgänge anzeigen [F6]"));
        return DialogResult::Cancel;
    });
    ShowArbeitsvorgaenge(form, true);
    EXPECT_FALSE(form.hauptvorgangFilter());

    // With a main process the caller's filter stands.
    addProcess(3, 9, true);
    windows.onModal(QStringLiteral("TFormArbeitsvorgaenge"), [&](ui::Form&) {
        EXPECT_EQ(t.recordCount(), 1);
        EXPECT_EQ(t.fieldByName("ArbeitsvorgangID").asInteger(), 9);
        return DialogResult::Cancel;
    });
    ShowArbeitsvorgaenge(form, true);
    EXPECT_TRUE(form.hauptvorgangFilter());
}

TEST_F(WorkshopFormsTest, OnlyNoToTheSecondQuestionDeletesTheWorkProcessWithItsRows) {
    TFormArbeitsvorgaenge form(*workshop);
    db::Table& t = workshop->TKostAvg;
    t.setRange({3}, {3});
    form.show();
    ASSERT_TRUE(t.locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID"), {3, 7}));
    const QString first =
        QStringLiteral("Sind Sie sicher, dass Sie den gesamten Arbeitsvorgang löschen wollen?");
    // The second question is worded the other way round: Yes means having changed one's mind and
    // keeps the process, No goes ahead with the deletion.
    const QString second = QStringLiteral("Nicht noch einmal anders überlegt?");
    // The first round is Yes, Yes and stops at the second question; the next is No and ends at the
    // first, so no second answer is queued for it. Both processes and all five rows must remain.
    dialogs.expect(MessageKind::Warning, first, DialogResult::Yes)
        .expect(MessageKind::Warning, second, DialogResult::Yes);
    form.DBNavigator->click(ui::DbNavigator::Delete);
    dialogs.expect(MessageKind::Warning, first, DialogResult::No);
    form.DBNavigator->click(ui::DbNavigator::Delete);
    dialogs.verifyAllUsed();
    EXPECT_EQ(processes(3), 2);
    EXPECT_EQ(rows(3), 5);

    // On the performance page the question points to the row delete.
    form.PageControl->setActivePage(TFormArbeitsvorgaenge::TabSheetLeistungen);
    dialogs
        .expect(MessageKind::Warning,
                first + QStringLiteral("\r(Zum Löschen einer Leistung verwenden Sie den roten "
                                       "Minus-Button neben Leistungseinheiten.)"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, second, DialogResult::No);
    // Yes followed by No removes process 7 with its five rows, which leaves process 8 alone.
    form.DBNavigator->click(ui::DbNavigator::Delete);
    dialogs.verifyAllUsed();
    EXPECT_EQ(processes(3), 1);
    EXPECT_EQ(rows(3), 0);
}

TEST_F(WorkshopFormsTest, ARowIsDeletedOnlyAfterItsQuestion) {
    TFormArbeitsvorgaenge form(*workshop);
    workshop->TKostAvg.setRange({3}, {3});
    form.show();
    // The row button acts on the rows of the current work process, so the cursor has to stand on
    // 7, the one that has rows.
    ASSERT_TRUE(
        workshop->TKostAvg.locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID"), {3, 7}));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Leistung löschen?"), DialogResult::No)
        .expect(MessageKind::Confirmation, QStringLiteral("Leistung löschen?"), DialogResult::Yes);
    form.ButtonDelete->click();
    EXPECT_EQ(rows(3), 5);
    form.ButtonDelete->click();
    EXPECT_EQ(rows(3), 4);
    // A row being typed goes without a question.
    workshop->TLeistungen.append();
    // No answer is queued for this click. The appended row was not stored yet, so the count stays
    // at 4 and the table returns to browse state.
    form.ButtonDelete->click();
    EXPECT_EQ(workshop->TLeistungen.state(), db::State::Browse);
    EXPECT_EQ(rows(3), 4);
}

TEST_F(WorkshopFormsTest, TheSheetDialogTakesDigitsAndSavesOnlyWholeRows) {
    TDlgDruckbogen dlg(*workshop);
    dlg.show();
    EXPECT_EQ(dlg.helpCode(), 84300);
    EXPECT_EQ(dlg.EditDB[2][0]->text(), QStringLiteral("720"));
    // Taken by value, so that it keeps the loaded numbers for comparison after the refused save.
    const SheetClasses before = workshop->DruckbogenAbhaengigkeit;
    // Only digits get in: a letter and backspace are dropped.
    QLineEdit* e = dlg.EditDB[0][0];
    e->clear();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("7a"));
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("7"));
    // An empty third field refuses the whole save: module and file stay as they were.
    dlg.EditDB[2][0]->clear();
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültige Werte!"));
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(workshop->DruckbogenAbhaengigkeit[0].side1, before[0].side1);
    QFile file(SheetClassFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kSheetFile);
    file.close();
    dlg.EditDB[2][0]->setText(QStringLiteral("730"));
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(workshop->DruckbogenAbhaengigkeit[0].side1, 7);
    EXPECT_EQ(workshop->DruckbogenAbhaengigkeit[2].side1, 730);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The new file holds 7 in place of 350 and 730 in place of 720, the untouched numbers as they
    // were, and each of these lines ends in carriage return and line feed.
    EXPECT_TRUE(file.readAll().startsWith("7\r\n500\r\n500\r\n707\r\n730\r\n"));
}

TEST_F(WorkshopFormsTest, TheGroupKeysWalkTheGroupsWithinOneToNine) {
    // With the two centres of the fixture there are now groups 1, 3, 4 and 9, so both ends of the
    // range have a centre.
    add(*dm->TKostenstellen, {{"ID", 12}, {"Bezeichnung", "Siebdruck"}, {"Gruppe", 9}});
    add(*dm->TKostenstellen, {{"ID", 13}, {"Bezeichnung", "Büro"}, {"Gruppe", 1}});
    TFormKostenstellen form(modules);
    db::Table& t = *form.table();
    form.show();
    ASSERT_TRUE(t.findKey({3}));
    const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&form, Qt::Key(k), m);
    };
    // The filter takes the group of the current centre, here 3, which is why the cursor is placed
    // before the key is sent.
    key(Qt::Key_F6);
    EXPECT_TRUE(t.filtered());
    EXPECT_EQ(t.filter(), QStringLiteral("Gruppe=3"));
    EXPECT_EQ(form.ButtonGruppe->toolTip(), QStringLiteral("Alle Kostenstellen Anzeigen"));
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(t.filter(), QStringLiteral("Gruppe=4"));
    EXPECT_EQ(t.fieldByName("ID").asInteger(), 4);
    // Jumps to the upper end instead of walking there from 4. The form's group and the table's
    // filter are both set by hand so that they agree before the next key.
    form.setGroup(9);
    t.setFilter(QStringLiteral("Gruppe=9"));
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(t.filter(), QStringLiteral("Gruppe=9"));
    form.setGroup(1);
    t.setFilter(QStringLiteral("Gruppe=1"));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(t.filter(), QStringLiteral("Gruppe=1"));
    // F6 again shows all.
    key(Qt::Key_F6);
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.recordCount(), 4);
    // Closed filtered, the central table is left to the others unfiltered.
    key(Qt::Key_F6);
    ASSERT_TRUE(t.filtered());
    // Setting a result closes the form, which has to take its filter off the shared table and
    // reset its group to 0.
    form.setModalResult(DialogResult::Cancel);
    EXPECT_FALSE(dm->TKostenstellen->filtered());
    EXPECT_EQ(form.group(), 0);
}

TEST_F(WorkshopFormsTest, ACentreBeingEditedIsNotOpened) {
    TFormKostenstellen form(modules);
    form.show();
    // An open edit is the whole precondition: the double click must then end in the error message
    // and open no window.
    form.table()->edit();
    dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst die Kostenstelle!"));
    Q_EMIT form.DBGrid->doubleClicked(form.DBGrid->model()->index(0, 0));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(windows.shown().isEmpty());
    form.table()->cancel();
}

// The work processes open ranged on the centre; the module made for them goes with the form,
// one made before stays.
TEST_F(WorkshopFormsTest, TheCentresWorkProcessesOpenRangedAndTheModuleGoesOnlyWhenMadeHere) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        // A holder separate from the fixture's, whose module already exists. Here the form finds a
        // module only in the second round, when the test has made one beforehand.
        core::OptionalModules own(*dm);
        if (before) {
            ASSERT_TRUE(CheckDMArbeitsvorgang(own));
        }
        // Created on the heap so that the test can look at the holder after closing the form but
        // before destroying it. The holder is declared first and outlives the form.
        auto* form = new TFormKostenstellen(own);
        form->show();
        ASSERT_TRUE(form->table()->findKey({3}));
        QString caption;
        // Stays at -1 if the callback does not run, so the comparison with 2 also proves that the
        // window opened.
        qint64 count = -1;
        windows.onModal(QStringLiteral("TFormArbeitsvorgaenge"), [&](ui::Form& f) {
            caption = f.windowTitle();
            count = static_cast<TFormArbeitsvorgaenge&>(f).table()->recordCount();
            EXPECT_FALSE(static_cast<TFormArbeitsvorgaenge&>(f).takeMode());
            return DialogResult::Cancel;
        });
        form->ToolButtonArbeitsvorgaengeClick();
        EXPECT_EQ(caption, QStringLiteral("Arbeitsvorgänge 3 - Druck"));
        EXPECT_EQ(count, 2);
        TDatenModulArbeitsvorgang* m = CheckDMArbeitsvorgang(own);
        ASSERT_TRUE(m);
        // The range on centre 3 belongs to the call; after the window has closed the table must be
        // unranged again.
        EXPECT_FALSE(m->TKostAvg.hasRange());
        EXPECT_EQ(form->madeModule(), !before);
        form->setModalResult(DialogResult::Cancel);
        // Closing the form, not deleting it, is what gives up a module the form has made.
        EXPECT_EQ(own.module(core::OptionalModule::Arbeitsvorgang) != nullptr, before);
        delete form;
    }
}

TEST_F(WorkshopFormsTest, ACentreGoesWithItsWorkProcessesAndRowsOrNotAtAll) {
    test::SchreibFehler fehler(*dm,
                               {dm->TKostenstellen, &workshop->TKostAvg, &workshop->TLeistungen});
    db::Table& k = *dm->TKostenstellen;
    // Lets one more write succeed on each attempt. After each failure the second function checks
    // that centre, processes and rows are all still there.
    const int n = failEachWriteInTurn(
        fehler,
        [&] {
            // The cursor is placed anew on each attempt, because the deletion works on the current
            // record.
            ASSERT_TRUE(k.findKey({3}));
            k.deleteRecord();
        },
        [&] {
            EXPECT_EQ(rowsOf(k, "ID", 3), 1);
            EXPECT_EQ(processes(3), 2);
            EXPECT_EQ(rows(3), 5);
        });
    // Five rows, two processes and the centre are eight writes; the ninth attempt is the one that
    // runs through.
    EXPECT_EQ(n, 9);  // five rows, two work processes and the centre
    EXPECT_EQ(rowsOf(k, "ID", 3), 0);
    EXPECT_EQ(processes(3), 0);
    EXPECT_EQ(rows(3), 0);
    EXPECT_EQ(processes(4), 1);
}

// A child killed at any write or inside the commit of a cost centre's delete leaves the
// centre with all its work processes and rows, or none of them.
TEST_F(WorkshopFormsTest, AKilledCentreDeleteLeavesItWholeOrGone) {
    const auto state = [&] {
        return std::array{rowsOf(*dm->TKostenstellen, "ID", 3), processes(3), rows(3)};
    };
    const std::array before{1, 2, 5}, after{0, 0, 0};
    ASSERT_EQ(state(), before);
    // The child is a process of its own working on the same program folder. It gets the number of
    // the step at which it is to die and reports whether it got through.
    test::ProbeRuns child{QStringLiteral(VX_PRODUCTION_PROBE)};
    const int kills = test::eachWriteKilled(12, [&](int n, bool& through) {
        SCOPED_TRACE(n);
        through = child.run({program.path(), QString::number(n), QStringLiteral("costcentre")});
        const std::array now = state();
        // Counts such as 0, 2, 5 would be a centre torn from its processes, so just 1, 2, 5 and 0,
        // 0, 0 are accepted.
        EXPECT_TRUE(now == before || now == after) << now[0] << " " << now[1] << " " << now[2];
        if (through) {
            EXPECT_EQ(now, after);
        }
        // Judged by the records and not by through, since a child killed late in the commit may
        // already have deleted everything. The tables are refreshed before rebuilding because
        // another process changed them.
        if (now != before) {
            for (db::Table* t : {dm->TKostenstellen, &workshop->TKostAvg, &workshop->TLeistungen})
                t->refresh();
            addCentre3();
        }
    });
    EXPECT_GE(kills, 8);  // each write and the commit
}

TEST_F(WorkshopFormsTest, TheStagesOfferTheNamedLocationsAndKeepAChosenColour) {
    dm->TMandanten->refresh();
    ASSERT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    dm->TMandanten->edit();
    // Objekte4 and Objekte6 get a name while 5 stays without one. The names are stored before the
    // form is made, because ObjektOrte hands them to its constructor.
    dm->TMandanten->fieldByName("Objekte4").setValue(QStringLiteral("Druckerei"));
    dm->TMandanten->fieldByName("Objekte6").setValue(QStringLiteral("Versand"));
    dm->TMandanten->post();
    TFormProduktionsStufen form(ObjektOrte(*dm, false));
    QStringList items;
    for (QRadioButton* b : form.RadioGroupAktion->findChildren<QRadioButton*>())
        items << b->text();
    EXPECT_EQ(items, (QStringList{"nicht verändern", "Werkstatt", "Büro", "Extern", "Druckerei",
                                  "Versand", "Sonstige", "Fertig"}));
    db::Table& t = *form.table();
    form.show();
    t.append();
    t.fieldByName("ID").setValue(1);
    t.fieldByName("Bezeichnung").setValue(QStringLiteral("Siebdruck"));
    // The location buttons write their numbers: the fifth item is location 6.
    form.RadioGroupAktion->findChildren<QRadioButton*>()[5]->click();
    EXPECT_EQ(t.fieldByName("Aktion").asInteger(), 6);
    dialogs.expectColor(QColor(0x10, 0x20, 0x30));
    QTest::mouseClick(form.PanelColor, Qt::LeftButton);
    // The colour is kept in this integer field with red in the lowest byte: 0x10 + 0x20 * 0x100 +
    // 0x30 * 0x10000 = 0x302010.
    EXPECT_EQ(t.fieldByName("Info5MitarbeiterID").asInteger(), 0x302010);
    EXPECT_EQ(form.PanelColor->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    t.post();
    // Browsing, the panel only shows.
    QTest::mouseClick(form.PanelColor, Qt::LeftButton);
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace vx::production
