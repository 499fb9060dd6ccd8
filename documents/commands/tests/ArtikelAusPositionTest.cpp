#include "documents/commands/ArtikelAusPosition.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::test::addPlain;

// Invoice 4/1 with one position; the article table appends the new article.
class ArtikelAusPositionTest : public vx::test::ClientFixture {
protected:
    ArtikelAusPositionTest() {
        addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 1}, {"ArtID", 4}, {"AdresseID", 1000}});
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    }
    // The new article made from a position with `values` and block texts `blockText`.
    vx::db::Table& artikel(vx::test::FieldValues values, bool blockText) {
        addPlain(*dm->TBelegPositionen,
                 {{"BelegGruppeID", 4}, {"BelegID", 1}, {"ID", ++pos}, {"Bezeichnung", "Text"}});
        vx::db::Table& p = *dm->TBelegPositionen;
        p.refresh();
        EXPECT_TRUE(p.locate("BelegGruppeID;BelegID;ID", {4, 1, pos}));
        p.edit();
        for (const vx::test::FieldValue& v : values)
            p.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        p.post();
        vx::db::Table& a = *dm->TArtikel;
        if (a.state() == vx::db::State::Insert)
            a.cancel();
        a.append();
        vx::documents::ArtikelAusPosition(a, p, *dm->TBelege, blockText);
        return a;
    }
    int pos = 0;
};

// Under block texts a text or production position makes a production article; otherwise the
// position's type is the article's.
TEST_F(ArtikelAusPositionTest, BlockTextsMakeProductionArticlesOfTextAndProductionPositions) {
    const struct {
        int typ;
        bool blockText;
        int artikelTyp;
    } faelle[] = {{3, true, 4}, {4, true, 4}, {2, true, 2}, {3, false, 3}, {4, false, 4}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.typ << " " << f.blockText);
        EXPECT_EQ(
            artikel({{"ArtikelTyp", f.typ}}, f.blockText).fieldByName("ArtikelTyp").asInteger(),
            f.artikelTyp);
    }
}

// VAT key, weight, multiplier and volume points are taken only when the position holds them;
// the unit, the discount flag and the text always.
TEST_F(ArtikelAusPositionTest, OnlyTheValuesThePositionHoldsAreTaken) {
    vx::db::Table& a = artikel({{"MwStSatzID", QVariant()},
                                {"Gewicht", QVariant()},
                                {"Multiplikator", QVariant()},
                                {"Volumenpunkte", QVariant()},
                                {"MengeneinheitIDa", "kg"},
                                {"RabattFaehig", false}},
                               false);
    EXPECT_EQ(a.fieldByName("Bezeichnung").asString(), QStringLiteral("Text"));
    EXPECT_EQ(a.fieldByName("MengenEinheitIDa").asString(), QStringLiteral("kg"));
    EXPECT_FALSE(a.fieldByName("RabattFaehig").asBoolean());
    vx::db::Table leer(*dm->database());
    leer.setFolder(a.folder());
    leer.setTableName(a.tableName());
    leer.open();
    leer.append();
    for (const char* name : {"MwStSatzID", "Gewicht", "Multiplikator", "VolumenPunkte"})
        EXPECT_EQ(a.fieldByName(name).value(), leer.fieldByName(name).value()) << name;
    leer.cancel();
    vx::db::Table& b = artikel(
        {{"MwStSatzID", 2}, {"Gewicht", 1.25}, {"Multiplikator", 10.0}, {"Volumenpunkte", 7.0}},
        false);
    EXPECT_EQ(b.fieldByName("MwStSatzID").asInteger(), 2);
    EXPECT_DOUBLE_EQ(b.fieldByName("Gewicht").asFloat(), 1.25);
    EXPECT_DOUBLE_EQ(b.fieldByName("Multiplikator").asFloat(), 10.0);
    EXPECT_DOUBLE_EQ(b.fieldByName("VolumenPunkte").asFloat(), 7.0);
    b.cancel();
}

}  // namespace
