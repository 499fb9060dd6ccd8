/*
 * Tests the functions that change many articles or discounts in one pass: taking over new prices,
 * completing EAN codes and dating discount agreements. Each test saves its records, hands the open
 * table to the function and then compares the returned count with the stored values, so a record
 * touched by mistake shows up in either. Prices, dates and tax factor are passed in or saved by
 * the test itself, which keeps the results independent of other settings.
 */
#include "articles/mass/PreisMassenfunktionen.h"
#include "articles/tests/ArticleFixture.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

using Werte = std::vector<std::pair<const char*, QVariant>>;

class PreisMassenfunktionen : public vx::test::ArticleFixture {
protected:
    PreisMassenfunktionen() : ArticleFixture("Rabatte=1") {}
    // Fields not named in werte keep what startArticle gave them; the tests use this to leave a
    // new price or a date unset.
    void artikelMit(const QString& ida, const Werte& werte) {
        startArticle(ida);
        for (const auto& [name, v] : werte)
            f(name).setValue(v);
        artikel().post();
    }
    // Read once per test, so yesterday, tomorrow and the date passed to the function belong
    // together even if midnight falls in between.
    const QDate heute = vx::core::Clock::today();
};

TEST_F(PreisMassenfunktionen, NewPricesThatApplyTodayBecomeTheStandardPrices) {
    const QDate gestern = heute.addDays(-1), morgen = heute.addDays(1);
    // Due since yesterday. There is no new gross price here, so VKBrutto must keep 11.9 while the
    // net price goes from 10 to 12.
    artikelMit(QStringLiteral("A1"), {{"VKNetto", 10.0},
                                      {"VKBrutto", 11.9},
                                      {"NeuVKNetto", 12.0},
                                      {"NeuStaffelPreis2", 5.0},
                                      {"NeuEKNetto", 7.0},
                                      {"NeuePreiseAbMandant", false},
                                      {"NeuePreiseAb", gestern}});
    // Same prices, but due only tomorrow, so the 10.0 has to stay.
    artikelMit(QStringLiteral("A2"), {{"VKNetto", 10.0},
                                      {"NeuVKNetto", 12.0},
                                      {"NeuePreiseAbMandant", false},
                                      {"NeuePreiseAb", morgen}});
    // The client's date applies (empty counts as yes) and none is set: nothing changes.
    artikelMit(QStringLiteral("A3"), {{"VKNetto", 10.0}, {"NeuVKNetto", 12.0}});
    // Due just like A1; the filter set below is the only thing that keeps it unchanged.
    artikelMit(QStringLiteral("B1"), {{"VKNetto", 10.0},
                                      {"NeuVKNetto", 12.0},
                                      {"NeuePreiseAbMandant", false},
                                      {"NeuePreiseAb", gestern}});
    // Only what the list shows.
    artikel().setFilter(QStringLiteral("IDa<'B'"));
    artikel().setFiltered(true);
    EXPECT_EQ(vx::articles::NeuePreiseUebernehmen(*dm, artikel(), heute), 1);
    const QString a1 = QStringLiteral("A1");
    EXPECT_DOUBLE_EQ(storedValue(a1, "VKNetto").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(storedValue(a1, "VKBrutto").toDouble(), 11.9);
    EXPECT_DOUBLE_EQ(storedValue(a1, "StaffelPreis2").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(storedValue(a1, "EKNetto").toDouble(), 7.0);
    // The new prices and their date are emptied once taken over, so a later run finds nothing to
    // apply again.
    for (const char* neu : {"NeuVKNetto", "NeuStaffelPreis2", "NeuEKNetto", "NeuePreiseAb"})
        EXPECT_TRUE(storedValue(a1, neu).isNull()) << neu;
    for (const char* ida : {"A2", "A3", "B1"})
        EXPECT_DOUBLE_EQ(storedValue(QString::fromLatin1(ida), "VKNetto").toDouble(), 10.0) << ida;
}

TEST_F(PreisMassenfunktionen, EanCompletionVisitsEachArticleOnceUnderTheEanOrder) {
    // With an empty code the eight characters after the prefix are taken: XY123456789012 without
    // XY123 is 456789012, which gives 45678901. A short code is filled with zeros from the left, a
    // long one keeps its last eight digits, and one of eight digits is not counted as a change.
    // AB123D lacks the prefix.
    const struct {
        const char* ida;
        const char* ean;
        const char* erwartet;
    } faelle[] = {{"XY123456789012", "", "45678901"},
                  {"XY123A", "42", "00000042"},
                  {"XY123B", "1234567890123", "67890123"},
                  {"XY123C", "12345678", "12345678"},
                  {"AB123D", "42", "42"}};
    for (const auto& c : faelle)
        artikelMit(QString::fromLatin1(c.ida), {{"EANCode", QString::fromLatin1(c.ean)}});
    // The function changes the very field this index sorts by, so a saved article jumps to another
    // position. The count of 3 shows that none is handled twice after such a jump.
    artikel().setIndexName(QStringLiteral("EANCodeIdx"));
    artikel().first();
    EXPECT_EQ(vx::articles::EANCodesVervollstaendigen(artikel(), QStringLiteral("XY123")), 3);
    for (const auto& c : faelle)
        EXPECT_EQ(storedValue(QString::fromLatin1(c.ida), "EANCode").toString(),
                  QString::fromLatin1(c.erwartet))
            << c.ida;
    // AB123D still has the code 42 and would be completed if an empty prefix matched every
    // article, so 0 shows that it matches none.
    EXPECT_EQ(vx::articles::EANCodesVervollstaendigen(artikel(), QString()), 0);
}

TEST_F(PreisMassenfunktionen, EachDiscountIsPricedWithTheTierOfItsOwnAddress) {
    artikelMit(QStringLiteral("A1"), {{"VKNetto", 100.0}});
    vx::db::Table& rabatte = *dm->TRabatte;
    // Detached from its master, the table shows the discounts of all four addresses instead of
    // those of one.
    rabatte.setMasterSource(nullptr);
    add(rabatte, {{"AdressID", 1}, {"RabattArt", 1}, {"ArtikelIDa", "A1"}, {"Rabatt", 10.0}});
    add(rabatte, {{"AdressID", 2}, {"RabattArt", 3}, {"ArtikelIDa", "A1"}, {"Rabatt", 0.0}});
    add(rabatte, {{"AdressID", 3}, {"RabattArt", 0}, {"WarengruppeIDa", "WG"}, {"Preis", 5.0}});
    add(rabatte, {{"AdressID", 4}, {"RabattArt", 1}, {"ArtikelIDa", "FEHLT"}, {"Preis", 6.0}});
    // Address 1 buys at a net tier of 80, address 2 at a gross tier of 119.
    const vx::articles::StaffelPreisFn staffel =
        [](int adresse, vx::db::Table&) -> std::optional<vx::articles::StaffelPreis> {
        if (adresse == 1)
            return vx::articles::StaffelPreis{80.0, false};
        if (adresse == 2)
            return vx::articles::StaffelPreis{119.0, true};
        // Addresses 3 and 4 have no tier price; their stored prices must come through unchanged.
        return std::nullopt;
    };
    const QDate datum(2026, 5, 1);
    const vx::articles::RabattErgebnis e = vx::articles::RabattVereinbarungsdatumSetzen(
        rabatte, artikel(), datum, true, staffel, [](vx::db::Table&) { return 1.19; }, 2);
    // The discount for the missing article counts in both numbers: it gets the date like the
    // others and is reported as missing besides.
    EXPECT_EQ(e.geaendert, 4);
    EXPECT_EQ(e.fehlend, 1);
    // Address 1 pays 80 less 10 %, so 72. The 119 of address 2 is gross and is divided by 1.19
    // first, giving 100 with no discount to take off.
    const std::pair<int, QVariant> preise[] = {{1, 72.0}, {2, 100.0}, {3, 5.0}, {4, 6.0}};
    for (const auto& [adresse, preis] : preise) {
        const QVariantList v = rabatte.lookup(QStringLiteral("AdressID"), {adresse},
                                              QStringLiteral("Preis;Vereinbarungsdatum"));
        // An empty list means the row was not found; the test stops here before reading the two
        // elements.
        ASSERT_EQ(v.size(), 2) << adresse;
        EXPECT_DOUBLE_EQ(v[0].toDouble(), preis.toDouble()) << adresse;
        EXPECT_EQ(v[1].toDate(), datum) << adresse;
    }
}

}  // namespace
