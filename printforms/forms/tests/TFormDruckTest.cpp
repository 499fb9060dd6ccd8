/*
 * Checks the window that edits print definitions and their outputs, two tables shown as master and
 * detail. The current definition decides which outputs are listed, and the keyboard focus decides
 * which of the two tables a key works on. The tests therefore set cursor and focus first, press a
 * key or trigger an action, and read the result back from the tables. Rules, window and catalogue
 * are set up and taken down by the fixture.
 */
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "printforms/DruckRules.h"
#include "printforms/forms/PrintFormsRegistration.h"
#include "printforms/forms/TFormDruck.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

using vx::db::State;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Definition "A" with the outputs "a1" on slot 1 and "a2" on slot 8, definition "B" without
// outputs; the window shown on "A".
class TFormDruckTest : public vx::test::ClientFixture {
protected:
    TFormDruckTest() {
        for (Table* t : {dm->TDruck, dm->TDruckPositionen})
            if (!t->isOpen())
                t->open();
        // The rules are installed before the first record is added, and the slot name is set
        // before the window is created, so that both the records and the printer list are built
        // with them in place.
        rules.emplace(druck(), positionen());
        rules->install();
        // Slot 1 has a name, slot 2 none.
        ini->Drucker.Name[1] = QStringLiteral("Briefbogen");
        form.emplace();
        form->setRules(&*rules);
        for (const char* key : {"A", "B"})
            add(druck(), {{"IDa", key}, {"Bezeichnung", QStringLiteral("Druck %1").arg(QString::fromLatin1(key))}});
        // Adding B left the cursor there. It goes back to A because entry() names no definition:
        // an output belongs to the definition that is current when it is appended.
        EXPECT_TRUE(druck().locate("IDa", {"A"}));
        entry("a1", 1);
        entry("a2", 8);
        positionen().first();
        form->show();
    }
    // The window is destroyed before the rules it points to. The catalogue is shared by the whole
    // program, so entries registered by a test are removed here and don't reach the next one.
    ~TFormDruckTest() override {
        form.reset();
        rules.reset();
        vx::ui::catalogue().clear();
    }

    Table& druck() { return *dm->TDruck; }
    Table& positionen() { return *dm->TDruckPositionen; }
    void entry(const char* name, int slot) {
        positionen().append();
        positionen().fieldByName("Bezeichnung").setValue(QString::fromLatin1(name));
        positionen().fieldByName("Drucker").setValue(slot);
        positionen().post();
    }
    // The current definition's outputs in their order.
    QStringList names() {
        QStringList out;
        // Moving an output changes its sort position, so the rows are read again first. The loop
        // leaves the cursor at the end of the table; a caller that needs a certain output must go
        // to it with first() or last() afterwards.
        positionen().refresh();
        for (positionen().first(); !positionen().eof(); positionen().next())
            out << positionen().fieldByName("Bezeichnung").asString();
        return out;
    }
    void inPositionen() {
        // A widget gets the keyboard focus only in the active window, hence the activation before
        // setFocus().
        QApplication::setActiveWindow(&*form);
        form->DBGridPositionen->setFocus();
    }

    std::optional<vx::printforms::DruckRules> rules;
    std::optional<TFormDruck> form;
};

}  // namespace

TEST_F(TFormDruckTest, TheKeysWorkOnTheAreaThatHasTheFocus) {
    inPositionen();
    vx::test::pressInWindow(&*form, Qt::Key_F2);
    EXPECT_EQ(positionen().state(), State::Insert);
    EXPECT_EQ(druck().state(), State::Browse);
    // The insert is dropped before the focus moves on, so that the second half starts with both
    // tables in browse state.
    positionen().cancel();
    form->DBGrid->setFocus();
    vx::test::pressInWindow(&*form, Qt::Key_F2);
    EXPECT_EQ(druck().state(), State::Insert);
    EXPECT_EQ(positionen().state(), State::Browse);
    druck().cancel();
}

TEST_F(TFormDruckTest, CtrlEndAndCtrlHomeMoveTheOutput) {
    inPositionen();
    positionen().first();
    vx::test::pressInWindow(&*form, Qt::Key_End, Qt::ControlModifier);
    // The output a1 was current and went behind a2. It is therefore the last record now, and
    // last() picks it again for the way back to the top.
    EXPECT_EQ(names(), (QStringList{"a2", "a1"}));
    positionen().last();
    vx::test::pressInWindow(&*form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(names(), (QStringList{"a1", "a2"}));
}

// Escape with an output in edit keeps it when it names a printer and has a name, and drops it
// otherwise; with nothing in edit it closes the window.
TEST_F(TFormDruckTest, EscapeSavesACompleteOutputAndDropsAnIncompleteOne) {
    // Slot 2 has no name in the settings and is still enough for saving; a slot of 0 or an empty
    // output name is not.
    const struct {
        const char* name;
        int slot;
        QStringList stored;
    } cases[] = {{"a3", 2, {"a1", "a2", "a3"}}, {"a3", 0, {"a1", "a2"}}, {"", 3, {"a1", "a2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1@%2").arg(c.name).arg(c.slot).toStdString());
        inPositionen();
        positionen().append();
        positionen().fieldByName("Bezeichnung").setValue(QString::fromLatin1(c.name));
        // A slot of 0 leaves the field untouched, as when the user has chosen no printer.
        if (c.slot)
            positionen().fieldByName("Drucker").setValue(c.slot);
        vx::test::pressInWindow(&*form, Qt::Key_Escape);
        EXPECT_EQ(positionen().state(), State::Browse);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(names(), c.stored);
        // The saved a3 is deleted again so that the next case starts from a1 and a2.
        if (names().size() == 3) {
            positionen().last();
            positionen().deleteRecord();
        }
    }
    vx::test::pressInWindow(&*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TFormDruckTest, TheSlotShowsInTheComboAndAChoiceSetsIt) {
    QComboBox& combo = *form->ComboBoxDrucker;
    // Three items: slot 1, which has a name, and the entries for slots 8 and 9, which are there
    // without a name being set by the test.
    EXPECT_EQ(combo.count(), 3);
    positionen().first();
    EXPECT_EQ(combo.currentText(), "1 - Briefbogen");
    positionen().last();
    EXPECT_EQ(combo.currentText(), "8 - PDF-Drucker");
    EXPECT_FALSE(combo.isEnabled());
    positionen().edit();
    EXPECT_TRUE(combo.isEnabled());
    const int fax = combo.findText("9 - Fax");
    ASSERT_GE(fax, 0);
    combo.setCurrentIndex(fax);
    // Qt emits activated() for a choice by the user and not for setCurrentIndex(), so the test
    // sends the signal itself.
    Q_EMIT combo.activated(fax);
    EXPECT_EQ(positionen().fieldByName("Drucker").asInteger(), 9);
    // A slot without a name has no item to show.
    positionen().fieldByName("Drucker").setValue(2);
    EXPECT_EQ(combo.currentIndex(), -1);
    positionen().cancel();
}

TEST_F(TFormDruckTest, ADoubleClickResetsThePositionToTheId) {
    positionen().first();
    positionen().edit();
    positionen().fieldByName("Position").setValue(77);
    positionen().post();
    const int id = positionen().fieldByName("ID").asInteger();
    dialogs.expect(
        MessageKind::Confirmation,
        QStringLiteral("Diese Funktion korrigiert die Sortierung der Positionen.\rID=%1, "
                       "Position=77\rZurücksetzen?")
            .arg(id),
        DialogResult::Yes);
    // The signal stands in for the mouse. After the Yes the position 77 is replaced by the
    // record's own ID, which puts the output back in its order of creation.
    Q_EMIT form->DBGridPositionen->doubleClicked(form->DBGridPositionen->currentIndex());
    dialogs.verifyAllUsed();
    EXPECT_EQ(positionen().fieldByName("Position").asInteger(), id);
}

TEST_F(TFormDruckTest, ARememberedDefinitionsOutputsAreTakenOver) {
    EXPECT_FALSE(form->AusdruckeUebernehmen1->isEnabled());
    form->EintragMerken1->trigger();
    EXPECT_TRUE(form->AusdruckeUebernehmen1->isEnabled());
    EXPECT_EQ(form->AusdruckeUebernehmen1->text(), "Definition der Ausdrucke von A übernehmen");
    ASSERT_TRUE(druck().locate("IDa", {"B"}));
    form->AusdruckeUebernehmen1->trigger();
    EXPECT_EQ(names(), (QStringList{"a1", "a2"}));
    // The outputs were copied to B and not moved: A still has its own two.
    ASSERT_TRUE(druck().locate("IDa", {"A"}));
    EXPECT_EQ(names(), (QStringList{"a1", "a2"}));
}

TEST_F(TFormDruckTest, TheMenuItemAndThePickerAreRegistered) {
    vx::printforms::registerPrintForms(vx::ui::catalogue(), {});
    EXPECT_TRUE(vx::ui::catalogue().hasPicker("DruckWaehlen"));
    EXPECT_TRUE(vx::ui::catalogue().hasCommand("DruckEinstellungen1"));
    EXPECT_NE(vx::ui::catalogue().window("TFormDruck"), nullptr);
}
