/*
 * Types amounts into the allocation dialog and checks the derived discount, rest, percentage and
 * save button, then the refusals on saving and the values handed back to a caller. The data comes
 * from the amount calculation itself, so Anzeigen receives a proposal already worked out. Setting
 * a field's text moves no focus, so the tests call the enter and exit handlers by hand, in the
 * order a user would cause them. Message boxes are scripted before the call that raises them.
 */
#include "accounting/payments/forms/TDlgZahlungVerbuchen.h"

#include "core/tools/ToolsGlobals.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using vx::accounting::payments::VerrechnungsDaten;
using vx::accounting::payments::Verrechnungsrechnung;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A payment of `frei` against an item of 100.00 at 2 %, proposed in full.
VerrechnungsDaten daten(double frei, double betrag) {
    VerrechnungsDaten d;
    d.ZBetrag = d.ZFrei = frei;
    d.ZWaehrung = d.OWaehrung = QStringLiteral("EUR");
    d.OBetrag = d.OFrei = 100.0;
    d.SkontoProzent = 2;
    d.SkontoBetrag = 98.0;
    d.SkontoDatum = QDate(2025, 1, 29);
    Verrechnungsrechnung r(100.0, 2);
    // With no remembered amount, leaving the field counts as a change and derives the discount:
    // 98.00 of 100.00 gives 2.00 and rest 0.
    r.neuBeginnen();
    r.Betrag = betrag;
    r.BetragVerlassen();
    d.rechnung = r;
    return d;
}

class ZahlungVerbuchenDialogTest : public ::testing::Test {
protected:
    // The key refusal goes to the error log as well.
    ZahlungVerbuchenDialogTest() : vorher(vx::core::toolsGlobals().ReportDir) {
        // The report folder is global state of the process, so it points to a temporary folder for
        // one test and vorher keeps the previous value.
        vx::core::toolsGlobals().ReportDir = report.path() + QLatin1Char('/');
    }
    // Runs before the members are destroyed, so the global stops naming the temporary folder while
    // that folder still exists.
    ~ZahlungVerbuchenDialogTest() override { vx::core::toolsGlobals().ReportDir = vorher; }

    // Sets the text and runs the handler that belongs to the field. Every field other than the two
    // amounts is treated as the percentage, so a further field needs its own branch.
    void tippen(QLineEdit* e, const QString& text) {
        e->setText(text);
        if (e == dlg.EditBetrag) {
            dlg.EditBetragExit();
        } else if (e == dlg.EditBetragSkonto) {
            dlg.EditBetragSkontoExit();
        } else {
            dlg.EditSkontoChange();
        }
    }

    QTemporaryDir report;
    QString vorher;
    // Declared before dlg and therefore destroyed after it, so the scripted answers outlast the
    // dialog.
    vx::test::ScriptedDialogs dialogs;
    TDlgZahlungVerbuchen dlg;
};

TEST_F(ZahlungVerbuchenDialogTest, TheProposalAndTheTypedAmountsShowDiscountAndRest) {
    EXPECT_EQ(dlg.helpCode(), 91500);
    EXPECT_EQ(dlg.windowTitle(), u" Zahlungseingang mit Offenem Posten verbuchen");
    dlg.Anzeigen(daten(100.0, 98.0));
    EXPECT_EQ(dlg.EditBetrag->text(), "98,00");
    EXPECT_EQ(dlg.EditBetragSkonto->text(), "2,00");
    EXPECT_EQ(dlg.EditSkonto->text(), "2,00");
    EXPECT_EQ(dlg.StaticTextRest->text(), "0,00");
    EXPECT_TRUE(dlg.CheckBoxErledigt->isChecked());
    EXPECT_TRUE(dlg.ButtonSpeichern->isEnabled());

    // Above the open amount the discount turns negative and nothing can be saved.
    dlg.EditBetragEnter();
    tippen(dlg.EditBetrag, QStringLiteral("101,00"));
    EXPECT_EQ(dlg.EditBetragSkonto->text(), "-1,00");
    EXPECT_FALSE(dlg.ButtonSpeichern->isEnabled());

    // Partial payment: 49.00 at 2 % earns 1.00 and leaves 50.00.
    dlg.CheckBoxTeilzahlung->setChecked(true);
    // The 101,00 typed before left -1 as the percentage. It has to be 2 again before 49 is typed:
    // 49 / 0.98 = 50, which gives the discount of 1.00.
    dlg.ButtonSkontoClick();
    dlg.EditBetragEnter();
    tippen(dlg.EditBetrag, QStringLiteral("49"));
    EXPECT_EQ(dlg.EditBetragSkonto->text(), "1,00");
    EXPECT_EQ(dlg.StaticTextRest->text(), "50,00");
    EXPECT_FALSE(dlg.CheckBoxErledigt->isChecked());
    // A percentage that is no number reads "0,00" and changes no amount.
    tippen(dlg.EditSkonto, QStringLiteral("zwei"));
    EXPECT_EQ(dlg.EditSkonto->text(), "0,00");
    EXPECT_EQ(dlg.EditBetragSkonto->text(), "1,00");
}

TEST_F(ZahlungVerbuchenDialogTest, CtrlEBooksTheRestAsDiscount) {
    dlg.Anzeigen(daten(100.0, 98.0));
    // In full payment the discount would take up the difference at once and leave no rest for the
    // shortcut to book.
    dlg.CheckBoxTeilzahlung->setChecked(true);
    dlg.EditBetragEnter();
    tippen(dlg.EditBetrag, QStringLiteral("96,50"));
    // At 2 % the 96,50 earns a discount of its own. Zero per cent removes it, so the rest is
    // 100.00 - 96.50 = 3.50.
    tippen(dlg.EditSkonto, QStringLiteral("0"));
    ASSERT_EQ(dlg.StaticTextRest->text(), "3,50");
    vx::test::press(&dlg, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dlg.EditBetragSkonto->text(), "3,50");
    EXPECT_EQ(dlg.StaticTextRest->text(), "0,00");
    EXPECT_TRUE(dlg.CheckBoxErledigt->isChecked());
}

TEST_F(ZahlungVerbuchenDialogTest, SavingChecksTheAmountsAndThePaymentsKey) {
    struct Case {
        const char* betrag;
        const char* skonto;
        MessageKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"10", "-1", MessageKind::Error, "Keine negativen Werte erlaubt!"},
        {"0", "0", MessageKind::Error, "Geben Sie einen zu buchenden Betrag ein!"},
        {"60", "0", MessageKind::Information,
         "Sie können nicht mehr verbuchen, als beim Zahlungseingang noch offen ist!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a fresh proposal with 50.00 free on the payment, which is why 60
        // is too much although the item has 100.00 open.
        dlg.Anzeigen(daten(50.0, 50.0));
        dlg.CheckBoxTeilzahlung->setChecked(true);
        dlg.EditBetrag->setText(QLatin1String(c.betrag));
        dlg.EditBetragSkonto->setText(QLatin1String(c.skonto));
        dlg.EditBetragExit();
        // Leaving the amount field can replace the discount with a derived one, so the case's
        // discount is typed again between enter and exit.
        dlg.EditBetragSkontoEnter();
        dlg.EditBetragSkonto->setText(QLatin1String(c.skonto));
        dlg.EditBetragSkontoExit();
        dialogs.expect(c.kind, QString::fromUtf8(c.text));
        EXPECT_FALSE(dlg.ButtonSpeichernClick());
        // Checked inside the loop, so a message that failed to appear is reported under its own
        // case.
        dialogs.verifyAllUsed();
        EXPECT_FALSE(dlg.ergebnis());
    }
    VerrechnungsDaten zweimal = daten(100.0, 98.0);
    // The amounts alone would pass, 98.00 against 100.00 free, so this flag is what makes saving
    // fail.
    zweimal.schonVerrechnet = true;
    dlg.Anzeigen(zweimal);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("Fehler beim Speichern!\\s+Evtl\\. haben Sie bereits"));
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
    dialogs.verifyAllUsed();
    EXPECT_FALSE(dlg.ergebnis());
}

// The booking's port: F2 confirms what the dialog shows, Esc cancels.
TEST_F(ZahlungVerbuchenDialogTest, ThePortReturnsTheAmountsOnSaveAndNothingOnCancel) {
    vx::test::ScriptedWindows windows;
    // The handler is found by the window's class name and runs in place of the user. The port
    // opens its own dialog, so the fixture's dlg plays no part here.
    windows.onModal(QStringLiteral("TDlgZahlungVerbuchen"), [](vx::ui::Form& f) {
        vx::test::press(&f, Qt::Key_F2);
        return f.modalResult();
    });
    const auto w = ZahlungVerbuchenDialog(daten(100.0, 98.0));
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->Betrag, 98.0);
    EXPECT_DOUBLE_EQ(w->BetragSkonto, 2.0);

    vx::test::ScriptedWindows abbrechen;
    abbrechen.onModal(QStringLiteral("TDlgZahlungVerbuchen"), [](vx::ui::Form& f) {
        vx::test::press(&f, Qt::Key_Escape);
        return f.modalResult();
    });
    EXPECT_FALSE(ZahlungVerbuchenDialog(daten(100.0, 98.0)));
}

}  // namespace
