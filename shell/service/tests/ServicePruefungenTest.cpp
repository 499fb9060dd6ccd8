/*
 * Exercises the checks and corrections for invoices, credit-note payments, leftover amounts and
 * direct-debit flags on real tables, and the reading of client numbers. Each table test appends
 * rows through small helpers, refreshes the tables, runs one function and reads the result back.
 * The functions work on the same table objects that the test reads, so a test selects the index
 * and positions the cursor itself before it looks at a row. The client-number test needs no tables
 * and runs without the fixture.
 */
#include "shell/service/ServicePruefungen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using namespace vx::shell;

namespace {

class ServicePruefungenTest : public vx::test::ClientFixture {
protected:
    vx::db::Table& belege() { return *dm->TBelege; }
    vx::db::Table& op() { return *dm->TOffenePosten; }
    vx::db::Table& zahlungen() { return *dm->TZahlungen; }
    // Types 7 and 8 land in group 5, the lower types in group 4. The fixed date and address are
    // not mere filler: the credit-note test expects them again in the payment that is created.
    void beleg(int id, int art, int status, double brutto = 0) {
        vx::test::addPlain(belege(), {{"GruppeID", art >= 7 ? 5 : 4},
                                      {"ID", id},
                                      {"ArtID", art},
                                      {"Status", status},
                                      {"Belegdatum", QDate(2024, 3, 5)},
                                      {"AdresseID", 10001},
                                      {"DebKredKonto", 10001},
                                      {"WaehrungIDa", "EUR"},
                                      {"BetragBrutto", brutto}});
    }
    void posten(int id, const char* opArt, int belegId, const char* status) {
        vx::test::addPlain(
            op(), {{"ID", id}, {"OPArt", opArt}, {"BelegID", belegId}, {"Status", status}});
    }
    // The amount is fixed at 100, so a row with 119 can only be one the tested function wrote.
    void zahlung(const char* opArt, int belegId, const char* art, double frei = 0) {
        vx::test::addPlain(zahlungen(), {{"OPArt", opArt},
                                         {"BelegID", belegId},
                                         {"ZahlungsArtIDa", art},
                                         {"Betrag", 100.0},
                                         {"BetragFrei", frei}});
    }
    void refresh() {
        for (vx::db::Table* t : {&belege(), &op(), &zahlungen()})
            t->refresh();
    }
    // Counts by a full scan over every payment type and both kinds of open item. The comparison
    // adds 1 or 0 per row. The scan leaves the cursor at the end, so a caller that wants to read a
    // row must position it again.
    int zahlungenZu(int belegId) {
        int n = 0;
        for (zahlungen().first(); !zahlungen().eof(); zahlungen().next())
            n += zahlungen().fieldByName(QStringLiteral("BelegID")).asInteger() == belegId;
        return n;
    }
};

}  // namespace

// Which invoices count as missing their open item.
TEST_F(ServicePruefungenTest, InvoicesWithoutAnOpenItemAreReportedFromTheLastBack) {
    beleg(1, 4, 5);  // one open item: passes
    posten(1, "O", 1, "O");
    beleg(2, 4, 5);  // only cancelled items: missing
    posten(2, "O", 2, "S");
    posten(3, "O", 2, "S");
    beleg(3, 5, 10);  // cancelled and one paid: passes
    posten(4, "O", 3, "S");
    posten(5, "O", 3, "B");
    beleg(4, 4, 5);  // only a payable of the same number: missing
    posten(6, "V", 4, "O");
    beleg(5, 4, 3);   // not yet booked: not checked
    beleg(6, 4, 20);  // archived: not checked
    beleg(7, 1, 5);   // an offer: not checked
    beleg(8, 5, 4);   // no item at all: missing
    refresh();
    QList<int> fehlend;
    // The return value counts the missing ones, while the callback receives the ID of each.
    EXPECT_EQ(RechnungenOhneOffenenPosten(belege(), op(), [&](int id) { fehlend << id; }), 3);
    // The IDs were appended in rising order, so 8, 4, 2 shows that the walk runs backwards.
    EXPECT_EQ(fehlend, (QList<int>{8, 4, 2}));
}

TEST_F(ServicePruefungenTest, CreditNotesGetTheirMissingPaymentOnce) {
    beleg(11, 8, 5, 119.0);  // no payment: gets one
    beleg(12, 8, 5, 50.0);   // an own "GS" payment: none
    zahlung("O", 12, "GS");
    beleg(13, 7, 10, 30.5);  // numbered like a paid invoice: the invoice's payment is not its own
    zahlung("O", 13, "UE");
    beleg(14, 8, 2, 10.0);  // not booked: none
    beleg(15, 8, 5, 20.0);  // a payable's "GS" payment of the same number is not its own
    zahlung("V", 15, "GS");
    refresh();
    // The three are 11, 13 and 15; 12 already has its own "GS" payment and 14 has status 2.
    EXPECT_EQ(GutschriftZahlungenErgaenzen(belege(), zahlungen(), 7, QDate(2024, 6, 1)), 3);
    EXPECT_EQ(zahlungenZu(11), 1);
    EXPECT_EQ(zahlungenZu(12), 1);
    // The "UE" payment stays and the new "GS" payment joins it.
    EXPECT_EQ(zahlungenZu(13), 2);
    EXPECT_EQ(zahlungenZu(14), 0);
    EXPECT_EQ(zahlungenZu(15), 2);
    // findKey searches the active index, here by kind of open item and document ID. Document 11
    // has a single payment, so the key hits exactly the new row; for 13 it would match two.
    zahlungen().setIndexName(QStringLiteral("BelegIdx"));
    ASSERT_TRUE(zahlungen().findKey({QStringLiteral("O"), 11}));
    // Reads from the row the cursor stands on, so it is only meaningful after the findKey above.
    auto f = [this](const char* n) -> vx::db::Field& {
        return zahlungen().fieldByName(QString::fromLatin1(n));
    };
    EXPECT_EQ(f("ZahlungsArtIDa").asString(), QStringLiteral("GS"));
    EXPECT_DOUBLE_EQ(f("Betrag").asFloat(), 119.0);
    EXPECT_DOUBLE_EQ(f("BetragFrei").asFloat(), 119.0);
    EXPECT_EQ(f("BenutzerID").asInteger(), 7);
    EXPECT_EQ(f("Datum").asDate(), QDate(2024, 6, 1));
    EXPECT_EQ(f("AdresseID").asInteger(), 10001);
    // The remark carries the credit note's own date, 5 March, and not the payment date of 1 June
    // that was passed in.
    EXPECT_EQ(f("Bemerkung").asString(), QStringLiteral("GS 11 05.03.2024"));
    // A second run finds them all.
    EXPECT_EQ(GutschriftZahlungenErgaenzen(belege(), zahlungen(), 7, QDate(2024, 6, 1)), 0);
}

TEST_F(ServicePruefungenTest, RestsBelowACentAreCleared) {
    struct Case {
        double frei;
        double danach;
    };
    // The limit lies between 0.0105, which is cleared, and 0.011, which stays. The negative rest
    // of -5 is cleared although its size is far above the limit.
    const Case cases[] = {{0.0105, 0.0}, {0.011, 0.011}, {-5.0, 0.0}, {12.34, 12.34}};
    // The counter is raised before use, so the cases get the IDs 101 to 104. It is set back to 100
    // below so that the second loop meets the same IDs in the same order.
    int belegId = 100;
    for (const Case& c : cases)
        zahlung("O", ++belegId, "UE", c.frei);
    posten(1, "O", 101, "O");
    refresh();
    const RundungsErgebnis e = RestbetraegeRunden(op(), zahlungen());
    EXPECT_EQ(e.offenePosten, 1);
    // Counts all four payments, although only two of them end up with a different rest.
    EXPECT_EQ(e.zahlungen, 4);
    zahlungen().setIndexName(QStringLiteral("BelegIdx"));
    belegId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frei);
        ASSERT_TRUE(zahlungen().findKey({QStringLiteral("O"), ++belegId}));
        EXPECT_DOUBLE_EQ(zahlungen().fieldByName(QStringLiteral("BetragFrei")).asFloat(), c.danach);
    }
}

// An open item follows its payment term's direct debit; one that already matches is untouched.
TEST_F(ServicePruefungenTest, OpenItemsTakeTheirPaymentTermsDirectDebit) {
    vx::db::Table& zb = *dm->TZahlungsbedingungen;
    vx::test::addPlain(zb, {{"IDa", "BANK"}, {"Bankeinzug", 1}});
    vx::test::addPlain(zb, {{"IDa", "BAR"}, {"Bankeinzug", 0}});
    zb.refresh();
    const QDate faellig(2024, 4, 10);
    // Leaves Mahnbescheid and NaechsteMahnung unset. They stay null unless the function writes
    // them, which is how the test tells an untouched item from a changed one.
    auto item = [&](int id, const char* status, const char* term, int bankeinzug) {
        vx::test::addPlain(op(), {{"ID", id},
                                  {"OPArt", "O"},
                                  {"BelegID", id},
                                  {"Status", status},
                                  {"ZahlungsbedingungIDa", term},
                                  {"Bankeinzug", bankeinzug},
                                  {"NaechsteFaelligkeit", faellig}});
    };
    item(1, "O", "BANK", 0);  // differs: changed
    item(2, "O", "BAR", 0);   // matches: untouched
    item(3, "B", "BANK", 0);  // paid: untouched
    item(4, "O", "NONE", 0);  // unknown term: untouched
    refresh();
    EXPECT_EQ(OffenePostenBankeinzugAbgleichen(op(), zb, 14), 1);
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so can't be used in a
    // lambda that returns one.
    auto feld = [this](int id, const char* name) {
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {id}));
        return op().fieldByName(QString::fromLatin1(name)).value();
    };
    EXPECT_EQ(feld(1, "Bankeinzug").toInt(), 1);
    EXPECT_EQ(feld(1, "Mahnbescheid").toBool(), false);
    // A null value also converts to false, so the line above alone would not prove that the field
    // was written.
    EXPECT_FALSE(feld(1, "Mahnbescheid").isNull());
    // The due date of 10 April plus the 14 days passed in.
    EXPECT_EQ(feld(1, "NaechsteMahnung").toDate(), QDate(2024, 4, 24));
    EXPECT_TRUE(feld(2, "Mahnbescheid").isNull());
    EXPECT_TRUE(feld(2, "NaechsteMahnung").isNull());
    EXPECT_EQ(feld(3, "Bankeinzug").toInt(), 0);
    EXPECT_EQ(feld(4, "Bankeinzug").toInt(), 0);
}

TEST(MandantNummer, OnlyAWholeNumberIsAClientNumber) {
    struct Case {
        const char* text;
        std::optional<int> nummer;
    };
    // The text must be a number from its first to its last character: a trailing letter, a leading
    // blank and a decimal point each reject it. The last case has digits only but exceeds a 32-bit
    // int.
    const Case cases[] = {{"12", 12},
                          {"0", 0},
                          {"12a", std::nullopt},
                          {"", std::nullopt},
                          {" 12", std::nullopt},
                          {"1.5", std::nullopt},
                          {"99999999999", std::nullopt}};
    // Compares optionals, so "0" giving client 0 is kept apart from a text that gives no number.
    for (const Case& c : cases)
        EXPECT_EQ(leseMandantNummer(QString::fromUtf8(c.text)), c.nummer) << c.text;
    EXPECT_EQ(ungueltigeMandantNummerText(QStringLiteral("12a")),
              QStringLiteral("\"12a\" ist ein ungültige Mandanten-Nummer!"));
}
