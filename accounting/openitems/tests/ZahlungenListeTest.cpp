// The payments beside the open-items list: the texts of allocations, the payment list that
// follows the current item's address, and the rules of new and deleted payments.
#include "accounting/openitems/ZahlungenListe.h"

#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

namespace op = vx::accounting::openitems;
using vx::db::Table;
using vx::test::addPlain;

// Each Fall is one call of BuchText with the text it must give, so a new kind of target needs just
// another row.
TEST(ZahlungenListeTexteTest, BuchTextJeZiel) {
    struct Fall {
        QVariant ziel;
        bool bank;
        bool mitBeleg;
        std::optional<QVariant> beleg;
        const char* text;
    };
    // An empty target is a payout, which the bank flag alone turns into a transfer. The codes -1
    // and -2 have fixed texts, and -2 shows that they ask for no receipt even with mitBeleg set.
    // For item numbers a missing receipt reads as not found only when mitBeleg is true: 17 without
    // it stays plain, 99 with it does not.
    const Fall faelle[] = {
        {QVariant(), false, false, {}, "ausbezahlt"},
        {QVariant(), true, false, {}, "überwiesen"},
        {-1, false, false, {}, "Mahngebühren"},
        {-2, true, true, {}, "Überzahlung"},
        {17, false, false, {}, "OP-Nr. 17"},
        {17, false, true, QVariant(4711), "OP-Nr. 17, Beleg-Nr. 4711"},
        {99, false, true, std::nullopt, "OP-Nr. 99 - nicht gefunden -"},
    };
    // The text is streamed into the failure message to tell which row broke.
    for (const Fall& f : faelle)
        EXPECT_EQ(op::BuchText(f.ziel, f.bank, f.mitBeleg, f.beleg), QString::fromUtf8(f.text))
            << f.text;
    // The amount is written the German way with two decimals, 1234.5 as 1.234,50, and the two
    // blanks before the last dash belong to the expected text.
    EXPECT_EQ(op::ZahlungText("BAR", QDate(2025, 3, 4), 1234.5, "Rest"),
              "BAR - 04.03.2025 - 1.234,50  - Rest");
}

class ZahlungenListeTest : public vx::test::ClientFixture {
protected:
    ZahlungenListeTest() : regeln(*dm), liste(*dm, regeln.zustand()) {
        regeln.install();
        // Item 1 gets address 1001, account 10001 and receipt 4701; item 2 gets 1002, 10002 and
        // 4702. The receipt 4701 comes back in the allocation text further down.
        for (const auto& [id, adresse] : {std::pair{1, 1001}, {2, 1002}})
            addPlain(*dm->TOffenePosten, {{"ID", id},
                                          {"OPArt", "O"},
                                          {"Status", "O"},
                                          {"AdresseID", adresse},
                                          {"DebKredKonto", adresse + 9000},
                                          {"BelegID", 4700 + id}});
        // Payments 12, 13 and 14 each differ from 11 in one filter value: 12 is settled, 13 has
        // the other address, 14 the other kind. A filter that is not applied therefore shows up as
        // one particular extra ID.
        const struct {
            int id, adresse;
            const char* art;
            const char* erledigt;
        } zahlungen[] = {
            {11, 1001, "O", "N"}, {12, 1001, "O", "J"}, {13, 1002, "O", "N"}, {14, 1001, "V", "N"}};
        for (const auto& z : zahlungen)
            addPlain(*dm->TZahlungen, {{"ID", z.id},
                                       {"OPArt", z.art},
                                       {"AdresseID", z.adresse},
                                       {"Erledigt", z.erledigt},
                                       {"Datum", QDate(2025, 3, z.id)},
                                       {"ZahlungsArtIDa", "BAR"},
                                       {"Betrag", 100.0},
                                       {"BetragFrei", 40.0}});
        for (Table* t : {dm->TOffenePosten, dm->TOPMahn, dm->TZahlungen, dm->TZahlungenMahn})
            t->refresh();
        dm->TOffenePosten->setIndexName(QStringLiteral("IDIdx"));
        liste.install();
    }

    // Gives the IDs in the order of the current index and range, empty for an empty range. The
    // break ends the walk on the last record, before next() would run past it, so the cursor stays
    // there.
    QList<int> zahlungen() {
        QList<int> ids;
        Table& z = *dm->TZahlungen;
        for (z.first(); !z.eof(); z.next()) {
            ids << z.fieldByName(QStringLiteral("ID")).asInteger();
            if (z.recNo() == z.recordCount())
                break;
        }
        return ids;
    }
    // A failed ASSERT leaves only this helper: folgen() is skipped, but the calling test goes on.
    void gehe(int id) {
        ASSERT_TRUE(dm->TOffenePosten->locate(QStringLiteral("ID"), {id}));
        liste.folgen();
    }

    // Must stay declared before liste: members are built in this order, and liste is constructed
    // from regeln.zustand().
    vx::accounting::records::OPRegeln regeln;
    op::ZahlungenListe liste;
};

TEST_F(ZahlungenListeTest, DieZahlungenFolgenDerAdresseDesPostens) {
    gehe(1);
    EXPECT_EQ(zahlungen(), QList<int>{11});
    // One address only: its settled and open payments together.
    liste.NurEineAdresse = true;
    liste.SetZahlungenRange();
    // QList compares the order too, so 12 has to come ahead of 11.
    EXPECT_EQ(zahlungen(), (QList<int>{12, 11}));
    liste.NurEineAdresse = false;
    liste.ZahlungenErledigt = QLatin1Char('J');
    liste.SetZahlungenRange();
    EXPECT_EQ(zahlungen(), QList<int>{12});
    liste.ZahlungenErledigt = QLatin1Char('N');
    liste.SetZahlungenRange();
    // While a run walks the items the payments stay as they are.
    liste.ZahlungenSynchron = false;
    gehe(2);
    EXPECT_EQ(zahlungen(), QList<int>{11});
    liste.ZahlungenSynchron = true;
    // Item 2 is already current here, so folgen() has to move the range even though the item has
    // not changed since the last call.
    gehe(2);
    EXPECT_EQ(zahlungen(), QList<int>{13});
    EXPECT_EQ(liste.ZahlungenAdresseID, 1002);
    // The payables' payments of the same address are the other kind's.
    regeln.KontoNrCaption(false);
    gehe(1);
    liste.SetZahlungenRange();
    EXPECT_EQ(zahlungen(), QList<int>{14});
}

TEST_F(ZahlungenListeTest, NeueZahlungenUndZuordnungenBeginnenLeerUndArchivierteBleiben) {
    Table& z = *dm->TZahlungen;
    // The range is lifted because the locates below need payments 11 and 13, which belong to
    // different addresses.
    z.cancelRange();
    z.append();
    EXPECT_EQ(z.fieldByName(QStringLiteral("BetragFrei")).asFloat(), 0.0);
    EXPECT_EQ(z.fieldByName(QStringLiteral("Ueberweisen")).asInteger(), 0);
    EXPECT_EQ(z.fieldByName(QStringLiteral("FiBuExport")).asInteger(), 0);
    z.cancel();
    Table& mahn = *dm->TZahlungenMahn;
    ASSERT_TRUE(mahn.locate(QStringLiteral("ID"), {11}));
    // Amount 100 less the free 40 leaves 60 as already booked.
    EXPECT_DOUBLE_EQ(mahn.fieldByName(QStringLiteral("BereitsVerbucht")).asFloat(), 60.0);

    // The allocation of payment 11 to item 1, as both sides show it.
    addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 11},
                                      {"OffenePostenID", 1},
                                      {"Datum", QDate(2025, 3, 11)},
                                      {"Betrag", 60.0}});
    ASSERT_TRUE(dm->TOffenePosten->locate(QStringLiteral("ID"), {1}));
    Table& zuordnung = *dm->TOffenePostenZahlungen;
    zuordnung.refresh();
    ASSERT_FALSE(zuordnung.isEmpty());
    // The text shows the payment's own amount of 100, not the 60 allocated here, and ends after
    // the dash because the payment was stored without a text.
    EXPECT_EQ(zuordnung.fieldByName(QStringLiteral("Zahlung")).asString(),
              "BAR - 11.03.2025 - 100,00  - ");
    Table& buchungen = *dm->TZahlungBuchungen;
    buchungen.refresh();
    ASSERT_FALSE(buchungen.isEmpty());
    liste.VerrechnungMitBeleg = true;
    buchungen.refresh();
    EXPECT_EQ(buchungen.fieldByName(QStringLiteral("BuchText")).asString(),
              "OP-Nr. 1, Beleg-Nr. 4701");

    // A payment with archived files is not deleted; one without is.
    QList<int> gefragt;
    // Reports files for payment 11 only and notes its arguments, which proves below that each
    // deletion asks exactly once.
    dm->hooks().checkLinks = [&gefragt](int art, int id) {
        gefragt << art << id;
        return id == 11;
    };
    for (const int id : {11, 13}) {
        ASSERT_TRUE(z.locate(QStringLiteral("ID"), {id}));
        // A refused deletion arrives as Aborted; it is swallowed so that the loop still reaches
        // payment 13.
        try {
            z.deleteRecord();
        } catch (const vx::db::Aborted&) {
        }
    }
    EXPECT_EQ(gefragt, (QList<int>{41, 11, 41, 13}));
    EXPECT_TRUE(z.locate(QStringLiteral("ID"), {11}));
    EXPECT_FALSE(z.locate(QStringLiteral("ID"), {13}));
    // The hook refers to the local gefragt, so it must be gone before the test returns.
    dm->hooks().checkLinks = nullptr;
}

}  // namespace
