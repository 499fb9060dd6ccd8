/*
 * Drives the list windows through their keys, buttons and edits and checks what reaches the data
 * module's tables and each window's static `TakeResult`. Some windows are built and shown
 * directly; the search-code and input-list pickers run modally, and there the steps sit in a
 * handler given to `windows.onModal`, which runs while the picker call is still waiting. Expected
 * dialogs and handlers must therefore be registered before the action that raises them. The list
 * settings and the search-code path are shared between tests, so whoever changes them puts them
 * back.
 */
#include "shell/lists/tests/ListFixture.h"

#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/SearchCodes.h"
#include "shell/lists/forms/TFormArtikelLose.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"
#include "shell/lists/forms/Waehlen.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

using MemberFormsTest = vx::test::ListFixture;

// The VAT list asks twice before deleting; only No to the second question deletes.
struct DeleteCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    DialogResult first;
    DialogResult second;  // None: not asked
    // Whether the table is empty afterwards; the test puts in a single record, so empty means
    // deleted.
    bool deleted;
};

class DoubleDeleteTest : public vx::test::ListFixture,
                         public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DoubleDeleteTest, SecondQuestion) {
    const DeleteCase& c = GetParam();
    add(*dm->TMwStSaetze, {{"ID", 1}, {"Bezeichnung", "voll"}});
    TFormMwStSaetze form;
    form.show();
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Wollen Sie diesen MwSt-Satz wirklich löschen?"), c.first);
    // The second question is expected only where the first answer leads to it. After No to the
    // first, a second question would have no answer prepared.
    if (c.second != DialogResult::None)
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Vielleicht noch einmal anders überlegt?"), c.second);
    vx::test::pressInWindow(&form, Qt::Key_F7);
    // Yes then No leaves the table empty, while Yes then Yes keeps the record.
    EXPECT_EQ(dm->TMwStSaetze->isEmpty(), c.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoubleDeleteTest,
    ::testing::Values(DeleteCase{"FirstNo", DialogResult::No, DialogResult::None, false},
                      DeleteCase{"SecondYesKeeps", DialogResult::Yes, DialogResult::Yes, false},
                      DeleteCase{"SecondNoDeletes", DialogResult::Yes, DialogResult::No, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemberFormsTest, VatKeyIsLockedWhileEditingAndStartsAtMinusOne) {
    add(*dm->TMwStSaetze, {{"ID", 0}});
    // A leftover value that the window must overwrite. Here the reset value is -1 and not 0, since
    // 0 is a key that can be taken.
    TFormMwStSaetze::TakeResult = 5;
    TFormMwStSaetze form;
    form.setTakeMode(true);
    form.show();
    EXPECT_EQ(TFormMwStSaetze::TakeResult, -1);
    // The key edit follows the table's state: locked as soon as the record is in edit, open again
    // after the cancel.
    dm->TMwStSaetze->edit();
    EXPECT_TRUE(form.EditKennung->isReadOnly());
    dm->TMwStSaetze->cancel();
    EXPECT_FALSE(form.EditKennung->isReadOnly());
    form.ToolButtonTake->click();
    EXPECT_EQ(TFormMwStSaetze::TakeResult, 0);  // rate 0 is a real choice
}

TEST_F(MemberFormsTest, OtherPaymentKindsHideNetDaysAndShowValueDays) {
    // One record of each sort; moving the cursor between them is all it takes to change the label
    // and the net days edit.
    add(*dm->TZahlungsbedingungen, {{"IDa", "BE"}, {"Bankeinzug", 1}});
    add(*dm->TZahlungsbedingungen, {{"IDa", "NO"}, {"Bankeinzug", 0}});
    TFormZahlungsbedingungen form;
    form.show();
    ASSERT_TRUE(dm->TZahlungsbedingungen->locate(QStringLiteral("IDa"), {QStringLiteral("BE")}));
    EXPECT_EQ(form.LabelSkontoTage->text(), QStringLiteral("Valuta Tage"));
    EXPECT_FALSE(form.EditNettoTage->isVisible());
    ASSERT_TRUE(dm->TZahlungsbedingungen->locate(QStringLiteral("IDa"), {QStringLiteral("NO")}));
    EXPECT_EQ(form.LabelSkontoTage->text(), QStringLiteral("Skonto Tage"));
    EXPECT_TRUE(form.EditNettoTage->isVisible());
}

TEST_F(MemberFormsTest, RemovingTheCurrencyDisablesItsClearButtonAtOnce) {
    add(*dm->TLaender, {{"IDa", "D"}, {"WaehrungIDa", "EUR"}});
    TFormLaender form;
    form.show();
    // The button follows the field's content and not the table's state: it is enabled in browse
    // too, though a click there changes nothing.
    EXPECT_TRUE(form.ButtonDelWaehrungIDa->isEnabled());
    form.ButtonDelWaehrungIDa->click();  // browse: nothing happens
    EXPECT_EQ(dm->TLaender->fieldByName(QStringLiteral("WaehrungIDa")).asString(),
              QStringLiteral("EUR"));
    dm->TLaender->edit();
    form.ButtonDelWaehrungIDa->click();
    // The field becomes null, and the button follows before anything is posted.
    EXPECT_TRUE(dm->TLaender->fieldByName(QStringLiteral("WaehrungIDa")).isNull());
    EXPECT_FALSE(form.ButtonDelWaehrungIDa->isEnabled());
    dm->TLaender->cancel();
}

// A country's print option box offers the print options while its drop-down is open, opened as
// a user opens it (its list has the focus), and keeps the option clicked there.
TEST_F(MemberFormsTest, ThePrintOptionClickedInTheOpenDropDownStays) {
    // Only the entry with Kennung 25 may be offered; the one with Kennung 3 is there to be left
    // out, so the drop-down must count one item.
    add(*dm->TELLink, {{"Kennung", 25}, {"IDa", "X"}, {"Bezeichnung", "Export"}});
    add(*dm->TELLink, {{"Kennung", 3}, {"IDa", "F"}, {"Bezeichnung", "Französisch"}});
    // The rows were added through TELLink, so this other table reads again before the window
    // opens.
    dm->TELSelect->refresh();
    add(*dm->TLaender, {{"IDa", "CH"}, {"Bezeichnung", "Schweiz"}});
    TFormLaender form;
    form.show();
    form.activateWindow();
    // Focus and the drop-down depend on an active window, and activation arrives only through the
    // event loop. If it does not come in time, the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    dm->TLaender->edit();
    vx::ui::DbLookupComboBox* option = form.ComboBoxDruckOption;
    option->setFocus(Qt::MouseFocusReason);
    // Called through QComboBox, where `showPopup` is public; as it is virtual, an override in the
    // derived class still runs.
    static_cast<QComboBox*>(option)->showPopup();
    QAbstractItemView* liste = option->view();
    ASSERT_TRUE(liste->isVisible());
    ASSERT_EQ(option->count(), 1);
    EXPECT_EQ(option->itemData(0, Qt::UserRole).toString(), u"X");
    // The index must be in the column that the drop-down displays, otherwise `visualRect` would
    // give no place to click.
    const QModelIndex ex = liste->model()->index(0, option->modelColumn());
    liste->setCurrentIndex(ex);
    // `visualRect` is in viewport coordinates, so the click goes to the viewport and not to the
    // view itself.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ex).center());
    EXPECT_FALSE(liste->isVisible());
    // The field takes the key X, not the name "Export" that belongs to it.
    EXPECT_EQ(dm->TLaender->fieldByName(QStringLiteral("OptionIDa")).asString(), u"X");
    dm->TLaender->cancel();
}

TEST_F(MemberFormsTest, ClientsListHidesItsNavigatorAndIgnoresTheGridInTakeMode) {
    // A leftover from an earlier choice; the window must set it to 0 when it opens, so that
    // closing it without taking does not report client 7.
    TFormMandanten::TakeResult = 7;
    TFormMandanten form;
    form.setTakeMode(true);
    form.show();
    EXPECT_EQ(TFormMandanten::TakeResult, 0);
    EXPECT_FALSE(form.DBNavigator->isVisible());
    // The signal is emitted directly, without a mouse event. In take mode it must neither close
    // the window nor take the client.
    Q_EMIT form.DBGrid->doubleClicked(form.DBGrid->currentIndex());
    EXPECT_TRUE(form.isVisible());
    form.ToolButtonTake->click();
    EXPECT_FALSE(form.isVisible());
    // The fixture's own client has ID 1 and is the current record.
    EXPECT_EQ(TFormMandanten::TakeResult, 1);
}

TEST_F(MemberFormsTest, ClientChoiceOfOwnDatabaseLocksTheSharedFields) {
    TFormMandanten form;
    form.show();
    // Clicked while the table is in browse; the shared fields lock all the same.
    form.RadioButtonEigene->click();
    EXPECT_FALSE(form.EditHauptMandant->isEnabled());
    EXPECT_FALSE(form.CheckBoxEigeneArtikel->isEnabled());
    dm->TMandanten->edit();
    form.RadioButtonGemeinsam->click();
    EXPECT_TRUE(form.EditHauptMandant->isEnabled());
    EXPECT_TRUE(form.CheckBoxEigeneAdressen->isEnabled());
    // An optional that holds false means that the shared database was chosen; an empty optional
    // would not compare equal to it.
    EXPECT_EQ(TFormMandanten::EigeneDatenbankGewaehlt(), std::optional<bool>(false));
    dm->TMandanten->cancel();
}

// A save refused by a rule through the navigator leaves the window open and the record in edit.
TEST_F(MemberFormsTest, RefusedClientSavesKeepTheNewClientInEdit) {
    TFormMandanten form;
    form.show();
    form.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
    ASSERT_EQ(dm->TMandanten->state(), State::Insert);
    dm->TMandanten->fieldByName("Bezeichnung").setValue("Muster GmbH");
    // The new client has a name but no ID yet, so the rule about the number refuses the save
    // first.
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie eine Nummer ein!"));
    form.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
    EXPECT_EQ(dm->TMandanten->state(), State::Insert);

    // Second attempt on the same record, which is still in insert: now it has a number, but with
    // its own database it would use the directory that client 1 uses.
    form.RadioButtonEigene->click();
    dm->TMandanten->fieldByName("ID").setValue(2);
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Das Datenverzeichnis wird bereits von Mandant 1 verwendet!\nZwei "
                       "Firmen können nicht in einer Datenbank geführt werden."));
    form.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->TMandanten->state(), State::Insert);
    EXPECT_TRUE(form.isVisible());
    // What was entered before the first refusal is still there after the second.
    EXPECT_EQ(dm->TMandanten->fieldByName("Bezeichnung").asString(), "Muster GmbH");
    dm->TMandanten->cancel();
    // Reads the store again: the count of 1 shows that neither refused save wrote a record.
    dm->TMandanten->refresh();
    EXPECT_EQ(dm->TMandanten->recordCount(), 1);
}

TEST_F(MemberFormsTest, ADuplicateCountryKeyIsRefusedAndStaysInEdit) {
    // The country may be there already, and adding it again would fail on the very key that this
    // test is about.
    if (!dm->TLaender->locate("IDa", {"D"}))
        add(*dm->TLaender, {{"IDa", "D"}, {"Bezeichnung", "Deutschland"}});
    TFormLaender form;
    form.show();
    form.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
    dm->TLaender->fieldByName("IDa").setValue("D");
    dm->TLaender->fieldByName("Bezeichnung").setValue("Doppelt");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    form.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
    dialogs.verifyAllUsed();
    // The record is still in insert, so the user could correct the key; the test drops it with
    // `cancel`.
    EXPECT_EQ(dm->TLaender->state(), State::Insert);
    EXPECT_TRUE(form.isVisible());
    dm->TLaender->cancel();
}

// Search codes: MET with its sub-codes ROH (which has 12) and ALU.
class SearchCodeFormTest : public vx::test::ListFixture {
protected:
    // Builds the tree MET, MET-ROH, MET-ALU and MET-ROH-12, parents before their sub-codes.
    SearchCodeFormTest() {
        for (const auto& [pfad, code] :
             {std::pair{"", "MET"}, {"MET-", "ROH"}, {"MET-", "ALU"}, {"MET-ROH-", "12"}}) {
            // A record names only its own part of the code, so the level has to be set before each
            // `add`: the path "MET-ROH-" and the code "12" make MET-ROH-12.
            vx::shell::SuchCodePfad() = QString::fromLatin1(pfad);
            add(*dm->TSuchCode, {{"CodeIDa", code}, {"Bezeichnung", code}});
        }
        // Back to the top level, or a window opened by a test would start below MET-ROH.
        vx::shell::SuchCodePfad().clear();
    }
    // The path outlives the fixture; cleared here, the level a test ended on does not carry over
    // to the next one.
    ~SearchCodeFormTest() override { vx::shell::SuchCodePfad().clear(); }
    vx::test::ScriptedWindows windows;
};

TEST_F(SearchCodeFormTest, OpensBelowTheGivenCodeAndEscReturnsThatLevel) {
    // Filled inside the handler and checked after the call returns, when the window is gone.
    QString level;
    windows.onModal(QStringLiteral("TFormSuchCode"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormSuchCode&>(f);
        level = form.LabelHauptCode->text();
        EXPECT_EQ(form.table()->recordCount(), 1);  // the sub-code 12
        EXPECT_TRUE(form.ButtonBack->isEnabled());
        // Esc takes the level that is shown, not the row under the cursor: the result is MET-ROH
        // and not MET-ROH-12. The label has a closing dash, the result has none.
        vx::test::pressInWindow(&f, Qt::Key_Escape);
        return f.modalResult();
    });
    SuchCodeWaehlen(nullptr, QStringLiteral("MET-ROH"), true, false);
    EXPECT_EQ(level, QStringLiteral("MET-ROH-"));
    EXPECT_EQ(TFormSuchCode::TakeResult, QStringLiteral("MET-ROH"));
}

TEST_F(SearchCodeFormTest, AnUnknownCodeShowsNoList) {
    dialogs.expect(MessageKind::Error, QStringLiteral("Unbekannter Such-Code: MET-XYZ!"));
    SuchCodeWaehlen(nullptr, QStringLiteral("MET-XYZ"), true, false);
    // The code is checked before the window is made: the message appears, no window follows and
    // the result stays empty.
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_TRUE(TFormSuchCode::TakeResult.isEmpty());
}

TEST_F(SearchCodeFormTest, GoingDownIntoAnEmptyLevelTakesTheFullCodeAndUpReturnsToTheLevelLeft) {
    QString afterUp;
    windows.onModal(QStringLiteral("TFormSuchCode"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormSuchCode&>(f);
        EXPECT_TRUE(form.table()->locate(QStringLiteral("CodeIDa"), {QStringLiteral("ROH")}));
        // Going down closes the window only when there is nothing below. Under ROH there is 12, so
        // the window stays and shows that level.
        form.StufeRunter();  // MET-ROH- has 12
        EXPECT_TRUE(f.isVisible());
        form.StufeZurueck();
        // Back up, the cursor must be on the code that was left, not on the first row of the
        // level.
        afterUp = vx::shell::fieldText(form.table(), QStringLiteral("CodeIDa"));
        EXPECT_TRUE(form.table()->locate(QStringLiteral("CodeIDa"), {QStringLiteral("ALU")}));
        // Nothing is below ALU, so this step ends the choice with the whole code MET-ALU as its
        // result.
        form.StufeRunter();  // MET-ALU- is empty
        return f.modalResult();
    });
    SuchCodeWaehlen(nullptr, QStringLiteral("MET"), true, false);
    EXPECT_EQ(afterUp, QStringLiteral("ROH"));
    EXPECT_EQ(TFormSuchCode::TakeResult, QStringLiteral("MET-ALU"));
}

TEST_F(SearchCodeFormTest, ASavedCodeCannotBeChanged) {
    TFormSuchCode form;
    form.show();
    // The path is empty, so the window is at the top level and the record put in edit is MET. An
    // existing code locks the edit and hides LabelRest; the insert below reverses both.
    dm->TSuchCode->edit();
    EXPECT_TRUE(form.EditCode->isReadOnly());
    EXPECT_FALSE(form.LabelRest->isVisible());
    dm->TSuchCode->cancel();
    dm->TSuchCode->insert();
    EXPECT_FALSE(form.EditCode->isReadOnly());
    EXPECT_TRUE(form.LabelRest->isVisible());
    dm->TSuchCode->cancel();
}

class InputListFormTest : public vx::test::ListFixture {
protected:
    // The picker calls use an editor window that must exist beforehand; without it
    // `EingabeListeWaehlen` opens nothing.
    InputListFormTest() { EingabeListenFormErzeugen(); }
    // Also runs after the test that has freed the editor itself, so freeing twice must do no harm.
    ~InputListFormTest() override { EingabeListenFormFreigeben(); }
    vx::test::ScriptedWindows windows;
};

TEST_F(InputListFormTest, ShowsOneKindAndTakesItsKey) {
    qint64 shown = -1;
    QString caption;
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormEingabeListen&>(f);
        caption = f.windowTitle();
        // The help code is 3000 plus the kind of list, so 3007 for kind 7.
        EXPECT_EQ(f.helpCode(), 3000 + 7);
        form.TEingabeListen()->append();
        form.TEingabeListen()->fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("NORD"));
        form.TEingabeListen()
            ->fieldByName(QStringLiteral("Bezeichnung"))
            .setValue(QStringLiteral("Nordtour"));
        // The new entry has not been posted; the button saves it and only then takes its key.
        form.ToolButtonTake->click();  // saves first
        // Counted while the handler runs, because the table is closed once the picker call
        // returns.
        shown = form.TEingabeListen()->recordCount();
        return f.modalResult();
    });
    EingabeListeWaehlen(7, true);
    EXPECT_EQ(caption, QStringLiteral("Touren"));
    EXPECT_EQ(TFormEingabeListen::TakeResult, QStringLiteral("NORD"));
    EXPECT_GE(shown, 1);
    EXPECT_FALSE(FormEingabeListen()->TEingabeListen()->isOpen());  // closed afterwards
    // The module's cursor sees the new entry at once.
    EXPECT_TRUE(dm->TELLink->locate(QStringLiteral("Kennung;IDa"), {7, QStringLiteral("NORD")}));
}

// The first entry of an empty list is typed into the grid as a user does: the key into the
// new row's first column, the name into the next, then taken.
struct FirstKeyCase {
    // The kind of list, given to the picker and found again in the field Kennung of the saved
    // entry.
    int art;
    const char* key;
    // True when the key is a number kept in ID; otherwise it is text kept in IDa.
    bool numerisch;
};

class FirstKeyTest : public InputListFormTest,
                     public ::testing::WithParamInterface<FirstKeyCase> {};

// Goes through the whole path for each kind: F2 starts a record, the two cells are filled by
// typing, the take button saves, and the entry is then looked up through the module's cursor.
TEST_P(FirstKeyTest, AnEmptyListTakesItsFirstKeyFromTheGrid) {
    const FirstKeyCase& c = GetParam();
    qint64 rows = -1;
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormEingabeListen&>(f);
        EXPECT_TRUE(form.TEingabeListen()->isEmpty());
        vx::test::pressInWindow(&f, Qt::Key_F2);
        EXPECT_EQ(form.TEingabeListen()->state(), State::Insert);
        EXPECT_EQ(form.DBGrid->currentIndex().row(), 0);
        // A key on the grid opens the cell's editor with it, the rest go into the editor; Tab
        // leaves the cell and opens the next one's editor.
        const auto editor = [&form]() -> QLineEdit* {
            // Line edits that are hidden are found as well, so only a visible one counts as the
            // open editor.
            for (QLineEdit* e : form.DBGrid->findChildren<QLineEdit*>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        // Types one cell. With no editor open, the first character goes to the grid and opens one:
        // for "NORD" the grid gets "N" and the editor "ORD". After the Tab the next editor is
        // already open, so "Erster Eintrag" goes into it whole.
        const auto eintippen = [&](const QString& text) {
            QLineEdit* offen = editor();
            if (!offen)
                vx::test::type(form.DBGrid, text.left(1));
            QLineEdit* e = offen ? offen : editor();
            // A failed ASSERT returns from the lambda only, which is why the lambda has no return
            // value; the test itself goes on.
            ASSERT_TRUE(e);
            vx::test::type(e, offen ? text : text.mid(1));
            vx::test::press(e, Qt::Key_Tab);
        };
        eintippen(QString::fromLatin1(c.key));
        eintippen(QStringLiteral("Erster Eintrag"));
        form.ToolButtonTake->click();  // saves first
        rows = form.TEingabeListen()->recordCount();
        return f.modalResult();
    });
    EingabeListeWaehlen(c.art, true);
    // The result is text for both sorts of key, so the number 8400 comes back as "8400".
    EXPECT_EQ(TFormEingabeListen::TakeResult, QString::fromLatin1(c.key));
    EXPECT_EQ(rows, 1);
    // The lookup needs the key in the type of its field: kind 18 searches ID for the number 8400,
    // kind 7 searches IDa for "NORD".
    const QVariant key = c.numerisch ? QVariant(QString::fromLatin1(c.key).toInt())
                                     : QVariant(QString::fromLatin1(c.key));
    ASSERT_TRUE(dm->TELLink->locate(
        c.numerisch ? QStringLiteral("Kennung;ID") : QStringLiteral("Kennung;IDa"), {c.art, key}))
        << c.art;
    EXPECT_EQ(dm->TELLink->fieldByName(QStringLiteral("Bezeichnung")).asString(),
              QStringLiteral("Erster Eintrag"));
}

INSTANTIATE_TEST_SUITE_P(Lists, FirstKeyTest,
                         ::testing::Values(FirstKeyCase{3, "D", false},
                                           FirstKeyCase{7, "NORD", false},
                                           FirstKeyCase{2, "BY", false},
                                           FirstKeyCase{18, "8400", true}));

TEST_F(InputListFormTest, KeysSwitchEditModeOnAndReadOnlyEmployeesGetNone) {
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormEingabeListen&>(f);
        EXPECT_FALSE(form.editMode());
        // The window opens with edit mode off; F2 switches it on and starts a new record in one
        // step.
        vx::test::pressInWindow(&f, Qt::Key_F2);
        EXPECT_EQ(form.TEingabeListen()->state(), State::Insert);
        EXPECT_TRUE(form.editMode());
        // Drops the empty record, so that closing the window has nothing to save.
        form.TEingabeListen()->cancel();
        return DialogResult::Cancel;
    });
    EingabeListeWaehlen(7, false);

    // The last argument makes the employee read-only. The login comes before the second opening,
    // which must find the edit button disabled and F2 without effect.
    login(1, true, true);
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormEingabeListen&>(f);
        EXPECT_FALSE(form.ToolButtonEdit->isEnabled());
        vx::test::pressInWindow(&f, Qt::Key_F2);
        EXPECT_EQ(form.TEingabeListen()->state(), State::Browse);
        return DialogResult::Cancel;
    });
    EingabeListeWaehlen(7, false);
}

TEST_F(InputListFormTest, WorkProcessCodesComeFromTheProgramFolderWithThreeDigits) {
    // The work-process codes keep their own list in the program folder.
    dm->database()->createTable(
        dm->programDir(),
        vx::core::schema::Catalogue::instance().byTable(u"EingabeListen")->definition(0));
    QString folder, text;
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormEingabeListen&>(f);
        folder = form.TEingabeListen()->folder();
        // The kind is set beforehand because `add` names only ID and Bezeichnung.
        vx::shell::eingabeListen().EingabeListeArt = 30;
        vx::test::ListFixture::add(*form.TEingabeListen(), {{"ID", 7}, {"Bezeichnung", "Sägen"}});
        // The three digits belong to the display text only: the stored number is 7, shown as
        // "007".
        text = form.TEingabeListen()->fieldByName(QStringLiteral("ID")).displayText();
        return DialogResult::Cancel;
    });
    EingabeListeWaehlen(30, false);
    // Canonical paths compare the directories themselves, whatever links or spellings lead to
    // them.
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(dm->programDir()).canonicalPath());
    EXPECT_EQ(text, QStringLiteral("007"));
}

TEST_F(InputListFormTest, NothingOpensWithoutTheEditor) {
    // Undoes what the constructor prepared, so the call below finds no editor.
    EingabeListenFormFreigeben();
    EingabeListeWaehlen(7, true);
    EXPECT_TRUE(windows.shown().isEmpty());
}

TEST_F(InputListFormTest, AccountPickerNeedsAnAccountingInterface) {
    TFormMwStSaetze form;
    form.show();
    // Without an accounting interface the button gives this message and opens no picker.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("In den Einstellungen den Mandanten ist keine Fibuschnittstelle "
                                  "ausgewählt!"));
    form.ButtonFibuKonten->click();
    EXPECT_TRUE(windows.shown().isEmpty());

    vx::shell::listenEinstellungen().FiBuSchnittstelle = 1;
    // A record to write to, since the chosen account goes into the VAT rate that is being edited.
    add(*dm->TMwStSaetze, {{"ID", 3}});
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        auto& list = static_cast<TFormEingabeListen&>(f);
        EXPECT_TRUE(list.takeAction()->isVisible());
        // Accounts are the entries of kind 18, whose key is the number in ID.
        vx::shell::eingabeListen().EingabeListeArt = 18;
        vx::test::ListFixture::add(*list.TEingabeListen(),
                                   {{"ID", 4400}, {"Bezeichnung", "Erlöse"}});
        list.ToolButtonTake->click();
        return f.modalResult();
    });
    // The rate must be in edit before the click, so that the account chosen, 4400, can be written
    // to its field.
    dm->TMwStSaetze->edit();
    form.ButtonFibuKonten->click();
    EXPECT_EQ(dm->TMwStSaetze->fieldByName(QStringLiteral("FiBuKontoEK")).asInteger(), 4400);
    dm->TMwStSaetze->cancel();
    // The settings are shared, and an interface left at 1 would change what later tests see.
    vx::shell::listenEinstellungen() = {};
}

}  // namespace

namespace {

// One kind of employee and the state that F8 must lead to; F2 must leave the table in browse for
// both.
struct LotKeysCase {
    const char* name;
    bool readOnly;
    State afterF8;
};

class LotKeysTest : public vx::test::ListFixture,
                    public ::testing::WithParamInterface<LotKeysCase> {};

// Lots come from stock bookings: keys never create them, and read-only employees only browse.
TEST_P(LotKeysTest, EditOnlyForNormalEmployeesAndNeverInsert) {
    const LotKeysCase& c = GetParam();
    // Set before the table and the window are used. The table may still be closed at this point,
    // so it is opened only if needed.
    setSystemSwitches("ArtikelLose=1");
    vx::db::Table& t = *dm->TArtikelLose;
    if (!t.isOpen())
        t.open();
    add(t, {{"ArtikelIDa", "A1"}, {"LosIDa", "L-1"}});
    // The login has to come before the window is built, which then opens for this employee.
    login(1, true, c.readOnly);
    TFormArtikelLose form;
    form.setTakeMode(true);
    form.show();
    vx::test::pressInWindow(&form, Qt::Key_F2);
    EXPECT_EQ(t.state(), State::Browse);
    vx::test::pressInWindow(&form, Qt::Key_F8);
    EXPECT_EQ(t.state(), c.afterF8);
    // Ends the edit that F8 started for a normal employee, so that both cases take the lot from
    // browse.
    t.cancel();
    form.ToolButtonTake->click();
    // A read-only employee cannot edit a lot but can still take it.
    EXPECT_EQ(TFormArtikelLose::TakeResult, t.fieldByName(QStringLiteral("ID")).asInteger());
}

INSTANTIATE_TEST_SUITE_P(Table, LotKeysTest,
                         ::testing::Values(LotKeysCase{"Normal", false, State::Edit},
                                           LotKeysCase{"ReadOnly", true, State::Browse}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page at index 2 needs both conditions: {3, false} and {1, true} each meet one of them and
// keep it hidden, and only {3, true} shows it.
TEST_F(MemberFormsTest, AccountPageNeedsInterfaceThreeWithIndividualAccounts) {
    struct {
        int schnittstelle;
        bool individuell;
        bool shown;
    } cases[] = {{0, false, false}, {3, false, false}, {3, true, true}, {1, true, false}};
    for (const auto& c : cases) {
        // Set before the window is built, because the pages are checked straight after
        // construction, without a `show`.
        vx::shell::listenEinstellungen().FiBuSchnittstelle = c.schnittstelle;
        vx::shell::listenEinstellungen().FibuKontenIndividuell = c.individuell;
        TFormWarengruppen form;
        // `isTabVisible` tells whether the tab is hidden in the tab widget, not whether it is on
        // the screen, so it works for a window that was not shown.
        EXPECT_EQ(form.PageControl->isTabVisible(2), c.shown) << c.schnittstelle;
        // The neighbouring page does not depend on these settings and must stay in all four cases.
        EXPECT_TRUE(form.PageControl->isTabVisible(1));
    }
    // Back to the defaults, as the settings outlive the test.
    vx::shell::listenEinstellungen() = {};
}

}  // namespace
