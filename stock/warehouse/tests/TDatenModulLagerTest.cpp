/*
 * Tests how the warehouse module sets itself up and which texts its tables calculate. The
 * MultiLager switch decides the mode: with it, assignments and transfers have tables of their own;
 * without it, the articles of a place are read from the article table. Each test opens the module
 * through lager(), writes rows, refreshes the views and compares fields. The calculated fields
 * depend on other tables, so the rows they refer to have to be stored before the refresh.
 */
#include "stock/warehouse/TDatenModulLager.h"

#include "core/datamodule/OptionalModules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::db::Table;

class LagerModul : public vx::test::ClientFixture {
protected:
    // Only prepares the module list. The module is opened by the first call of lager(), after the
    // switches have taken effect with the login.
    explicit LagerModul(const QByteArray& schalter = "Lager=1\nMultiLager=1")
        : ClientFixture(vx::test::ClientStage::LoggedIn, schalter), modules(*dm) {}
    vx::stock::TDatenModulLager& lager() {
        // The callback stands in for the address book and turns an ID into a text that is easy to
        // recognise. It is used later, when an address field is calculated.
        vx::stock::TDatenModulLager* m = vx::stock::CheckDMLager(
            modules, [](int id) { return QStringLiteral("Adresse %1").arg(id); });
        EXPECT_NE(m, nullptr);
        return *m;
    }
    QString text(Table& t, const char* name) { return t.fieldByName(name).asString(); }
    vx::core::OptionalModules modules;
};

// The mode is fixed at login, so it needs a fixture of its own rather than a change within a test.
class LagerModulEinfach : public LagerModul {
protected:
    LagerModulEinfach() : LagerModul("Lager=1\nMultiLager=0") {}
};

TEST_F(LagerModul, MultiModeOpensTheAssignmentsAndTransfersAndFreesEverything) {
    vx::stock::TDatenModulLager& m = lager();
    EXPECT_TRUE(m.multiLager());
    for (Table* t :
         {&m.TLagerOrte, &m.TLager, &m.TLagerArtikel, &m.TLagerArtikelLink, &m.TLagerBuchung})
        EXPECT_TRUE(t->isOpen()) << qPrintable(t->objectName());
    // The view of articles by place is for the simple mode alone, so it stays closed here.
    EXPECT_FALSE(m.TArtikelImLager.isOpen());
    EXPECT_EQ(m.TLagerArtikel.folder(), dm->TArtikel->folder());
    // A new assignment table holds its seed row 0 alone.
    EXPECT_EQ(m.TLagerArtikelLink.recordCount(), 1);
    ASSERT_TRUE(m.TLagerArtikelLink.findKey({0}));
    // Order positions are opened on demand. Until then the pointer is null, so a caller has to
    // open them before using it.
    EXPECT_EQ(m.TLagerBelPos(), nullptr);
    Table& pos = m.OpenLagerBelPos();
    EXPECT_TRUE(pos.isOpen());
    EXPECT_EQ(pos.indexName(), QStringLiteral("AuftragArtikelIdx"));
    // A second check finds the module as it is.
    EXPECT_EQ(vx::stock::CheckDMLager(modules), &m);
    EXPECT_TRUE(m.TLagerArtikel.isOpen());
    // `m` and `pos` refer to freed objects after this, so only the module list is asked.
    vx::stock::FreeDMLager(modules);
    EXPECT_EQ(modules.module(vx::core::OptionalModule::Lager), nullptr);
}

TEST_F(LagerModulEinfach, SimpleModeShowsThePlacesArticlesFromTheArticleTable) {
    vx::stock::TDatenModulLager& m = lager();
    EXPECT_FALSE(m.multiLager());
    // The three tables of the multi mode stay closed, so code for the simple mode must not read
    // them.
    for (Table* t : {&m.TLagerArtikel, &m.TLagerArtikelLink, &m.TLagerBuchung})
        EXPECT_FALSE(t->isOpen()) << qPrintable(t->objectName());
    add(m.TLagerOrte, {{"IDa", QStringLiteral("HL")}, {"Bezeichnung", QStringLiteral("Halle")}});
    // A warehouse without places shows no articles, not those without a place.
    add(*dm->TArtikel, {{"IDa", QStringLiteral("A0")}});
    m.TLagerOrte.refresh();
    ASSERT_TRUE(m.TLagerOrte.findKey({QStringLiteral("HL")}));
    m.TArtikelImLager.refresh();
    EXPECT_EQ(m.TArtikelImLager.recordCount(), 0);
    add(m.TLager, {{"LagerOrtIDa", QStringLiteral("HL")},
                   {"Regal", QStringLiteral("  1")},
                   {"Boden", QStringLiteral("  2")},
                   {"Platz", QStringLiteral(" 3A")}});
    add(*dm->TArtikel, {{"IDa", QStringLiteral("A1")},
                        {"LagerOrtIDa", QStringLiteral("HL")},
                        {"LagerRegal", QStringLiteral("  1")},
                        {"LagerBoden", QStringLiteral("  2")},
                        {"LagerPlatz", QStringLiteral(" 3A")}});
    // A2 is in the warehouse but names no rack, level or place. It must not appear at the place,
    // so the count below stays 1.
    add(*dm->TArtikel, {{"IDa", QStringLiteral("A2")}, {"LagerOrtIDa", QStringLiteral("HL")}});
    // Fetches the new rows and then finds the warehouse again, because places and articles follow
    // its current record.
    m.TLagerOrte.refresh();
    ASSERT_TRUE(m.TLagerOrte.findKey({QStringLiteral("HL")}));
    m.TLager.first();
    // The padding is dropped for display, and the warehouse is not named since the list already
    // belongs to it.
    EXPECT_EQ(text(m.TLager, "LagerPlatz"), QStringLiteral("1-2-3A"));
    m.TArtikelImLager.refresh();
    EXPECT_EQ(m.TArtikelImLager.recordCount(), 1);
    EXPECT_EQ(text(m.TArtikelImLager, "IDa"), QStringLiteral("A1"));
    // The warehouse's address, only with one.
    EXPECT_TRUE(m.TLagerOrte.fieldByName("Adresse").isNull());
    m.TLagerOrte.edit();
    m.TLagerOrte.fieldByName("AdresseID").setValue(1000);
    m.TLagerOrte.post();
    EXPECT_EQ(text(m.TLagerOrte, "Adresse"), QStringLiteral("Adresse 1000"));
}

// The texts of an assignment row: the stocking of a Kanban row, the place, the demand, the
// article's texts from the central article view, and a transfer's places and source stock.
TEST_F(LagerModul, TheCalculatedFieldsOfAssignmentsAndTransfers) {
    vx::stock::TDatenModulLager& m = lager();
    add(*dm->TArtikel, {{"IDa", QStringLiteral("A1")},
                        {"EANCode", QStringLiteral("4001")},
                        {"SuchBegriff", QStringLiteral("Schraube")}});
    dm->TArtikelLink->refresh();
    // Variants, so that {} leaves a field null and not 0.
    struct Zeile {
        int id, keinBestand;
        QVariant einheiten, menge, bedarf, bedarfJahr;
        const char *bevorratung, *verpackt, *bedarf2WoJahr;
    };
    // Row 1 is a Kanban row: 4 units of 30 give 120, and without a yearly demand only the 10 is
    // shown. Row 2 has the same units but keeps stock, so both stocking texts are empty; its
    // demand shows both figures. Row 3 gives 2 * 2.5 = 5, written with a decimal comma, and no
    // demand at all leaves an empty text instead of a 0.
    const Zeile zeilen[] = {
        {1, 1, 4, 30.0, 10.0, {}, "120", "120: 4 x 30", "10"},
        {2, 0, 4, 30.0, 10.0, 260.0, "", "", "10 / 260"},
        {3, 1, 2, 2.5, {}, {}, "5", "5: 2 x 2,5", ""},
    };
    // Written through the link table but read through TLagerArtikel, which is why the latter is
    // refreshed below. The stock is 7 times the ID, so that the row can be told from its stock
    // later.
    for (const Zeile& z : zeilen)
        add(m.TLagerArtikelLink, {{"ID", z.id},
                                  {"ArtikelIDa", QStringLiteral("A1")},
                                  {"LagerOrtIDa", QStringLiteral("HL")},
                                  {"Regal", QStringLiteral("  1")},
                                  {"Boden", QStringLiteral("  2")},
                                  {"Platz", QString::number(z.id).rightJustified(3)},
                                  {"KeinBestand", z.keinBestand},
                                  {"Bestand", 7.0 * z.id},
                                  {"BedarfEinheiten", z.einheiten},
                                  {"BedarfMenge", z.menge},
                                  {"Bedarf", z.bedarf},
                                  {"BedarfJahr", z.bedarfJahr},
                                  {"Laenge", 40},
                                  {"Breite", 30}});
    Table& a = m.TLagerArtikel;
    // Back to the primary index, so that findKey takes the ID.
    a.setIndexName(QString());
    a.refresh();
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.id);
        ASSERT_TRUE(a.findKey({z.id}));
        EXPECT_EQ(text(a, "Bevorratung"), QString::fromUtf8(z.bevorratung));
        EXPECT_EQ(text(a, "Verpackt"), QString::fromUtf8(z.verpackt));
        EXPECT_EQ(text(a, "Bedarf2WoJahr"), QString::fromUtf8(z.bedarf2WoJahr));
        EXPECT_EQ(text(a, "LagerPlatz"), QStringLiteral("HL-1-2-%1").arg(z.id));
        EXPECT_EQ(text(a, "Format"), QStringLiteral("40 x 30"));
        EXPECT_EQ(text(a, "EANCode"), QStringLiteral("4001"));
        EXPECT_EQ(text(a, "Suchbegriff"), QStringLiteral("Schraube"));
    }
    EXPECT_EQ(a.fieldByName("Bestand").displayFormat(), QStringLiteral("#,###.###"));
    // The calculated fields exist on TLagerArtikel only; the link table shows the stored ones.
    EXPECT_EQ(m.TLagerArtikelLink.findField("LagerPlatz"), nullptr);

    // A transfer out of row 2. It names the source twice: by the ID of the assignment and by the
    // parts of the place.
    add(m.TLagerBuchung, {{"Datum", QDate(2026, 4, 1)},
                          {"Nr", 1},
                          {"LfdNr", 1},
                          {"ArtikelIDa", QStringLiteral("A1")},
                          {"AbLagerArtikelID", 2},
                          {"AbLagerOrtIDa", QStringLiteral("HL")},
                          {"AbLagerRegal", QStringLiteral("  1")},
                          {"AbLagerBoden", QStringLiteral("  2")},
                          {"AbLagerPlatz", QStringLiteral("  2")}});
    // A transfer with only a target, of which level and place are missing.
    add(m.TLagerBuchung, {{"Datum", QDate(2026, 4, 1)},
                          {"Nr", 1},
                          {"LfdNr", 2},
                          {"ArtikelIDa", QStringLiteral("A1")},
                          {"ZuLagerOrtIDa", QStringLiteral("KB")},
                          {"ZuLagerRegal", QStringLiteral("  9")}});
    Table& b = m.TLagerBuchung;
    b.setIndexName(QString());
    b.refresh();
    ASSERT_TRUE(b.findKey({QDate(2026, 4, 1), 1, 1}));
    EXPECT_EQ(text(b, "AbLager"), QStringLiteral("HL-1-2-2"));
    EXPECT_EQ(text(b, "ZuLager"), QString());
    // Looked up through the assignment ID: row 2 holds 7 * 2 = 14.
    EXPECT_EQ(b.fieldByName("Bestand").asFloat(), 14.0);
    EXPECT_EQ(text(b, "Suchbegriff"), QStringLiteral("Schraube"));
    ASSERT_TRUE(b.findKey({QDate(2026, 4, 1), 1, 2}));
    EXPECT_EQ(text(b, "AbLager"), QString());
    // Missing parts keep their hyphens, so "KB-9--" still shows which part is which. A side
    // without a warehouse gives an empty text instead of bare hyphens.
    EXPECT_EQ(text(b, "ZuLager"), QStringLiteral("KB-9--"));
    // Without a source row the stock is null, which differs from a source that has run empty.
    EXPECT_TRUE(b.fieldByName("Bestand").isNull());
}

}  // namespace
