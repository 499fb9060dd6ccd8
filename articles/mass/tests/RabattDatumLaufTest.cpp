/*
 * Checks RabattDatumAllerAdressen, which writes an agreement date to the discounts of several
 * addresses and, when its flag is set, a fresh net price to the article discounts. Each test saves
 * an article, adds addresses and discount rows, makes the call and reads the stored rows back. The
 * rows are added while TRabatte is detached from its master source, and the link is put back
 * before the call. The installed DiscountRules are part of the set-up, so prices are typed in an
 * order that does not disturb the agreed discounts.
 */
#include "addresses/discounts/DiscountRules.h"
#include "articles/mass/RabattDatumLauf.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/db/DataSource.h"

#include <gtest/gtest.h>

namespace {

class RabattDatumLauf : public vx::test::ArticleFixture {
protected:
    RabattDatumLauf() : ArticleFixture("Rabatte=1") {
        // Tax rate 11 at 19 % is the one article A1 refers to; the net price of its gross tier is
        // worked out from it.
        add(*dm->TMwStSaetze, {{"ID", 11}, {"MwStSatzAlt", 19.0}});
        discounts = std::make_unique<vx::addresses::DiscountRules>(*dm);
        discounts->install();
    }
    // The rules were built on *dm, so they are released before the base fixture takes its data
    // down.
    ~RabattDatumLauf() override { discounts.reset(); }

    void adresse(int id, int staffel) {
        add(*dm->TAdressen, {{"ID", id}, {"Name1", "Kunde"}, {"PreisStaffel", staffel}});
    }
    // Reads through a table of its own on the same folder, so neither the master link nor the
    // position of TRabatte affects what is found. The values come in the order of the names in
    // `felder`.
    QVariantList rabatt(int adresse, const char* felder) {
        vx::db::Table all(*dm->database());
        all.setFolder(dm->TRabatte->folder());
        all.setTableName(dm->TRabatte->tableName());
        all.open();
        return all.lookup(QStringLiteral("AdressID"), {adresse}, QString::fromLatin1(felder));
    }

    std::unique_ptr<vx::addresses::DiscountRules> discounts;
};

// Each discount is priced with the tier of its own address; a gross tier is turned net, and
// the agreed discount stays as agreed while its price is written.
TEST_F(RabattDatumLauf, EachArticleDiscountGetsTheNetPriceOfItsAddresssTierToTheCent) {
    // The expected prices show the codes at work: code 1 marks tier 2 as gross, 119.00 / 1.19 =
    // 100.00, and code 2 marks tier 3 as net, so its 50.00 stays.
    saveArticle(QStringLiteral("A1"), {{"MwStSatzID", 11},
                                       {"VKNetto", 33.33},
                                       {"StaffelCode2", 1},
                                       {"StaffelPreis2", 119.0},
                                       {"StaffelCode3", 2},
                                       {"StaffelPreis3", 50.0}});
    // Tier 0 leaves addresses 1, 4 and 5 with the article's plain net price as their base.
    adresse(1, 0);
    adresse(2, 2);
    adresse(3, 3);
    adresse(4, 0);
    adresse(5, 0);
    vx::db::Table& r = *dm->TRabatte;
    vx::db::DataSource* master = r.masterSource();
    ASSERT_NE(master, nullptr);
    dm->TAdressen->first();
    const struct {
        int adresse, art;
        const char* artikel;
        double rabatt;
    } rows[] = {{1, 1, "A1", 12.5},
                {2, 3, "A1", 10.0},
                {3, 1, "A1", 0.0},
                {4, 0, "", 5.0},
                {5, 1, "FEHLT", 5.0}};
    // With the link in place the table follows the current address; detached, it takes rows for
    // all five.
    r.setMasterSource(nullptr);
    for (const auto& row : rows)
        add(r, {{"AdressID", row.adresse},
                {"RabattArt", row.art},
                {"ArtikelIDa", row.artikel},
                {"WarengruppeIDa", row.art == 0 ? "WG" : ""},
                {"Rabatt", row.rabatt}});
    // The prices that must stay; an article discount's price typed here would move its
    // discount in the discount window's rules.
    for (int a : {4, 5}) {
        ASSERT_TRUE(r.locate(QStringLiteral("AdressID"), {a}));
        r.edit();
        r.fieldByName(QStringLiteral("Preis")).setValue(7.0);
        r.post();
    }
    // Restored before the call, so that the later check proves the function leaves the link as it
    // found it.
    r.setMasterSource(master);
    const QDate datum(2026, 3, 1);
    const vx::articles::RabattErgebnis e =
        vx::articles::RabattDatumAllerAdressen(*dm, datum, true, QDate(2026, 3, 2));
    // All five rows get the new date, also the two that keep their price; the one naming article
    // FEHLT is counted as missing besides.
    EXPECT_EQ(e.geaendert, 5);
    EXPECT_EQ(e.fehlend, 1);
    EXPECT_EQ(r.masterSource(), master) << "the discounts follow the address again";
    const struct {
        int adresse;
        double preis, rabatt;
    } erwartet[] = {
        {1, 29.16, 12.5},  // 33.33 less 12.5 %: 29.16375
        {2, 90.0, 10.0},   // gross 119.00 is 100.00 net, less 10 %
        {3, 50.0, 0.0},    // a net tier
        {4, 7.0, 5.0},     // a product-group discount keeps its price
        {5, 7.0, 5.0},     // its article is missing
    };
    for (const auto& x : erwartet) {
        const QVariantList v = rabatt(x.adresse, "Preis;Rabatt;Vereinbarungsdatum");
        ASSERT_EQ(v.size(), 3) << x.adresse;
        EXPECT_DOUBLE_EQ(v[0].toDouble(), x.preis) << x.adresse;
        EXPECT_DOUBLE_EQ(v[1].toDouble(), x.rabatt) << x.adresse;
        EXPECT_EQ(v[2].toDate(), datum) << x.adresse;
    }
}

// With pricing on, this row would get 18.00 (20.00 less 10 %); the 7.00 read back therefore proves
// that the flag was respected.
TEST_F(RabattDatumLauf, WithoutPricingOnlyTheDateChanges) {
    saveArticle(QStringLiteral("A1"), {{"VKNetto", 20.0}});
    adresse(1, 0);
    vx::db::Table& r = *dm->TRabatte;
    vx::db::DataSource* master = r.masterSource();
    r.setMasterSource(nullptr);
    add(r, {{"AdressID", 1},
            {"RabattArt", 1},
            {"ArtikelIDa", "A1"},
            {"Rabatt", 10.0},
            {"Preis", 7.0}});
    r.setMasterSource(master);
    const vx::articles::RabattErgebnis e =
        vx::articles::RabattDatumAllerAdressen(*dm, QDate(2026, 3, 1), false, QDate(2026, 3, 2));
    EXPECT_EQ(e.geaendert, 1);
    EXPECT_EQ(e.fehlend, 0);
    const QVariantList v = rabatt(1, "Preis;Vereinbarungsdatum");
    ASSERT_EQ(v.size(), 2);
    EXPECT_DOUBLE_EQ(v[0].toDouble(), 7.0);
    EXPECT_EQ(v[1].toDate(), QDate(2026, 3, 1));
}

}  // namespace
