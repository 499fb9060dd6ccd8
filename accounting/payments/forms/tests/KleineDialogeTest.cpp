/*
 * Drives small payment dialogs and the colour rule for payment grids, each through its public
 * widgets and handlers and without a user. The rate dialog and the cheque dialog need no data, so
 * they are plain tests. The partial debit dialog edits a record, so its fixture sets up tables,
 * installed rules and an address first, and the test then carries one open item from typed amount
 * to saved fields. Messages are announced through the scripted dialogs before the call that raises
 * them. The colour rule is a free function checked against a table of cases.
 */
#include "accounting/payments/forms/TDlgScheckdruck.h"
#include "accounting/payments/forms/TDlgTeilzahlung.h"
#include "accounting/payments/forms/TDlgValuta.h"
#include "accounting/payments/forms/ZahlungenAnbindung.h"
#include "accounting/records/OPRegeln.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The rate decides the buttons: a changed rate applies to the current item only, and only a
// number below 100 or nothing may be taken.
TEST(TDlgValutaTest, TheRateDecidesTheButtons) {
    TDlgValuta dlg(nullptr);
    EXPECT_EQ(dlg.helpCode(), 90400);
    EXPECT_TRUE(dlg.ButtonAlle->isEnabled());
    EXPECT_TRUE(dlg.EditSkonto->isReadOnly());
    dlg.CheckBoxSkonto->setChecked(true);
    EXPECT_FALSE(dlg.ButtonAlle->isEnabled());
    EXPECT_FALSE(dlg.EditSkonto->isReadOnly());
    // isHidden() reports the widget's own hidden flag, so the check works although the dialog is
    // never shown; isVisible() would be false for every child here.
    EXPECT_FALSE(dlg.DBEditSkonto->isHidden());
    const std::pair<const char*, bool> saetze[] = {
        {"100", false}, {"abc", false}, {"", true}, {"3", true}};
    for (const auto& [text, ok] : saetze) {
        dlg.EditSkonto->setText(QString::fromLatin1(text));
        EXPECT_EQ(dlg.ButtonOK->isEnabled(), ok) << text;
    }
    // Clearing the box must undo both effects of setting it, so the item's own rate field is
    // hidden again and the change may once more go to all items.
    dlg.CheckBoxSkonto->setChecked(false);
    EXPECT_TRUE(dlg.ButtonAlle->isEnabled());
    EXPECT_TRUE(dlg.DBEditSkonto->isHidden());
}

// The cheque run's answer per supplier: print, skip or stop; only the height may change.
TEST(TDlgScheckdruckTest, EachButtonGivesItsAnswer) {
    // Pointers to members let one loop press a different button on a new dialog each round.
    const std::pair<QPushButton * TDlgScheckdruck::*, DialogResult> knoepfe[] = {
        {&TDlgScheckdruck::ButtonDrucken, DialogResult::Ok},
        {&TDlgScheckdruck::ButtonUeberspringen, DialogResult::No},
        {&TDlgScheckdruck::ButtonAbbrechen, DialogResult::Cancel}};
    for (const auto& [knopf, antwort] : knoepfe) {
        // Built anew for each button, so an answer left by the previous click cannot satisfy the
        // check below.
        TDlgScheckdruck dlg(nullptr);
        EXPECT_EQ(dlg.helpCode(), 89000);
        EXPECT_TRUE(dlg.CheckBoxAsk->isChecked());
        // Equal limits fix the width; the height is not tied down.
        EXPECT_EQ(dlg.minimumWidth(), dlg.maximumWidth());
        (dlg.*knopf)->click();
        EXPECT_EQ(dlg.modalResult(), antwort);
    }
}

// A partial debit takes its discount at the item's rate and must fit into the open amount.
class TDlgTeilzahlungTest : public vx::test::ClientFixture {
public:
    TDlgTeilzahlungTest() : regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
    }
    // Built after the base class, whose data module it is given, and destroyed before it.
    vx::accounting::records::OPRegeln regeln;
};

TEST_F(TDlgTeilzahlungTest, TheDiscountFollowsTheAmountWithinTheOpenAmount) {
    // The item's open 49.50 at 2 % is chosen so that one amount just exceeds it together with its
    // discount and another fills it exactly.
    vx::test::addPlain(*dm->TOffenePosten, {{"ID", 7},
                                            {"OPArt", QStringLiteral("O")},
                                            {"Status", QStringLiteral("O")},
                                            {"AdresseID", 1001},
                                            {"WaehrungIDa", QStringLiteral("EUR")},
                                            {"SkontoProzent", 2.0},
                                            {"Betrag", 49.5}});
    vx::db::Table& op = *dm->TOffenePosten;
    op.refresh();
    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {7}));
    // The dialog writes amount and discount into the current record, so the cursor must stand on
    // item 7 and the record be in edit state before the dialog opens.
    op.edit();
    TDlgTeilzahlung dlg(*dm->dataSource(&op));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u" Lastschrift - Teilzahlung");
    EXPECT_TRUE(dlg.ButtonSpeichern->isEnabled());
    // The typed amount is what remains after the discount: 49.00 / 0.98 = 50.00, which gives a
    // discount of 1.00 and not 2 % of 49.00 = 0.98.
    vx::test::type(dlg.EditAbbuchenBetrag, QStringLiteral("49,00"));
    EXPECT_DOUBLE_EQ(op.fieldByName(QStringLiteral("AbbuchenBetragSkonto")).asFloat(), 1.0);
    // 49.00 + 1.00 = 50.00 is more than the open 49.50, so saving is refused.
    dialogs.expect(MessageKind::Error,
                   "Abbuchungsbetrag zzgl. Skontobetrag größer als Noch Offener Betrag!");
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
    dialogs.verifyAllUsed();
    // Text that is no number clears the discount to null instead of leaving the 1.00 of the
    // earlier amount.
    dlg.EditAbbuchenBetragChange(QStringLiteral("abc"));
    EXPECT_TRUE(op.fieldByName(QStringLiteral("AbbuchenBetragSkonto")).isNull());

    // Selected first so that typing replaces the old text and is not added to it.
    dlg.EditAbbuchenBetrag->selectAll();
    // 48.51 / 0.98 = 49.50, so the discount is 0.99 and the sum equals the open amount; the limit
    // itself is still allowed.
    vx::test::type(dlg.EditAbbuchenBetrag, QStringLiteral("48,51"));
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {7}));
    EXPECT_TRUE(op.fieldByName(QStringLiteral("Abbuchen")).asBoolean());
    EXPECT_DOUBLE_EQ(op.fieldByName(QStringLiteral("AbbuchenBetrag")).asFloat(), 48.51);
    EXPECT_DOUBLE_EQ(op.fieldByName(QStringLiteral("AbbuchenBetragSkonto")).asFloat(), 0.99);
}

// Both payment grids: a row reversed after export in red, its selection red with focus and
// light red without; another selection without focus subdued, an empty row left as it is.
TEST(ZahlungZellenStilTest, ReversedRowsAreRed) {
    // Base, Button and ButtonText get different colours, so a wrong palette role shows up as a
    // wrong result.
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::lightGray);
    palette.setColor(QPalette::ButtonText, Qt::darkGray);
    struct Case {
        QVariant fibu;
        bool selected, focused;
        QColor vorn, hinten;
    };
    // Export values 2 and 3 count as reversed, 0 and 1 do not. An empty QColor means the style
    // sets no colour and leaves it to the grid. The null value stands for an empty row, which gets
    // the Base background even when it is selected without focus.
    const Case cases[] = {
        {2, false, false, QColor(255, 0, 0), {}},
        {3, true, true, Qt::black, QColor(255, 0, 0)},
        {2, true, false, Qt::black, QColor(255, 153, 153)},
        {1, true, false, Qt::darkGray, Qt::lightGray},
        {0, true, true, {}, {}},
        {1, false, false, {}, {}},
        {QVariant(), true, false, {}, Qt::white},
    };
    for (const Case& c : cases) {
        const vx::ui::CellStyle s =
            vx::accounting::payments::zahlungZellenStil(c.fibu, c.selected, c.focused, palette);
        EXPECT_EQ(s.foreground, c.vorn)
            << c.fibu.toString().toStdString() << c.selected << c.focused;
        EXPECT_EQ(s.background, c.hinten)
            << c.fibu.toString().toStdString() << c.selected << c.focused;
    }
}

}  // namespace
