#include "document_editor/TDatenModulVorgabe.h"
#include "document_editor/forms/TDlgBlockText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormVorgaben.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/PageControl.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A key the control does not use, as the application's key filter hands it to the window.
// True when the window used it.
bool key(QWidget* control, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, modifiers);
    auto* form = qobject_cast<vx::ui::Form*>(control->window());
    return form && form->previewKeyDown(e);
}

// An invoice with one position of article "A1" and two presets of that article.
class TFormVorgabenTest : public vx::test::BelegFixture {
protected:
    TFormVorgabenTest() : modules(*dm) {
        vorgaben = vx::beleg::CheckDMVorgabe(modules);
        EXPECT_NE(vorgaben, nullptr);
        vorgabe("A1", "VZ", "verzinkt");
        vorgabe("A1", "DIN", "nach DIN 933");
        vorgabe("A2", "BL", "blank");
        beleg();
        position(1, {{"Bezeichnung", "Schraube"}, {"Menge", 1.0}});
        belege().cancel();
    }
    ~TFormVorgabenTest() override { form.reset(); }

    void vorgabe(const char* label, const char* ida, const char* text) {
        vorgaben->setBeschriftung(QString::fromLatin1(label));
        add(vorgaben->TVorgaben, {{"IDa", ida}, {"Text", text}});
    }
    // The editor on the invoice being edited, its caret at the end of the description.
    TFormBeleg& editor() {
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        belege().edit();
        EXPECT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        form->MemoBezeichnung->setFocus();
        form->MemoBezeichnung->moveCursor(QTextCursor::End);
        return *form;
    }

    vx::core::OptionalModules modules;
    vx::beleg::TDatenModulVorgabe* vorgaben = nullptr;
    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormVorgabenTest, F5InTheDescriptionTakesATypedAbbreviationAtOnceElseFromTheList) {
    TFormBeleg& ed = editor();
    vx::test::ScriptedWindows windows;
    vx::test::type(ed.MemoBezeichnung, QStringLiteral(" VZ"));
    QTest::keyClick(ed.MemoBezeichnung, Qt::Key_F5);
    EXPECT_TRUE(windows.shown().isEmpty()) << "an abbreviation of the article needs no list";
    EXPECT_EQ(ed.MemoBezeichnung->toPlainText(), QStringLiteral("Schraube verzinkt"));

    windows.onModal(QStringLiteral("TFormVorgaben"), [](vx::ui::Form& f) {
        auto& list = static_cast<TFormVorgaben&>(f);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Vorgaben für A1"));
        EXPECT_EQ(list.table()->recordCount(), 2) << "only the article's presets";
        EXPECT_TRUE(list.takeAction()->isVisible());
        EXPECT_TRUE(list.table()->locate(QStringLiteral("IDa"), {QStringLiteral("DIN")}));
        list.ToolButtonTake->click();
        return list.modalResult();
    });
    vx::test::type(ed.MemoBezeichnung, QStringLiteral(" "));
    QTest::keyClick(ed.MemoBezeichnung, Qt::Key_F5);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormVorgaben")});
    EXPECT_EQ(ed.MemoBezeichnung->toPlainText(), QStringLiteral("Schraube verzinkt nach DIN 933"));
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    EXPECT_EQ(QApplication::focusWidget(), ed.MemoBezeichnung);
    form->kontext().TBelegPositionen.post();
    EXPECT_EQ(pos(1, "Bezeichnung").toString(), QStringLiteral("Schraube verzinkt nach DIN 933"));
}

TEST_F(TFormVorgabenTest, F5InTheDescriptionOfAPositionWithoutArticleSaysSo) {
    TFormBeleg& ed = editor();
    form->kontext().TBelegPositionen.edit();
    form->kontext().TBelegPositionen.fieldByName(QStringLiteral("ArtikelIDa")).clear();
    vx::test::ScriptedWindows windows;
    dialogs.expect(MessageKind::Error, QStringLiteral("Keine Artikelnummer vorhanden!"));
    QTest::keyClick(ed.MemoBezeichnung, Qt::Key_F5);
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_EQ(ed.MemoBezeichnung->toPlainText(), QStringLiteral("Schraube"));
}

TEST_F(TFormVorgabenTest, ClosingWithAChangedNewPresetAsksAndCancelKeepsTheListOpen) {
    vorgaben->setBeschriftung(QStringLiteral("A1"));
    TFormVorgaben list(*vorgaben);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.DBGrid->setFocus();
    EXPECT_TRUE(key(list.DBGrid, Qt::Key_F2));
    ASSERT_EQ(vorgaben->TVorgaben.state(), State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), list.EditKennung);
    vx::test::type(list.EditKennung, QStringLiteral("NEU"));

    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Datensatz speichern?"),
                   DialogResult::Cancel);
    list.close();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(vorgaben->TVorgaben.state(), State::Insert) << "the new preset is kept";

    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Datensatz speichern?"),
                   DialogResult::Yes);
    list.close();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(vorgaben->TVorgaben.fieldByName(QStringLiteral("Beschriftung")).asString(),
              QStringLiteral("A1"));
    EXPECT_EQ(vorgaben->TVorgaben.recordCount(), 3);
}

TEST_F(TFormVorgabenTest, AListWithoutItsTakeButtonIgnoresDoubleClicks) {
    vorgaben->setBeschriftung(QStringLiteral("A1"));
    TFormVorgaben list(*vorgaben);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_FALSE(list.takeAction()->isVisible());
    const QModelIndex first = list.DBGrid->model()->index(0, 0);
    QTest::mouseDClick(list.DBGrid->viewport(), Qt::LeftButton, {},
                       list.DBGrid->visualRect(first).center());
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.modalResult(), DialogResult::None);
}

TEST_F(TFormVorgabenTest, ANewBlockTextPrintsOnAllSevenKindsAndNeedsAName) {
    TDlgBlockText dlg;
    dlg.SetMode(true);
    dlg.SetBlockName(QStringLiteral("Druck"));
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Blocktext hinzufügen"));
    EXPECT_EQ(dlg.GetDruckMaske(), 127);
    EXPECT_TRUE(dlg.GroupBoxEinfuegen->isVisible());
    EXPECT_TRUE(dlg.RadioButtonVor->isChecked());
    EXPECT_EQ(dlg.RadioButtonHinter->text(), QStringLiteral("unter \"Druck\""));

    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie eine Bezeichnung ein!"));
    EXPECT_TRUE(key(dlg.EditBezeichnung, Qt::Key_F2));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dlg.EditBezeichnung);

    vx::test::type(dlg.EditBezeichnung, QStringLiteral("Siebdruck"));
    dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(false);
    EXPECT_FALSE(key(dlg.EditBezeichnung, Qt::Key_F2, Qt::ShiftModifier));
    EXPECT_TRUE(dlg.isVisible()) << "the save key takes no shift keys";
    EXPECT_TRUE(key(dlg.EditBezeichnung, Qt::Key_F2));
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.DruckMaske, 123);

    dlg.SetMode(false);
    dlg.SetDruckMaske(16);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Blocktext ändern"));
    EXPECT_TRUE(dlg.GroupBoxEinfuegen->isHidden());
    EXPECT_EQ(dlg.EditBezeichnung->text(), QStringLiteral("Siebdruck")) << "the caller's name";
    EXPECT_EQ(dlg.GetDruckMaske(), 16);
}

}  // namespace
