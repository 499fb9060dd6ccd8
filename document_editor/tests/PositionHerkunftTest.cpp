/*
 * Checks where a position to be copied may come from and what taking one does to the position
 * being edited. The first test feeds plain values to herkunftSicht and compares the index, key,
 * title and flags it returns. The others run PositionUebernehmen against stored offers and an
 * invoice, with the source, group and position dialogs replaced by hooks that answer from fixture
 * members and record what they were shown. A test therefore sets its answers first, makes the
 * call, then compares the recorded lists and the edited position.
 */
#include "document_editor/PositionHerkunft.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::beleg::HerkunftLage;
using vx::beleg::herkunftSicht;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The key has to match the fields of the index. With group 3, project 7 and article A1, choice 4
// gives {3, 7, "A1"} on ProjektIdx, while choice 2 with an article searches by {"A1"} alone. In
// these rows a key that starts with the chosen group goes with gruppeNoetig and wiederholen, and a
// list that can span groups sets gruppeSpalte instead. Choice 1 uses the document's own group 4
// and ID 401 and ignores the article.
TEST(HerkunftSicht, IndexRangeAndTitleByChoice) {
    struct Fall {
        int wahl;
        const char* artikel;
        const char* index;
        QVariantList schluessel;
        const char* titel;
        bool gruppeNoetig, gruppeSpalte, wiederholen;
    };
    const std::vector<Fall> faelle = {
        {1, "", "", {4, 401}, "des aktuellen Beleges", false, false, false},
        {1, "A1", "", {4, 401}, "des aktuellen Beleges", false, false, false},
        {2, "", "DatumIdx", {3}, "", true, false, true},
        {2, "A1", "ArtikelIdx", {"A1"}, " zu Artikel \"A1\"", false, true, false},
        {3, "", "AdresseIdx", {1000}, "des Kunden/Lieferanten", false, true, false},
        {3,
         "A1",
         "ArtikelAdresseIdx",
         {"A1", 1000},
         "des Kunden/Lieferanten zu Artikel \"A1\"",
         false,
         true,
         false},
        {4, "", "ProjektIdx", {3, 7}, "des Projektes \"Umbau\"", true, false, true},
        {4,
         "A1",
         "ProjektIdx",
         {3, 7, "A1"},
         "des Projektes \"Umbau\" zu Artikel \"A1\"",
         true,
         false,
         true},
        {5, "A1", "", {}, "- undefiniert -", false, false, false},
    };
    // The same IDs go in for each row, so only the choice and the article can change the result.
    // Choice 5 shows that an unknown number yields an empty key and a placeholder title.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.wahl << " " << f.artikel);
        const auto s = herkunftSicht({.wahl = f.wahl,
                                      .artikel = QString::fromLatin1(f.artikel),
                                      .gruppe = 3,
                                      .belegGruppe = 4,
                                      .belegId = 401,
                                      .adresseId = 1000,
                                      .projektId = 7,
                                      .projekt = QStringLiteral("Umbau")});
        EXPECT_EQ(s.index, QString::fromLatin1(f.index));
        EXPECT_EQ(s.schluessel, f.schluessel);
        EXPECT_EQ(s.titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(s.gruppeNoetig, f.gruppeNoetig);
        EXPECT_EQ(s.gruppeSpalte, f.gruppeSpalte);
        EXPECT_EQ(s.wiederholen, f.wiederholen);
    }
}

// Offer 101 of customer 1000 (A1 at 10, A2 at 20), offer 102 of customer 1001 (A2 at 30), and
// invoice 401 of customer 1000 (A1 at 12.50, A3 at 5) whose second position is being edited.
class PositionHerkunftTest : public vx::test::UebernahmeFixture {
protected:
    // The hooks are set in the body, when the members they read through this already exist.
    // Address numbers are written to the stored positions before the fixture moves to invoice 401,
    // and the position table is refreshed before position 2 (A3 at 5) is located and put into edit
    // state, because adresse writes through a table object of its own.
    PositionHerkunftTest() : herkunft(kontext, copier) {
        adresse(1, dokument(1, 13, {{"A1", 2, 10.0}, {"A2", 1, 20.0}}), 1000);
        adresse(1, dokument(1, 13, {{"A2", 1, 30.0}}), 1001);
        adresse(4, dokument(4, 0, {{"A1", 1, 12.5}, {"A3", 1, 5.0}}), 1000);
        stehen(4, 401);
        belege().edit();
        kontext.TBelegPositionen.refresh();
        EXPECT_TRUE(kontext.TBelegPositionen.locate("ID", {2}));
        kontext.TBelegPositionen.edit();
        kontext.dialoge.kopierQuelle = [this](bool projekt) {
            projektSichtbar << projekt;
            return wahl;
        };
        // A result of 0 means that the group choice was cancelled. The counter moves only when
        // gruppen has entries, so gewaehlt tells how many times a scripted answer was used. A list
        // has to end with 0 unless a position is taken earlier, since the index is not checked.
        herkunft.gruppeWaehlen = [this] { return gruppen.empty() ? 0 : gruppen[gewaehlt++]; };
        // Stands in for the selection list. It walks the summary table as the code under test has
        // set it up, so the recorded text shows both the filter and the sort order, one
        // "group/document/position" per row. An empty nehmen answers false, as a cancel; otherwise
        // locate leaves the cursor on the wanted row, and the answer is false if that row is not
        // in the list.
        herkunft.positionWaehlen = [this](const QString& caption, bool gruppeSpalte) {
            captions << caption;
            spalten << gruppeSpalte;
            QStringList rows;
            vx::db::Table& s = kontext.TBelegPosSumme;
            for (s.first(); !s.eof(); s.next())
                rows << s.fieldByName(QStringLiteral("BelegGruppeID")).asString() + '/' +
                            s.fieldByName(QStringLiteral("BelegID")).asString() + '/' +
                            s.fieldByName(QStringLiteral("ID")).asString();
            gelistet << rows.join(QLatin1Char(' '));
            if (nehmen.isEmpty())
                return false;
            return s.locate("BelegGruppeID;BelegID;ID", nehmen);
        };
    }
    // Gives the positions of one document their customer number. The range {gruppe, id} keeps the
    // loop to that document, and the separate table leaves the cursor of the fixture's position
    // table alone.
    void adresse(int gruppe, int id, int adresseId) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        t.setRange({gruppe, id}, {gruppe, id});
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.fieldByName(QStringLiteral("AdresseID")).setValue(adresseId);
            t.post();
        }
    }
    vx::db::Field& p(const char* name) {
        return kontext.TBelegPositionen.fieldByName(QString::fromLatin1(name));
    }
    // Puts the edited position into one string: ID, article, price, then group, document and
    // position of the reference. Empty fields leave nothing between the bars, so "2|A1|12,5|||" is
    // a copied price without a reference.
    QString stand() {
        return p("ID").asString() + '|' + p("ArtikelIDa").asString() + '|' +
               p("EinzelPreis").asString() + '|' + p("UebernahmeGruppeID").asString() + '|' +
               p("UebernahmeBelID").asString() + '|' + p("UebernahmeID").asString();
    }
    // The search borrows the summary table, so afterwards its master source must be back, its
    // range gone and SummenNachPost on again, whether a position was taken or not.
    void ablaufEnde() {
        EXPECT_EQ(kontext.TBelegPosSumme.masterSource(), dm->dataSource(dm->TBelege));
        EXPECT_FALSE(kontext.TBelegPosSumme.hasRange());
        EXPECT_TRUE(kontext.schalter.SummenNachPost);
    }

    vx::beleg::PositionHerkunft herkunft;
    int wahl = 1;
    std::vector<int> gruppen;
    size_t gewaehlt = 0;
    QVariantList nehmen;
    QStringList captions, gelistet;
    QList<bool> spalten, projektSichtbar;
};

TEST_F(PositionHerkunftTest, APositionOfThisDocumentIsCopiedWithItsPriceWithoutAsking) {
    copier.BelegArtikelPreis = true;
    nehmen = {4, 401, 1};
    herkunft.PositionUebernehmen();
    EXPECT_EQ(projektSichtbar, QList<bool>{false});
    // Both positions are listed although the edited one holds A3, because choice 1 does not filter
    // by article.
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("4/401/1 4/401/2")});
    EXPECT_EQ(captions.value(0).section(" - Positionen ", 1),
              QStringLiteral("des aktuellen Beleges"));
    EXPECT_EQ(stand(), QStringLiteral("2|A1|12,5|||"));
    EXPECT_EQ(gewaehlt, 0u);
    ablaufEnde();
}

TEST_F(PositionHerkunftTest, TheCustomersPositionsWithAndWithoutTheArticle) {
    wahl = 3;
    p("ArtikelIDa").clear();
    herkunft.PositionUebernehmen();
    p("ArtikelIDa").setValue(QStringLiteral("A2"));
    herkunft.PositionUebernehmen();
    // Offer 102 belongs to customer 1001 and appears in neither list, although it contains A2. The
    // customer's list runs backwards, group 4 before group 1 and position 2 before position 1.
    EXPECT_EQ(gelistet, (QStringList{QStringLiteral("4/401/2 4/401/1 1/101/2 1/101/1"),
                                     QStringLiteral("1/101/2")}));
    EXPECT_EQ(captions.value(1).section(" - Positionen ", 1),
              QStringLiteral("des Kunden/Lieferanten zu Artikel \"A2\""));
    EXPECT_EQ(spalten, (QList<bool>{true, true}));
    EXPECT_EQ(gewaehlt, 0u);
    // Nothing was picked because nehmen is empty, so the price stays at 5 and only the article set
    // by the test has changed.
    EXPECT_EQ(stand(), QStringLiteral("2|A2|5|||"));
    ablaufEnde();
}

TEST_F(PositionHerkunftTest, TheLinkQuestionDecidesTheReferenceAndCancelChangesNothing) {
    wahl = 2;
    nehmen = {1, 101, 2};
    struct Fall {
        DialogResult antwort;
        const char* stand;
    };
    // The picked position is A2 at 20. Cancel keeps the old price 5, No takes the price alone, and
    // Yes also stores 1|101|2. The loop resets article and price but not the reference, so the row
    // that writes one comes last.
    const Fall faelle[] = {{DialogResult::Cancel, "2|A2|5|||"},
                           {DialogResult::No, "2|A2|20|||"},
                           {DialogResult::Yes, "2|A2|20|1|101|2"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.antwort));
        p("ArtikelIDa").setValue(QStringLiteral("A2"));
        p("EinzelPreis").setValue(5.0);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Belegverknüpfung merken?"),
                       f.antwort);
        herkunft.PositionUebernehmen();
        dialogs.verifyAllUsed();
        EXPECT_EQ(stand(), QString::fromLatin1(f.stand));
    }
    // Searching by article crosses customers: A2 is found in offer 102 as well as in offer 101.
    EXPECT_EQ(gelistet.value(0), QStringLiteral("1/102/1 1/101/2"));
    ablaufEnde();
}

TEST_F(PositionHerkunftTest, WithoutAnArticleOneGroupAfterAnotherUntilTheGroupIsCancelled) {
    wahl = 2;
    p("ArtikelIDa").clear();
    gruppen = {1, 4, 0};
    herkunft.PositionUebernehmen();
    // Groups 1 and 4 each show a list from which nothing is taken, so the group is asked for
    // again; the third answer, 0, ends the search without another list.
    EXPECT_EQ(gewaehlt, 3u);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Angebot - Positionen "),
                                     QStringLiteral("Rechnung - Positionen ")}));
    EXPECT_EQ(gelistet, (QStringList{QStringLiteral("1/101/1 1/101/2 1/102/1"),
                                     QStringLiteral("4/401/1 4/401/2")}));
    ablaufEnde();

    // A position taken ends the search.
    gruppen = {1, 4, 0};
    // The counter is also the index into gruppen, so it must restart together with the new list.
    gewaehlt = 0;
    nehmen = {1, 102, 1};
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Belegverknüpfung merken?"),
                   DialogResult::No);
    herkunft.PositionUebernehmen();
    // One question is enough here: position 1 of offer 102 is taken from the first group, and 4
    // and 0 stay unused.
    EXPECT_EQ(gewaehlt, 1u);
    EXPECT_EQ(stand(), QStringLiteral("2|A2|30|||"));
}

}  // namespace
