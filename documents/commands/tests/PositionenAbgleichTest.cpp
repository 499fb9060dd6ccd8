/*
 * Checks the two commands that bring the positions of stored documents in line with the article
 * data, one for type and goods group, one for the supplier's article number. Each test stores
 * articles, builds documents with the fixture and queues the expected dialogs before it calls the
 * command, since the answers must be waiting when it asks. Results are read back from the
 * positions, including the cases where a refusal must leave them unchanged.
 */
#include "documents/commands/PositionenAbgleich.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kTypFrage = QStringLiteral(
    "Den ArtikelTyp und Warengruppe der Positionen mit der Artikelverwatung abgleichen?");
const QString kNummerFrage =
    QStringLiteral("Die Fremd-Artikel-Nummer der Positionen mit der Artikelverwatung abgleichen?");

class PositionenAbgleichTest : public vx::test::BelegFixture {
protected:
    void artikel(const char* nummer, int typ, const char* gruppe, int lieferant = 0,
                 const char* lieferantNummer = "") {
        vx::test::addPlain(*dm->TArtikel,
                           {{"IDa", nummer},
                            {"ArtikelTyp", typ},
                            {"WarenGruppeIDa", gruppe},
                            {"LieferantID", lieferant > 0 ? QVariant(lieferant) : QVariant()},
                            {"LieferantIDa", lieferantNummer}});
    }
    // The invoice `nr` is current again, its positions read afresh.
    void zurueck(int id) {
        // ASSERT_TRUE leaves only this helper: when the document is not found, nr keeps its old
        // value and the calling test goes on.
        belege().refresh();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, id}));
        nr = id;
    }
    void typAbgleich() {
        dialogs.expect(MessageKind::Confirmation, kTypFrage, DialogResult::Yes);
        vx::documents::AbgleichArtikeltyp(*dm, module.schalter());
    }
};

TEST_F(PositionenAbgleichTest, TypesAndGroupsFollowTheArticlesAndTheHeaderStays) {
    // Block texts come with the special edition.
    setSystemSwitches("Modus=4\nLeistungen=0\n");
    // There is no A3, so position 3 finds no article. A4 has type 1 while position 4 holds type 4,
    // which shows whether the block text keeps its type.
    artikel("A1", 2, "WG1");
    artikel("A2", 1, "");
    artikel("A4", 1, "WG4");
    beleg({{"Bruttopreise", false}});
    position(1, {{"ArtikelTyp", 1}});
    position(2, {{"ArtikelTyp", 1}, {"WarenGruppeIDa", "ALT"}});
    position(3, {{"ArtikelTyp", 3}, {"WarenGruppeIDa", "ALT"}});  // its article is gone
    position(4, {{"ArtikelTyp", 4}});                             // a block text
    belege().post();
    // A second document that is not current during the run; its position going from 0 to 2 proves
    // that the command reaches beyond the current document.
    beleg();
    position(1, {{"ArtikelTyp", 0}});
    belege().post();
    // A cancelled header edit would otherwise put a stale gross-price flag back and save it.
    module.schalter().AbbruchAbgleich = true;
    module.zustand().BruttopreisePositionen = true;
    zurueck(1);
    typAbgleich();
    // Position 1/2 loses ALT because A2 has no group, 1/3 keeps both values without an article,
    // and 1/4 keeps type 4 yet takes WG4 from its article.
    struct Erwartet {
        int doc, pos, typ;
        QVariant gruppe;
    } erwartet[] = {{1, 1, 2, "WG1"},
                    {1, 2, 1, QVariant()},
                    {1, 3, 3, "ALT"},
                    {1, 4, 4, "WG4"},
                    {2, 1, 2, "WG1"}};
    for (const Erwartet& e : erwartet) {
        nr = e.doc;
        EXPECT_EQ(pos(e.pos, "ArtikelTyp").toInt(), e.typ) << e.doc << "/" << e.pos;
        EXPECT_EQ(pos(e.pos, "WarenGruppeIDa"), e.gruppe) << e.doc << "/" << e.pos;
    }
    EXPECT_FALSE(dm->TBelegeLink->lookup("GruppeID;ID", {4, 1}, "Bruttopreise").value(0).toBool());
    // Set to true beforehand, so a command that simply reset the switch to false would be noticed.
    EXPECT_TRUE(module.schalter().AbbruchAbgleich);
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
    EXPECT_EQ(belege().state(), vx::db::State::Browse);
}

TEST_F(PositionenAbgleichTest, AReadOnlyEmployeeOrANoChangesNothing) {
    artikel("A1", 2, "WG1");
    beleg();
    position(1, {{"ArtikelTyp", 1}});
    belege().post();
    dialogs.expect(MessageKind::Confirmation, kTypFrage, DialogResult::No);
    vx::documents::AbgleichArtikeltyp(*dm, module.schalter());
    // From here only the error is queued and no question: the read-only check has to come first.
    login(1, true, true);
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    vx::documents::AbgleichArtikeltyp(*dm, module.schalter());
    EXPECT_EQ(pos(1, "ArtikelTyp").toInt(), 1);
}

TEST_F(PositionenAbgleichTest, SupplierNumbersComeFromTheMainSupplierOrTheSupplierList) {
    setSystemSwitches("MultiLieferant=1\n");
    artikel("A1", 1, "", 1000, "L-A1");
    // The main supplier of A2 is not the document's address, so X-A2 must not be used. The list
    // row of supplier 3000 is stored first, so taking the first row for A2 would yield Y-A2.
    artikel("A2", 1, "", 2000, "X-A2");
    vx::test::addPlain(*dm->TArtikelLieferanten,
                       {{"ArtikelIDa", "A2"}, {"LieferantID", 3000}, {"LieferantIDa", "Y-A2"}});
    vx::test::addPlain(*dm->TArtikelLieferanten,
                       {{"ArtikelIDa", "A2"}, {"LieferantID", 1000}, {"LieferantIDa", "L-A2"}});
    beleg();  // of address 1000
    position(1);
    position(2);
    position(3, {{"FremdArtikelIDa", "ALT"}});  // no such article
    belege().post();
    // The count covers numbers assigned, not cleared: position 3 loses ALT but is not among the
    // two.
    dialogs.expect(MessageKind::Confirmation, kNummerFrage, DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("2 Fremd-Artikel-Nummer zugewiesen."));
    vx::documents::AbgleichLieferantenFremdartikelnummer(*dm, module.schalter());
    EXPECT_EQ(pos(1, "FremdArtikelIDa").toString(), QStringLiteral("L-A1"));
    EXPECT_EQ(pos(2, "FremdArtikelIDa").toString(), QStringLiteral("L-A2"));
    EXPECT_TRUE(pos(3, "FremdArtikelIDa").isNull());
    // An address that supplies none of the articles: every number cleared.
    belege().edit();
    f("AdresseID").setValue(4711);
    belege().post();
    dialogs.expect(MessageKind::Confirmation, kNummerFrage, DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("0 Fremd-Artikel-Nummer zugewiesen."));
    vx::documents::AbgleichLieferantenFremdartikelnummer(*dm, module.schalter());
    for (int p : {1, 2, 3})
        EXPECT_TRUE(pos(p, "FremdArtikelIDa").isNull()) << p;
    EXPECT_EQ(belege().state(), vx::db::State::Browse);
}

}  // namespace
