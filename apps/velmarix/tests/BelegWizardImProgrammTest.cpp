// The document wizard of the main menu on a new installation: its OK saves the invoice, prints
// it through the client's print definition and books it with its open item.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormBelegWizard.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "printforms/forms/TDlgDrucken.h"
#include "shell/QuickSetup.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A new installation after the quick set-up, with one customer and one article at 19 %.
class BelegWizardImProgrammTest : public vx::test::ClientFixture {
protected:
    // The clock is declared before the client and so is fixed at 10 April 2026 before the client
    // is assembled. The body follows the order of a real set-up: fill in the client record, save
    // the quick set-up, reopen the client, load its settings, and only then add the customer and
    // the article.
    BelegWizardImProgrammTest() : clock(QDate(2026, 4, 10)), client(*dm) {
        vx::test::grantAllDocumentRights();
        Table& m = mandanten();
        // EXPECT is used because ASSERT contains a return statement that a constructor does not
        // allow; a failure here is reported, but the set-up goes on.
        EXPECT_TRUE(m.locate("ID", {1}));
        // The flag stays set from the edit of the client record until the quick set-up is saved,
        // and is taken back before the client is opened normally.
        dm->NeuerMandant = true;
        m.edit();
        f(m, "Name1").setValue(QStringLiteral("Muster GmbH"));
        f(m, "Ort").setValue(QStringLiteral("Stuttgart"));
        f(m, "WaehrungIDa").setValue(QStringLiteral("€"));
        vx::shell::QuickSetupChoices c;
        c.firstYear = 2026;
        vx::shell::saveQuickSetup(*dm, c);
        dm->NeuerMandant = false;
        openClient(1);
        dm->SetEinstellungen();
        vx::test::registerProgramWindows();

        Table& a = *dm->TAdressen;
        a.append();
        // No debtor account is given to the customer, which is why both tests meet the question
        // about assigning one.
        f(a, "Name1").setValue(QStringLiteral("Kunde AG"));
        f(a, "MatchCode").setValue(QStringLiteral("KUNDE"));
        f(a, "GruppeIDa").setValue(QStringLiteral("K"));
        f(a, "Ort").setValue(QStringLiteral("Ulm"));
        a.post();
        Table& t = *dm->TArtikel;
        t.append();
        f(t, "IDa").setValue(QStringLiteral("1001"));
        f(t, "Bezeichnung").setValue(QStringLiteral("Schraube"));
        // The net price gives the total checked later: 3 x 10.00 = 30.00, plus 19 % makes 35.70.
        f(t, "VKNetto").setValue(10.0);
        t.post();
    }
    ~BelegWizardImProgrammTest() override { vx::test::endProgramWindows(); }

    static vx::db::Field& f(Table& t, const char* name) {
        return t.fieldByName(QString::fromLatin1(name));
    }
    // Offers the key to the form's preview first and passes it to the focused widget only if the
    // form did not take it. A widget must have the focus by then, so the window has to be active
    // before this is called.
    static void key(TFormBelegWizard& w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!w.previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
    }
    // Types as a user would: selecting everything makes the text replace the old content, and Tab
    // leaves the field so that whatever the form does on leaving it takes place before the next
    // step.
    static void eingabe(vx::ui::DbEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        vx::test::type(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The open item of invoice 4/`id`: its status letter; empty when there is none.
    QString posten(int id) {
        // Reads through its own table object, so the cursor of the data module's open items is not
        // moved.
        Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(QStringLiteral("OffenePosten"));
        t.open();
        if (!t.locate("OPArt;BelegID", {QStringLiteral("O"), id}))
            return {};
        return t.fieldByName(QStringLiteral("Status")).asString();
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
};

TEST_F(BelegWizardImProgrammTest, OkSavesPrintsAndBooksTheInvoice) {
    vx::test::ScriptedWindows windows;
    // The handlers are registered before the command is run, since the windows open modally within
    // that one call. Each clicks a button and passes on the result the form itself has set.
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt4"))->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TFormBelegWizard"), [](vx::ui::Form& dlg) {
        auto& w = static_cast<TFormBelegWizard&>(dlg);
        w.activateWindow();
        // Without an active window there may be no focus widget for the key events sent below.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        eingabe(w.EditMatchCode, "KUNDE");
        key(w, Qt::Key_F2);
        eingabe(w.EditArtikelIDa, "1001");
        eingabe(w.EditMenge, "3");
        key(w, Qt::Key_F2);
        w.ButtonWeiter->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgDrucken"), [](vx::ui::Form& f) {
        static_cast<TDlgDrucken&>(f).ButtonDrucken->click();
        return f.modalResult();
    });
    // The last step's button saves; the wizard then closes on its question.
    // The customer chosen gets his debtor account as soon as he is chosen.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Kunde hat kein Debitorenkonto!\nSoll ihm eine individuelle "
                                  "Nummer vergeben werden?"),
                   DialogResult::Yes);
    // This question comes after the invoice was saved; Yes closes the wizard and does not undo the
    // invoice, as the checks at the end show.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                   DialogResult::Yes);
    dialogs.expectFiles({program.path() + QStringLiteral("/Rechnung-1.pdf")});
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   DialogResult::Yes);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("BelegWizard1"), nullptr));
    dialogs.verifyAllUsed();

    // The wizard leaves the editor's cursor on the invoice it saved.
    Table& b = *dm->TBelege;
    ASSERT_EQ(f(b, "GruppeID").asInteger(), 4);
    // The number is taken from the cursor before the refresh, then used to find the row again, so
    // that the values compared are the stored ones.
    const int id = f(b, "ID").asInteger();
    b.refresh();
    ASSERT_TRUE(b.locate("GruppeID;ID", {4, id}));
    // The tolerance of half a cent absorbs floating-point error but would not let a wrong cent
    // pass.
    EXPECT_NEAR(f(b, "BetragBrutto").asFloat(), 35.70, 0.005);
    EXPECT_EQ(f(b, "Status").asInteger(), 8);
    // This "O" is the item's Status; the "O" that posten searches for is its OPArt, a different
    // field.
    EXPECT_EQ(posten(id), QStringLiteral("O"));
}

// "Beleg" goes on in the full editor, shown for the wizard: saving there ends it with OK.
TEST_F(BelegWizardImProgrammTest, SavingInTheEditorOpenedFromTheWizardClosesIt) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt4"))->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TFormBelegWizard"), [](vx::ui::Form& dlg) {
        auto& w = static_cast<TFormBelegWizard&>(dlg);
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        eingabe(w.EditMatchCode, "KUNDE");
        key(w, Qt::Key_F2);
        eingabe(w.EditArtikelIDa, "1001");
        eingabe(w.EditMenge, "3");
        key(w, Qt::Key_F2);
        // The editor opens from inside this click, so its handler below is finished before the
        // wizard's result is read in the next line.
        w.ButtonBeleg->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Kunde hat kein Debitorenkonto!\nSoll ihm eine individuelle "
                                  "Nummer vergeben werden?"),
                   DialogResult::Yes);
    // Checks inside a handler prove nothing if the window never opens; the flag shows that this
    // one did run.
    bool imEditor = false;
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form& form) {
        auto& editor = static_cast<TFormBeleg&>(form);
        imEditor = true;
        // The editor counts as opened by a caller only while it serves the wizard. After the
        // command the same call must give false, so that a later normal opening does not inherit
        // the mode.
        EXPECT_TRUE(editor.vonAufrufer());
        editor.ButtonSpeichern->click();
        // Saving must hide the editor by itself, before the scripted handler returns.
        EXPECT_FALSE(editor.isVisible());
        return editor.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("BelegWizard1"), nullptr));
    dialogs.verifyAllUsed();
    ASSERT_TRUE(imEditor);
    TFormBeleg* editor = vx::beleg::formBeleg();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->modalResult(), DialogResult::Ok);
    EXPECT_FALSE(editor->vonAufrufer());
    Table& b = *dm->TBelege;
    // Browse means that no insert or edit is left pending, so the document was posted; the ID that
    // is no longer null shows that it also received its number.
    EXPECT_EQ(b.state(), vx::db::State::Browse);
    EXPECT_EQ(f(b, "GruppeID").asInteger(), 4);
    EXPECT_FALSE(f(b, "ID").isNull());
}

}  // namespace
