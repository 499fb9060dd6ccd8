/*
 * Books test documents into the monthly turnover records of articles and customer, then checks
 * single fields and takes the bookings back. Each test sets up its document with beleg and passes
 * daten() to lager.UmsatzBuchen, or goes through the confirming BelegBuchen and BelegStornieren,
 * or has a document booked anew with neuBuchen. The second argument of UmsatzBuchen is false to
 * book and true to reverse. Bookings add to the month records they find, so tests that book
 * several documents either reverse each one or count on the running total.
 */
#include "stock/booking/tests/LagerFixture.h"

#include "core/datamodule/TDatenModul.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/UmsatzBuchung.h"
#include "testsupport/SchreibFehler.h"

namespace {

using vx::test::TestPosition;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class UmsatzBuchungTest : public vx::test::LagerFixture {
protected:
    // Article S1 heads the set positions below; the positions with an ID2 that follow it are its
    // elements.
    UmsatzBuchungTest() { add(*dm->TArtikel, {{"IDa", QStringLiteral("S1")}, {"ArtikelTyp", 5}}); }
    double feldWert(const char* artikelIDa, const char* feld, int monat = 4) {
        return umsatz(QString::fromLatin1(artikelIDa), feld, monat).toDouble();
    }
};

TEST_F(UmsatzBuchungTest, AnInvoiceBooksItsMonthsTurnoverAndItsCancelTakesItBack) {
    beleg(4, 2,
          {{"A1", 2, {{"EinzelPreis", 10.0}}},
           {"A2", 1},
           {"A3", 3, {{"EinzelPreis", 5.0}, {"Einkaufspreis", 2.0}}}});
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(feldWert("A1", "RMenge"), 2.0);
    EXPECT_EQ(feldWert("A1", "RUmsatz"), 20.0);
    // A2 is given no EinzelPreis, so its piece is expected in RMengeAS and RMenge stays at zero.
    EXPECT_EQ(feldWert("A2", "RMengeAS"), 1.0);
    EXPECT_EQ(feldWert("A2", "RMenge"), 0.0);
    EXPECT_EQ(feldWert("A3", "RMenge"), 3.0);
    EXPECT_EQ(feldWert("A3", "RUmsatz"), 15.0);
    EXPECT_EQ(feldWert("A3", "RBetragEK"), 6.0);
    // The customer's figure is not the sum of the positions, which would be 20 + 15 = 35. It
    // follows the document's net amount, as the December booking further down shows with its
    // BetragNetto of 50.
    EXPECT_EQ(kundenUmsatz("Monat4").toDouble(), 100.0);
    EXPECT_EQ(buchung.journal().saldo(gruppe, nr, 'U'), 1);

    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    // A2 is checked apart from these two because its quantity went into a different field.
    for (const char* a : {"A1", "A3"}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(feldWert(a, "RMenge"), 0.0);
        EXPECT_EQ(feldWert(a, "RUmsatz"), 0.0);
        EXPECT_EQ(feldWert(a, "RBetragEK"), 0.0);
    }
    EXPECT_EQ(feldWert("A2", "RMengeAS"), 0.0);
    EXPECT_EQ(kundenUmsatz("Monat4").toDouble(), 0.0);
    EXPECT_EQ(buchung.journal().saldo(gruppe, nr, 'U'), 0);
}

// One document per case, booked once: the article turnover fields it leaves.
TEST_F(UmsatzBuchungTest, EachKindOfPositionBooksItsFields) {
    struct Erwartet {
        const char* artikel;
        const char* feld;
        double wert;
    };
    // One document and the fields it must leave: kopf overrides header fields, positionen are the
    // lines, and erwartet names article, field and value. Fields left out of erwartet are not
    // checked.
    struct Case {
        const char* what;
        int art;
        std::vector<std::pair<const char*, QVariant>> kopf;
        std::vector<TestPosition> positionen;
        std::vector<Erwartet> erwartet;
    };
    // The set of 100 is shared out by the elements' own prices, 30 and 20: A1 gets 100 * 30 / 50 =
    // 60 and A2 gets 40. In the credit two sets at 50 give the same 100, and one A1 per set makes
    // a quantity of 2. The revocation with 1 of 2 pieces in Geliefert puts one into GMenge and the
    // other into GMengeWR. The levy comes off each piece, 2 * (10 - 1) = 18, and the purchase
    // discount gives 2 * 5 * 0.9 = 9.
    const Case cases[] = {
        {"document discount on discountable positions only",
         4,
         {{"RabattProzent", 10.0}},
         {{"A1", 1, {{"EinzelPreis", 10.0}, {"RabattFaehig", true}}},
          {"A2", 1, {{"EinzelPreis", 10.0}}}},
         {{"A1", "RUmsatz", 9.0}, {"A2", "RUmsatz", 10.0}}},
        {"a credit books price reductions",
         8,
         {},
         {{"A1", 2, {{"EinzelPreis", 10.0}}}},
         {{"A1", "GMengePN", 2.0}, {"A1", "GUmsatzPN", 20.0}, {"A1", "RMenge", 0.0}}},
        {"a revocation returning all goes into the returned fields",
         7,
         {},
         {{"A1", 2, {{"EinzelPreis", 10.0}, {"Bestellen", 1}, {"Geliefert", 2.0}}}},
         {{"A1", "GMenge", 2.0}, {"A1", "GUmsatz", 20.0}, {"A1", "GMengeWR", 0.0}}},
        {"a revocation returning half splits",
         7,
         {},
         {{"A1", 2, {{"EinzelPreis", 10.0}, {"Bestellen", 1}, {"Geliefert", 1.0}}}},
         {{"A1", "GMenge", 1.0},
          {"A1", "GUmsatz", 10.0},
          {"A1", "GMengeWR", 1.0},
          {"A1", "GUmsatzWR", 10.0}}},
        {"a write-off correction",
         7,
         {},
         {{"A1", 1, {{"EinzelPreis", 10.0}, {"Bestellen", 2}}}},
         {{"A1", "GMengeAS", 1.0}, {"A1", "GUmsatzAS", 10.0}}},
        {"a set spreads its value over its elements",
         4,
         {},
         {{"S1", 1, {{"EinzelPreis", 100.0}}},
          {"A1", 1, {{"ID2", 1}, {"EinzelPreis", 30.0}}},
          {"A2", 1, {{"ID2", 2}, {"EinzelPreis", 20.0}}}},
         {{"S1", "RUmsatz", 100.0},
          {"A1", "RUmsatzBG", 60.0},
          {"A2", "RUmsatzBG", 40.0},
          {"A1", "RMengeBG", 1.0},
          {"A1", "RUmsatz", 0.0}}},
        {"a set in a credit",
         8,
         {},
         {{"S1", 2, {{"EinzelPreis", 50.0}}},
          {"A1", 1, {{"ID2", 1}, {"EinzelPreis", 30.0}}},
          {"A2", 1, {{"ID2", 2}, {"EinzelPreis", 20.0}}}},
         {{"S1", "GUmsatzPN", 100.0},
          {"A1", "GMengePNBG", 2.0},
          {"A1", "GUmsatzPNBG", 60.0},
          {"A2", "GUmsatzPNBG", 40.0}}},
        {"a fixed net levy per piece",
         4,
         {},
         {{"A1", 2, {{"EinzelPreis", 10.0}, {"AbgabeCode", 5}, {"AbgabeWert", 1.0}}}},
         {{"A1", "RUmsatz", 18.0}}},
        {"purchase discount",
         4,
         {},
         {{"A1", 2, {{"EinzelPreis", 10.0}, {"Einkaufspreis", 5.0}, {"EKRabatt", 10.0}}}},
         {{"A1", "RBetragEK", 9.0}}},
    };
    // The cases share the same articles and month, so a booking left standing would add to the
    // next case's values. That is why booking and reversal are both asserted and end the test when
    // they fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(c.art, 2, c.positionen, c.kopf);
        QString fehler;
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler)) << qPrintable(fehler);
        for (const Erwartet& e : c.erwartet)
            EXPECT_EQ(feldWert(e.artikel, e.feld), e.wert) << e.artikel << " " << e.feld;
        // Undone for the next case, which then starts from zero.
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), true, fehler));
        // The same fields are read again, so a reversal that works out another amount than the
        // booking shows up as a remainder.
        for (const Erwartet& e : c.erwartet)
            EXPECT_EQ(feldWert(e.artikel, e.feld), 0.0) << "reversed " << e.artikel << e.feld;
    }
}

// The document is dated 5 March, so the values belong in month 3 and not in month 4, which
// feldWert reads by default.
TEST_F(UmsatzBuchungTest, TheMonthComesFromTheDocumentDateAndNoQuantityBooksNothing) {
    beleg(4, 2, {{"A1", 1, {{"EinzelPreis", 10.0}}}, {"A2", 0}},
          {{"Belegdatum", QDate(2026, 3, 5)}});
    QString fehler;
    ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler));
    EXPECT_EQ(feldWert("A1", "RUmsatz", 3), 10.0);
    // isNull is needed here: feldWert would return 0.0 for an untouched month as well as for one
    // booked with zero. The same holds for A2, whose quantity of 0 must leave no value at all.
    EXPECT_TRUE(umsatz("A1", "RUmsatz", 4).isNull());
    EXPECT_TRUE(umsatz("A2", "RMenge", 3).isNull());
    EXPECT_EQ(kundenUmsatz("Monat3").toDouble(), 100.0);
    EXPECT_EQ(kundenUmsatz("Summe").toDouble(), 100.0);

    // The year's total follows every month booked into it.
    beleg(4, 2, {{"A1", 1, {{"EinzelPreis", 10.0}}}},
          {{"Belegdatum", QDate(2026, 12, 5)}, {"BetragNetto", 50.0}});
    // The March booking is not reversed, so Summe has to reach 100 + 50 = 150 while Monat12 holds
    // just its own 50.
    ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler));
    EXPECT_EQ(kundenUmsatz("Monat12").toDouble(), 50.0);
    EXPECT_EQ(kundenUmsatz("Summe").toDouble(), 150.0);
}

// Fees join the unit price only where the document's order type carries them.
TEST_F(UmsatzBuchungTest, FeesJoinTheUnitPriceWhereTheOrderTypeCarriesThem) {
    for (const bool doppelt : {true, false}) {
        SCOPED_TRACE(doppelt);
        // The callback is asked during UmsatzBuchen and decides whether Preis1 counts. With it the
        // turnover is 3 * (10 + 2) = 36, without it 3 * 10 = 30.
        lager.umsatz().setDoppeltePreise([doppelt](vx::db::Table&) { return doppelt; });
        beleg(4, 2, {{"A1", 3, {{"EinzelPreis", 10.0}, {"Preis1", 2.0}}}});
        QString fehler;
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler));
        EXPECT_EQ(feldWert("A1", "RUmsatz"), doppelt ? 36.0 : 30.0);
        // The reversal runs under the same answer as the booking; with the other one it would take
        // back 30 of 36 and leave a remainder.
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), true, fehler));
        EXPECT_EQ(feldWert("A1", "RUmsatz"), 0.0);
    }
}

// A cancel after a booking gives every field of the month records back, sets included.
TEST_F(UmsatzBuchungTest, BookingThenCancellingRestoresEveryField) {
    // The three document types book into different groups of fields, so the round trip is made for
    // each. The positions combine a set, a line discount, a partly delivered line and a document
    // discount.
    for (const int art : {4, 8, 7}) {
        SCOPED_TRACE(art);
        beleg(art, 2,
              {{"S1", 2, {{"EinzelPreis", 50.0}, {"Einkaufspreis", 20.0}}},
               {"A1", 1, {{"ID2", 1}, {"EinzelPreis", 30.0}, {"Einkaufspreis", 12.0}}},
               {"A2", 1, {{"ID2", 2}, {"EinzelPreis", 20.0}}},
               {"A3", 3, {{"EinzelPreis", 7.0}, {"Rabatt", 10.0}, {"Geliefert", 1.0}}}},
              {{"RabattProzent", 5.0}});
        QString fehler;
        // The first round makes the records; the second must leave them as the first left them.
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler));
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), true, fehler));
        const std::string vorher = tabellenStand({QStringLiteral("ArtikelUmsatz")});
        const QVariant kunde = kundenUmsatz("Monat4");
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler));
        // Without this check the comparison after the cancel would also pass if the second booking
        // had written nothing.
        ASSERT_NE(tabellenStand({QStringLiteral("ArtikelUmsatz")}), vorher);
        ASSERT_TRUE(lager.UmsatzBuchen(daten(), true, fehler));
        EXPECT_EQ(tabellenStand({QStringLiteral("ArtikelUmsatz")}), vorher);
        EXPECT_EQ(kundenUmsatz("Monat4"), kunde);
    }
}

// A re-booking run books only the articles' month fields, and stops when a write fails.
TEST_F(UmsatzBuchungTest, AReBookingRunWritesOnlyTheArticlesMonthFields) {
    // Stands in for the run's window: it keeps the reported lines and remembers whether the run
    // was told to stop.
    struct Job final : vx::stock::NeuBuchungsLauf {
        QStringList zeilen;
        bool angehalten = false;
        void AddLine(const QString& z) override { zeilen << z; }
        void anhalten() override { angehalten = true; }
    } job;
    beleg(4, 2, {{"A1", 2, {{"EinzelPreis", 10.0}}}, {"A2", 1, {{"EinzelPreis", 4.0}}}});
    ASSERT_TRUE(lager.umsatz().neuBuchen(gruppe, nr, job));
    EXPECT_EQ(feldWert("A1", "RUmsatz"), 20.0);
    EXPECT_EQ(feldWert("A2", "RMenge"), 1.0);
    // A normal booking fills the customer's month, whereas a re-booking leaves it null. The
    // article's record gets its amounts but no reference to a document or position.
    EXPECT_TRUE(kundenUmsatz("Monat4").isNull());
    for (const char* f : {"BelegGruppeID", "BelegID", "BelegPositionID", "BelegPositionID2"})
        EXPECT_TRUE(umsatz("A1", f).isNull()) << f;
    EXPECT_FALSE(job.angehalten);

    // The injected failure is limited to ArtikelUmsatz, and fired() confirms that it took place,
    // so the false result can be put down to it.
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("ArtikelUmsatz")});
    fehler.arm(2);
    EXPECT_FALSE(lager.umsatz().neuBuchen(gruppe, nr, job));
    EXPECT_TRUE(fehler.fired());
    EXPECT_TRUE(job.angehalten);
    // The same job object served the successful run before, so one line in total also shows that a
    // run without errors reports nothing.
    ASSERT_EQ(job.zeilen.size(), 1);
    EXPECT_TRUE(job.zeilen[0].startsWith(QStringLiteral("UmsatzBuchen 4-%1: ").arg(nr)));
}

TEST_F(UmsatzBuchungTest, AMissingDocumentBooksNothing) {
    vx::documents::BelegDaten b;
    b.GruppeID = 4;
    b.ID = 999;
    QString fehler;
    // The refusal comes as a false result with the reason in fehler, and the customer's month must
    // stay untouched.
    EXPECT_FALSE(lager.UmsatzBuchen(b, false, fehler));
    EXPECT_EQ(fehler, "Beleg zur Umsatzbuchung nicht gefunden");
    EXPECT_TRUE(kundenUmsatz("Monat4").isNull());
}

// A document currency that cannot be converted refuses the turnover and says so.
TEST_F(UmsatzBuchungTest, AnUnknownCurrencyRefusesTheTurnoverAndSaysSo) {
    // The document itself is valid and only its currency code is unknown. The reason reaches the
    // user as an error dialog, which has to be announced before the booking call.
    beleg(4, 2, {{"A1", 1, {{"EinzelPreis", 10.0}}}}, {{"WaehrungIDa", QStringLiteral("XYZ")}});
    dialogs.expect(MessageKind::Error, QString::fromUtf8("Währung ist \"XYZ\" nicht gefunden!"));
    QString fehler;
    EXPECT_FALSE(lager.UmsatzBuchen(daten(), false, fehler));
    EXPECT_TRUE(umsatz("A1", "RMenge").isNull());
}

}  // namespace
