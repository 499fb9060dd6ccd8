/*
 * Opens the window on one payment of 100.00 with four allocations and checks how it names and
 * colours them, reverses them and saves the remark. The fixture writes the rows straight into the
 * tables and each test then opens its own window on payment 50. The buttons work on the grid's
 * current row, so a test first moves there with zeile. Questions must be scripted in the order in
 * which the window asks them.
 */
#include "accounting/payments/forms/TFormZahlungenVerrechnung.h"

#include "accounting/records/OPRegeln.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/client/ClientFixture.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class ZahlungenVerrechnungTest : public vx::test::ClientFixture {
protected:
    ZahlungenVerrechnungTest() : regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", "MUSTER"}});
        // The item is fully paid, 60.00 of 60.00 with status E, so reversing its allocation has to
        // reopen it.
        addPlain(*dm->TOffenePosten, {{"ID", 7},
                                      {"OPArt", "O"},
                                      {"AdresseID", 1001},
                                      {"Status", "E"},
                                      {"BelegID", 4711},
                                      {"WaehrungIDa", "EUR"},
                                      {"Betrag", 60.0},
                                      {"BisherBezahlt", 60.0}});
        // Nothing is free because the four allocations below add up to 100.00. FiBuExport 0 keeps
        // the remark editable.
        addPlain(*dm->TZahlungen, {{"ID", 50},
                                   {"OPArt", "O"},
                                   {"Datum", QDate(2025, 3, 5)},
                                   {"WaehrungIDa", "EUR"},
                                   {"Betrag", 100.0},
                                   {"BetragFrei", 0.0},
                                   {"Erledigt", "J"},
                                   {"FiBuExport", 0},
                                   {"Bemerkung", "Überweisung"}});
        // One row for each kind of target: a real item, -1 for dunning fees, null for a payout,
        // and item 9, which does not exist. The last one carries FiBuExport 2, which marks it as
        // already reversed.
        const struct {
            QVariant op;
            double betrag;
            int exp;
        } zeilen[] = {{7, 60.0, 0}, {-1, 10.0, 0}, {QVariant(), 20.0, 0}, {9, 10.0, 2}};
        for (const auto& z : zeilen)
            addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 50},
                                              {"OffenePostenID", z.op},
                                              {"Betrag", z.betrag},
                                              {"BenutzerID", 1},
                                              {"FiBuExport", z.exp}});
    }
    // The row of the grid whose allocation text is `text`, made current.
    int zeile(TFormZahlungenVerrechnung& w, const QString& text) {
        vx::ui::CursorModel* m = w.DBGridBuchungen->cursorModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->value(r, QStringLiteral("BuchText")).toString() == text) {
                // Moving the cursor is the purpose of most calls, since the delete and go-to
                // buttons take the current row.
                m->moveTo(r);
                return r;
            }
        }
        // This records a failure without ending the test. The cursor then stays where the search
        // began, and the caller goes on with -1.
        ADD_FAILURE() << "no row " << qPrintable(text);
        return -1;
    }

    vx::accounting::records::OPRegeln regeln;
};

TEST_F(ZahlungenVerrechnungTest, TheRowsNameTheirTargetsAndAReversedOneIsRed) {
    TFormZahlungenVerrechnung w(*dm, 50, QStringLiteral("Muster, 12345 Musterstadt"));
    EXPECT_EQ(w.helpCode(), 40200);
    EXPECT_EQ(w.EditBetrag->text(), "100,00");
    EXPECT_EQ(w.EditAdresse->text(), "Muster, 12345 Musterstadt");
    EXPECT_TRUE(w.LabelFibu->isHidden());
    EXPECT_FALSE(w.EditBemerkung->isReadOnly());
    // The returned rows are not needed here, because zeile itself fails the test when a text is
    // missing.
    for (const char* text :
         {"OP-Nr. 7, Beleg-Nr. 4711", "Mahngebühren", "ausbezahlt", "OP-Nr. 9 - nicht gefunden -"})
        zeile(w, QString::fromUtf8(text));
    const int rot = zeile(w, QStringLiteral("OP-Nr. 9 - nicht gefunden -"));
    EXPECT_EQ(w.DBGridBuchungen->cellStyle(rot, 0, false, false).foreground, QColor(Qt::red));
    // With the third argument true the red moves from the text to the background.
    EXPECT_EQ(w.DBGridBuchungen->cellStyle(rot, 0, true, false).background, QColor(Qt::red));
    const int normal = zeile(w, QStringLiteral("ausbezahlt"));
    // An invalid colour means that the style sets none, so the row keeps the grid's normal text
    // colour.
    EXPECT_FALSE(w.DBGridBuchungen->cellStyle(normal, 0, false, false).foreground.isValid());

    // "gehe zu OP" only for a real item.
    zeile(w, QStringLiteral("ausbezahlt"));
    w.ButtonGeheZuClick();
    // A payout has no item to go to, so the target stays 0.
    EXPECT_EQ(w.GeheZuOPID, 0);
    zeile(w, QStringLiteral("OP-Nr. 7, Beleg-Nr. 4711"));
    w.ButtonGeheZuClick();
    EXPECT_EQ(w.GeheZuOPID, 7);
}

TEST_F(ZahlungenVerrechnungTest, StornierenGivesTheAmountBackAndAWriteOffIsRefused) {
    TFormZahlungenVerrechnung w(*dm, 50, {});
    zeile(w, QStringLiteral("Mahngebühren"));
    // The two questions run in opposite directions: Yes to the first and No to the second are both
    // needed to go ahead.
    dialogs.expect(MessageKind::Confirmation, "Zahlungszuweisung löschen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
    dialogs.expect(MessageKind::Error, "Offener Posten Nummer -1 nicht gefunden!");
    w.ButtonDeleteClick();
    // The refusal comes only after both answers, and the 10.00 must not have been given back by
    // then.
    EXPECT_EQ(w.EditBetragFrei->text(), "0,00");

    zeile(w, QStringLiteral("OP-Nr. 7, Beleg-Nr. 4711"));
    dialogs.expect(MessageKind::Confirmation, "Zahlungszuweisung löschen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
    w.ButtonDeleteClick();
    dialogs.verifyAllUsed();
    // The free amount rises from 0 by the 60.00 of the reversed allocation, whose row leaves the
    // grid, so three of four remain.
    EXPECT_EQ(w.EditBetragFrei->text(), "60,00");
    EXPECT_EQ(w.DBGridBuchungen->cursorModel()->rowCount(), 3);
    EXPECT_EQ(rowsOf(*dm->TOffenePosten, "Status", "O"), 1);

    // A reversed row is refused.
    zeile(w, QStringLiteral("OP-Nr. 9 - nicht gefunden -"));
    // The error is the only message scripted, so the refusal has to come before any question.
    dialogs.expect(MessageKind::Error, "Diese Verrechnung wurde bereits storniert!");
    w.ButtonDeleteClick();
    dialogs.verifyAllUsed();
}

TEST_F(ZahlungenVerrechnungTest, TheRemarkIsSavedOnCloseUnlessItMayNotChange) {
    {
        // The inner scope destroys the window before the table is read, so the check sees what
        // closing has written.
        TFormZahlungenVerrechnung w(*dm, 50, {});
        w.show();
        w.EditBemerkung->setText(QStringLiteral("Rückzahlung"));
        // Even a close with Cancel keeps the changed remark.
        w.setModalResult(DialogResult::Cancel);
    }
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "Bemerkung", "Rückzahlung"), 1);
    // The window opened next has to find the payment exported, which locks the remark and shows
    // the label.
    ASSERT_TRUE(vx::test::changePlain(*dm->TZahlungen, "ID", 50, {{"FiBuExport", 1}}));
    TFormZahlungenVerrechnung w(*dm, 50, {});
    EXPECT_FALSE(w.LabelFibu->isHidden());
    EXPECT_TRUE(w.EditBemerkung->isReadOnly());
}

}  // namespace
