/*
 * Puts the take-over dialogs of the document editor through clicks, keys and buttons, and reads
 * back the modal result and the values they offer. The fixture stores three positions, and the
 * position marks are compared as saved in the database, not as the grid paints them. Messages are
 * announced through dialogs.expect before the click that raises them, with the scripted answer
 * where there is one. Dialog objects are often shown a second time, which also pins what a new
 * show resets. The last test goes through the function table of uebernahmeDialogeFenster, with
 * ScriptedWindows playing the user.
 */
#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TDlgBelegAdresseCheck.h"
#include "document_editor/forms/TDlgBelegPosCopy.h"
#include "document_editor/forms/TDlgBelegPosUebernehmen.h"
#include "document_editor/forms/TDlgBelegPositionen.h"
#include "document_editor/forms/TDlgRechnungInGutschrift.h"
#include "document_editor/forms/UebernahmeDialogeFenster.h"
#include "document_editor/forms/tests/GespeicherteMarken.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/einstellungen/forms/ChoiceLayout.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Hands the key straight to the form's preview, bypassing the focused widget, and returns the
// form's answer. Escape goes through QTest::keyClick in these tests instead, which sends a real
// key event to the dialog.
bool uebernahmeDialogeTaste(vx::ui::Form& f, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    return f.previewKeyDown(e);
}

// An invoice with three positions of 10 pieces, 3 of them delivered; the second is marked.
class UebernahmeDialogeTest : public vx::test::BelegFixture {
protected:
    // The refresh comes after the post so that the summary table sees all three rows, and the
    // cursor then starts on the first of them. Tests rely on that row as the current position.
    UebernahmeDialogeTest() {
        beleg();
        for (int i = 1; i <= 3; ++i)
            position(i, {{"Menge", 10.0}, {"Geliefert", 3.0}, {"Checked", i == 2}});
        belege().post();
        summe().refresh();
        summe().first();
    }
    vx::db::Table& summe() { return *dm->TBelegPosSumme; }
    // Takes the database and the folder rather than the table object, so the answer does not
    // depend on where the cursor of summe() stands.
    QList<bool> marken() { return vx::test::gespeicherteMarken(*dm->database(), summe().folder()); }
};

// Marks are written at once with each click, key or button, not when the dialog is confirmed; that
// is why marken() can be compared while it is still open.
TEST_F(UebernahmeDialogeTest, PositionsAreMarkedByClickAndAllOrNone) {
    TDlgBelegPositionen dlg;
    QList<bool> felder;
    // Collects the calls in order: one true when the dialog opens and one false when it closes, so
    // the list must end as {true, false}. A missing or doubled call would show in the final
    // comparison.
    dlg.berechneteFelder = [&felder](bool an) { felder << an; };
    dlg.show();
    // The fixture saved position 2 as marked, so three false values show that opening the dialog
    // clears earlier marks.
    EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
    EXPECT_EQ(felder, QList<bool>{true});
    vx::ui::CursorModel* m = dlg.DBGrid->cursorModel();
    // Grid rows count from 0, so row 1 is position 2. It is made current before the click, and the
    // Return key below acts on the same row.
    ASSERT_TRUE(m->moveTo(1));
    QTest::mouseClick(dlg.DBGrid->viewport(), Qt::LeftButton, {},
                      dlg.DBGrid->visualRect(m->index(1, 1)).center());
    EXPECT_EQ(marken(), (QList<bool>{false, true, false}));
    // A marked row is painted white on blue; row 0 is unmarked and keeps black text.
    EXPECT_EQ(dlg.DBGrid->cellStyle(1, 0, false, false).background, QColor(Qt::blue));
    EXPECT_EQ(dlg.DBGrid->cellStyle(1, 0, false, false).foreground, QColor(Qt::white));
    EXPECT_EQ(dlg.DBGrid->cellStyle(0, 0, false, false).foreground, QColor(Qt::black));
    // Return toggles the current row, still position 2, so its mark goes from true back to false.
    // The grid gets the focus first because the key is meant for its row.
    dlg.DBGrid->setFocus();
    EXPECT_TRUE(uebernahmeDialogeTaste(dlg, Qt::Key_Return));
    EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
    dlg.SpeedButtonAlle->click();
    EXPECT_EQ(marken(), (QList<bool>{true, true, true}));
    dlg.SpeedButtonKeine->click();
    EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
    // Marking all or none leaves the dialog open; only the take-over button below ends it.
    EXPECT_TRUE(dlg.isVisible());
    dlg.ButtonUebernehmen->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(felder, (QList<bool>{true, false}));
}

// The marks are compared after the second show, so this pins the state on reopening and not what
// Escape alone left behind. F2 then confirms with nothing marked, which is allowed and gives Ok.
TEST_F(UebernahmeDialogeTest, CancellingThePositionChoiceTakesNothing) {
    TDlgBelegPositionen dlg;
    dlg.show();
    dlg.SpeedButtonAlle->click();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Abort);
    dlg.show();
    EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
    EXPECT_TRUE(uebernahmeDialogeTaste(dlg, Qt::Key_F2));
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
}

// One row of the delivery table: the text typed, the message or question it raises, and how the
// dialog ends. The error message and the question are independent of each other.
struct LieferFall {
    const char* eingabe;
    const char* meldung;    // nullptr: none
    DialogResult antwort;   // of the question; None: no question
    DialogResult ergebnis;  // None: stays open
    // Compared only when the dialog closes; in rows that stay open the value has no effect.
    double menge;
};

TEST_F(UebernahmeDialogeTest, TheDeliveryQuantityIsCheckedAgainstTheRest) {
    // With 10 pieces ordered and 3 delivered the rest is 7. So 7 passes without a question, even
    // with blanks around it, and 8 asks first: No keeps the dialog open, Yes closes it with 8.
    // "2,5" is read with a decimal comma as 2.5, while 0 and text that is no number are refused
    // with an error.
    const std::vector<LieferFall> faelle = {
        {"0", "Menge zu gering!", DialogResult::None, DialogResult::None, 0},
        {"abc", "Ungültiger Wert für Liefermenge!", DialogResult::None, DialogResult::None, 0},
        {" 7 ", nullptr, DialogResult::None, DialogResult::Yes, 7},
        {"2,5", nullptr, DialogResult::None, DialogResult::Yes, 2.5},
        {"8", nullptr, DialogResult::No, DialogResult::None, 8},
        {"8", nullptr, DialogResult::Yes, DialogResult::Yes, 8},
    };
    for (const LieferFall& fall : faelle) {
        // Names the input in a failure. The two rows with "8" look alike there; they differ in the
        // answer to the question.
        SCOPED_TRACE(fall.eingabe);
        TDlgBelegPosCopy dlg;
        // Mode 2 is delivering: the quantity field takes the focus, and ButtonLiefern is offered
        // while ButtonYes is hidden. A new dialog for each row keeps the typed text of one case
        // out of the next.
        dlg.SetMode(2);
        dlg.show();
        EXPECT_EQ(dlg.focusWidget(), dlg.EditLiefern);
        EXPECT_TRUE(dlg.ButtonLiefern->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.ButtonYes->isVisibleTo(&dlg));
        dlg.EditLiefern->setText(QString::fromUtf8(fall.eingabe));
        // The expectations have to be queued before the click, because the messages come up while
        // click() is still running.
        if (fall.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.meldung));
        if (fall.antwort != DialogResult::None)
            dialogs.expect(MessageKind::Warning,
                           "Sind Sie sicher, dass Sie mehr als den Rest der Reservierung "
                           "liefern möchten?",
                           fall.antwort);
        dlg.ButtonLiefern->click();
        // Checked within the loop, so an announced message that never came is reported for its own
        // row.
        dialogs.verifyAllUsed();
        // DialogResult::None in the table stands for a dialog that is still open, hence the
        // comparison with visibility.
        EXPECT_EQ(dlg.isVisible(), fall.ergebnis == DialogResult::None);
        if (fall.ergebnis != DialogResult::None) {
            EXPECT_EQ(dlg.modalResult(), fall.ergebnis);
            EXPECT_DOUBLE_EQ(dlg.LieferMenge(), fall.menge);
        }
    }
}

// Escape answers No, which passes over this one position, whereas ButtonAbbrechen answers Cancel.
// A caller has to keep the two apart.
TEST_F(UebernahmeDialogeTest, EscapeSkipsThePositionAndAllAsksOnlyWhenDelivering) {
    TDlgBelegPosCopy liefern;
    liefern.SetMode(2);
    liefern.show();
    QTest::keyClick(&liefern, Qt::Key_Escape);
    EXPECT_EQ(liefern.modalResult(), DialogResult::No);
    liefern.show();
    EXPECT_EQ(liefern.ButtonAlle->text(), QStringLiteral("Alles"));
    // In mode 2 ButtonAlle would deliver the open rest of several positions at once, so it asks
    // first; All is returned only after Yes.
    dialogs.expect(MessageKind::Confirmation,
                   "Gesamten offenen Rest dieser und der folgenden Positionen liefern?",
                   DialogResult::Yes);
    liefern.ButtonAlle->click();
    EXPECT_EQ(liefern.modalResult(), DialogResult::All);

    // Without SetMode the dialog merely confirms positions. No question is queued here, as
    // ButtonAlle closes it directly with All.
    TDlgBelegPosCopy bestaetigen;
    bestaetigen.show();
    bestaetigen.ButtonAlle->click();
    EXPECT_EQ(bestaetigen.modalResult(), DialogResult::All);
    bestaetigen.show();
    EXPECT_TRUE(uebernahmeDialogeTaste(bestaetigen, Qt::Key_F2));
    EXPECT_EQ(bestaetigen.modalResult(), DialogResult::Yes);
    bestaetigen.show();
    QTest::keyClick(&bestaetigen, Qt::Key_Escape);
    EXPECT_EQ(bestaetigen.modalResult(), DialogResult::No);
    bestaetigen.show();
    bestaetigen.ButtonAbbrechen->click();
    EXPECT_EQ(bestaetigen.modalResult(), DialogResult::Cancel);
}

TEST_F(UebernahmeDialogeTest, TheSourceChoiceWithoutProjectIsOneButtonLower) {
    TDlgBelegPosUebernehmen dlg;
    // Taken before the project choice is hidden, as the reference for both the reduced and the
    // restored height.
    const int hoch = dlg.height();
    dlg.SetProjektSichtbar(false);
    EXPECT_EQ(hoch - dlg.height(), vx::shell::kChoiceButtonHeight);
    // Hiding twice must take off one button height, not two; the call sets a state and does not
    // subtract on each call.
    dlg.SetProjektSichtbar(false);
    EXPECT_EQ(hoch - dlg.height(), vx::shell::kChoiceButtonHeight);
    // The current position has an article: the documents of this customer come first.
    dm->TBelegPositionen->first();
    dlg.show();
    // Buttons counts from 0, so the focused entry is the one that Wahl() reports as 3.
    EXPECT_EQ(dlg.focusWidget(), dlg.Buttons[2]);
    dlg.hide();
    for (int nummer = 1; nummer <= 3; ++nummer) {
        dlg.show();
        // Each show resets the choice to 0. Without that, the second round would start with the 1
        // picked in the first.
        EXPECT_EQ(dlg.Wahl(), 0);
        // Wahl() counts from 1 while Buttons counts from 0: a click on Buttons[0] gives 1, on
        // Buttons[2] gives 3.
        dlg.Buttons[size_t(nummer - 1)]->click();
        EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
        EXPECT_EQ(dlg.Wahl(), nummer);
    }
    // The dialog is closed at this point. isVisibleTo asks whether the button would appear if the
    // dialog were shown, so it works here where isVisible would be false for every button.
    EXPECT_FALSE(dlg.Buttons[3]->isVisibleTo(&dlg));
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Cancel);
    // 0 stands for no choice and is what remains after Escape.
    EXPECT_EQ(dlg.Wahl(), 0);
    dlg.SetProjektSichtbar(true);
    EXPECT_EQ(dlg.height(), hoch);
}

TEST_F(UebernahmeDialogeTest, TheCreditNoteNeedsAKindAndBookingNeedsPrinting) {
    // The rights live outside the dialog, so they are set before it is created. The second dialog
    // below is likewise built only after the right has changed.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = false;
    TDlgRechnungInGutschrift dlg;
    dlg.show();
    EXPECT_FALSE(dlg.CheckBoxDruckenNotEdit->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.ButtonErstellen->isEnabled());
    EXPECT_FALSE(dlg.CheckBoxBuchen->isEnabled());
    // The create button is disabled without a kind, but F2 does not go through the button. The key
    // therefore has its own check, which shows this error and leaves the dialog open.
    dialogs.expect(MessageKind::Error,
                   "Wählen Sie, ob Sie eine Gutschrift mit oder ohne "
                   "Warenrückgabe erzeugen möchten!");
    // True although nothing was created: the form has handled the key, even when it refuses the
    // request.
    EXPECT_TRUE(uebernahmeDialogeTaste(dlg, Qt::Key_F2));
    EXPECT_TRUE(dlg.isVisible());
    dlg.CheckBoxDrucken->setChecked(true);
    EXPECT_TRUE(dlg.CheckBoxBuchen->isEnabled());
    EXPECT_TRUE(dlg.CheckBoxDruckenNotEdit->isEnabled());
    // Booking is ticked first so that the next step has something to undo: switching printing off
    // must both untick and disable it, or a hidden booking request would survive.
    dlg.CheckBoxBuchen->setChecked(true);
    dlg.CheckBoxDrucken->setChecked(false);
    EXPECT_FALSE(dlg.CheckBoxBuchen->isChecked());
    EXPECT_FALSE(dlg.CheckBoxBuchen->isEnabled());
    // Button id 1 yields kind 8 and id 0, further down, yields 7, so the result is 7 plus the id.
    // Reordering the buttons would change the kind that is created.
    dlg.RadioGroupArt->button(1)->click();
    EXPECT_TRUE(dlg.ButtonErstellen->isEnabled());
    dlg.ButtonErstellen->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.GewaehlteArt(), 8);

    vx::core::BenutzerRechte().DruckdatenBearbeiten = true;
    TDlgRechnungInGutschrift korrektur;
    korrektur.show();
    EXPECT_TRUE(korrektur.CheckBoxDruckenNotEdit->isVisibleTo(&korrektur));
    korrektur.RadioGroupArt->button(0)->click();
    EXPECT_TRUE(uebernahmeDialogeTaste(korrektur, Qt::Key_F2));
    EXPECT_EQ(korrektur.GewaehlteArt(), 7);
    korrektur.show();
    korrektur.ButtonAbbrechen->click();
    EXPECT_EQ(korrektur.modalResult(), DialogResult::Cancel);
}

// One encoded entry and the columns expected from it.
struct SpaltenFall {
    const char* text;
    QStringList spalten;
};

// Uses plain TEST because the splitting functions are static and need neither a form nor the
// fixture's data.
TEST(TDlgBelegAdresseCheckSpaltenTest, AnEntryShowsItsPartsAfterTheKey) {
    // The first part is the key and is dropped, so an entry that has only a key gives no columns.
    // An empty part between two tabs is kept, or 10115 would slip into the wrong column. The
    // character 1 inside a value is shown as " - ". The literal is split after \x01 because the B
    // that follows would otherwise be read as a further hex digit.
    const std::vector<SpaltenFall> faelle = {
        {"Ort\tOrt\tBerlin\tBonn", {"Ort", "Berlin", "Bonn"}},
        {"Ort", {}},
        {"k\tPLZ\t\t10115", {"PLZ", "", "10115"}},
        {"k\tName\tA\x01"
         "B\tC",
         {"Name", "A - B", "C"}},
    };
    for (const SpaltenFall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(TDlgBelegAdresseCheck::Spalten(QString::fromUtf8(fall.text)), fall.spalten);
    }
    // The function cuts the part it returns off its argument: "a\tb" gives "a" and leaves "b". The
    // last part has no tab behind it, is returned whole and leaves an empty string, which is the
    // sign to stop.
    QString rest = QStringLiteral("a\tb");
    EXPECT_EQ(TDlgBelegAdresseCheck::NaechsteSpalte(rest), QStringLiteral("a"));
    EXPECT_EQ(rest, QStringLiteral("b"));
    EXPECT_EQ(TDlgBelegAdresseCheck::NaechsteSpalte(rest), QStringLiteral("b"));
    EXPECT_TRUE(rest.isEmpty());
}

TEST_F(UebernahmeDialogeTest, TakingOverNeedsATickedField) {
    TDlgBelegAdresseCheck dlg;
    dlg.SetMode(1);
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Datenabweichung nach Belegübernahme"));
    EXPECT_EQ(dlg.LabelLinks->text(), QStringLiteral("Adresse"));
    EXPECT_EQ(dlg.LabelRechts->text(), QStringLiteral("Beleg"));
    const int b = dlg.SpaltenBreite();
    // Column starts scale with the width and are rounded to whole pixels; a width of 445 would put
    // the second column at 100.
    EXPECT_EQ(dlg.spaltenStart()[1], int(std::lround(b / 4.45)));
    // An entry is key, label, left value and right value, separated by tabs. Berlin thus stands
    // under "Adresse" and Bonn under "Beleg".
    dlg.addEntry(QStringLiteral("Ort\tOrt\tBerlin\tBonn"));
    dlg.addEntry(QStringLiteral("Plz\tPLZ\t10115\t53111"));
    dlg.show();
    EXPECT_FALSE(dlg.ButtonUebernehmen->isEnabled());
    // Ticking from code updates the button just as the all and none buttons do, so it is enabled
    // exactly while something is ticked.
    dlg.setChecked(1, true);
    EXPECT_TRUE(dlg.ButtonUebernehmen->isEnabled());
    dlg.ButtonKeine->click();
    EXPECT_FALSE(dlg.ButtonUebernehmen->isEnabled());
    dlg.ButtonAlle->click();
    EXPECT_TRUE(dlg.isChecked(0) && dlg.isChecked(1));
    dlg.ButtonUebernehmen->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    dlg.show();
    // Escape gives Abort here, as in TDlgBelegPositionen, but Cancel in TDlgBelegPosUebernehmen
    // and No in TDlgBelegPosCopy.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Abort);
}

TEST_F(UebernahmeDialogeTest, TheModesNameContractsAndTextModules) {
    TDlgBelegAdresseCheck dlg;
    // The second argument is inserted into the text as the contract's name.
    dlg.SetMode(3, QStringLiteral("VA12"));
    EXPECT_EQ(dlg.LabelText->text(),
              QStringLiteral("Folgende Felder stimmen nicht mit denen des Vertrages VA12 "
                             "überein!\nWählen Sie aus, welche Felder der Adresse Sie "
                             "übernehmen möchten."));
    EXPECT_EQ(dlg.LabelRechts->text(), QStringLiteral("Vertrag"));
    dlg.SetMode(10);
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Textbaustein-Konflikt"));
    EXPECT_EQ(dlg.LabelLinks->text(), QStringLiteral("Mitarbeiter"));
    EXPECT_EQ(dlg.ButtonKeine->text(), QStringLiteral("Keine"));
    // Mode 10 has its own column proportions. For a width of 980 the starts would be 100 and,
    // rounded up from 532.6, 533.
    const int b = dlg.SpaltenBreite();
    EXPECT_EQ(dlg.spaltenStart()[1], int(std::lround(b / 9.8)));
    EXPECT_EQ(dlg.spaltenStart()[2], int(std::lround(b / 1.84)));
    // Another mode only places the headers.
    dlg.SetMode(0);
    // The texts and column starts of mode 10 remain, which is why the width read before can be
    // used again.
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Textbaustein-Konflikt"));
    EXPECT_EQ(dlg.spaltenStart()[1], int(std::lround(b / 9.8)));
}

// The routines without widgets reach the dialogs through plain functions.
TEST_F(UebernahmeDialogeTest, TheRoutinesAskTheDialogsThroughTheirFunctions) {
    vx::test::ScriptedWindows windows;
    const vx::beleg::UebernahmeDialoge d = vx::beleg::uebernahmeDialogeFenster();
    // The handler must be registered before the call that opens the dialog, under the class name
    // of the form. The static_cast is unchecked, so that name and the type in the cast have to
    // agree.
    windows.onModal(QStringLiteral("TDlgBelegPosCopy"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBelegPosCopy&>(f);
        // The open quantity 7.0 arrives in the field as "7". The 4 typed instead lies below the
        // rest, so no question comes up.
        EXPECT_EQ(dlg.EditLiefern->text(), QStringLiteral("7"));
        dlg.EditLiefern->setText(QStringLiteral("4"));
        dlg.ButtonLiefern->click();
        return dlg.modalResult();
    });
    const vx::beleg::PositionAntwort a = d.positionBestaetigen(2, 7.0);
    EXPECT_EQ(a.Ergebnis, DialogResult::Yes);
    EXPECT_DOUBLE_EQ(a.LieferMenge, 4.0);

    windows.onModal(QStringLiteral("TDlgBelegAdresseCheck"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBelegAdresseCheck&>(f);
        dlg.setChecked(1, true);
        dlg.ButtonUebernehmen->click();
        return dlg.modalResult();
    });
    // The answer holds one value for each entry in the order passed in; only the second was
    // ticked.
    EXPECT_EQ(d.abweichungenWaehlen(
                  1, {}, {QStringLiteral("a\tOrt\tX\tY"), QStringLiteral("b\tPLZ\t1\t2")}),
              (QList<bool>{false, true}));

    windows.onModal(QStringLiteral("TDlgRechnungInGutschrift"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    // The handler touches no control, so the false answer comes from Cancel alone.
    EXPECT_FALSE(d.rechnungInGutschrift());
    windows.onModal(QStringLiteral("TDlgBelegPositionen"), [](vx::ui::Form& f) {
        static_cast<TDlgBelegPositionen&>(f).SpeedButtonAlle->click();
        static_cast<TDlgBelegPositionen&>(f).ButtonUebernehmen->click();
        return f.modalResult();
    });
    // The function only tells whether the choice was confirmed. The marks themselves travel
    // through the database, where the next line reads them.
    EXPECT_TRUE(d.positionenWaehlen());
    EXPECT_EQ(marken(), (QList<bool>{true, true, true}));
    windows.onModal(QStringLiteral("TDlgBelegPosUebernehmen"), [](vx::ui::Form& f) {
        static_cast<TDlgBelegPosUebernehmen&>(f).Buttons[1]->click();
        return f.modalResult();
    });
    // Buttons[1] is the second source, and the function passes on the choice counted from 1.
    EXPECT_EQ(d.kopierQuelle(false), 2);
}

}  // namespace
