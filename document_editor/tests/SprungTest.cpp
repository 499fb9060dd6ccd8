/*
 * Checks the jumps between a document and the ones taken over from it, in both directions, with
 * the document table itself serving as the list. A test makes linked documents, puts the table on
 * one of them, calls ShowFolgeBelege or GotoQuellBeleg and compares the current record, the list's
 * group and filter, and the remembered place. A jump starts from wherever the table's cursor
 * stands, so tests position it first. Lambdas stand in for the read right, the set-up of a group
 * and the choice among several follow-ups, which lets a test steer the answers and record what was
 * asked.
 */
#include "document_editor/ListeSicht.h"
#include "document_editor/Sprung.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/FeldZugriff.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using vx::beleg::ListeSicht;
using vx::ui::MessageKind;

// Documents linked by their source reference; the list is the document table alone, its open
// filter the documents of status group 1.
class SprungTest : public vx::test::UebernahmeFixture {
protected:
    SprungTest() {
        // A group counts as readable unless the test has put it into gesperrt. Each question is
        // noted in gefragt, so a test can also prove which group was asked about.
        sprung.darfLesen = [this](int gruppe) {
            gefragt.insert(gruppe);
            return !gesperrt.count(gruppe);
        };
        sprung.einrichten = [this](int gruppe) { eingerichtet.push_back(gruppe); };
    }
    // A document of `art` taken over from the document `ausId` of kind `ausArt`.
    int aus(int art, int ausArt, int ausId, int status = 3) {
        // Status group 1 keeps the document visible under the open filter; the two reference
        // fields are what both jump directions follow.
        return dokument(
            art, status, {},
            {{"UebernommenAusArtID", ausArt}, {"UebernommenAusID", ausId}, {"StatusGruppe", 1}});
    }
    // The offer shown in the list's open view.
    void offenZeigen(int gruppe, int id) {
        liste.gruppeWaehlen(gruppe);
        liste.filterSetzen(ListeSicht::Offene);
        // The filter is already set here, so an offer outside status group 1 fails at this point
        // and not later in the jump. The assertion ends this helper, not the calling test.
        ASSERT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
    }
    QString aktuell() {
        return QStringLiteral("%1/%2").arg(f("GruppeID").asInteger()).arg(f("ID").asInteger());
    }
    static QString key(int gruppe, int id) { return QStringLiteral("%1/%2").arg(gruppe).arg(id); }

    // Must stay above sprung, which takes the list in its initializer: members are built in the
    // order of their declaration.
    vx::beleg::TabellenListe liste{belege(), 1};
    vx::beleg::Sprung sprung{kontext, liste};
    std::set<int> gesperrt, gefragt;
    std::vector<int> eingerichtet;
};

TEST_F(SprungTest, OfferFromTheOpenViewToItsOrderAndBackRestoresTheFilter) {
    const int angebot = dokument(1, 3, {}, {{"StatusGruppe", 1}});
    const int auftrag = aus(2, 1, angebot);
    offenZeigen(1, angebot);
    sprung.folgeListe = [](const QString&) -> std::optional<bool> {
        ADD_FAILURE() << "one follow-up jumps at once";
        return false;
    };
    vx::test::ScriptedDialogs dialogs;
    sprung.ShowFolgeBelege();
    // The order lies in another group, so the list goes to group 2 with the filter off, and the
    // Merk fields keep the place that was left.
    EXPECT_EQ(aktuell(), key(2, auftrag));
    EXPECT_EQ(liste.filter(), ListeSicht::Alle);
    EXPECT_EQ(liste.gruppe(), 2);
    EXPECT_EQ(sprung.MerkGruppe, 1);
    EXPECT_EQ(sprung.MerkID, angebot);
    EXPECT_EQ(sprung.MerkFilter, ListeSicht::Offene);

    // The way back uses the remembered place up: the open filter returns, and group and id fall to
    // 0.
    sprung.GotoQuellBeleg();
    EXPECT_EQ(aktuell(), key(1, angebot));
    EXPECT_EQ(liste.filter(), ListeSicht::Offene);
    EXPECT_EQ(liste.gruppe(), 1);
    EXPECT_EQ(sprung.MerkGruppe, 0);
    EXPECT_EQ(sprung.MerkID, 0);
    EXPECT_EQ(eingerichtet, (std::vector<int>{2, 1}));
}

TEST_F(SprungTest, OnwardToTheInvoiceTheListShowsAllUntilTheReturnToTheOffer) {
    const int angebot = dokument(1, 3, {}, {{"StatusGruppe", 1}});
    const int auftrag = aus(2, 1, angebot);
    const int rechnung = aus(4, 2, auftrag);
    offenZeigen(1, angebot);
    sprung.ShowFolgeBelege();
    // This second jump must not replace the remembered offer with the order. The open filter has
    // to survive both steps back and return at the offer, not before.
    sprung.ShowFolgeBelege();
    EXPECT_EQ(aktuell(), key(4, rechnung));
    EXPECT_EQ(liste.filter(), ListeSicht::Alle);
    sprung.GotoQuellBeleg();
    EXPECT_EQ(aktuell(), key(2, auftrag));
    EXPECT_EQ(liste.filter(), ListeSicht::Alle);
    sprung.GotoQuellBeleg();
    EXPECT_EQ(aktuell(), key(1, angebot));
    EXPECT_EQ(liste.filter(), ListeSicht::Offene);
}

TEST_F(SprungTest, ASourceOfKindFiveOrSixIsFoundInTheInvoices) {
    std::vector<std::pair<int, int>> paare;
    // Documents of kinds 5 and 6 are kept in group 4, so the source's kind cannot be used as its
    // group. Looking in group 5 or 6 would miss them.
    for (const int art : {5, 6}) {
        const int quelle = dokument(art, 3, {});
        paare.emplace_back(quelle, aus(7, art, quelle));
    }
    for (const auto& [quelle, gutschrift] : paare) {
        // The previous round left the list in group 4, so the credit's own group is chosen again.
        liste.gruppeWaehlen(5);
        stehen(5, gutschrift);
        sprung.GotoQuellBeleg();
        EXPECT_EQ(aktuell(), key(4, quelle));
        EXPECT_EQ(liste.gruppe(), 4);
    }
}

TEST_F(SprungTest, TwoFollowUpsAreListedByGroupAndNumberAndTheConfirmedOneIsShown) {
    const int auftrag = dokument(2, 3, {}, {{"Zeile2", "Lange KG"}});
    // Made in the order note, invoice, note, so that the expected 3, 3, 4 can come from sorting by
    // group and number but not from the order of creation.
    const int lieferschein1 = aus(3, 2, auftrag);
    const int rechnung = aus(4, 2, auftrag);
    const int lieferschein2 = aus(3, 2, auftrag);
    dokument(3, 3, {});  // made anew: no follow-up
    liste.gruppeWaehlen(2);
    stehen(2, auftrag);
    QString titel;
    QStringList zeilen;
    std::optional<bool> antwort = true;
    // Plays the chooser: it copies the offered rows and leaves the link cursor on the second one.
    // When the answer is true, the jump goes to the row the cursor stands on.
    sprung.folgeListe = [&](const QString& t) {
        titel = t;
        zeilen.clear();
        vx::db::Table& link = *dm->TBelegeLink;
        for (link.first(); !link.eof(); link.next())
            zeilen << key(link.fieldByName("GruppeID").asInteger(),
                          link.fieldByName("ID").asInteger());
        link.first();
        link.next();
        return antwort;
    };
    // Declining must leave the order current although the chooser has moved the link cursor.
    antwort = false;
    sprung.ShowFolgeBelege();
    EXPECT_EQ(aktuell(), key(2, auftrag));
    EXPECT_EQ(titel, "Auftrag Nr. " + QString::number(auftrag) +
                         ", 02.03.2026, Lange KG   wurde übernommen in ...");
    EXPECT_EQ(zeilen,
              (QStringList{key(3, lieferschein1), key(3, lieferschein2), key(4, rechnung)}));

    antwort = true;
    sprung.ShowFolgeBelege();
    EXPECT_EQ(aktuell(), key(3, lieferschein2));
    EXPECT_EQ(liste.gruppe(), 3);
    // The link cursor is back on its primary index without a range.
    vx::db::Table& link = *dm->TBelegeLink;
    EXPECT_TRUE(link.indexName().isEmpty());
    EXPECT_FALSE(link.hasRange());
}

TEST_F(SprungTest, WithoutTheReadRightNothingMovesAndTheListStaysAsItWas) {
    const int angebot = dokument(1, 3, {}, {{"StatusGruppe", 1}});
    const int auftrag = aus(2, 1, angebot, 3);
    offenZeigen(1, angebot);
    // The right to the order's group is missing. The check has to come before the filter is
    // dropped or a place is remembered, or the refusal would leave traces.
    gesperrt = {2};
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error, "Sie haben keinen Zugriff auf Aufträge!");
        sprung.ShowFolgeBelege();
    }
    EXPECT_EQ(aktuell(), key(1, angebot));
    EXPECT_EQ(liste.filter(), ListeSicht::Offene);
    EXPECT_EQ(sprung.MerkGruppe, 0);

    // Now the way back is barred: the table stands on the order, and its source in group 1 may not
    // be read.
    gesperrt = {1};
    liste.filterSetzen(ListeSicht::Alle);
    liste.gruppeWaehlen(2);
    stehen(2, auftrag);
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error, "Kein Zugriff!");
        sprung.GotoQuellBeleg();
    }
    EXPECT_EQ(aktuell(), key(2, auftrag));
    EXPECT_EQ(liste.gruppe(), 2);
    EXPECT_TRUE(eingerichtet.empty());
}

// A contract made from an order is judged by the right of the group it belongs to; the
// document list cannot show it among that group's documents.
TEST_F(SprungTest, AContractRowIsJudgedByItsGroupsRightNeverByANegativeOne) {
    const int auftrag = dokument(2, 3, {});
    // Group and kind are both -4 here, while the right asked for has to be that of group 4. The
    // refusal therefore speaks of invoices.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", -4},
                                      {"ID", 7},
                                      {"ArtID", -4},
                                      {"Typ", 2},
                                      {"UebernommenAusArtID", 2},
                                      {"UebernommenAusID", auftrag}});
    liste.gruppeWaehlen(2);
    stehen(2, auftrag);
    gesperrt = {4};
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error, "Sie haben keinen Zugriff auf Rechnungen!");
        sprung.ShowFolgeBelege();
    }
    gesperrt.clear();
    {
        vx::test::ScriptedDialogs dialogs;
        // With the right given, number 7 is looked up in group 4, but the row is stored under -4.
        // The list has changed its group by then.
        dialogs.expect(MessageKind::Error, "Rechnung Nummer 7 nicht gefunden!");
        sprung.ShowFolgeBelege();
    }
    // Two jumps asked, yet a set keeps one entry; a question about -4 would show up as a second
    // element.
    EXPECT_EQ(gefragt, (std::set<int>{4}));
    EXPECT_EQ(liste.gruppe(), 4);
}

TEST_F(SprungTest, NewMissingAndEditedDocuments) {
    const int neu = dokument(2, 3, {});
    // No document 999 exists, so this invoice's source reference leads nowhere.
    const int waise = aus(4, 2, 999);
    liste.gruppeWaehlen(2);
    stehen(2, neu);
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information, "Dieser Beleg wurde neu erfasst!");
        dialogs.expect(MessageKind::Information, "Dieser Beleg wurde nicht übernommen!");
        sprung.GotoQuellBeleg();
        sprung.ShowFolgeBelege();
    }
    liste.gruppeWaehlen(4);
    stehen(4, waise);
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error, "Auftrag Nummer 999 nicht gefunden!");
        sprung.GotoQuellBeleg();
    }
    // The list has gone to the source's group although nothing was found there, which is why group
    // 4 is chosen again below.
    EXPECT_EQ(liste.gruppe(), 2);
    // Moving an edited document would save it: the jump waits.
    liste.gruppeWaehlen(4);
    stehen(4, waise);
    vx::test::ScriptedDialogs dialogs;
    belege().edit();
    sprung.GotoQuellBeleg();
    EXPECT_EQ(aktuell(), key(4, waise));
    EXPECT_TRUE(vx::documents::bearbeitet(belege()));
    belege().cancel();
}

}  // namespace
