/*
 * Runs the payment dialog against a real payments table, from the prepared new record to the
 * stored row. The fixture's neu() appends and fills a record as the list would and shows the
 * dialog, datum() enters a date and leaves the edit, and the save or cancel handler ends the
 * entry. An ordinary payment becomes a row in the table, whereas unspecific money goes into the
 * shared `unspez` structure and adds no row. The dialog object lives through a whole test, so what
 * it remembers from one payment affects the next.
 */
#include "accounting/payments/forms/TDlgZahlung.h"
#include "accounting/records/OPRegeln.h"

#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/client/ClientFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace p = vx::accounting::payments;

// Also the last day of the discount in rechnung(), so a payment dated today still earns it.
const QDate kZahlungHeute(2025, 1, 29);

// The receivable of invoice 4711 of address 1001: 1404.00, 2 % discount until 29.01.2025.
p::VorschlagPosten rechnung() {
    p::VorschlagPosten op;
    op.ID = 7;
    op.AdresseID = 1001;
    op.NochOffen = 1404.0;
    op.SkontoProzent = 2.0;
    op.SkontoDatum = QDate(2025, 1, 29);
    // The amount left to pay after the discount, not the discount itself: 1404.00 - 28.08 =
    // 1375.92.
    op.SkontoBetrag = 1375.92;
    return op;
}

// Members are built in the order they are declared: the fixed clock and the rules exist before the
// dialog, and `unspez`, to which the dialog keeps a pointer, is destroyed after it.
class TDlgZahlungTest : public vx::test::ClientFixture {
public:
    TDlgZahlungTest()
        : clock(kZahlungHeute),
          regeln(*dm),
          dlg(*dm->dataSource(dm->TZahlungen), nullptr, nullptr, nullptr) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
        // A second address that does not own the item in rechnung(), needed to show that the
        // proposal depends on the address.
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"MatchCode", QStringLiteral("ANDERE")}});
        dlg.Posten = rechnung();
        dlg.Unspez = &unspez;
    }
    Table& z() { return *dm->TZahlungen; }
    vx::db::Field& f(const char* name) { return z().fieldByName(QString::fromLatin1(name)); }
    // The list's preparation of a new payment of `adresse`, then the dialog shown.
    void neu(int adresse = 1001) {
        // The fields are filled before show(), because opening the dialog may replace them with
        // the date, remark, type and account of the previous payment. Filled afterwards, they
        // would wipe out those remembered values.
        z().refresh();
        z().append();
        f("OPArt").setValue(QStringLiteral("O"));
        f("AdresseID").setValue(adresse);
        f("Datum").setValue(kZahlungHeute);
        f("WaehrungIDa").setValue(QStringLiteral("EUR"));
        f("ZahlungsArtIDa").setValue(QStringLiteral("UEB"));
        dlg.show();
    }
    // Setting the text does not leave the edit, so the exit handler is called by hand; the
    // proposal and the discount question come from there.
    void datum(const QDate& d) {
        dlg.EditDatum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
        dlg.EditDatumExit();
    }
    // Counts the stored rows through a table object of its own, so the cursor and any record being
    // entered in z() are left alone.
    int zeilen() {
        Table t(*dm->database());
        t.setFolder(z().folder());
        t.setTableName(z().tableName());
        t.open();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }

    vx::core::FixedClock clock;
    vx::accounting::records::OPRegeln regeln;
    p::UnspezZahlung unspez;
    TDlgZahlung dlg;
};

// The item's address gets the discounted amount on leaving the date; a typed amount stays, and
// one changed from the proposal by more than 0.011 no longer takes the discount.
TEST_F(TDlgZahlungTest, LeavingTheDateProposesTheAmount) {
    neu();
    EXPECT_EQ(dlg.windowTitle(), u" Zahlungseingang");
    EXPECT_EQ(dlg.EditDatum->text(), u"29.01.2025");
    datum(kZahlungHeute);
    EXPECT_DOUBLE_EQ(f("Betrag").asFloat(), 1375.92);
    EXPECT_EQ(dlg.SkontoOPID, 7);
    EXPECT_DOUBLE_EQ(dlg.VorschlagBetrag, 1375.92);
    // 0.012 above the proposal, just past the 0.011 allowed. Leaving the date a second time must
    // keep this amount.
    f("Betrag").setValue(1375.932);
    datum(kZahlungHeute);
    EXPECT_DOUBLE_EQ(f("Betrag").asFloat(), 1375.932);
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    // The proposal had set this to 7; saving drops it because the amount no longer matches.
    EXPECT_EQ(dlg.SkontoOPID, 0);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.ZahlungAdresseID, 1001);

    // Late by five days: asked, and a No leaves the open amount.
    dialogs.expect(MessageKind::Confirmation,
                   "Skontofrist um 5 Tage überschritten!\nSkonto in Höhe von 2% dennoch "
                   "akzeptieren?",
                   DialogResult::No);
    neu();
    // 29.01. to 03.02. makes the five days named in the question.
    datum(QDate(2025, 2, 3));
    EXPECT_DOUBLE_EQ(f("Betrag").asFloat(), 1404.0);
    // Ends the unsaved entry before neu() appends the next record.
    dlg.ButtonAbbrechenClick();
    dialogs.verifyAllUsed();

    // Another address: nothing proposed, and the saved payment drops the earlier proposal.
    dlg.SkontoOPID = 7;
    neu(1002);
    datum(kZahlungHeute);
    EXPECT_TRUE(f("Betrag").isNull());
    // Exactly the discounted amount of the item, so it is the other address and not the amount
    // that makes the save drop the discount.
    f("Betrag").setValue(1375.92);
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(dlg.SkontoOPID, 0);
}

// A payment needs a cent and a confirmation when it is dated half a year back; the saved one is
// all free, and the next one opens with its date, remark, type and account.
TEST_F(TDlgZahlungTest, TheSaveChecksAmountAndDateAndIsRemembered) {
    struct Case {
        double betrag;
        int tageZurueck;
        DialogResult antwort;  // to the date question, None: none asked
        bool gespeichert;
    };
    const QString zuKlein = QStringLiteral("Eingegebener Betrag ist zu klein!");
    // Both limits are tried from either side: 0.009 is refused and 0.01 saved, 179 days pass
    // without a question and 180 days raise it. With a No nothing is stored, with a Yes the
    // payment is.
    const Case cases[] = {
        {0.009, 0, DialogResult::None, false}, {0.01, 0, DialogResult::None, true},
        {10.0, 179, DialogResult::None, true}, {10.0, 180, DialogResult::No, false},
        {10.0, 180, DialogResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.betrag << " " << c.tageZurueck);
        const int vorher = zeilen();
        // Clears the date remembered from an earlier round, so that each case starts alike.
        dlg.LetztesDatum = {};
        neu();
        datum(kZahlungHeute.addDays(-c.tageZurueck));
        f("Betrag").setValue(c.betrag);
        // Each case scripts at most one message: the date question if an answer is given,
        // otherwise the amount error if the save must fail, otherwise none.
        if (c.antwort != DialogResult::None)
            dialogs.expect(MessageKind::Warning,
                           "Sind Sie sicher, dass das Datum " +
                               kZahlungHeute.addDays(-c.tageZurueck).toString("dd.MM.yyyy") +
                               " korrekt ist?",
                           c.antwort);
        else if (!c.gespeichert)
            dialogs.expect(MessageKind::Error, zuKlein);
        EXPECT_EQ(dlg.ButtonSpeichernClick(), c.gespeichert);
        dialogs.verifyAllUsed();
        // Compared with the count before the case, since rows saved in earlier rounds remain in
        // the table.
        EXPECT_EQ(zeilen(), vorher + (c.gespeichert ? 1 : 0));
        // A refused payment is still being entered and has to be cancelled before the next round
        // appends its own.
        if (!c.gespeichert)
            dlg.ButtonAbbrechenClick();
    }
    // The last case was saved with 10.0, and nothing of it is allocated yet, so all of it is free.
    z().last();
    EXPECT_DOUBLE_EQ(f("BetragFrei").asFloat(), 10.0);

    neu();
    f("Bemerkung").setValue(QStringLiteral("Auszug 12"));
    f("ZahlungsArtIDa").setValue(QStringLiteral("BAR"));
    f("KontoID").setValue(3);
    datum(QDate(2025, 1, 27));
    f("Betrag").setValue(50.0);
    ASSERT_TRUE(dlg.ButtonSpeichernClick());
    // neu() sets today's date and UEB again, so 27.01. and BAR below can only come from the
    // dialog's memory of the saved payment.
    neu();
    EXPECT_EQ(f("Datum").asDate(), QDate(2025, 1, 27));
    EXPECT_EQ(dlg.EditDatum->text(), u"27.01.2025");
    EXPECT_EQ(f("Bemerkung").asString(), u"Auszug 12");
    EXPECT_EQ(f("ZahlungsArtIDa").asString(), u"BAR");
    EXPECT_EQ(f("KontoID").asInteger(), 3);
    dlg.ButtonAbbrechenClick();
}

// Unspecific money is handed to the list, never stored; opened again it can be discarded.
TEST_F(TDlgZahlungTest, AnUnspecificPaymentStaysWithTheList) {
    // Has to be set before the dialog is shown, as title and visible fields are chosen then. A
    // successful save resets it, which is why it is set again below.
    dlg.Unspezifisch = true;
    neu();
    EXPECT_EQ(dlg.windowTitle(), u" Unspezifischer Zahlungseingang");
    EXPECT_TRUE(dlg.EditAdresse->isHidden());
    EXPECT_TRUE(dlg.ButtonDelete->isHidden());
    datum(QDate(2025, 1, 28));
    EXPECT_TRUE(f("Betrag").isNull()) << "no proposal for unspecific money";
    f("Betrag").setValue(250.0);
    f("Bemerkung").setValue(QStringLiteral("Auszug 13"));
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    // The save succeeded, yet no row was written; the values are found in `unspez` instead.
    EXPECT_EQ(zeilen(), 0);
    EXPECT_FALSE(dlg.Unspezifisch);
    EXPECT_DOUBLE_EQ(unspez.Betrag, 250.0);
    EXPECT_DOUBLE_EQ(unspez.BetragFrei, 250.0);
    EXPECT_EQ(unspez.Datum, QDate(2025, 1, 28));
    EXPECT_EQ(unspez.Bemerkung, u"Auszug 13");
    EXPECT_EQ(unspez.ZahlungsArtIDa, u"UEB");
    EXPECT_EQ(unspez.WaehrungIDa, u"EUR");

    dlg.Unspezifisch = true;
    neu();
    // Puts the kept money back into the new record. Hiding and showing the dialog then runs its
    // opening again, this time with existing money, which brings up the delete button and the free
    // amount.
    p::FillUnspezZahlung(unspez, z());
    dlg.hide();
    dlg.show();
    EXPECT_FALSE(dlg.ButtonDelete->isHidden());
    EXPECT_FALSE(dlg.EditBetragFrei->isHidden());
    dialogs.expect(MessageKind::Confirmation, "Unspezifischen Zahlungseingang löschen?",
                   DialogResult::No);
    dlg.ButtonDeleteClick();
    // A No leaves the money with the list, so the same button can be pressed again.
    EXPECT_TRUE(unspez.vorhanden());
    dialogs.expect(MessageKind::Confirmation, "Unspezifischen Zahlungseingang löschen?",
                   DialogResult::Yes);
    dlg.ButtonDeleteClick();
    // The result No tells the caller that the money was discarded, as distinct from the Ok of a
    // saved payment.
    EXPECT_EQ(dlg.modalResult(), DialogResult::No);
    EXPECT_FALSE(unspez.vorhanden());
    EXPECT_EQ(zeilen(), 0);
}

}  // namespace
