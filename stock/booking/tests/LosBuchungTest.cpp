#include "stock/booking/tests/LagerFixture.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/booking/tests/JaDialoge.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/booking/MengenBuchung.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "testsupport/SchreibFehler.h"

namespace {

using vx::test::TestPosition;
using vx::ui::MessageKind;

// A batch article L1 (no stock of its own) and the batches' rows as the bookings leave them.
class LosBuchungTest : public vx::test::LagerFixture {
protected:
    LosBuchungTest() : LagerFixture("ArtikelLose=1") {
        add(*dm->TArtikel, {{"IDa", QStringLiteral("L1")}, {"ArtikelTyp", 9}, {"Bestand", 7.0}});
    }
    struct Los {
        int id = 0;
        double menge = 0, frei = 0, inventur = 0;
        int gruppe = 0, beleg = 0, barcode = 0;
        QString erledigt;
    };
    std::vector<Los> lose() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelLose->folder());
        t.setTableName(QStringLiteral("ArtikelLose"));
        t.open();
        std::vector<Los> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back(
                {t.fieldByName("ID").asInteger(), t.fieldByName("Menge").asFloat(),
                 t.fieldByName("MengeFrei").asFloat(), t.fieldByName("InventurMenge").asFloat(),
                 t.fieldByName("BelegGruppeID").asInteger(), t.fieldByName("BelegID").asInteger(),
                 t.fieldByName("Barcode").asInteger(), t.fieldByName("Erledigt").asString()});
        return out;
    }
    vx::stock::MengenErgebnis buchen(int aktion) { return lager.mengen().buchen(daten(), aktion); }
    void wareneingang(double menge) {
        beleg(12, 2, {{"L1", menge, {{"EinzelPreis", 4.0}}}});
        ASSERT_TRUE(buchen(3).ok());
    }
};

// A goods in without a batch number makes its own batch; taken back untouched, the batch goes
// with it; after 5 of it were issued it stays with what is missing.
TEST_F(LosBuchungTest, AGoodsInMakesItsBatchAndItsReversalTakesItBack) {
    // The article forms' view of the batches stays as they left it.
    vx::db::Table& ansicht = *dm->TArtikelLose;
    ansicht.open();
    ansicht.setIndexName(QStringLiteral("ArtikelIdx"));
    ansicht.setRange({QStringLiteral("N"), QStringLiteral("A9")},
                     {QStringLiteral("N"), QStringLiteral("A9")});
    wareneingang(50);
    EXPECT_EQ(ansicht.indexName(), QStringLiteral("ArtikelIdx"));
    EXPECT_TRUE(ansicht.hasRange());
    const int eingang = nr;
    std::vector<Los> l = lose();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].menge, 50.0);
    EXPECT_EQ(l[0].frei, 50.0);
    EXPECT_EQ(l[0].inventur, 50.0);
    EXPECT_EQ(l[0].gruppe, 9);
    EXPECT_EQ(l[0].beleg, eingang);
    EXPECT_EQ(l[0].barcode, 100 * eingang + 1);
    EXPECT_EQ(l[0].erledigt, QStringLiteral("N"));  // through the batches' rules
    EXPECT_EQ(artikel("L1", "Bestand").toDouble(), 7.0);
    EXPECT_EQ(umsatz("L1", "LMengeEK").toDouble(), 50.0);
    EXPECT_EQ(buchen(4).art, vx::stock::MengenErgebnis::Art::Gebucht);
    EXPECT_TRUE(lose().empty());

    wareneingang(50);
    const int zweiter = nr;
    const int losId = lose().at(0).id;
    beleg(3, 2, {{"L1", 5, {{"LosID", losId}}}});
    ASSERT_TRUE(buchen(2).ok());
    EXPECT_EQ(lose().at(0).frei, 45.0);
    nr = zweiter;
    gruppe = 9;
    art = 12;
    ASSERT_TRUE(buchen(4).ok());
    l = lose();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].menge, 0.0);
    EXPECT_EQ(l[0].frei, -5.0);
    EXPECT_EQ(artikel("L1", "Bestand").toDouble(), 7.0);
}

// What an issue and its reversal move: the batch named, times a set's quantity; without a batch
// nothing, a batch that is not there is reported.
TEST_F(LosBuchungTest, AnIssueMovesTheFreeQuantityOfTheBatchItNames) {
    add(*dm->TArtikel, {{"IDa", QStringLiteral("S1")}, {"ArtikelTyp", 5}});
    wareneingang(50);
    const int losId = lose().at(0).id;
    struct Case {
        const char* was;
        int aktion;
        std::vector<TestPosition> positionen;
        double frei;
        const char* meldung;
    };
    const Case cases[] = {
        {"issue", 2, {{"L1", 4, {{"LosID", losId}}}}, 46, nullptr},
        {"issue taken back", 1, {{"L1", 4, {{"LosID", losId}}}}, 54, nullptr},
        {"two sets of three",
         2,
         {{"S1", 2}, {"L1", 3, {{"ID2", 1}, {"LosID", losId}}}},
         44,
         nullptr},
        {"no batch", 2, {{"L1", 4}}, 50, nullptr},
        {"reservation", 5, {{"L1", 4, {{"LosID", losId}}}}, 50, nullptr},
        {"batch not there",
         2,
         {{"L1", 4, {{"LosID", 999}}}},
         50,
         "Los \"999\" zum Artikel \"L1\" nicht gefunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        beleg(3, 2, c.positionen);
        if (c.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.meldung));
        const double vorher = lose().at(0).frei;
        ASSERT_TRUE(buchen(c.aktion).ok());
        EXPECT_EQ(lose().at(0).frei - vorher, c.frei - 50);
        dialogs.verifyAllUsed();
        // Put back for the next case.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelLose->folder());
        t.setTableName(QStringLiteral("ArtikelLose"));
        t.open();
        ASSERT_TRUE(t.findKey({losId}));
        t.edit();
        t.fieldByName("MengeFrei").setValue(50.0);
        t.post();
    }
    EXPECT_EQ(artikel("L1", "Bestand").toDouble(), 7.0);
}

// A re-booking run makes no batch for a goods in without one, and tells its job what it does
// not find.
TEST_F(LosBuchungTest, AReBookingRunMakesNoBatchAndLogsAMissingArticle) {
    struct Job final : vx::stock::NeuBuchungsLauf {
        QStringList zeilen;
        bool angehalten = false;
        void AddLine(const QString& z) override { zeilen << z; }
        void anhalten() override { angehalten = true; }
    } job;
    beleg(12, 7, {{"L1", 50, {{"EinzelPreis", 4.0}}}, {"XX", 1}});
    const vx::stock::MengenErgebnis e = lager.mengen().buchen(
        daten(), 3, vx::stock::NeuBuchung{vx::stock::MengenModus::Mengen, &job, false});
    EXPECT_TRUE(e.ok());
    EXPECT_TRUE(lose().empty());
    EXPECT_EQ(job.zeilen,
              QStringList{QStringLiteral("XX - Artikel nicht gefunden (9-%1-2)").arg(nr)});
    EXPECT_FALSE(job.angehalten);
}

// A write failing anywhere in a goods in with its new batch, or in its reversal that deletes the
// batch, leaves every table as it was; then the step goes through once.
TEST_F(LosBuchungTest, AStepFailingAtAnyWriteLeavesTheBatchesAsTheyWere) {
    const QStringList tabellen = {"Belege",        "BelegPositionen", "Artikel",
                                  "ArtikelUmsatz", "ArtikelLose",     "BuchungsJournal"};
    beleg(12, 2, {{"L1", 50, {{"EinzelPreis", 4.0}}}, {"A1", 5, {{"EinzelPreis", 3.0}}}});
    struct Case {
        const char* what;
        int status;
        bool storno;
        int danach;
        size_t lose;
    };
    const Case cases[] = {
        {"goods in", 2, false, 7, 1},
        {"its reversal", 7, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int n = 0;
        ASSERT_NO_FATAL_FAILURE(bisSchrittDurchgeht(tabellen, c.status, c.storno, n));
        EXPECT_GT(n, 4);  // the head, the batch, an article, two month records, the journal
        EXPECT_EQ(status(), c.danach);
        EXPECT_EQ(lose().size(), c.lose);
    }
    EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 100.0);
}

}  // namespace
