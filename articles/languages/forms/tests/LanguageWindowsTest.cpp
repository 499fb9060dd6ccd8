/*
 * Drives both language windows against a client fixture, with message boxes and modal windows
 * answered by scripts. Each test puts the dataset into the state the window needs, opens the
 * window, sends keys or clicks, and then checks the record state as well as the window. Expected
 * messages must be queued before the action that raises them, and verifyAllUsed then proves that
 * they appeared. A second fixture repeats the unit choice with the edition switch on.
 */
#include "articles/languages/forms/LanguageRegistration.h"
#include "articles/languages/forms/TDlgArtikelSprache.h"
#include "articles/languages/forms/TFormSprachen.h"
#include "articles/languages/tests/LanguageFixture.h"
#include "core/settings/Switches.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "testsupport/ScriptedWindows.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class LanguageWindowsTest : public vx::test::LanguageFixture {
protected:
    // The catalogue is shared by the whole process and a registered picker captures this fixture,
    // so it is emptied before the fixture and its rules are gone.
    ~LanguageWindowsTest() override { vx::ui::catalogue().clear(); }
    // Hands the key straight to the form's preview, so a test sees what the form does with it, not
    // what the focused control would type. The result tells whether the form claimed the key.
    bool press(vx::ui::Form& form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        return form.previewKeyDown(e);
    }
    vx::test::ScriptedWindows windows;
};

// The fixture's article 4711 has the language DE, so a text in DE triggers the warning. The answer
// No must leave window and insert untouched, which lets the same record be saved with Yes
// afterwards.
TEST_F(LanguageWindowsTest, TheArticlesOwnLanguageIsSavedOnlyAfterYes) {
    texte().append();
    TDlgArtikelSprache dlg(*dm->dataSource(&texte()));
    dlg.PrepareCaption();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"Sprachtext zu Artikel 4711");
    EXPECT_EQ(dlg.helpCode(), 81400);
    texte().fieldByName(QStringLiteral("SpracheIDa")).setValue(QStringLiteral("DE"));
    texte().fieldByName(QStringLiteral("Sprachtext")).setValue(QStringLiteral("Schraube"));
    const QString warning =
        QStringLiteral("Die Sprache \"DE\" entspricht der beim Artikel hinterlegten!\n"
                       "Dennoch speichern?");
    dialogs.expect(MessageKind::Warning, warning, DialogResult::No);
    press(dlg, Qt::Key_F2);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(texte().state(), vx::db::State::Insert);
    dialogs.expect(MessageKind::Warning, warning, DialogResult::Yes);
    dlg.ButtonSave->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(texte().state(), vx::db::State::Browse);
    // One row shows that the refused first attempt wrote nothing.
    EXPECT_EQ(rowsOf(texte(), "IDa", QStringLiteral("4711")), 1);
}

// Runs the same key through both windows, because they pass a different last argument to
// languageMemoKey.
TEST_F(LanguageWindowsTest, CtrlITypesAMarkerInTheDialogAndNothingInTheList) {
    texte().append();
    TDlgArtikelSprache dlg(*dm->dataSource(&texte()));
    dlg.show();
    dlg.activateWindow();
    dlg.MemoSprachtext->setFocus();
    EXPECT_TRUE(press(dlg, Qt::Key_I, Qt::ControlModifier));
    EXPECT_EQ(dlg.MemoSprachtext->toPlainText(), u"^I");
    dlg.MemoSprachtext->selectAll();
    press(dlg, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(dlg.MemoSprachtext->toPlainText(), u"{B}^I{b}");
    // The appended record is still pending, so cancelling asks first; No discards it and the
    // dataset returns to Browse.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Datensatz speichern?"),
                   DialogResult::No);
    dlg.ButtonAbbrechen->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(texte().state(), vx::db::State::Browse);

    // The append below is refused unless the rules know the kind of text being translated.
    rules->SprachTextTable = 250;
    rules->SprachTextIDa = QStringLiteral("AGB");
    TFormSprachen form(*rules);
    form.show();
    form.activateWindow();
    sprachen().append();
    form.MemoSprachtext->setFocus();
    EXPECT_TRUE(press(form, Qt::Key_I, Qt::ControlModifier));
    EXPECT_TRUE(press(form, Qt::Key_T, Qt::ControlModifier));
    EXPECT_EQ(form.MemoSprachtext->toPlainText(), u"^T");
    sprachen().cancel();
}

// With a pending record the first Escape ends the edit: after No the row is dropped but the window
// stays. The second finds the dataset in Browse and closes the window without a question.
TEST_F(LanguageWindowsTest, EscapeWhileTypingAsksAndStaysOpenASecondEscapeCloses) {
    rules->SprachTextTable = 250;
    rules->SprachTextIDa = QStringLiteral("AGB");
    TFormSprachen form(*rules);
    form.show();
    EXPECT_EQ(form.helpCode(), 81450);
    sprachen().append();
    sprachen().fieldByName(QStringLiteral("SpracheIDa")).setValue(QStringLiteral("EN"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Sprachtext speichern?"),
                   DialogResult::No);
    press(form, Qt::Key_Escape);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sprachen().state(), vx::db::State::Browse);
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LanguageWindowsTest, TheTextBlocksLanguageButtonOpensTheTranslationList) {
    add(*dm->TTextbausteine,
        {{"IDa", "AGB"}, {"Bezeichnung", "Bedingungen"}, {"DruckText", "Es gilt"}});
    vx::articles::registerLanguageWindows(vx::ui::catalogue(), [this] { return rules.get(); });
    // The title is copied inside the callback because the form is a local of the picker and no
    // longer exists once the click returns.
    QString caption;
    windows.onModal(QStringLiteral("TFormSprachen"), [&](vx::ui::Form& w) {
        caption = w.windowTitle();
        return DialogResult::Cancel;
    });
    TFormTextbausteine list;
    list.show();
    // The language button works on the current text block, so AGB must be current; its DruckText
    // becomes the template "Es gilt".
    ASSERT_TRUE(dm->TTextbausteine->locate(QStringLiteral("IDa"), {QStringLiteral("AGB")}));
    list.ButtonSprachen->click();
    EXPECT_EQ(caption, u"Sprachen zu Textbaustein AGB");
    EXPECT_EQ(rules->SprachTextTable, 250);
    EXPECT_EQ(rules->SprachTextIDa, u"AGB");
    EXPECT_EQ(rules->SprachTextVorlage, u"Es gilt");
}

}  // namespace

namespace {

// Starts the client with switches that turn on EditionSorvanta, which the test asserts before
// relying on it.
class SorvantaLanguageTest : public vx::test::LanguageFixture {
protected:
    SorvantaLanguageTest() : LanguageFixture("Modus=4\nLeistungen=0") {}
    ~SorvantaLanguageTest() override { vx::ui::catalogue().clear(); }
};

TEST_F(SorvantaLanguageTest, TheUnitIsAPriceUnitTakenFromItsList) {
    ASSERT_TRUE(vx::core::switches().EditionSorvanta);
    add(*dm->TPreiseinheiten, {{"IDa", "100"}, {"Bezeichnung", "je 100 Stück"}});
    bool asked = false;
    // Stands in for the price unit window: it notes takeMode, which the dialog fills from its
    // editing state, and always returns 100.
    vx::ui::catalogue().addPicker(QStringLiteral("PreiseinheitWaehlen"),
                                  [&asked](const vx::ui::PickRequest& r) {
                                      asked = r.takeMode;
                                      return std::optional<QString>(QStringLiteral("100"));
                                  });
    // Without the append the dialog would not be editing, takeMode would be false and the returned
    // 100 would be ignored.
    texte().append();
    TDlgArtikelSprache dlg(*dm->dataSource(&texte()));
    dlg.PrepareCaption();
    dlg.show();
    EXPECT_EQ(dlg.ButtonMengenEinheit->text(), u"Preiseinheit");
    // The list source is changed when the dialog shows, so this check has to follow show(). It
    // searches for a part of the entry, as the list shows both IDa and Bezeichnung.
    EXPECT_GE(dlg.ComboBoxMengenEinheit->findText(QStringLiteral("100"), Qt::MatchContains), 0)
        << "the lookup lists the price units";
    dlg.ButtonMengenEinheit->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(texte().fieldByName(QStringLiteral("MengenEinheitIDa")).asString(), u"100");
    texte().cancel();
}

}  // namespace
