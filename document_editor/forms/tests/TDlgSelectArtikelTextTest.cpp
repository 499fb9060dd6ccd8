/*
 * Works a dialog that walks through the marked sections of an article text and collects the ones
 * the user takes. The text and document group are set first, Vorbereiten then reports whether
 * there are marks to work on, and the result is read after the modal run. Most tests go through
 * one helper that performs this sequence and lets a callback press buttons and keys while the
 * dialog is open.
 */
#include "document_editor/forms/TDlgSelectArtikelText.h"

#include "core/tools/MarkedText.h"
#include "platform/ui/HelpCode.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vx::ui::DialogResult;

// A line starting with ^ and a letter opens a section that runs to the next mark, so A has two
// lines. In group 4 the walk offers A, L and B; R is passed over, and the text before the first
// mark is not offered. The B+ line has no text of its own and shows as an empty first line.
const QString kText = QStringLiteral(
    "Vorwort\r\n^A Angebot\r\nzweite\r\n^R Rechnung\r\n^L Liefer\r\n^B+\r\nnach Leerzeile");

// Runs the dialog on `text` in a document of `gruppe` through the window seam; `schritte`
// works the shown dialog.
struct Lauf {
    DialogResult ergebnis = DialogResult::None;
    QString text;
};
// The steps run inside runModal, so the references captured by the handler are still valid. They
// should leave the dialog closed, since its modal result at that point is what the run returns.
// Vorbereiten must succeed here, so the text needs at least one mark.
Lauf laufen(const QString& text, int gruppe,
            const std::function<void(TDlgSelectArtikelText&)>& schritte) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSelectArtikelText"), [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgSelectArtikelText&>(f);
        schritte(dlg);
        return dlg.modalResult();
    });
    TDlgSelectArtikelText dlg;
    dlg.setArtikelText(text, gruppe);
    EXPECT_TRUE(dlg.Vorbereiten());
    Lauf l;
    l.ergebnis = vx::ui::runModal(dlg);
    l.text = dlg.Ergebnis();
    return l;
}

TEST(TDlgSelectArtikelTextTest, ControlsAndCodeButtons) {
    TDlgSelectArtikelText dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Artikeltext auswählen"));
    EXPECT_EQ(dlg.helpCode(), 89300);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Bereichskennung"));
    EXPECT_EQ(dlg.ButtonJa->text(), QStringLiteral("&Ja"));
    EXPECT_TRUE(dlg.ButtonJa->isDefault());
    EXPECT_EQ(dlg.ButtonNein->text(), QStringLiteral("&Nein"));
    EXPECT_EQ(dlg.ButtonAbbrechen->text(), QStringLiteral("&Abbrechen"));
    dlg.setArtikelText(QStringLiteral("ohne"), 4);
    EXPECT_FALSE(dlg.Vorbereiten());
    QString text;
    // Ten codes meet nine buttons: Button1 shows A, Button9 shows I, and J gets none.
    for (char c = 'A'; c <= 'J'; ++c)
        text += QStringLiteral("^%1 x\r\n").arg(QLatin1Char(c));
    dlg.setArtikelText(text, 4);
    EXPECT_TRUE(dlg.Vorbereiten());
    for (int i = 1; i <= 9; ++i) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("Button%1").arg(i));
        ASSERT_TRUE(b);
        // isHidden is used because this dialog is never shown, and isVisible would be false for
        // each button regardless.
        EXPECT_FALSE(b->isHidden()) << i;
        EXPECT_EQ(b->text(), QString(QLatin1Char('A' + i - 1)));
        EXPECT_EQ(b->toolTip(), QStringLiteral("Nur gesamten Text mit dieser Kennung übernehmen"));
    }
    // Fewer codes hide the rest again.
    dlg.setArtikelText(QStringLiteral("^A a"), 4);
    dlg.Vorbereiten();
    EXPECT_FALSE(dlg.Buttons[0]->isHidden());
    EXPECT_TRUE(dlg.Buttons[1]->isHidden());
}

TEST(TDlgSelectArtikelTextTest, AnInvoiceWalksAAndLAndTheUsersEditIsTaken) {
    QStringList codes;
    const Lauf l = laufen(kText, 4, [&](TDlgSelectArtikelText& dlg) {
        EXPECT_EQ(vx::ui::currentHelpCode(), 89300);
        // The bound ends the loop even if the dialog fails to close; three turns are expected.
        for (int i = 0; i < 5 && dlg.isVisible(); ++i) {
            codes << dlg.EditCode->text();
            if (dlg.EditCode->text() == u"A")
                dlg.MemoText->setPlainText(QStringLiteral("Angebot geändert"));
            // The continue keeps the F2 below from answering the following section in the same
            // turn, before its code has been recorded.
            if (dlg.EditCode->text() == u"L") {
                dlg.ButtonNein->click();
                continue;
            }
            if (dlg.EditCode->text() == u"B") {
                EXPECT_EQ(dlg.MemoText->toPlainText(), QStringLiteral("\nnach Leerzeile"));
            }
            // The save key takes the section as Ja does.
            QTest::keyClick(dlg.MemoText, Qt::Key_F2);
        }
    });
    EXPECT_EQ(codes, (QStringList{"A", "L", "B"}));
    EXPECT_EQ(l.ergebnis, DialogResult::Ok);
    // Taken sections are joined with a line break. B itself begins with an empty line, so two
    // breaks follow the edited A, and the refused L leaves no trace.
    EXPECT_EQ(l.text, QStringLiteral("Angebot geändert\n\nnach Leerzeile"));
}

TEST(TDlgSelectArtikelTextTest, NoToEverySectionLeavesNothing) {
    const Lauf l = laufen(kText, 4, [](TDlgSelectArtikelText& dlg) {
        for (int i = 0; i < 5 && dlg.isVisible(); ++i)
            dlg.ButtonNein->click();
        EXPECT_FALSE(dlg.isVisible());
    });
    // Refusing each section is a valid answer, not a cancellation: the result is Ok with an empty
    // text.
    EXPECT_EQ(l.ergebnis, DialogResult::Ok);
    EXPECT_EQ(l.text, QString());
}

TEST(TDlgSelectArtikelTextTest, EscKeepsWhatWasTakenACodeButtonTakesItsVariant) {
    Lauf l = laufen(kText, 4, [](TDlgSelectArtikelText& dlg) {
        dlg.ButtonJa->click();
        // Esc arrives while L is on offer. Section A was already taken, so the run still ends with
        // Ok, and its line ends come back as \n instead of \r\n.
        QTest::keyClick(dlg.MemoText, Qt::Key_Escape);
    });
    EXPECT_EQ(l.ergebnis, DialogResult::Ok);
    EXPECT_EQ(l.text, QStringLiteral("Angebot\nzweite"));

    l = laufen(kText, 4, [](TDlgSelectArtikelText& dlg) {
        dlg.ButtonJa->click();
        // The buttons follow the codes in text order, A, R, L, B, so index 1 is R, even though the
        // walk skips it in this group.
        ASSERT_EQ(dlg.Buttons[1]->text(), QStringLiteral("R"));
        dlg.Buttons[1]->click();
    });
    EXPECT_EQ(l.ergebnis, DialogResult::Ok);
    // The code button replaces what was collected: section A, taken one step earlier, must be
    // gone.
    EXPECT_EQ(l.text, vx::core::PickTextVariant(kText, QLatin1Char('R')));
    EXPECT_TRUE(l.text.contains(QStringLiteral("Rechnung")));
    EXPECT_FALSE(l.text.contains(QStringLiteral("Angebot")));
}

TEST(TDlgSelectArtikelTextTest, NothingToOfferClosesAtOnce) {
    const Lauf l = laufen(QStringLiteral("^I intern\r\n^R r"), 4, [](TDlgSelectArtikelText& dlg) {
        // The dialog closes without any input, so pending events are processed before its
        // visibility is checked. Vorbereiten was still true, because the text has marks, only none
        // that group 4 offers.
        QCoreApplication::processEvents();
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(l.ergebnis, DialogResult::Ok);
    EXPECT_EQ(l.text, QString());
}

}  // namespace
