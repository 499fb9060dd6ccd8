/*
 * Tests the document editor as a whole: layout, keys, header fields, messages and what is stored
 * on closing. The fixture saves an offer, an order and an invoice with two positions and leaves
 * the table browsing. show then moves to a document and creates the window on its first call only.
 * Tests change the table or press keys and look at the controls, which follow the current record
 * and its editing state. Message boxes and modal dialogs are answered by scripts that have to be
 * set up before the action that opens them.
 */
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/Gequetscht.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/PageControl.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An offer, an order and an invoice with two positions; the editor over them.
class TFormBelegTest : public vx::test::BelegFixture {
protected:
    TFormBelegTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        // Group, number and kind: offer 1/1 and order 2/1. The invoice is made by the base fixture
        // in group 4 with the number nr.
        kopf(1, 1, 1);
        kopf(2, 1, 2);
        beleg();
        position(1, {{"Menge", 2}, {"EinzelPreis", 10.0}});
        position(2, {{"Menge", 1}, {"EinzelPreis", 5.0}});
        // Ends the editing of the header, so the tests begin in the browse state.
        belege().cancel();
    }
    // The window goes first. The scripted dialogs are declared after it and would otherwise be
    // destroyed while it still exists.
    ~TFormBelegTest() override { form.reset(); }

    void kopf(int gruppe, int id, int art) {
        add(belege(), {{"GruppeID", gruppe},
                       {"ID", id},
                       {"ArtID", art},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
    }
    // Moves the table before the window opens, so the editor starts on the wanted document. A
    // second call reuses the window and shows it again.
    TFormBeleg& show(int gruppe, int id) {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        if (!form)
            form = std::make_unique<TFormBeleg>(module);
        form->show();
        return *form;
    }
    // Hands the key to the form's preview directly, so no focus is needed. The result tells
    // whether the form used the key up.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }
    // A name that is not found fails the test and counts as not shown, so a check for a hidden
    // control cannot pass on a misspelt name.
    bool shown(const char* name) {
        QWidget* w = form->control(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w && form->isShown(w);
    }
    QString text(const char* name) {
        auto* l = qobject_cast<QLabel*>(form->control(QString::fromLatin1(name)));
        return l ? l->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<TFormBeleg> form;
    vx::test::ScriptedDialogs dialogs;
};

TEST_F(TFormBelegTest, OpensOnAnExistingInvoiceWithItsPositions) {
    TFormBeleg& ed = show(4, nr);
    EXPECT_EQ(ed.objectName(), QStringLiteral("TFormBeleg"));
    // The field shows the number with a thousands dot, which is removed before comparing.
    EXPECT_EQ(ed.EditAdresseID->text().remove(u'.'), QStringLiteral("1000"));
    EXPECT_EQ(ed.DBGridPositionen->model()->rowCount(), 2);
    // These two controls belong to other groups and have to be hidden on an invoice.
    EXPECT_FALSE(shown("EditAuftragsnummer"));
    EXPECT_FALSE(shown("LabelGueltigBis"));
    EXPECT_EQ(ed.ButtonBelegAdresse->toolTip(), QStringLiteral("Lieferadresse [Alt]+[F3]"));
    // Nothing is being edited yet, so there is nothing to save and the navigator can be used.
    EXPECT_FALSE(ed.isShown(ed.ButtonSpeichern));
    EXPECT_TRUE(ed.DBNavigator->isEnabled());
    EXPECT_FALSE(ed.StaticTextBelegart->text().isEmpty());
}

// The layout follows the group of the document on screen, also when moving by key.
TEST_F(TFormBelegTest, AltPageDownMovesOnAndTheLayoutFollowsTheGroup) {
    TFormBeleg& ed = show(1, 1);
    EXPECT_TRUE(shown("LabelGueltigBis"));
    EXPECT_EQ(text("LabelGueltigBis"), QStringLiteral("gültig bis"));
    EXPECT_TRUE(shown("EditGueltigBis"));
    // The preview returns false although the move has taken place; the next line shows the order
    // as the current document.
    EXPECT_FALSE(key(Qt::Key_PageDown, Qt::AltModifier));
    EXPECT_EQ(f("GruppeID").asInteger(), 2);
    // One label serves both groups: "gültig bis" on the offer becomes "Nummer" on the order, and
    // the date field beside it disappears.
    EXPECT_EQ(text("LabelGueltigBis"), QStringLiteral("Nummer"));
    EXPECT_FALSE(shown("EditGueltigBis"));
    // The group the layout was last set up for must match the document: 1/1, then 2/1, then the
    // invoice in group 4, and back to 2.
    EXPECT_EQ(ed.layout().eingerichteteGruppe(), 2);
    key(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(ed.layout().eingerichteteGruppe(), 4);
    key(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(ed.layout().eingerichteteGruppe(), 2);
}

TEST_F(TFormBelegTest, EditButtonsFollowTheDocumentsState) {
    TFormBeleg& ed = show(4, nr);
    belege().edit();
    EXPECT_TRUE(ed.isShown(ed.ButtonSpeichern));
    EXPECT_TRUE(ed.isShown(ed.ButtonAbbrechen));
    // Moving to another record is locked while the document is being edited.
    EXPECT_FALSE(ed.DBNavigator->isEnabled());
    // New positions can be added only while the document is being edited; after the cancel the
    // button is disabled again.
    EXPECT_TRUE(ed.ButtonRNew->isEnabled());
    belege().cancel();
    EXPECT_FALSE(ed.isShown(ed.ButtonSpeichern));
    EXPECT_FALSE(ed.ButtonRNew->isEnabled());
}

// Esc right after a sub-dialog that used it up does not end the editing.
TEST_F(TFormBelegTest, EscEndsTheEditingUnlessItWasUsedUp) {
    TFormBeleg& ed = show(4, nr);
    belege().append();
    // The group is set by hand because the new record has none yet.
    f("GruppeID").setValue(4);
    ed.kontext().auswahl.EscVerbraucht = true;
    // The first Esc only uses up the flag: the record stays in insert and no question is asked.
    // The second Esc finds the flag cleared and ends the editing.
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(belege().state(), State::Insert);
    EXPECT_FALSE(ed.kontext().auswahl.EscVerbraucht);
    // Answering No throws the new document away, which brings the table back to browsing.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Beleg speichern?"),
                   DialogResult::No);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_TRUE(ed.isVisible()) << "an editing editor only ends the editing";
}

TEST_F(TFormBelegTest, LeavingTheHeaderOfADocumentWithoutAddressIsRefused) {
    TFormBeleg& ed = show(4, nr);
    belege().edit();
    f("AdresseID").setValue(QVariant());
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Weisen Sie dem Beleg erst eine Adresse zu!"));
    // The page change reports the refusal by returning false, and the header page stays in front.
    EXPECT_FALSE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    EXPECT_EQ(ed.PageControl->activePageIndex(), TFormBeleg::TabSheetKopfFuss);
    // With an address set the same call succeeds and no message is expected, so the refusal
    // depended on the address alone.
    f("AdresseID").setValue(1000);
    EXPECT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    belege().cancel();
}

TEST_F(TFormBelegTest, HeaderMemoKeysInsertPrintCommandsWhileEditing) {
    TFormBeleg& ed = show(4, nr);
    ed.activateWindow();
    // The memo gets the focus below and takes real key events, so the window has to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    QWidget* fett2 = ed.control(QStringLiteral("ButtonFett2"));
    ASSERT_TRUE(fett2);
    EXPECT_TRUE(fett2->isHidden());
    ed.MemoKopftext->setFocus();
    EXPECT_FALSE(fett2->isHidden()) << "shown while a header memo has the focus";
    belege().edit();
    ed.MemoKopftext->setPlainText(QStringLiteral("ab"));
    ed.MemoKopftext->selectAll();
    QTest::keyClick(ed.MemoKopftext, Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B puts the commands around the selected "ab" and keeps the whole result selected,
    // commands included.
    EXPECT_EQ(ed.MemoKopftext->toPlainText(), QStringLiteral("{B}ab{b}"));
    EXPECT_EQ(ed.MemoKopftext->textCursor().selectedText(), QStringLiteral("{B}ab{b}"));
    // Drops the selection and goes to the end; otherwise the next mark would replace the selected
    // text.
    ed.MemoKopftext->moveCursor(QTextCursor::End);
    QTest::keyClick(ed.MemoKopftext, Qt::Key_Plus, Qt::ControlModifier);
    // Minus is sent as the key of the number pad, to cover that variant too.
    QTest::keyClick(ed.MemoKopftext, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(ed.MemoKopftext->toPlainText(), QStringLiteral("{B}ab{b}{+}{-}"));

    vx::test::ScriptedWindows windows;
    // Presses the first save button in the dialog and returns the result that the click left
    // behind.
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
        return dlg.modalResult();
    });
    QTest::keyClick(ed.MemoKopftext, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(windows.shown(), QStringList{"TDlgSpeichern"});
    EXPECT_EQ(belege().state(), State::Edit) << "saved, and editing goes on";
    // Cancels and reloads, so the text compared below comes from the stored record and not from
    // the edit buffer.
    belege().cancel();
    belege().refresh();
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    EXPECT_EQ(f("Kopftext").asString(), QStringLiteral("{B}ab{b}{+}{-}"));

    // Moving the focus to a field outside the memos hides the formatting buttons again.
    ed.EditAdresseID->setFocus();
    EXPECT_TRUE(fett2->isHidden());
}

TEST_F(TFormBelegTest, EachClearButtonEmptiesItsFieldWhileEditing) {
    TFormBeleg& ed = show(4, nr);
    // Each case names a button, the field it empties and a value to put there first.
    const struct {
        const char* knopf;
        const char* feld;
        QVariant wert;
    } faelle[] = {
        {"ButtonDelProjekt", "ProjektID", 5},
        {"ButtonDelTour", "TourIDa", "T"},
        {"ButtonDelTBSKopf1", "TBSKopf1IDa", "K"},
        {"ButtonDelTBSKopf2", "TBSKopf2IDa", "K"},
        {"ButtonDelTBSFuss1", "TBSFuss1IDa", "F"},
        {"ButtonDelTBSFuss2", "TBSFuss2IDa", "F"},
        {"ButtonDelVertreter", "MitarbeiterID", 3},
        {"ButtonDelZahlBed", "ZahlungsbedingungIDa", "Z"},
        {"ButtonDelLfrBed", "LieferbedingungIDa", "L"},
        {"ButtonDelWaehrung", "WaehrungIDa", "EUR"},
        {"ButtonDelSprache", "SpracheIDa", "EN"},
        {"ButtonDelLand", "LandIDa", "D"},
        {"ButtonDelKennung", "KennungIDa", "K"},
        {"ButtonDelSachbearbeiter", "Mitarbeiter2ID", 4},
    };
    belege().edit();
    for (const auto& fall : faelle) {
        // Adds the button's name to a failure message, since all cases share the same checks.
        SCOPED_TRACE(fall.knopf);
        auto* b = qobject_cast<QPushButton*>(ed.control(QString::fromLatin1(fall.knopf)));
        ASSERT_TRUE(b);
        // The field is filled first, so a null afterwards can only come from the click.
        f(fall.feld).setValue(fall.wert);
        b->click();
        EXPECT_TRUE(f(fall.feld).isNull());
    }
    f("PreisStaffel").setValue(3);
    qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonDelPreisStaffel")))->click();
    // The price scale is a number that goes back to 0, so it is tested apart from the fields that
    // become null.
    EXPECT_EQ(f("PreisStaffel").asInteger(), 0);

    // Booked: the terms stay, the delivery terms go.
    f("Status").setValue(8);
    // Both fields are filled again, because the loop above has emptied them.
    f("ZahlungsbedingungIDa").setValue(QStringLiteral("Z"));
    f("LieferbedingungIDa").setValue(QStringLiteral("L"));
    qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonDelZahlBed")))->click();
    qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonDelLfrBed")))->click();
    EXPECT_EQ(f("ZahlungsbedingungIDa").asString(), QStringLiteral("Z"));
    EXPECT_TRUE(f("LieferbedingungIDa").isNull());

    // The bank connection goes only after a Yes.
    auto* bank = qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonDelBankverbindung")));
    ASSERT_TRUE(bank);
    // The same question is expected twice, once for each answer.
    const QString frage =
        QStringLiteral("Möchten Sie die Verknüpfung des Beleges mit der Bankverbindung aufheben?");
    f("BankverbindungID").setValue(7);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    bank->click();
    // After No the value 7 is still there.
    EXPECT_EQ(f("BankverbindungID").asInteger(), 7);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    bank->click();
    // Fails if one of the two questions was not asked, so the deletion cannot have happened
    // without a Yes.
    dialogs.verifyAllUsed();
    EXPECT_TRUE(f("BankverbindungID").isNull());
    belege().cancel();
}

TEST_F(TFormBelegTest, PlusAndMinusMoveTheDateOnlyWhileEditing) {
    TFormBeleg& ed = show(4, nr);
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    ed.EditBelegeBelegDatum->setFocus();
    // The key acts on the field that has the focus, so this has to hold before the keys are tried.
    ASSERT_EQ(QApplication::focusWidget(), ed.EditBelegeBelegDatum);
    QChar plus(u'+');
    // A false result leaves the key to the control as ordinary input.
    EXPECT_FALSE(ed.previewKeyPress(plus)) << "browsing: the key is typed";
    belege().edit();
    EXPECT_TRUE(ed.previewKeyPress(plus));
    // One day on from the 1 April set by the fixture.
    EXPECT_EQ(f("Belegdatum").asDate(), QDate(2026, 4, 2));
    // Field and edit text are both set to the last day of April, so plus has to cross into May and
    // minus has to come back.
    f("Belegdatum").setValue(QDate(2026, 4, 30));
    ed.EditBelegeBelegDatum->setText(QStringLiteral("30.04.2026"));
    EXPECT_TRUE(ed.previewKeyPress(plus));
    EXPECT_EQ(f("Belegdatum").asDate(), QDate(2026, 5, 1));
    QChar minus(u'-');
    ed.EditBelegeBelegDatum->setText(QStringLiteral("01.05.2026"));
    EXPECT_TRUE(ed.previewKeyPress(minus));
    EXPECT_EQ(f("Belegdatum").asDate(), QDate(2026, 4, 30));
    belege().cancel();
}

TEST_F(TFormBelegTest, TheDeleteButtonShowsForEmployeeOneOnly) {
    const int angemeldet = vx::core::toolsGlobals().CurrentUserID;
    // The same window is shown for both employees; hiding it in between makes the second show work
    // out the button again.
    for (const int mitarbeiter : {1, 2}) {
        vx::core::toolsGlobals().CurrentUserID = mitarbeiter;
        TFormBeleg& ed = show(4, nr);
        EXPECT_EQ(ed.isShown(ed.ButtonDelete), mitarbeiter == 1) << mitarbeiter;
        ed.hide();
    }
    // The user number is global and outlives the test, so the old value is put back.
    vx::core::toolsGlobals().CurrentUserID = angemeldet;
}

TEST_F(TFormBelegTest, TheHeightIsStoredOnClosing) {
    TFormBeleg& ed = show(4, nr);
    // 37 more than the least height gives a value that the window would not have by default.
    ed.resize(ed.width(), ed.minimumHeight() + 37);
    ed.close();
    // Only the height is stored, as a plain number under the name FormBeleg.
    EXPECT_EQ(vx::os::userRegistry()->value(QStringLiteral("FormBeleg")).toInt(),
              ed.minimumHeight() + 37);
}

// The navigator's insert and edit are the editor's key commands; the kind dialog cancelled,
// nothing happens.
TEST_F(TFormBelegTest, NavigatorInsertRunsTheKeyCommand) {
    vx::test::ScriptedWindows windows;
    // The insert command asks for the kind of document first. The script cancels that dialog.
    windows.onModal(QStringLiteral("TDlgBelegArt"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    TFormBeleg& ed = show(4, nr);
    ed.DBNavigator->click(vx::ui::DbNavigator::Insert);
    EXPECT_EQ(belege().state(), State::Browse);
    int f2 = 0;
    // Replaces the action behind F2 with a counter. The second click raises it to 1, which shows
    // that the navigator goes through the key map and has no insert of its own.
    ed.keyMap().setAction(QStringLiteral("VorgemerkteTaste:F2"), [&] { ++f2; });
    ed.DBNavigator->click(vx::ui::DbNavigator::Insert);
    EXPECT_EQ(f2, 1);
    EXPECT_EQ(belege().state(), State::Browse);
}

TEST_F(TFormBelegTest, TheEditorIsInTheWindowCatalogue) {
    vx::ui::Catalogue c;
    // The catalogue gets a function that supplies the module, and the window is made only when
    // create is called.
    vx::beleg::registerDocumentEditor(c, [this] { return &module; });
    const vx::ui::WindowEntry* e = c.window(QStringLiteral("TFormBeleg"));
    ASSERT_TRUE(e);
    vx::ui::WindowContext context;
    std::unique_ptr<QObject> w = e->create(context);
    // The entry hands out a plain QObject, so the cast checks that it really is the editor.
    EXPECT_TRUE(qobject_cast<TFormBeleg*>(w.get()));
}

}  // namespace

namespace {

// The head shows the amounts in the currency's format, every VAT row that holds an amount, the
// status line and where the document was taken over from.
TEST_F(TFormBelegTest, TheHeadShowsAmountsStatusAndSource) {
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    belege().edit();
    // The amounts fit together: 233.30 net plus 44.33 VAT gives 277.63 gross.
    f("BetragNetto").setValue(233.3);
    f("MwStBetrag1").setValue(44.33);
    f("MwStProzent1").setValue(19.0);
    f("BetragBrutto").setValue(277.63);
    f("Status").setValue(1);
    // Group 2 and number 1 are the order from the fixture, which the source line has to name.
    f("UebernommenAusArtID").setValue(2);
    f("UebernommenAusID").setValue(1);
    f("Zeile2").setValue(QStringLiteral("Muster GmbH"));
    belege().post();
    // The window opens after the post, so it reads the amounts from a saved record.
    TFormBeleg& ed = show(4, nr);
    const auto edit = [&](const char* name) {
        return qobject_cast<vx::ui::DbEdit*>(ed.control(QString::fromLatin1(name)))->text();
    };
    // The field holds 233.3; the two decimals and the "EUR" come from the currency row of the
    // fixture.
    EXPECT_EQ(edit("EditBetragNetto"), QStringLiteral("233,30 EUR"));
    EXPECT_EQ(edit("EditMwStBetrag1"), QStringLiteral("44,33 EUR"));
    EXPECT_TRUE(shown("EditMwStBetrag1"));
    // The second VAT amount was not set, so its row stays hidden.
    EXPECT_FALSE(shown("EditMwStBetrag2"));
    EXPECT_EQ(text("StaticTextStatus"), QStringLiteral(" erfasst"));
    // The blanks at the edges belong to the expected text, here after the number and in the next
    // lines before it.
    EXPECT_EQ(text("StaticTextID"), QString::number(nr) + u' ');
    EXPECT_EQ(text("StatusBarUebernommen"), QStringLiteral(" Übernommen aus Auftrag Nr. 1"));
    EXPECT_EQ(text("StaticTextBelegart"), QStringLiteral(" 4 - Rechnung"));
    // Only the start is compared, because more text follows the name.
    EXPECT_TRUE(text("StaticTextKunde").startsWith(QStringLiteral(" Muster GmbH  /  ")));

    // Moving to a document taken over from nothing clears the source.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {1, 1}));
    EXPECT_EQ(text("StatusBarUebernommen"), QString());
    EXPECT_EQ(text("StaticTextBelegart"), QStringLiteral(" 1 - Angebot"));
}

// The deviating address shows while the document has one and goes with the document.
TEST_F(TFormBelegTest, TheDeviatingAddressShowsOnlyWhenThereIsOne) {
    TFormBeleg& ed = show(4, nr);
    EXPECT_FALSE(shown("EditBelegAdresse"));
    // The address is added while the editor is open; the post alone has to make the line appear.
    vx::db::Table& a = *dm->TBelegAdressen;
    a.append();
    a.fieldByName(QStringLiteral("AdresseID")).setValue(1001);
    a.fieldByName(QStringLiteral("Zeile2")).setValue(QStringLiteral("Lager Süd"));
    a.fieldByName(QStringLiteral("Zeile6")).setValue(QStringLiteral("12345 Ort"));
    a.post();
    EXPECT_TRUE(shown("EditBelegAdresse"));
    // The line is put together from the address number, Zeile2 and Zeile6.
    EXPECT_EQ(text("EditBelegAdresse"), QStringLiteral("1001 - Lager Süd, 12345 Ort"));
    ASSERT_TRUE(belege().locate("GruppeID;ID", {1, 1}));
    EXPECT_FALSE(shown("EditBelegAdresse"));
    (void)ed;
}

// At its least size the editor scrolls its pages rather than squeezing their rows.
TEST_F(TFormBelegTest, AtItsLeastSizeNoControlIsSqueezed) {
    TFormBeleg& ed = show(4, 1);
    // The least size is the hardest case: if the pages could not scroll, their rows would have to
    // shrink here.
    ed.resize(ed.minimumSize());
    for (int seite : {TFormBeleg::TabSheetKopfFuss, TFormBeleg::TabSheetPositionen}) {
        SCOPED_TRACE(seite);
        // The page has to be in front before it is measured, so a refused change stops the test
        // here.
        ASSERT_TRUE(ed.PageControl->setActivePage(seite));
        EXPECT_EQ(vx::test::gequetscht(*ed.PageControl->widget(seite)), QStringList{});
    }
}

}  // namespace
