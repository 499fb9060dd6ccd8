#include "documents/BelegAdresseRegeln.h"

#include "documents/tests/BelegFixture.h"

namespace {

class BelegAdresseRegelnTest : public vx::test::BelegFixture {
protected:
    vx::db::Table& adressen() { return *dm->TBelegAdressen; }
    vx::db::Field& a(const char* name) { return adressen().fieldByName(QString::fromLatin1(name)); }
};

// The record belongs to the current document, goes to its address by default and carries the
// recording stamp; its display text joins number, name and town.
TEST_F(BelegAdresseRegelnTest, ANewDeviatingAddressBelongsToTheCurrentDocument) {
    beleg();
    belege().post();
    if (!adressen().isOpen())
        adressen().open();
    adressen().append();
    EXPECT_EQ(a("BelegGruppeID").asInteger(), 4);
    EXPECT_EQ(a("BelegID").asInteger(), nr);
    EXPECT_EQ(a("EmpfangsCode").asInteger(), 1);
    EXPECT_FALSE(a("Postfach").isNull());
    EXPECT_FALSE(a("Postfach").asBoolean());
    EXPECT_FALSE(a("ErfasstDatum").isNull());
    a("AdresseID").setValue(1000);
    a("Zeile2").setValue(QStringLiteral("Lager Süd"));
    a("Zeile6").setValue(QStringLiteral("12345 Ort"));
    adressen().post();
    adressen().refresh();
    ASSERT_FALSE(adressen().eof());
    EXPECT_EQ(a("Adresse").asString(), QStringLiteral("1000 - Lager Süd, 12345 Ort"));
    // At most one per document: the key is the document's.
    EXPECT_EQ(adressen().recordCount(), 1);
}

}  // namespace
