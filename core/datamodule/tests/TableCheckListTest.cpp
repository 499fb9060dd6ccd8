/*
 * Tests how the list of tables to check follows from the switches in CheckConditions.
 * tablesToCheck() is called with the switches of everything() on, with those of one SwitchRow or
 * with the defaults, and its result is compared with the schema catalogue, an expected presence or
 * a search-code variant. The last test looks at globalTables() in the same way. No database is
 * opened: the tests work on the returned lists alone.
 */
#include "core/datamodule/TableCheckList.h"

#include "core/schema/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vx::core;

namespace {

bool contains(const std::vector<CheckItem>& items, const char* table) {
    return std::any_of(items.begin(), items.end(),
                       [&](const CheckItem& i) { return i.table == QString::fromUtf8(table); });
}

// EditionSorvanta is not set here, because it takes at least Baugruppen out of the list; the
// catalogue test sets it both ways itself. A new switch has to be added to the loop, or the tables
// behind it are not compared with the catalogue.
CheckConditions everything() {
    CheckConditions c;
    for (bool* b : {&c.Sprachen,         &c.Rabatte,        &c.EditionAuftrag,       &c.Lager,
                    &c.MultiLager,       &c.MultiLieferant, &c.ArtikelLose,          &c.WebShop,
                    &c.Kassenbuch,       &c.Zeiterfassung,  &c.AnAbMelden,           &c.KontoPool,
                    &c.ProdStufen,       &c.ArbVorgaenge,   &c.Geburtstag,           &c.Termine,
                    &c.Versand,          &c.Verteiler,      &c.VersandDPD,           &c.VersandUPS,
                    &c.DateiAblageAktiv, &c.Vorgaenge,      &c.KnowledgeBase,        &c.Inventar,
                    &c.InventarArtikel,  &c.AufKalkAktiv,   &c.KuvertixVerzeichnisOK})
        *b = true;
    return c;
}

TEST(TableCheckList, EveryTableIsInTheCatalogue) {
    for (bool sorvanta : {false, true}) {
        CheckConditions c = everything();
        c.EditionSorvanta = sorvanta;
        for (const CheckItem& item : tablesToCheck(c))
            EXPECT_NE(schema::Catalogue::instance().byTable(item.table), nullptr)
                << item.table.toStdString();
    }
}

// One row applies set to default conditions and says whether table must then be listed. The
// setters capture nothing, which lets the lambdas convert to a plain function pointer. Rows with
// an empty setter pin the defaults: Baugruppen is listed, Sprachen is not.
struct SwitchRow {
    const char* name;
    void (*set)(CheckConditions&);
    const char* table;
    bool expected;
};

class SwitchRows : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(SwitchRows, ChecksATableOnlyUnderItsCondition) {
    const SwitchRow& r = GetParam();
    CheckConditions c;
    r.set(c);
    EXPECT_EQ(contains(tablesToCheck(c), r.table), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchRows,
    ::testing::Values(
        SwitchRow{"multiStoreWithoutStock", [](CheckConditions& c) { c.MultiLager = true; },
                  "LagerArtikel", false},
        SwitchRow{"stockWithoutMultiStore", [](CheckConditions& c) { c.Lager = true; }, "LagerOrte",
                  true},
        SwitchRow{"stockAloneNoStoreArticles", [](CheckConditions& c) { c.Lager = true; },
                  "LagerArtikel", false},
        SwitchRow{"stockAndMultiStore", [](CheckConditions& c) { c.Lager = c.MultiLager = true; },
                  "LagerBuchung", true},
        SwitchRow{"assembliesOutsideSorvanta", [](CheckConditions&) {}, "Baugruppen", true},
        SwitchRow{"noAssembliesInSorvanta", [](CheckConditions& c) { c.EditionSorvanta = true; },
                  "Baugruppen", false},
        SwitchRow{"languagesOff", [](CheckConditions&) {}, "Sprachen", false},
        SwitchRow{"inventoryArticlesNeedInventory",
                  [](CheckConditions& c) { c.InventarArtikel = true; }, "InventarArtikel", false},
        SwitchRow{"articleCodesAlways", [](CheckConditions&) {}, "ArtikelCodeWerte", true},
        SwitchRow{"mailExchangeFolder", [](CheckConditions& c) { c.KuvertixVerzeichnisOK = true; },
                  "Kuvertix", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableCheckList, SearchCodeFilesCarryTheirSelector) {
    const auto items = tablesToCheck(everything());
    // Returns a copy of the item. The name has to be in the list, as the iterator is dereferenced
    // without a comparison with end(); a new name therefore needs its switch in everything().
    auto find = [&](const char* t) {
        return *std::find_if(items.begin(), items.end(),
                             [&](const CheckItem& i) { return i.table == QString::fromUtf8(t); });
    };
    EXPECT_EQ(find("KnowledgeBaseSuchCode").suchCodeVariante, 1);
    EXPECT_EQ(find("InventarSuchCode").suchCodeVariante, 2);
    EXPECT_EQ(find("SuchCode").suchCodeVariante, 0);
}

TEST(GlobalTables, ExtraFieldsOnlyUnderTheirSwitches) {
    EXPECT_FALSE(globalTables(false).contains(QStringLiteral("ExtraFelder")));
    EXPECT_TRUE(globalTables(true).contains(QStringLiteral("ExtraFelder")));
    // The position matters here as well as the presence: Benutzer heads the list.
    EXPECT_EQ(globalTables(false).first(), QStringLiteral("Benutzer"));
}

}  // namespace
