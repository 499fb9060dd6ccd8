/*
 * Checks how amounts are displayed for a document's currency, and the look-ups around it:
 * international codes, client colours and the article texts of an address.
 * SetBelegWaehrungFormat() sets the display formats of the head's fields and returns whether it
 * had to write them; formats and codes are remembered until a currency is saved or the table is
 * reopened. The tests therefore watch the return value as closely as the formats.
 */
#include "document_editor/WaehrungFormate.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace {

using vx::beleg::WaehrungFormate;

class WaehrungFormateTest : public vx::test::BelegFixture {
protected:
    // JPY has no international code and "€" no decimals, which gives the look-ups a gap to deal
    // with beside the complete rows.
    WaehrungFormateTest() : formate(*dm) {
        add(*dm->TWaehrungen,
            {{"IDa", "EUR"}, {"NachkommaStellen", 2}, {"InternationalIDa", "EUR"}});
        add(*dm->TWaehrungen, {{"IDa", "JPY"}, {"NachkommaStellen", 0}});
        add(*dm->TWaehrungen,
            {{"IDa", "KWD"}, {"NachkommaStellen", 3}, {"InternationalIDa", "KWD"}});
        add(*dm->TWaehrungen, {{"IDa", "€"}, {"InternationalIDa", "EUR"}});
    }
    QString format(const char* field) { return f(field).displayFormat(); }
    WaehrungFormate formate;
};

TEST_F(WaehrungFormateTest, DocumentAmountsFollowTheCurrencysDecimals) {
    struct Fall {
        const char* waehrung;
        bool auftrag;
        const char* betrag;
        const char* volumen;
    };
    // With no decimals the point stays at the end of the number, as in "0. JPY". XXX is not in the
    // currency table and gets two decimals. The flag decides whether the volume field carries the
    // currency too, as in the EUR case.
    const Fall faelle[] = {
        {"JPY", false, "#,###,##0. JPY", "#,###,##0."},
        {"KWD", false, "#,###,##0.000 KWD", "#,###,##0.000"},
        {"EUR", true, "#,###,##0.00 EUR", "#,###,##0.00 EUR"},
        {"XXX", false, "#,###,##0.00 XXX", "#,###,##0.00"},
    };
    beleg();
    // One document serves all cases. Its currency differs from the case before each time, so each
    // call has to write and returns true.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.waehrung);
        f("WaehrungIDa").setValue(QString::fromUtf8(fall.waehrung));
        EXPECT_TRUE(formate.SetBelegWaehrungFormat(belege(), fall.auftrag));
        EXPECT_EQ(format("BetragBrutto"), QString::fromUtf8(fall.betrag));
        EXPECT_EQ(format("EK"), QString::fromUtf8(fall.betrag));
        EXPECT_EQ(format("VolumenPunkte"), QString::fromUtf8(fall.volumen));
    }
    EXPECT_EQ(formate.anzeigeNachkomma(), 2);
}

// The same currency twice writes nothing, and the change handler never sees the formatting.
TEST_F(WaehrungFormateTest, TheSameCurrencyTwiceWritesNothing) {
    beleg({{"WaehrungIDa", "KWD"}});
    // Attached after the document is prepared, so it counts only signals from the formatting.
    QSignalSpy spy(dm->dataSource(&belege()), &vx::db::DataSource::dataChanged);
    EXPECT_TRUE(formate.SetBelegWaehrungFormat(belege(), false));
    // A marker: had the second call written anything, the "x" would be gone.
    f("BetragBrutto").setDisplayFormat(QStringLiteral("x"));
    EXPECT_FALSE(formate.SetBelegWaehrungFormat(belege(), false));
    EXPECT_EQ(format("BetragBrutto"), QStringLiteral("x"));
    EXPECT_EQ(spy.count(), 0);
    // An empty currency is also reported as nothing written.
    f("WaehrungIDa").setValue(QString());
    EXPECT_FALSE(formate.SetBelegWaehrungFormat(belege(), false));
}

// A saved currency and a client switch make the remembered formats and codes stale.
TEST_F(WaehrungFormateTest, ACacheIsForgottenAfterAClientSwitch) {
    // Only this test calls install(); the saved currency and the reopened table below are to be
    // noticed after it.
    formate.install();
    beleg({{"WaehrungIDa", "KWD"}});
    // Fills the memory with three decimals and the code KWD, so that the change below has
    // something to outdate.
    formate.SetBelegWaehrungFormat(belege(), false);
    EXPECT_EQ(formate.GetWaehrungInternational(QStringLiteral("KWD")), QStringLiteral("KWD"));
    ASSERT_TRUE(dm->TWaehrungen->locate(QStringLiteral("IDa"), {QStringLiteral("KWD")}));
    dm->TWaehrungen->edit();
    dm->TWaehrungen->fieldByName(QStringLiteral("NachkommaStellen")).setValue(1);
    dm->TWaehrungen->fieldByName(QStringLiteral("InternationalIDa"))
        .setValue(QStringLiteral("KWX"));
    dm->TWaehrungen->post();
    EXPECT_EQ(formate.GetWaehrungInternational(QStringLiteral("KWD")), QStringLiteral("KWX"));
    // The document's currency is still KWD, yet the format is written again with the one decimal
    // just saved. The call after it finds nothing to do.
    EXPECT_TRUE(formate.SetBelegWaehrungFormat(belege(), false));
    EXPECT_EQ(format("BetragNetto"), QStringLiteral("#,###,##0.0 KWD"));
    EXPECT_FALSE(formate.SetBelegWaehrungFormat(belege(), false));
    belege().cancel();
    // Closing and reopening stands in for the client switch. The same document then needs its
    // formats anew, although its currency is unchanged.
    belege().close();
    belege().open();
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    EXPECT_TRUE(formate.SetBelegWaehrungFormat(belege(), false));
}

TEST_F(WaehrungFormateTest, InternationalCodes) {
    EXPECT_EQ(formate.GetWaehrungInternational(QStringLiteral("€")), QStringLiteral("EUR"));
    // Without an international code the currency's own key is returned, while an unknown or empty
    // currency gives an empty text.
    EXPECT_EQ(formate.GetWaehrungInternational(QStringLiteral("JPY")), QStringLiteral("JPY"));
    EXPECT_EQ(formate.GetWaehrungInternational(QStringLiteral("XXX")), QString());
    EXPECT_EQ(formate.GetWaehrungInternational(QString()), QString());
}

TEST_F(WaehrungFormateTest, LookUpsLeaveTheSharedCurrencyCursorWhereItWas) {
    vx::db::Table& w = *dm->TWaehrungen;
    // Other code shares this table, so its current row must survive a search. Both look-ups below
    // go for KWD, and the cursor still has to stand on EUR afterwards.
    ASSERT_TRUE(w.locate(QStringLiteral("IDa"), {QStringLiteral("EUR")}));
    EXPECT_EQ(formate.GetWaehrungInternational(QStringLiteral("KWD")), QStringLiteral("KWD"));
    beleg({{"WaehrungIDa", "KWD"}});
    EXPECT_TRUE(formate.SetBelegWaehrungFormat(belege(), false));
    EXPECT_EQ(format("BetragNetto"), QStringLiteral("#,###,##0.000 KWD"));
    EXPECT_EQ(w.fieldByName(QStringLiteral("IDa")).asString(), QStringLiteral("EUR"));
}

TEST_F(WaehrungFormateTest, ClientColours) {
    // Clients 1 to 16 have a colour. The numbers just outside, 0 and 17, give an invalid colour
    // that the caller can test for.
    EXPECT_FALSE(WaehrungFormate::GetMandantFarbe(0).isValid());
    EXPECT_FALSE(WaehrungFormate::GetMandantFarbe(17).isValid());
    EXPECT_EQ(WaehrungFormate::GetMandantFarbe(1), QColor(0, 0, 0));
    EXPECT_EQ(WaehrungFormate::GetMandantFarbe(7), QColor(0, 0x80, 0x80));
    EXPECT_EQ(WaehrungFormate::GetMandantFarbe(16), QColor(255, 255, 255));
}

TEST_F(WaehrungFormateTest, ArticleTextsOfAnAddress) {
    add(*dm->TAdressen, {{"ID", 5}, {"Name1", "A"}, {"BelegArtikelText", "AT"}});
    // The address was added through TAdressen, so TAdressenLink has to reread to see it.
    dm->TAdressenLink->refresh();
    // The text is split into single letters, "AT" into A and T, and as a set it has no order. The
    // extra parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ(formate.BelegArtikelTextLaden(5), (QSet<QChar>{u'A', u'T'}));
    // An address that does not exist and the number 0 both give an empty set.
    EXPECT_TRUE(formate.BelegArtikelTextLaden(6).isEmpty());
    EXPECT_TRUE(formate.BelegArtikelTextLaden(0).isEmpty());
}

}  // namespace
