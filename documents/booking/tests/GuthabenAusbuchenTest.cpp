/*
 * Checks how a payment's free credit is booked out, on a client database from the fixture. Each
 * test creates a payment, runs the function on it, and then reads back the single booking row and
 * the payment's remaining free amount. ZahlungRestAuszahlen is tested with each kind of account
 * number, GuthabenAusbuchen once on its own.
 */
#include "documents/booking/GuthabenAusbuchen.h"

#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::db::Table;

class GuthabenAusbuchenTest : public vx::test::ClientFixture {
protected:
    // Adds the payment, then overwrites it with the test's own values. The tested functions get no
    // payment ID, so TZahlungen is left standing on the new row.
    void zahlung(vx::test::FieldValues values) {
        add(*dm->TZahlungen, {{"OPArt", "O"}, {"AdresseID", 1000}});
        Table& z = *dm->TZahlungen;
        z.last();
        z.edit();
        for (const auto& v : values)
            z.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        z.post();
    }
    // The one booking of the current payment.
    QVariant buchung(const char* field) {
        Table t(*dm->database());
        t.setFolder(dm->TZahlungBuchungen->folder());
        t.setTableName(QStringLiteral("ZahlungBuchungen"));
        t.open();
        // With no booking or several, the text, for example "2 bookings", is returned as the
        // value, so the comparison fails and the count shows.
        if (t.recordCount() != 1)
            return QStringLiteral("%1 bookings").arg(t.recordCount());
        return t.fieldByName(QString::fromLatin1(field)).value();
    }
    double frei() {
        dm->TZahlungen->refresh();
        return dm->TZahlungen->fieldByName(QStringLiteral("BetragFrei")).asFloat();
    }
};

TEST_F(GuthabenAusbuchenTest, EachKindOfBookingFillsItsFields) {
    ini->Fibu.K1 = 4711;
    ini->Fibu.K2 = 0;
    // Negative accounts book the whole free 50 and expect their own number as OffenePostenID. From
    // 0 up the transfer amount is booked: 50 - 30 leaves 20, and the 1.5 does not reduce the free
    // amount.
    struct Case {
        int konto;
        QVariant opId, betrag, skonto, bank, fibu;
        double freiDanach;
    };
    const QVariant leer;
    const Case cases[] = {
        {-1, -1, 50.0, leer, leer, 4711, 0.0},  // dunning fees onto K1
        {-2, -2, 50.0, leer, leer, leer, 0.0},  // overpayment, K2 not set
        {-5, -5, 50.0, leer, leer, leer, 0.0},
        {0, leer, 30.0, 1.5, 77, leer, 20.0},  // pay-out of 30 from 50 free
        {8400, leer, 30.0, 1.5, 77, 8400, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.konto);
        zahlung({{"BetragFrei", 50.0},
                 {"UWBetrag", 30.0},
                 {"UWVersand", 1.5},
                 {"UWBankverbindungID", 77}});
        ASSERT_TRUE(vx::documents::ZahlungRestAuszahlen(*dm, c.konto));
        EXPECT_EQ(buchung("OffenePostenID"), c.opId);
        EXPECT_EQ(buchung("Betrag").toDouble(), c.betrag.toDouble());
        EXPECT_EQ(buchung("BetragSkonto"), c.skonto);
        EXPECT_EQ(buchung("FiBuKonto"), c.fibu);
        EXPECT_EQ(buchung("BenutzerID"), 1);
        // The bank connection is compared for pay-outs alone; the `leer` in the negative rows is
        // not checked.
        if (c.konto >= 0) {
            EXPECT_EQ(buchung("BankverbindungID"), c.bank);
        }
        EXPECT_DOUBLE_EQ(frei(), c.freiDanach);
        // The bookings are removed because buchung() accepts exactly one row. The payments stay,
        // and the next case moves on to its new one.
        dm->TZahlungBuchungen->refresh();
        Table t(*dm->database());
        t.setFolder(dm->TZahlungBuchungen->folder());
        t.setTableName(QStringLiteral("ZahlungBuchungen"));
        t.open();
        while (!t.isEmpty()) {
            t.first();
            t.deleteRecord();
        }
    }
}

// Here 30 is booked and the free amount still reads 50, so reducing it is the work of
// ZahlungRestAuszahlen. A payment without a bank connection must give null, not 0.
TEST_F(GuthabenAusbuchenTest, BookingAloneLeavesTheFreeAmountAndNoBankGivesNone) {
    zahlung({{"BetragFrei", 50.0}, {"UWBetrag", 30.0}});
    ASSERT_TRUE(vx::documents::GuthabenAusbuchen(*dm, 0));
    EXPECT_TRUE(buchung("BankverbindungID").isNull());
    EXPECT_DOUBLE_EQ(frei(), 50.0);
}

}  // namespace
