/*
 * Runs the document totals over small hand-worked documents and compares head fields, position
 * fields, messages and switches with the expected values. The fixture tests share one path:
 * beleg() opens a head and leaves it in edit, position() adds rows, kalk() walks the rows and
 * writes the totals into that head, and f(), c() and pos() read the result. The order matters,
 * because a run on a head that is no longer in edit fails when it is to write. Loops that build
 * several documents therefore post the head only after their checks. The plain tests at the end
 * need no database and feed the gross/net decision, the position value, the quantity factor and
 * the rounding with tables of numbers.
 */
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "documents/PositionWert.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using vx::core::RundeWert;
using vx::test::FieldValue;
using vx::test::FieldValues;
using vx::ui::MessageKind;

// Rounding to whole hundredths hides binary noise: 114.24999999999999 and 114.25 both give 11425.
// A test that cares about the exact stored double has to compare asFloat() itself.
qint64 cents(double v) {
    return std::llround(v * 100);
}

// One head field after a run, in cents; -1: empty.
struct Expected {
    const char* field;
    // Hundredths of whatever the field holds, not just money: 1900 is a rate of 19 %, 450 a weight
    // of 4.50. As negative numbers mean an empty field, a negative amount can't be expected this
    // way.
    qint64 cents;
};

// VAT keys 1 = 19 %, 2 = 7 %, 3 = 0 %, the currencies EUR (1), AAA (2) and BBB (1.5), the
// payment term "Z2" with 2 % cash discount.
class BelegSummenTest : public vx::test::BelegFixture {
protected:
    // The rows exist before a test adds its document. Tests rely on the keys ending at 3: one
    // counts on from there, another uses 4 and 5 as keys the table doesn't have.
    BelegSummenTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TMwStSaetze, {{"ID", 2}, {"MwStSatzAlt", 7.0}});
        add(*dm->TMwStSaetze, {{"ID", 3}, {"MwStSatzAlt", 0.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        add(*dm->TWaehrungen, {{"IDa", "AAA"}, {"Umrechnung", 2.0}, {"NachkommaStellen", 2}});
        add(*dm->TWaehrungen, {{"IDa", "BBB"}, {"Umrechnung", 1.5}, {"NachkommaStellen", 2}});
        add(*dm->TZahlungsbedingungen, {{"IDa", "Z2"}, {"SkontoProzent", 2.0}});
    }
    // The worked example: net, five positions of 0, 7 and 19 %, a text row, a levy.
    void examplePositions() {
        // Worth 53.97: 19.99 less 10 % is 17.991, rounded to 17.99 for the piece and then taken
        // three times. It counts for both the discount and the cash discount.
        position(1, {{"Menge", 3},
                     {"EinzelPreis", 19.99},
                     {"Rabatt", 10.0},
                     {"MwStSatzID", 1},
                     {"RabattFaehig", true},
                     {"SkontoFaehig", true},
                     {"Einkaufspreis", 12.0},
                     {"Gewicht", 0.5},
                     {"FixDatum", QDate(2026, 5, 10)},
                     {"FiBuKonto", 8400}});
        // The price is for 100 pieces, so 250 pieces are 2.5 price units: value 2.5 x 12.00 =
        // 30.00, purchase 2.5 x 8.00 less 5 % = 19.00, weight 2.5 x 1.2 = 3.0. It counts for the
        // discount but not for the cash discount.
        position(2, {{"Menge", 250},
                     {"PreisEinheit", 100},
                     {"EinzelPreis", 12.0},
                     {"MwStSatzID", 2},
                     {"RabattFaehig", true},
                     {"Einkaufspreis", 8.0},
                     {"EKRabatt", 5.0},
                     {"Gewicht", 1.2},
                     {"FixDatum", QDate(2026, 5, 3)},
                     {"FiBuKonto", 8400}});
        // 8.50 at 0 %, the opposite mix to position 2: cash discount without discount. The two let
        // a test tell which of the sums the discount was taken from.
        position(3, {{"Menge", 2},
                     {"EinzelPreis", 4.25},
                     {"MwStSatzID", 3},
                     {"SkontoFaehig", true},
                     {"Einkaufspreis", 0.0},
                     {"FiBuKonto", 8400}});
        // The text row: it adds no money but still counts in Positionen.
        position(4, {{"Menge", 1}, {"EinzelPreis", 0.0}, {"MwStSatzID", 1}});
        // Worth 10.00, with a levy of 4 x 0.50 = 2.00. The levy stays in the value but leaves the
        // sums open to discount, so this row brings 8.00 to them.
        position(5, {{"Menge", 4},
                     {"EinzelPreis", 2.50},
                     {"MwStSatzID", 1},
                     {"RabattFaehig", true},
                     {"SkontoFaehig", true},
                     {"Einkaufspreis", 1.0},
                     {"AbgabeCode", 5},
                     {"AbgabeWert", 0.50},
                     {"FiBuKonto", 8400}});
    }
    // The flags ask for a conversion of the prices to gross, a conversion to another currency, and
    // writing. With schreiben false the run compares the stored totals with its own instead of
    // storing them.
    bool kalk(bool brutto = false, bool waehrung = false, bool schreiben = true) {
        return module.summen().KalkBelegSumme(brutto, waehrung, schreiben);
    }

    qint64 c(const char* name) { return cents(f(name).asFloat()); }
    void expectHead(std::initializer_list<Expected> fields) {
        for (const Expected& e : fields) {
            if (e.cents < 0)
                EXPECT_TRUE(f(e.field).isNull()) << e.field << " = " << f(e.field).asFloat();
            else
                EXPECT_EQ(c(e.field), e.cents) << e.field;
        }
    }
};

TEST_F(BelegSummenTest, ANetDocumentWithDiscountCashDiscountThreeRatesAndALevy) {
    // At 19 % the rows give 53.97 + 10.00 = 63.97, of which 61.97 is open to discount. 3 % of that
    // is 1.86, which leaves 62.11 and a VAT of 11.80. At 7 % it is 30.00 - 0.90 = 29.10 with 2.04
    // VAT, at 0 % plain 8.50. Net is 99.71, gross 113.55. The proceeds are the net less the
    // purchase of 59.00 and less 2 % cash discount on the net, 1.99: 38.72, or 38.83 % of the net.
    beleg({{"RabattProzent", 3.0}, {"ZahlungsbedingungIDa", "Z2"}});
    examplePositions();
    ASSERT_TRUE(kalk());
    // The slots are met as 19 %, 0 %, 7 % walking back from the last position and stored in
    // the order of their rates; the levy comes off the discountable sums only.
    expectHead({{"Summe", 10247},        {"MwStProzent1", 0},
                {"MwStPosSumme1", 850},  {"RabattSumme1", 0},
                {"SkontoSumme1", 850},   {"RabattWert1", 0},
                {"MwStBetrag1", 0},      {"MwStProzent2", 700},
                {"MwStPosSumme2", 2910}, {"RabattSumme2", 3000},
                {"SkontoSumme2", 0},     {"RabattWert2", 90},
                {"MwStBetrag2", 204},    {"MwStProzent3", 1900},
                {"MwStPosSumme3", 6211}, {"RabattSumme3", 6197},
                {"SkontoSumme3", 6197},  {"RabattWert3", 186},
                {"MwStBetrag3", 1180},   {"BetragNetto", 9971},
                {"BetragBrutto", 11355}, {"RabattfaehigerBetrag", 9197},
                {"Rabatt", 276},         {"EK", 5900},
                {"ErloesBetrag", 3872},  {"Erloesprozent", 3883},
                {"Gewicht", 450},        {"FiBuKonto", -1}});
    // The keys move with their slots: ordered by rate, 0 % (key 3) comes first and 19 % (key 1)
    // last, the reverse of the key order.
    EXPECT_EQ(f("MwStSatzID1").asInteger(), 3);
    EXPECT_EQ(f("MwStSatzID2").asInteger(), 2);
    EXPECT_EQ(f("MwStSatzID3").asInteger(), 1);
    EXPECT_EQ(f("Positionen").asInteger(), 5);
    EXPECT_EQ(f("LetzteID").asInteger(), 5);
    // The earlier of the two fixed dates wins, although it stands on the second position.
    EXPECT_EQ(f("Liefertermin").asDate(), QDate(2026, 5, 3));
    EXPECT_TRUE(module.summen().SummenFehler.isEmpty());
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(BelegSummenTest, TheDiscountTakenFromTheCashDiscountableSums) {
    // The discount base is now 61.97 + 8.50 = 70.47. The 0 % slot gives 0.255, a tie that goes to
    // the even 0.26, and the 19 % slot 1.86, together 2.12. The 7 % slot has no sum open to cash
    // discount, so it keeps its 30.00 and pays VAT on all of it.
    beleg({{"RabattProzent", 3.0}, {"ZahlungsbedingungIDa", "Z2"}, {"VorSummenSkonto", true}});
    examplePositions();
    ASSERT_TRUE(kalk());
    expectHead({{"Summe", 10247},
                {"MwStPosSumme1", 824},
                {"RabattWert1", 26},
                {"MwStPosSumme2", 3000},
                {"RabattWert2", 0},
                {"MwStBetrag2", 210},
                {"MwStPosSumme3", 6211},
                {"MwStBetrag3", 1180},
                {"BetragNetto", 10035},
                {"BetragBrutto", 11425},
                {"RabattfaehigerBetrag", 7047},
                {"Rabatt", 212},
                {"ErloesBetrag", 3934},
                {"Erloesprozent", 3920}});
    // The sum of rounded amounts is stored rounded: 114.25, not 114.24999999999999.
    EXPECT_EQ(f("BetragBrutto").asFloat(), 114.25);
}

// At 19 % the rows give 23.80 + 14.97 = 38.77, less 2 % (0.78) 37.99. The VAT contained in that is
// 37.99 - 37.99 / 1.19 = 6.07, and 0.69 in the 10.49 at 7 %. Gross is therefore the plain sum of
// the slots, 53.48, and net is 53.48 - 6.76 = 46.72. In a VAT-free document the slot sums stay the
// same, but the VAT fields are empty and net equals gross.
TEST_F(BelegSummenTest, AGrossDocumentTakesTheVatOutOfItsSlotSums) {
    struct Case {
        bool mwstfrei;
        qint64 vat19, vat7, brutto, netto;
    };
    for (const Case& k : {Case{false, 607, 69, 5348, 4672}, Case{true, -1, -1, 5348, 5348}}) {
        SCOPED_TRACE(k.mwstfrei ? "VAT-free" : "with VAT");
        beleg({{"Bruttopreise", true}, {"MwStfrei", k.mwstfrei}, {"RabattProzent", 2.0}});
        position(1,
                 {{"Menge", 2}, {"EinzelPreis", 11.90}, {"MwStSatzID", 1}, {"RabattFaehig", true}});
        position(2,
                 {{"Menge", 1}, {"EinzelPreis", 10.70}, {"MwStSatzID", 2}, {"RabattFaehig", true}});
        position(3,
                 {{"Menge", 3}, {"EinzelPreis", 4.99}, {"MwStSatzID", 1}, {"RabattFaehig", true}});
        // Without RabattFaehig the 0 % row keeps its 5.00 and adds nothing to the discount of 0.78
        // + 0.21 = 0.99.
        position(4, {{"Menge", 1}, {"EinzelPreis", 5.00}, {"MwStSatzID", 3}});
        ASSERT_TRUE(kalk());
        expectHead({{"MwStPosSumme1", 500},
                    {"MwStPosSumme2", 1049},
                    {"MwStBetrag2", k.vat7},
                    {"MwStPosSumme3", 3799},
                    {"MwStBetrag3", k.vat19},
                    {"BetragBrutto", k.brutto},
                    {"BetragNetto", k.netto},
                    {"Rabatt", 99}});
        // The head is still in edit after the run; posting it closes this document before the next
        // pass starts another.
        belege().post();
    }
}

TEST_F(BelegSummenTest, SingleRatesAndPriceDecimals) {
    struct Case {
        const char* what;
        int preisNk;
        bool brutto;
        std::vector<std::pair<double, double>> positions;  // quantity, price at 19 %
        qint64 summe, vat;
    };
    // The VAT in gross 100.00 is 100 - 100 / 1.19 = 15.97. In the second case 0.8638 + 0.9999
    // comes to 1.86, and 19 % of that is 0.35. In the third, 53.97 x 0.19 = 10.2543 gives 10.25.
    const Case cases[] = {
        {"gross 100.00 at 19 %", 2, true, {{1, 100.00}}, 10000, 1597},
        {"four price decimals, VAT of the rounded slot sum",
         4,
         false,
         {{7, 0.1234}, {3, 0.3333}},
         186,
         35},
        {"price unit 1, discount-free", 2, false, {{3, 17.99}}, 5397, 1025},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The number of price decimals is a setting of the client, not of the document, so it is
        // set before the rows are added and the run starts. With two decimals 0.1234 would already
        // count as 0.12.
        dm->Mandant.NachKommaPreis = k.preisNk;
        beleg({{"Bruttopreise", k.brutto}});
        int id = 0;
        for (const auto& [menge, preis] : k.positions)
            position(++id, {{"Menge", menge}, {"EinzelPreis", preis}, {"MwStSatzID", 1}});
        ASSERT_TRUE(kalk());
        EXPECT_EQ(c("Summe"), k.summe);
        EXPECT_EQ(c("MwStBetrag1"), k.vat);
        belege().post();
    }
}

// The slot keeps the VAT table's percentage itself, not a rate turned back into one.
TEST_F(BelegSummenTest, TheSlotTakesThePercentageOfTheVatTable) {
    // Starts at the last key the constructor adds, so ++key gives each rate a new row, 4 to 7.
    int key = 3;
    for (const double prozent : {7.0, 14.0, 3.7, 19.0}) {
        SCOPED_TRACE(prozent);
        add(*dm->TMwStSaetze, {{"ID", ++key}, {"MwStSatzAlt", prozent}});
        beleg();
        position(1, {{"Menge", 1}, {"EinzelPreis", 10.0}, {"MwStSatzID", key}});
        ASSERT_TRUE(kalk());
        // Compared exactly on purpose. Going through a factor and back can miss the value: 0.07 *
        // 100 is 7.000000000000001 as a double, which cents() would not show.
        EXPECT_EQ(f("MwStProzent1").asFloat(), prozent);
        belege().post();
    }
}

// The walk goes from position 6 to 1, so keys 3, 2 and 1 take the three slots before position 2
// asks for a fourth. Reordering the rows would change which positions are left out and the order
// of the messages.
TEST_F(BelegSummenTest, AFourthRateCountsInNoTotalAndIsNamedPerPosition) {
    beleg();
    position(1, {{"Menge", 1}, {"EinzelPreis", 1.00}, {"MwStSatzID", QVariant()}});  // no VAT key
    position(2, {{"Menge", 1}, {"EinzelPreis", 2.00}, {"MwStSatzID", 4}});
    position(3, {{"Menge", 1}, {"EinzelPreis", 0.0}, {"MwStSatzID", 5}});  // free: no slot
    position(4, {{"Menge", 1}, {"EinzelPreis", 10.00}, {"MwStSatzID", 1}});
    position(5, {{"Menge", 1}, {"EinzelPreis", 20.00}, {"MwStSatzID", 2}});
    position(6, {{"Menge", 1}, {"EinzelPreis", 30.00}, {"MwStSatzID", 3}});
    ASSERT_TRUE(kalk());
    // Position 2 is reported before position 1 because of the backward walk. Position 3 has an
    // unknown key too but raises no message, as a row without value needs no slot.
    EXPECT_EQ(module.summen().SummenFehler,
              "Mehr als drei unterschiedliche Umsatzsteuersätze!\n"
              "MwSt-ID 4 der Position 2 nicht gefunden!\n"
              "Mehr als drei unterschiedliche Umsatzsteuersätze!\n"
              "Position 1 ohne MwSt-ID!");
    // 10.00 + 20.00 + 30.00 = 60.00, plus VAT of 1.90 and 1.40. The 1.00 and 2.00 of the rows
    // without a slot are missing here, while Positionen still counts all six rows.
    expectHead({{"Summe", 6000}, {"BetragNetto", 6000}, {"BetragBrutto", 6330}});
    EXPECT_EQ(f("Positionen").asInteger(), 6);
}

TEST_F(BelegSummenTest, TheCheckModeComparesAndWritesNothing) {
    struct Case {
        double stored;
        int positionen;
        const char* messages;
    };
    // A difference below one cent passes. The stored 10.009 isn't rounded first, or it would
    // become 10.01 and be reported like the next case. The messages use the decimal comma.
    const Case cases[] = {
        {10.00, 1, ""},
        {10.009, 1, ""},
        {10.01, 1, "Beleg-Summe: soll 10, ist 10,01"},
        {10.00, 2, "Anzahl Positionen: soll 1, ist 2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.messages);
        beleg({{"Summe", k.stored}, {"Positionen", k.positionen}});
        position(1, {{"Menge", 1}, {"EinzelPreis", 10.00}, {"MwStSatzID", 1}});
        // Posted before the run: checking writes nothing, so it needs no head in edit, unlike the
        // writing run.
        belege().post();
        // A difference is no failure: the run still returns true and leaves its findings in
        // SummenFehler. That text starts anew with each run, since the last case shows nothing of
        // the one before.
        ASSERT_TRUE(kalk(false, false, false));
        EXPECT_EQ(module.summen().SummenFehler, QString::fromUtf8(k.messages));
        EXPECT_EQ(f("Summe").asFloat(), k.stored);
        EXPECT_TRUE(f("MwStBetrag1").isNull());
    }
}

TEST_F(BelegSummenTest, ASetTakesTheSumsOfItsElementsOnceAndKeepsItsOwnWeight) {
    int saves = 0;
    // Counts the posts on the cursor the totals run uses. That is how the test sees whether a set
    // was written once, twice or not at all.
    dm->TBelegPosSumme->afterPost = [&](vx::db::Table&) { ++saves; };
    beleg();
    // ArtikelTyp 5 marks the set. Its elements carry the same position number with a running
    // element number as the last argument, and point to the set through GehoertZuID.
    position(1, {{"Menge", 1}, {"EinzelPreis", 20.0}, {"MwStSatzID", 1}, {"ArtikelTyp", 5}});
    position(1,
             {{"Menge", 2},
              {"EinzelPreis", 3.0},
              {"Einkaufspreis", 2.0},
              {"Gewicht", 1.5},
              {"GehoertZuID", 1}},
             1);
    position(1,
             {{"Menge", 2},
              {"EinzelPreis", 3.0},
              {"Einkaufspreis", 2.0},
              {"Gewicht", 1.5},
              {"GehoertZuID", 1}},
             2);
    // A set whose elements weigh nothing keeps its own weight.
    position(2, {{"Menge", 2},
                 {"EinzelPreis", 5.0},
                 {"MwStSatzID", 1},
                 {"ArtikelTyp", 5},
                 {"Gewicht", 2.5}});
    position(2, {{"Menge", 1}, {"EinzelPreis", 1.0}, {"GehoertZuID", 2}}, 1);
    ASSERT_TRUE(kalk());
    EXPECT_EQ(saves, 2);
    // Sums over the two elements, each with quantity 2: weight 2 x 2 x 1.5 = 6.0, purchase 2 x 2 x
    // 2.0 = 8.0, sales 2 x 2 x 3.0 = 12.0.
    EXPECT_DOUBLE_EQ(pos(1, "Gewicht").toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(pos(1, "KalkPreis3").toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(pos(1, "KalkPreis4").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(pos(2, "Gewicht").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(pos(2, "KalkPreis4").toDouble(), 1.0);
    // Elements count in neither the money totals nor the count; the sets' weights do.
    expectHead({{"Summe", 3000}, {"Gewicht", 1100}});
    EXPECT_EQ(f("Positionen").asInteger(), 2);
    // The second run finds the sums already in the set rows. Saving them regardless would raise
    // the counter to 4.
    ASSERT_TRUE(kalk());
    EXPECT_EQ(saves, 2) << "a set already right is not saved again";
}

// The totals of the positions as saved through one cursor are those of the positions as read.
// A set to rewrite, rows saved out of key order and a change made meanwhile through another
// cursor send the walk back to reading them.
TEST_F(BelegSummenTest, TheTotalsOfThePositionsAsSavedAreThoseOfThePositionsAsRead) {
    // The head fields compared between the two ways of totalling. A difference in a field not
    // named here goes unnoticed, so a new total belongs in this list.
    const char* const kopf[] = {
        "Summe",        "BetragNetto",   "BetragBrutto",  "MwStBetrag1",   "MwStBetrag2",
        "MwStBetrag3",  "MwStPosSumme1", "MwStPosSumme2", "MwStPosSumme3", "RabattSumme3",
        "SkontoSumme1", "SkontoSumme3",  "RabattWert3",   "Rabatt",        "EK",
        "ErloesBetrag", "Gewicht",       "Positionen",    "LetzteID",      "Liefertermin",
        "FiBuKonto",    "MwStSatzID1",   "MwStSatzID2",   "MwStSatzID3"};
    const auto stand = [&] {
        QStringList out;
        for (const char* name : kopf)
            out << QString::fromLatin1(name) + QLatin1Char('=') + f(name).asString();
        return out;
    };
    int reads = 0;
    // Counts the reads the backend reports. The counter is set to 0 right before each run so that
    // the two runs can be compared.
    dm->database()->backend().readObserver = [&reads](const QString&) { ++reads; };
    // A second cursor on the same table. It makes the change that the saved records of the first
    // cursor can't contain.
    vx::db::Table andere(*dm->database());
    andere.setFolder(dm->TBelegPositionen->folder());
    andere.setTableName(QStringLiteral("BelegPositionen"));
    andere.open();
    // As read: the saved rows can be used as they are. The other three are, in turn, a set whose
    // row must be rewritten, rows saved in reverse order, and a row changed afterwards by the
    // other cursor.
    enum class Fall { WieGelesen, Satz, Rueckwaerts, Geaendert };
    for (const Fall fall : {Fall::WieGelesen, Fall::Satz, Fall::Rueckwaerts, Fall::Geaendert}) {
        SCOPED_TRACE(int(fall));
        beleg({{"RabattProzent", 3.0}, {"ZahlungsbedingungIDa", "Z2"}});
        if (fall == Fall::Satz) {
            position(1, {{"Menge", 1}, {"EinzelPreis", 20.0}, {"ArtikelTyp", 5}});
            position(1,
                     {{"Menge", 2},
                      {"EinzelPreis", 3.0},
                      {"Einkaufspreis", 2.0},
                      {"Gewicht", 1.5},
                      {"GehoertZuID", 1}},
                     1);
            position(2, {{"Menge", 2}, {"EinzelPreis", 5.0}, {"MwStSatzID", 2}});
        } else {
            examplePositions();
        }
        // Each position saved again through one cursor, as a take-over saves its copies.
        vx::db::Table& t = own();
        t.refresh();
        // The bookmarks are gathered before anything is saved, so the rows can be saved again in
        // either order. Rows of other documents in the table are passed over.
        std::vector<vx::db::Bookmark> marken;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName("BelegID").asInteger() == nr)
                marken.push_back(t.bookmark());
        if (fall == Fall::Rueckwaerts)
            std::reverse(marken.begin(), marken.end());
        // Created before the loop, because it is to hold the records posted through t from here
        // on.
        const vx::db::SavedRecords gespeichert(t);
        for (const vx::db::Bookmark& m : marken) {
            ASSERT_TRUE(t.gotoBookmark(m));
            t.edit();
            t.fieldByName("Bezeichnung").setValue(QStringLiteral("gespeichert"));
            t.post();
        }
        // The change comes after the saves and before the totals. At 29.99 the position is worth 3
        // x 26.99 = 80.97; totals taken from the saved rows would still show 53.97.
        if (fall == Fall::Geaendert) {
            ASSERT_TRUE(andere.locate("BelegGruppeID;BelegID;ID", {4, nr, 1}));
            andere.edit();
            andere.fieldByName("EinzelPreis").setValue(29.99);
            andere.post();
        }
        reads = 0;
        ASSERT_TRUE(module.summen().KalkBelegSumme(false, false, true, &gespeichert));
        const int readsGespeichert = reads;
        // Taken before the second run, which writes the same head fields again.
        const QStringList ausGespeichert = stand();
        // Checked before the plain run, which would also bring the set row up to date and so hide
        // that the first run had not. One element with quantity 2 gives 2 x 1.5 = 3.0 and 2 x 2.0
        // = 4.0.
        if (fall == Fall::Satz) {
            EXPECT_DOUBLE_EQ(pos(1, "Gewicht").toDouble(), 3.0);
            EXPECT_DOUBLE_EQ(pos(1, "KalkPreis3").toDouble(), 4.0);
        }
        reads = 0;
        ASSERT_TRUE(kalk());
        EXPECT_EQ(ausGespeichert, stand());
        // Equal totals alone don't prove that the saved rows were used; fewer reads do. In the
        // other cases the run has to read the positions after all, so it can't come out below the
        // plain run.
        if (fall == Fall::WieGelesen)
            EXPECT_LT(readsGespeichert, reads);
        else
            EXPECT_GE(readsGespeichert, reads);
    }
    // The observer refers to the local counter, and the database outlives this function.
    dm->database()->backend().readObserver = nullptr;
}

// The totals walk all positions, those the sum cursor's filter hides too, and leave the cursor
// filtered again on its record, whose fields beyond those the walk reads show as stored.
TEST_F(BelegSummenTest, TheWalkLeavesTheSumCursorFilteredOnItsRecordWithAllItsFields) {
    beleg();
    position(1, {{"Menge", 1}, {"EinzelPreis", 2.0}, {"MwStSatzID", 1}, {"Bezeichnung", "Eins"}});
    position(2, {{"Menge", 3}, {"EinzelPreis", 1.0}, {"MwStSatzID", 1}, {"Bezeichnung", "Zwei"}});
    vx::db::Table& p = *dm->TBelegPosSumme;
    // Hides position 1. The expected 5.00 is 2.00 + 3.00, so a walk that kept the filter would end
    // at 3.00.
    p.setFilter(QStringLiteral("Menge>2"));
    p.setFiltered(true);
    ASSERT_TRUE(kalk());
    expectHead({{"Summe", 500}});
    EXPECT_TRUE(p.filtered());
    EXPECT_EQ(p.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(p.fieldByName("Bezeichnung").asString(), QStringLiteral("Zwei"));
    EXPECT_EQ(p.fieldByName("BelegGruppeID").asInteger(), f("GruppeID").asInteger());
    p.setFiltered(false);
    p.setFilter(QString());
}

TEST_F(BelegSummenTest, ConvertingThePricesIntoGrossOrAnotherCurrency) {
    beleg({{"Bruttopreise", true}});
    position(1, {{"Menge", 1}, {"EinzelPreis", 10.0}, {"Preis2", 1.0}, {"MwStSatzID", 1}});
    position(1, {{"Menge", 1}, {"EinzelPreis", 2.0}, {"MwStSatzID", 2}}, 1);
    // Net prices become gross at the rate of their own row: 10.00 x 1.19 = 11.90, Preis2 1.00 x
    // 1.19 = 1.19, and the 7 % element 2.00 x 1.07 = 2.14. The total is taken after the conversion
    // and leaves the element out, so it is 11.90.
    ASSERT_TRUE(kalk(true, false));
    EXPECT_DOUBLE_EQ(pos(1, "EinzelPreis").toDouble(), 11.9);
    EXPECT_DOUBLE_EQ(pos(1, "Preis2").toDouble(), 1.19);
    EXPECT_TRUE(pos(1, "Preis1").isNull()) << "an empty price stays empty";
    EXPECT_DOUBLE_EQ(pos(1, "EinzelPreis", 1).toDouble(), 2.14) << "at the element's own rate";
    EXPECT_EQ(c("Summe"), 1190);
    belege().post();

    beleg({{"WaehrungIDa", "BBB"}});
    position(1, {{"Menge", 1}, {"EinzelPreis", 10.0}, {"Einkaufspreis", 4.0}, {"MwStSatzID", 1}});
    // The head already names the new currency, so the run has to be told the old one beforehand.
    // Prices are divided by the old rate and multiplied by the new one: 10.00 / 2.0 x 1.5 = 7.50.
    module.summen().VorherigeBelegWaehrung = QStringLiteral("AAA");
    ASSERT_TRUE(kalk(false, true));
    EXPECT_DOUBLE_EQ(pos(1, "EinzelPreis").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(pos(1, "Einkaufspreis").toDouble(), 3.0);
    EXPECT_EQ(c("Summe"), 750);
}

TEST_F(BelegSummenTest, AConversionFailingAtOneRowConvertsNone) {
    beleg({{"Bruttopreise", true}});
    position(1, {{"Menge", 1}, {"EinzelPreis", 10.0}, {"MwStSatzID", 1}});
    position(2, {{"Menge", 1}, {"EinzelPreis", 20.0}, {"MwStSatzID", 1}});
    position(3, {{"Menge", 1}, {"EinzelPreis", 30.0}, {"MwStSatzID", 1}});
    // The walk goes backwards: positions 3 and 2 are converted before 1 fails.
    dm->TBelegPosSumme->beforePost = [](vx::db::Table& t) {
        if (t.fieldByName(QStringLiteral("ID")).asInteger() == 1)
            throw std::runtime_error("Platte voll");
    };
    // Announced before the run, as the message appears while kalk() is working.
    dialogs.expect(MessageKind::Error, "Platte voll");
    EXPECT_FALSE(kalk(true, false));
    // Removed before the rows are looked at, so that no later post of position 1 throws.
    dm->TBelegPosSumme->beforePost = nullptr;
    // Positions 2 and 3 were already converted when the failure came, yet they show their old
    // prices: the conversion is taken back as a whole. A half-converted document would mix net and
    // gross prices.
    for (int id : {1, 2, 3})
        EXPECT_DOUBLE_EQ(pos(id, "EinzelPreis").toDouble(), 10.0 * id) << id;
    // The run returns false but still totals: 10.00 + 20.00 + 30.00 from the unconverted prices.
    EXPECT_EQ(c("Summe"), 6000) << "the totals of the prices as they stand";
}

TEST_F(BelegSummenTest, GuardsAndRefusals) {
    // A run meanwhile returns at once.
    beleg();
    position(1, {{"Menge", 1}, {"EinzelPreis", 10.0}, {"MwStSatzID", 1}});
    // Stands in for a run in progress. The empty Summe shows that the second call did not start
    // its own walk.
    module.schalter().SummenLaeuft = true;
    kalk();
    EXPECT_TRUE(f("Summe").isNull());
    module.schalter().SummenLaeuft = false;
    // Its own switches are cleared for the run and back afterwards.
    module.schalter().AbbruchAbgleich = true;
    // Starts as true so that the check below also fails if the hook is never reached; false can
    // come only from the switch as read during the walk.
    bool automatikWaehrend = true;
    dm->TBelegPosSumme->afterScroll = [&](vx::db::Table&) {
        automatikWaehrend = module.schalter().SummenAutomatik;
    };
    kalk();
    dm->TBelegPosSumme->afterScroll = nullptr;
    EXPECT_FALSE(automatikWaehrend);
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().AbbruchAbgleich);
    EXPECT_FALSE(module.schalter().SummenLaeuft);
    EXPECT_EQ(c("Summe"), 1000);
    belege().post();

    // A position without article is named after the run.
    beleg();
    position(1,
             {{"Menge", 1}, {"EinzelPreis", 10.0}, {"MwStSatzID", 1}, {"ArtikelIDa", QVariant()}});
    dialogs.expect(MessageKind::Error,
                   "Eine eingefügte Position ist nicht vollständig!\n"
                   "Löschen Sie diese Position oder wählen Sie einen Artikel aus.");
    kalk();
    belege().post();

    // A head that is not being edited is not written; one report, and the totals as they were.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    const double vorher = f("Summe").asFloat();
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("Fehler bei der Summierung"));
    EXPECT_FALSE(kalk());
    EXPECT_EQ(f("Summe").asFloat(), vorher);
}

// The flags come in pairs, gross and VAT-free, before and after the change. Prices count as gross
// only if the first is set and the second is not, and they are converted when that result differs
// between the pairs.
TEST(BelegSummen, PricesAreConvertedOnlyWhenTheyChangeFromGrossToNetOrBack) {
    using vx::documents::BruttoUmrechnungNoetig;
    EXPECT_TRUE(BruttoUmrechnungNoetig(false, false, true, false));
    EXPECT_TRUE(BruttoUmrechnungNoetig(true, false, true, true));
    // Both switched at once: gross and VAT-free is net in effect, as before.
    EXPECT_FALSE(BruttoUmrechnungNoetig(false, false, true, true));
    EXPECT_FALSE(BruttoUmrechnungNoetig(false, true, false, false));
}

TEST_F(BelegSummenTest, ALevyComesOffTheDiscountableSumsInANetAndAGrossDocument) {
    struct Case {
        int code;
        double wert;
        bool brutto;
        qint64 rabattSumme;  // 4 x 10.00 less the levy of one piece x 4
    };
    // The levy is rounded for one piece and then multiplied. Code 5 in a gross document gives
    // 0.595, rounded 0.60, x 4 = 2.40 and so 37.60; multiplying first would give 2.38 and 37.62.
    // Code 6 holds a value with VAT, so the net document takes off 1.00 a piece and the gross one
    // 1.19.
    const Case cases[] = {
        {1, 5.0, false, 3800},                          // 5 % of 10.00
        {2, 19.0, false, 3360},                         // 10.00 - 10.00 / 1.19 = 1.60
        {5, 0.50, false, 3800}, {5, 0.50, true, 3760},  // 0.50 x 1.19 = 0.60
        {6, 1.19, false, 3600}, {6, 1.19, true, 3524},  // 1.00 net, 1.19 gross
        {0, 5.0, false, 4000},                          // no levy
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "code " << k.code << (k.brutto ? " gross" : " net"));
        beleg({{"Bruttopreise", k.brutto}});
        position(1, {{"Menge", 4},
                     {"EinzelPreis", 10.0},
                     {"RabattFaehig", true},
                     {"AbgabeCode", k.code},
                     {"AbgabeWert", k.wert}});
        ASSERT_TRUE(kalk());
        EXPECT_EQ(c("RabattSumme1"), k.rabattSumme);
        // Guards against taking the levy off twice or from the wrong sum: it lowers the base of
        // the discount, not the base of the VAT.
        EXPECT_EQ(c("MwStPosSumme1"), 4000) << "the levy stays in the sum";
        belege().post();
    }
}

TEST(PositionWert, TheDiscountPrintedApartOrInTheUnitPrice) {
    struct Case {
        double preis;
        std::optional<double> rabatt;
        double faktor;
        bool rabattdruck;
        double wert;
    };
    // The two ways round at different places. In the unit price, 0.35 less 15 % is 0.2975, rounded
    // 0.30, x 7 = 2.10. Printed apart, the 2.45 stays whole and the rounded discount of 0.37 comes
    // off, leaving 2.08. The first pair of cases happens to agree at 53.97.
    const Case cases[] = {
        {19.99, 10.0, 3, false, 53.97},  // unit 17.99
        {19.99, 10.0, 3, true, 53.97},   // 59.97 - 6.00
        {0.35, 15.0, 7, false, 2.10},    // unit 0.30
        {0.35, 15.0, 7, true, 2.08},     // 2.45 - 0.37
        {12.00, std::nullopt, 2.5, false, 30.00},
        {12.00, 0.0, 2.5, true, 30.00},
        {10.0, -10.0, 1, false, 11.00},  // a surcharge
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(vx::documents::PositionWert({.preis = k.preis,
                                                      .rabatt = k.rabatt,
                                                      .faktor = k.faktor,
                                                      .rabattdruck = k.rabattdruck,
                                                      .preisNachkomma = 2}),
                         k.wert)
            << k.preis << " x " << k.faktor << (k.rabattdruck ? " printed apart" : "");
    // 250 pieces at a price per 100 make 2.5. A price unit of 0 counts as 1 instead of dividing by
    // zero, so 3 x 1.5 = 4.5. A second factor as small as 0.0005 is ignored and leaves 3.0, while
    // a quantity of 0.004 ends at zero.
    EXPECT_DOUBLE_EQ(vx::documents::MengenFaktor(250, 0, false, 100, 2), 2.5);
    EXPECT_DOUBLE_EQ(vx::documents::MengenFaktor(3, 1.5, true, 0, 2), 4.5);
    EXPECT_DOUBLE_EQ(vx::documents::MengenFaktor(3, 0.0005, true, 1, 2), 3.0);
    EXPECT_DOUBLE_EQ(vx::documents::MengenFaktor(0.004, 0, false, 1, 2), 0.0);
}

// Halves are decided on the decimal value the computation means, not on the binary noise of its
// product: each of these is a half in decimal and goes to the even neighbour.
TEST(PositionWert, TiesAreDecidedOnTheDecimalValue) {
    struct Case {
        const char* what;
        double value;
        double rounded;
    };
    // The first two and 0.125 tell rounding to even from rounding up: 0.285 goes to 0.28, 0.105 to
    // 0.10. Others, such as 2.675, are stored slightly below the half as doubles, and rounding the
    // binary value would give 2.67. The products are left as expressions so that they carry the
    // same noise as a real computation.
    const Case cases[] = {
        {"VAT 1.50 x 19 %", 1.50 * (19.0 / 100), 0.28},
        {"VAT 1.50 x 7 %", 1.50 * (7.0 / 100), 0.10},
        {"VAT 2.50 x 19 %", 2.50 * 0.19, 0.48},
        {"VAT 10.50 x 19 %", 10.50 * 0.19, 2.00},
        {"VAT 100.50 x 19 %", 100.50 * 0.19, 19.10},
        {"unit 19.95 less 10 %", (1 - 10.0 / 100) * 19.95, 17.96},
        {"discount 3 % of 150.50", 150.50 * (3.0 / 100), 4.52},
        {"purchase 1.15 less 10 %", (1 - 10.0 / 100) * 1.15, 1.04},
        {"0.125", 0.125, 0.12},
        {"1.015", 1.015, 1.02},
        {"2.675", 2.675, 2.68},
        {"printed discount 10 % of 59.95", 10 * 59.95 / 100, 6.00},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(RundeWert(2, k.value), k.rounded) << k.what;
}

}  // namespace
