/*
 * Checks the rules behind an article's detail pages: which document groups a user may see, status
 * colours, captions for the remembered article, yearly turnover, batch moves and accessory links.
 * The first tests call plain functions with literal values. The others log a client in through the
 * fixture, add rows to its tables and call the function under test on them. Where message boxes
 * are expected, they are scripted in `dialogs` before the call, because they are answered while it
 * runs.
 */
#include "articles/ArticleFilters.h"
#include "articles/pages/DetailPages.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QSet>

using vx::articles::StatusFarbe;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The lambda keeps its own copy of the set, so the predicate stays valid after a temporary
// argument such as {3, 4, 5} is gone.
vx::articles::DarfLesen liest(QSet<int> gruppen) {
    return [gruppen](int g) { return gruppen.contains(g); };
}

TEST(BelegGruppenTest, EntriesFollowTheReadRights) {
    const QStringList alle = vx::articles::alleBelegGruppenEintraege();
    // "Alle" is expected once two groups are readable: {4, 5} gives it plus two entries, {4} gives
    // only its own entry, and no rights give an empty list. The order follows the full list, not
    // the set, so {9, 1} still yields A before E.
    const struct {
        const char* name;
        QSet<int> rechte;
        QStringList eintraege;
    } cases[] = {
        {"R and G", {4, 5}, {"Alle", "R - Rechnung", "G - Gutschrift"}},
        {"R only", {4}, {"R - Rechnung"}},
        {"none", {}, {}},
        {"all nine", {1, 2, 3, 4, 5, 6, 7, 8, 9}, alle},
        {"order kept", {9, 1}, {"Alle", "A - Angebot", "E - Wareneingang"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::articles::BelegGruppenEintraege(liest(c.rechte)), c.eintraege) << c.name;
    // Nine groups plus "Alle" make ten entries.
    EXPECT_EQ(alle.size(), 10);
    EXPECT_EQ(vx::articles::BelegGruppeVonEintrag(QStringLiteral("R - Rechnung")), 4);
    // "Alle" names no single group and therefore maps to 0.
    EXPECT_EQ(vx::articles::BelegGruppeVonEintrag(QStringLiteral("Alle")), 0);
}

TEST(BelegGruppenTest, StockControlOnlyOverAllGroupsWithTheStockGroups) {
    const QSet<int> lager{3, 4, 5, 9};
    EXPECT_TRUE(vx::articles::LagerkontrolleSichtbar(true, liest(lager)));
    EXPECT_FALSE(vx::articles::LagerkontrolleSichtbar(false, liest(lager)));
    // Only group 9 is missing here, so a single unreadable group is enough to hide stock control.
    EXPECT_FALSE(vx::articles::LagerkontrolleSichtbar(true, liest({3, 4, 5})));
}

TEST(BelegGruppenTest, StatusColours) {
    // The colour depends on both numbers together: status 4 gives Lagerwirksam with art 3 but
    // Standard with art 1.
    const struct {
        int art, status;
        StatusFarbe farbe;
    } cases[] = {{4, 1, StatusFarbe::Rechnung},          {3, 4, StatusFarbe::Lagerwirksam},
                 {3, 8, StatusFarbe::NichtLagerwirksam}, {5, 2, StatusFarbe::NichtLagerwirksam},
                 {12, 19, StatusFarbe::Lagerwirksam},    {7, 20, StatusFarbe::NichtLagerwirksam},
                 {1, 4, StatusFarbe::Standard}};
    for (const auto& c : cases)
        EXPECT_EQ(vx::articles::PositionStatusFarbe(c.art, c.status), c.farbe)
            << c.art << "/" << c.status;
}

TEST(MerkenTest, CaptionsNameTheRememberedArticle) {
    EXPECT_EQ(vx::articles::MerkenBeschriftungen(QStringLiteral("A1"), QStringLiteral("SCHR")),
              (QStringList{"Wechseln zu: \"A1 / SCHR\"", "Artikel gehört zu: \"A1 / SCHR\"",
                           "\"A1 / SCHR\" gehört zum aktuellen Artikel",
                           "Auf Artikel \"A1 / SCHR\" umbuchen",
                           "Set-Artikel kopieren von: \"A1 / SCHR\""}));
    // With nothing remembered the caption falls back to a general wording. Index 3 is the
    // "umbuchen" entry of the list above.
    EXPECT_EQ(vx::articles::MerkenBeschriftungen({}, {}).value(3),
              u"Auf gemerkten Artikel umbuchen");
}

class DetailPagesTest : public vx::test::ClientFixture {
protected:
    explicit DetailPagesTest(const QByteArray& switches = {})
        : ClientFixture(vx::test::ClientStage::LoggedIn, switches) {}

    vx::db::Table& own(std::unique_ptr<vx::db::Table>& t, const char* name) {
        // The table is opened on first use only, and `name` counts only then: a filled pointer
        // returns its table whatever name is passed. It is a separate cursor on the database and
        // folder of the data module's table, so moving it leaves that one in place.
        if (!t) {
            t = std::make_unique<vx::db::Table>(dm->TBelegPositionen->database());
            t->setFolder(dm->TBelegPositionen->folder());
            t->setTableName(QString::fromLatin1(name));
            t->open();
        }
        return *t;
    }
    vx::db::Table& positionen() { return own(positionen_, "BelegPositionen"); }
    vx::db::Table& belege() { return own(belege_, "Belege"); }
    // Adds one main position (ID2 0) of article A1 and, unless mitBeleg is false, the document it
    // belongs to. The status is stored in the document, so it has no effect when mitBeleg is
    // false.
    void position(int gruppe, int beleg, const QDate& datum, double wert, int status,
                  bool mitBeleg = true) {
        vx::test::addPlain(positionen(), {{"BelegGruppeID", gruppe},
                                          {"BelegID", beleg},
                                          {"ID", 1},
                                          {"ID2", 0},
                                          {"ArtikelIDa", QStringLiteral("A1")},
                                          {"Belegdatum", datum},
                                          {"EinzelPreis", wert}});
        if (mitBeleg)
            vx::test::addPlain(belege(), {{"GruppeID", gruppe}, {"ID", beleg}, {"Status", status}});
    }

    std::unique_ptr<vx::db::Table> positionen_, belege_;
};

// For 2026 only the first two positions count: invoice 100 less credit note 30 gives 70,00. The
// 1000 amounts are there to show up at once in the total if a position is counted wrongly.
TEST_F(DetailPagesTest, TurnoverYearByYear) {
    position(4, 1, QDate(2026, 2, 1), 100, 3);
    position(5, 2, QDate(2026, 3, 1), 30, 19);
    position(4, 3, QDate(2026, 4, 1), 1000, 2);   // printed only
    position(4, 4, QDate(2026, 5, 1), 1000, 20);  // cancelled
    position(1, 5, QDate(2026, 5, 1), 1000, 5);   // an offer
    // These two positions have no document. A single error box is scripted for both, since
    // answering No to "Weiter melden?" must silence the second. The pattern accepts 77 or 78, so
    // the test does not depend on which is met first.
    position(4, 77, QDate(2026, 6, 1), 1000, 0, false);
    position(4, 78, QDate(2026, 6, 2), 1000, 0, false);
    // The last day of the year still belongs to 2024. The 2023 position must never be reported,
    // because the question after 2024 is answered with No.
    position(4, 6, QDate(2024, 12, 31), 1234.5, 5);
    position(4, 7, QDate(2023, 1, 1), 9, 5);
    dialogs
        .expectMatch(MessageKind::Error,
                     QRegularExpression(QStringLiteral("^Rechnung 7[78] nicht gefunden!\rWeiter "
                                                       "melden\\?$")),
                     DialogResult::No)
        .expect(MessageKind::Information,
                QStringLiteral("Umsatz 2026: 70,00 \rRechnungspositionen: 1\r"
                               "Gutschriftpositionen: 1\rWeiter mit Vorjahr?"),
                DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Umsatz 2025: 0,00 \rRechnungspositionen: 0\r"
                               "Gutschriftpositionen: 0\rWeiter mit Vorjahr?"),
                DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Umsatz 2024: 1.234,50 \rRechnungspositionen: 1\r"
                               "Gutschriftpositionen: 0\rWeiter mit Vorjahr?"),
                DialogResult::No);
    vx::articles::UmsatzMitArtikel(positionen(), belege(), QStringLiteral("A1"), 2026,
                                   QStringLiteral("EinzelPreis"));
}

TEST_F(DetailPagesTest, SingleGroupNeedsItsReadRight) {
    position(4, 1, QDate(2026, 2, 1), 1, 3);
    vx::articles::PositionenSeite s;
    s.listeVorhanden = true;
    s.auchElemente = true;
    s.AlleGruppen = false;
    s.gruppenWahl = QStringLiteral("R - Rechnung");
    vx::db::Table& p = positionen();
    // The filter judges the record the cursor stands on, so the cursor is placed on the only
    // position first.
    p.first();
    s.darfLesen = liest({4});
    EXPECT_TRUE(vx::articles::TArtikelBelegPositionenFilterRecord(p, s));
    // Record and chosen group stay the same; only the read right moves from group 4 to 5, so the
    // right alone must reject the record.
    s.darfLesen = liest({5});
    EXPECT_FALSE(vx::articles::TArtikelBelegPositionenFilterRecord(p, s));
}

class BatchMoveTest : public DetailPagesTest {
protected:
    BatchMoveTest() : DetailPagesTest("ArtikelLose=1") {}
};

TEST_F(BatchMoveTest, GoodsInBatchMovesOnlyToTheRememberedArticle) {
    // This borrows the positionen_ slot for another table. Calling positionen() in this test would
    // therefore return ArtikelLose.
    vx::db::Table& lose = own(positionen_, "ArtikelLose");
    vx::test::addPlain(lose, {{"ArtikelIDa", QStringLiteral("A1")},
                              {"LosIDa", QStringLiteral("L-1")},
                              {"BelegGruppeID", 9},
                              {"BelegID", 12},
                              {"Erledigt", QStringLiteral("J")},
                              {"Aktiv", 1}});
    // The row was added without an ID, so it is read back here. The later look-ups need it to find
    // the batch again after its article has changed.
    lose.refresh();
    lose.first();
    const int id = lose.fieldByName(QStringLiteral("ID")).asInteger();
    // The batch comes from document 12, is marked "J" and is active: moving is not offered, and
    // the toggle offers to deactivate.
    const vx::articles::LosMenue m = vx::articles::LosMenueZustand(
        id, lose.fieldByName(QStringLiteral("BelegID")).asInteger(), QStringLiteral("J"), 1);
    EXPECT_FALSE(m.umbuchen);
    EXPECT_TRUE(m.aktivierenSichtbar);
    EXPECT_EQ(m.aktivierenText, u"Los deaktivieren");
    EXPECT_TRUE(vx::articles::LosMenueZustand(id, 0, QStringLiteral("N"), 0).umbuchen);
    EXPECT_EQ(vx::articles::LosMenueZustand(id, 0, QStringLiteral("J"), 0).aktivierenText,
              u"Los aktivieren");

    // An empty target article must be refused before the real move to B2 is tried.
    EXPECT_FALSE(vx::articles::LosUmbuchen(lose, QString()));
    ASSERT_TRUE(vx::articles::LosUmbuchen(lose, QStringLiteral("B2")));
    EXPECT_EQ(
        lose.lookup(QStringLiteral("ID"), {id}, QStringLiteral("ArtikelIDa")).value(0).toString(),
        u"B2");
    // The toggle gets no ID, only the table. Aktiv was 1 when the row was added, so 0 proves the
    // switch.
    ASSERT_TRUE(vx::articles::LosAktivUmschalten(lose));
    EXPECT_EQ(lose.lookup(QStringLiteral("ID"), {id}, QStringLiteral("Aktiv")).value(0).toInt(), 0);
}

}  // namespace

namespace {

TEST_F(DetailPagesTest, AccessoryLinkAsksAndRefusesAPairTwice) {
    vx::db::Table& t = *dm->TArtikelGehoertZu;
    if (!t.isOpen())
        t.open();
    // Five boxes serve four calls: Cancel ends the first, Yes completes the second, No in the
    // third is followed by the duplicate notice, and the fourth reports the missing article
    // without asking anything.
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Artikel für automatische Übernahme in Angebote kennzeichnen?"),
                DialogResult::Cancel)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Artikel für automatische Übernahme in Angebote kennzeichnen?"),
                DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Artikel für automatische Übernahme in Angebote kennzeichnen?"),
                DialogResult::No)
        .expect(MessageKind::Information, QStringLiteral("Artikel bereits zugewiesen!"))
        .expect(MessageKind::Error, QStringLiteral("Legen Sie zuerst einen Artikel an!"));
    vx::articles::ZubehoerVerknuepfen(t, QStringLiteral("A1"), QStringLiteral("B2"));
    EXPECT_TRUE(t.isEmpty());
    vx::articles::ZubehoerVerknuepfen(t, QStringLiteral("A1"), QStringLiteral("B2"));
    vx::articles::ZubehoerVerknuepfen(t, QStringLiteral("A1"), QStringLiteral("B2"));
    vx::articles::ZubehoerVerknuepfen(t, QString(), QStringLiteral("B2"));
    t.refresh();
    EXPECT_EQ(t.recordCount(), 1);
    // The flag is still true although the refused third call answered No, so a duplicate must not
    // overwrite the existing link.
    EXPECT_TRUE(t.lookup(QStringLiteral("ArtikelIDa;GehoertZuIDa"),
                         {QStringLiteral("A1"), QStringLiteral("B2")},
                         QStringLiteral("AutoAngebot"))
                    .value(0)
                    .toBool());
    // Neither the cancelled nor the refused calls may leave the table in an unfinished insert or
    // edit.
    EXPECT_EQ(t.state(), vx::db::State::Browse);
}

}  // namespace
