/*
 * Checks the display fields that are computed when a document is read: amounts, names, status text
 * and contract months. A test sets the stored fields through beleg(), saves and reads the record
 * back with speichernUndLesen(), and then compares the computed ones. The last test reads the same
 * document through the table of an address's documents, which shows some of them differently.
 */
#include "documents/BelegRechenfelder.h"

#include "documents/tests/BelegFixture.h"

namespace {

using vx::documents::VertragAktiv;
using vx::documents::VertragMonatText;

class BelegRechenfelderTest : public vx::test::BelegFixture {
protected:
    // Saves the current document and reads it back, so that its display fields are computed.
    void speichernUndLesen() {
        // Group and number are the key. The group comes from the record itself because several
        // tests replace the fixture's group 4 by another.
        belege().post();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {f("GruppeID").value(), nr}));
    }
    QString text(const char* name) { return f(name).asString(); }
};

TEST_F(BelegRechenfelderTest, AmountsShowTheFinalAmountAfterPartialInvoices) {
    beleg({{"BetragBrutto", 1234.5},
           {"AbschlagNetto", 100.0},
           {"AbschlagMwSt", 19.0},
           {"MwStPosSumme1", 100.0},
           {"RabattWert1", -10.0},
           {"RabattSumme1", 90.0},
           {"MwStPosSumme2", 50.0},
           {"RabattSumme2", 20.0},
           {"Status", 1}});
    speichernUndLesen();
    // The partial invoices add up to 100 + 19 = 119, which leaves 1234.50 - 119 = 1115.50. The
    // grid's gross column shows this remainder, not the stored gross amount.
    EXPECT_DOUBLE_EQ(f("AbschlagSumme").asFloat(), 119.0);
    EXPECT_DOUBLE_EQ(f("Endbetrag").asFloat(), 1115.5);
    EXPECT_EQ(text("BetragBruttoGrid"), QStringLiteral("1.115,50 EUR"));
    // The discount is stored as a negative value: 100 - 10 = 90.
    EXPECT_DOUBLE_EQ(f("MwStSumme1").asFloat(), 90.0);
    // Nothing left after the discount: no discounted sum to show.
    EXPECT_TRUE(f("RabattSummeN1").isNull());
    EXPECT_DOUBLE_EQ(f("RabattSummeN2").asFloat(), 20.0);
    EXPECT_EQ(text("StatusText"), QStringLiteral("erfasst"));
    // Activity is a matter of contracts; for an ordinary invoice the field stays null rather than
    // false.
    EXPECT_TRUE(f("aktiv").isNull());
    EXPECT_FALSE(f("AuftragsTypNummer").asBoolean());
}

TEST_F(BelegRechenfelderTest, NamesComeFromTheAbsoluteGroupAndKind) {
    const struct {
        int gruppe, art, typ;
        const char *gruppeName, *artName, *vg;
    } faelle[] = {
        {4, 4, 1, "Rechnung", "Rechnung", "R"},
        {2, 2, 1, "Auftragsbestätigung", "Auftrag", "T"},
        {-4, -4, 2, "Rechnung", "Rechnung", "R"},
        {10, 13, 1, "Schnell-Brief", "Schnell-Brief", "I"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.gruppe);
        beleg({{"GruppeID", c.gruppe}, {"ArtID", c.art}, {"Typ", c.typ}});
        speichernUndLesen();
        EXPECT_EQ(text("Gruppe"), QString::fromUtf8(c.gruppeName));
        EXPECT_EQ(text("Art"), QString::fromUtf8(c.artName));
        EXPECT_EQ(text("VG"), QString::fromLatin1(c.vg));
        EXPECT_EQ(text("GruppeIDa"), QString::fromLatin1(c.vg));
    }
}

TEST_F(BelegRechenfelderTest, AContractRunOutShowsItCutToTheGridsWidth) {
    // The last executed run, 5/2024, lies after the last planned one, 3/2024, so the contract has
    // run out. The grid's status keeps eight characters of "ausgelaufen".
    beleg({{"GruppeID", -4},
           {"ArtID", -4},
           {"Typ", 2},
           {"VertragErsterMonat", 1},
           {"VertragErsterJahr", 2024},
           {"VertragMonat", 5},
           {"VertragJahr", 2024},
           {"VertragLetzterMonat", 3},
           {"VertragLetzterJahr", 2024}});
    speichernUndLesen();
    EXPECT_FALSE(f("aktiv").asBoolean());
    EXPECT_EQ(text("StatusText"), QStringLiteral("ausgelau"));
    EXPECT_EQ(text("VertragErster"), QStringLiteral("1/2024"));
    EXPECT_EQ(text("VertragZuletzt"), QStringLiteral("5/2024"));
    EXPECT_EQ(text("VertragLetzter"), QStringLiteral("3/2024"));
}

TEST_F(BelegRechenfelderTest, ContractActivityByItsLastPlannedAndLastExecutedRun) {
    // A missing last planned month means no end, and a missing executed run means nothing has used
    // the contract up. Equal months count as run out. The year goes before the month: 12/2024 is
    // earlier than 1/2025, and 1/2026 is later than 11/2025.
    const struct {
        std::optional<int> letzterMonat, letzterJahr, monat, jahr;
        bool aktiv;
    } faelle[] = {
        {std::nullopt, std::nullopt, 5, 2024, true},
        {12, 2025, std::nullopt, std::nullopt, true},
        {1, 2025, 12, 2024, true},
        {12, 2024, 12, 2024, false},
        {11, 2025, 1, 2026, false},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(VertragAktiv(c.letzterMonat, c.letzterJahr, c.monat, c.jahr), c.aktiv);
    EXPECT_EQ(VertragMonatText(std::nullopt, 2024), QString());
    EXPECT_EQ(VertragMonatText(7, 2025), QStringLiteral("7/2025"));
}

TEST_F(BelegRechenfelderTest, TheDocumentsOfAnAddressShowTheGrossAmountAndTheContractLetter) {
    // The partial amount of 500 is set so that the test notices if it were deducted: this table
    // shows the full 2.000,00, unlike the grid column of the document table.
    beleg({{"GruppeID", -4},
           {"ArtID", -4},
           {"Typ", 2},
           {"BetragBrutto", 2000.0},
           {"AbschlagNetto", 500.0}});
    speichernUndLesen();
    vx::db::Table& t = *dm->TAdresseBelege;
    if (!t.isOpen())
        t.open();
    ASSERT_TRUE(t.locate("GruppeID;ID", {-4, nr}));
    // The letter V for the contract stands before the group's own letter R.
    EXPECT_EQ(t.fieldByName(QStringLiteral("BG")).asString(), QStringLiteral("VR"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("BetragBruttoGrid")).asString(),
              QStringLiteral("2.000,00 EUR"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("StatusText")).asString(), QStringLiteral("aktiv"));
}

}  // namespace
