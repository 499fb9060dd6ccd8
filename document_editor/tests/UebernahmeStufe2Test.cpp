/*
 * Checks the second stage of a take-over, which runs when the date field is left: the first stage
 * has opened a new document in insert state, and now its number is drawn and positions are copied
 * from the source. A typical test stores a source, starts the take-over, queues the dialogs in the
 * order they will come and then leaves the date field. Hooks stand in for the row-by-row question
 * and the quick choice. New documents are mostly thrown away with verwerfen(), after which a test
 * that goes on must stand on a source again. Two further tests cover the guard around bulk copying
 * and the mapping of dialog answers.
 */
#include "document_editor/PositionBulk.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QRegularExpression>
#include <deque>
#include <stdexcept>

namespace {

using vx::beleg::PositionWahl;
using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Matches just the opening of the question, so its remaining text may vary. The singular question
// for a one-position source does not match.
const QRegularExpression kUebernahmeStufe2Frage(QStringLiteral("^Positionen übernehmen\\?"));

// An offer of a set (main 1 with two elements) and two plain positions, taken into an order.
class UebernahmeStufe2Test : public vx::test::UebernahmeFixture {
protected:
    void angebot() {
        quelle = dokument(1, 13,
                          {{"A1", 1, 10.0},
                           {"A2", 2, 1.0, 1},
                           {"A3", 3, 1.0, 2},
                           {"A2", 4, 2.0},
                           {"A3", 5, 3.0}});
        // The rows were stored through the data module, so the context's position table has to
        // reread before the copy.
        kontext.TBelegPositionen.refresh();
    }
    // The take-over into `art`, then the date field left with the position answer `antwort`
    // of the four-button question.
    void stufe2Mit(DialogResult antwort, int art = 2) {
        // The answers mean: Ok takes all positions, No asks one by one, Retry opens the quick
        // choice, Yes takes none. The question is queued after the first stage, so whatever that
        // stage asks must be queued before this call.
        zielArt = art;
        takeOver.TakeOverBeleg(true, false);
        ASSERT_EQ(belege().state(), State::Insert);
        dialogs.expectMatch(MessageKind::Confirmation, kUebernahmeStufe2Frage, antwort);
    }
    void datumVerlassen(const QString& meldung) {
        // A null text means that no closing message is expected; an empty but non-null one would
        // still queue a dialog.
        if (!meldung.isNull())
            dialogs.expect(MessageKind::Information, meldung);
        stufe2.EditBelegeBelegDatumExit(QStringLiteral("01.04.2026"));
        dialogs.verifyAllUsed();
    }
    // The head is still unsaved here, but its positions are already stored and so can be read by
    // its number through a second table.
    QStringList neue() {
        return positionen(2, f("ID").asInteger(), {"ID", "ID2", "ArtikelIDa", "Menge"});
    }
    void verwerfen() {
        // The hook's numbers are no client range's: nothing to keep as an aborted entry.
        vx::db::Table& p = kontext.TBelegPositionen;
        // A position still being typed, as after a down payment, is cancelled before its head.
        if (p.state() != State::Browse)
            p.cancel();
        f("ID").clear();
        belege().cancel();
    }

    int quelle = 0;
};

// The offer has five rows but three numbered positions, and both counts show up: the message and
// LetzteID say 3, Positionen says 5.
TEST_F(UebernahmeStufe2Test, AllPositionsWithTheirSetsAndTheTotals) {
    angebot();
    stufe2Mit(DialogResult::Ok);
    datumVerlassen(QStringLiteral("3 Positionen übernommen!"));
    EXPECT_EQ(f("ID").asInteger(), 201);
    EXPECT_EQ(neue(), QStringList({"1||A1|1", "1|1|A2|2", "1|2|A3|3", "2||A2|4", "3||A3|5"}));
    EXPECT_EQ(f("LetzteID").asInteger(), 3);
    EXPECT_EQ(f("Positionen").asInteger(), 5);
    EXPECT_EQ(f("Barcode").asInteger(), 5);
    // 1·10 + 4·2 + 5·3 = 33. The set elements, 2·1 and 3·1, add nothing, as the set's own price
    // stands for them.
    EXPECT_DOUBLE_EQ(f("BetragNetto").asFloat(), 10.0 + 8.0 + 15.0);
    // With the flag cleared, leaving the date field again does not copy the positions a second
    // time.
    EXPECT_FALSE(kontext.uebernahme.UebernahmeAktiv) << "the second stage runs once";
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    EXPECT_TRUE(kontext.schalter.PositionNachPostPruefen);
    // During the copy the totals table is detached and ranged on the source; afterwards it must
    // follow the current document again, or totals would be formed over the offer's rows.
    EXPECT_EQ(kontext.TBelegPosSumme.masterSource(), dm->dataSource(dm->TBelege));
    EXPECT_TRUE(kontext.TBelegPosSumme.filtered());
    belege().post();
    EXPECT_EQ(kopf(2, 201, "Positionen").toInt(), 5);
}

// The question comes once for each main position, and the elements of a set share its answer.
// Cancelling ends the questions but keeps what was already accepted.
TEST_F(UebernahmeStufe2Test, SomePositionsAskedOneByOne) {
    struct Fall {
        const char* name;
        std::vector<PositionWahl> antworten;
        QStringList danach;
        const char* meldung;
    };
    // In the second case the No to position 1 also skips 1/1 and 1/2, so the Yes already meets
    // position 2, which is renumbered to 1 in the order. In the last case nothing was taken and
    // the message starts with a blank, as a count of zero is left out.
    const Fall faelle[] = {
        {"yes, then cancel",
         {PositionWahl::Ja, PositionWahl::Abbruch},
         {"1||A1|1", "1|1|A2|2", "1|2|A3|3"},
         "1 Positionen übernommen!"},
        {"the set refused, its elements too",
         {PositionWahl::Nein, PositionWahl::Ja, PositionWahl::Nein},
         {"1||A2|4"},
         "1 Positionen übernommen!"},
        {"all from the second",
         {PositionWahl::Nein, PositionWahl::Alle},
         {"1||A2|4", "2||A3|5"},
         "2 Positionen übernommen!"},
        {"cancel at once", {PositionWahl::Abbruch}, {}, " Positionen übernommen!"},
    };
    angebot();
    // Each round draws a new order number, 201 to 204, so neue() cannot pick up rows of the round
    // before.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::deque<PositionWahl> antworten(fall.antworten.begin(), fall.antworten.end());
        // Set anew in each round because it refers to that round's queue. A question too many
        // fails the test but is answered with Abbruch, so the copy ends and nothing is taken from
        // an empty queue.
        stufe2.hooks.positionFragen = [&](vx::db::Table&) {
            EXPECT_FALSE(antworten.empty());
            const PositionWahl w = antworten.empty() ? PositionWahl::Abbruch : antworten.front();
            if (!antworten.empty())
                antworten.pop_front();
            return w;
        };
        stufe2Mit(DialogResult::No);
        datumVerlassen(QString::fromUtf8(fall.meldung));
        // The counterpart of the check in the hook: an answer left over means that too few
        // questions were asked.
        EXPECT_TRUE(antworten.empty());
        EXPECT_EQ(neue(), fall.danach);
        verwerfen();
        // The take-over starts from the current document, so the offer has to be current again.
        stehen(1, quelle);
    }
}

// The choice is handed over in the rows themselves: the hook sets Checked on the source positions,
// and the copy takes the marked ones.
TEST_F(UebernahmeStufe2Test, TheQuickChoiceTakesTheMarkedRows) {
    angebot();
    stufe2.hooks.schnellwahl = [](vx::db::Table& q) {
        for (q.first(); !q.eof(); q.next()) {
            // Marks the second plain position only; the set stays unmarked.
            q.edit();
            // Writes the mark on each row, true or false, so the outcome does not hang on earlier
            // marks. Offer position 3 then arrives as position 1 of the order.
            q.fieldByName(QStringLiteral("Checked")).setValue(q.fieldByName("ID").asInteger() == 3);
            q.post();
        }
        // Returning true confirms the choice, and the marked row is copied.
        return true;
    };
    stufe2Mit(DialogResult::Retry);
    datumVerlassen(QStringLiteral("1 Positionen übernommen!"));
    EXPECT_EQ(neue(), QStringList({"1||A3|5"}));
    verwerfen();
}

TEST_F(UebernahmeStufe2Test, NoQuestionForAQuickLetterOrAnEmptySource) {
    // Neither half queues a dialog: the first source has no positions to ask about, and the second
    // has them but goes into a document of kind 13. Both still get their number when the date
    // field is left.
    dokument(1, 13, {});
    zielArt = 4;
    takeOver.TakeOverBeleg(true, false);
    stufe2.EditBelegeBelegDatumExit(QStringLiteral("01.04.2026"));
    EXPECT_EQ(f("ID").asInteger(), 401);
    EXPECT_TRUE(neue().isEmpty());
    verwerfen();
    angebot();
    zielArt = 13;
    takeOver.TakeOverBeleg(true, false);
    stufe2.EditBelegeBelegDatumExit(QStringLiteral("01.04.2026"));
    // 1001 is 100·10 + 1, so kind 13 is numbered in group 10: kind and group are not the same
    // value.
    EXPECT_EQ(f("ID").asInteger(), 1001);
    verwerfen();
}

TEST_F(UebernahmeStufe2Test, OnePositionIsAskedForWithYesAndNo) {
    // A single position leads to a plain yes or no instead of the four-button question. After No
    // there is no closing message, which the null text stands for.
    dokument(1, 13, {{"A1", 2, 10.0}});
    for (const DialogResult antwort : {DialogResult::No, DialogResult::Yes}) {
        takeOver.TakeOverBeleg(true, false);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Position übernehmen?"), antwort);
        datumVerlassen(antwort == DialogResult::Yes ? QStringLiteral("1 Positionen übernommen!")
                                                    : QString());
        EXPECT_EQ(neue().size(), antwort == DialogResult::Yes ? 1 : 0);
        verwerfen();
        // The order numbers come from group 2, so the first offer drawn, 101, stays the source in
        // both rounds.
        stehen(1, 101);
    }
}

TEST_F(UebernahmeStufe2Test, AnOrderIntoAnInvoiceWithoutPositionsOffersADownPayment) {
    const int auftrag = dokument(2, 3, {{"A1", 1, 100.0}, {"A2", 1, 100.0}});
    zielArt = 4;
    // Asked while the take-over itself runs, so it has to be queued ahead of stufe2Mit().
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Auftrag erledigt?"),
                   DialogResult::No);
    stufe2Mit(DialogResult::Yes, 4);
    // Follows the position question: with all positions declined, an order that goes into an
    // invoice may still be billed in part.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Text für Abschlagsrechnung setzen?"),
                   DialogResult::Yes);
    datumVerlassen(QString());
    EXPECT_TRUE(f("Abschlag").asBoolean());
    vx::db::Table& p = kontext.TBelegPositionen;
    // The position is filled in but left unposted, since the user has yet to enter the price.
    ASSERT_EQ(p.state(), State::Insert) << "the amount is typed next";
    EXPECT_EQ(p.fieldByName("ArtikelIDa").asString(), QStringLiteral("ABSCHLAG"));
    EXPECT_EQ(p.fieldByName("MwStSatzID").asInteger(), 1);
    EXPECT_EQ(p.fieldByName("Menge").asFloat(), 1.0);
    EXPECT_EQ(p.fieldByName("Bezeichnung").asString(),
              QStringLiteral("Abschlag zu Auftrag Nr. %1 vom 02.03.2026").arg(auftrag));
    verwerfen();
    // ABSCHLAG is not among the seeded articles. It is created on the way and outlives the
    // discarded invoice.
    dm->TArtikel->refresh();
    EXPECT_TRUE(dm->TArtikel->locate("IDa", {"ABSCHLAG"})) << "created once";

    // Two VAT rates: no down payment.
    stehen(2, auftrag);
    belege().edit();
    // A second VAT rate in the head is enough to rule the down payment out: an information
    // replaces the question about the text, and Abschlag stays unset.
    f("MwStSatzID2").setValue(2);
    belege().post();
    stehen(2, auftrag);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Auftrag erledigt?"),
                   DialogResult::No);
    stufe2Mit(DialogResult::Yes, 4);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Eine Abschlagsrechnung ist nicht möglich, da der Auftrag nicht "
                                  "über genau einen MwSt-Satz verfügt."));
    datumVerlassen(QString());
    EXPECT_FALSE(f("Abschlag").asBoolean());
    verwerfen();
}

// An order-type position with two prices becomes two positions, and both count. Order types
// come with the order-processing edition, which asks nothing about the source order.
TEST_F(UebernahmeStufe2Test, ADoublePositionCountsTwice) {
    setSystemSwitches("Modus=2\nLeistungen=0");
    // Knows the type "M" alone and has no answer for other types, so those positions are copied
    // once.
    copier.auftragsTyp = [](const QString& ida) {
        return ida == QLatin1String("M")
                   ? std::optional<vx::beleg::AuftragsTypPreise>({QStringLiteral("Montage"), true})
                   : std::nullopt;
    };
    const int auftrag = dokument(2, 3, {{"A1", 1, 10.0}});
    // The order-type fields are written through a separate table, so the shared one must reread
    // afterwards, which stehen() does.
    vx::db::Table t(*dm->database());
    t.setFolder(dm->TBelegPositionen->folder());
    t.setTableName(QStringLiteral("BelegPositionen"));
    t.open();
    ASSERT_TRUE(t.locate("BelegGruppeID;BelegID;ID", {2, auftrag, 1}));
    t.edit();
    t.fieldByName("AuftragsTypIDa").setValue(QStringLiteral("M"));
    t.fieldByName("Preis1").setValue(25.0);
    t.fieldByName("Beschriftung").setValue(QStringLiteral("Tür"));
    t.fieldByName("Volumenpunkte").setValue(3.0);
    t.post();
    stehen(2, auftrag);
    zielArt = 4;
    takeOver.TakeOverBeleg(true, false);
    // The source has one row, hence the yes or no question, although the message then counts the
    // two rows made from it.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Position übernehmen?"),
                   DialogResult::Yes);
    datumVerlassen(QStringLiteral("2 Positionen übernommen!"));
    EXPECT_EQ(f("Positionen").asInteger(), 2);
    // The first row takes its price from Preis1, 25, its text from the type's name and the
    // Beschriftung, and the three points. The second keeps the original price 10 and the article
    // text, with the points left empty so they are not counted twice.
    EXPECT_EQ(positionen(4, f("ID").asInteger(),
                         {"ID", "EinzelPreis", "Preis1", "Volumenpunkte", "Bezeichnung"}),
              QStringList({"1|25||3|Montage\nTür", "2|10|||Text A1"}));
    verwerfen();
}

// The guard switches the recalculation flags off and turns the totals table to the source for as
// long as it lives; its destructor undoes both, also when an exception passes through.
TEST_F(UebernahmeStufe2Test, ThePositionBulkPutsEverythingBackAfterAFailure) {
    angebot();
    vx::db::Table& p = kontext.TBelegPosSumme;
    const auto* master = p.masterSource();
    try {
        const vx::beleg::PositionBulk bulk(kontext, 1, quelle);
        EXPECT_FALSE(kontext.schalter.SummenNachPost);
        EXPECT_FALSE(kontext.schalter.PositionNachPostPruefen);
        EXPECT_EQ(p.recordCount(), 5);
        // Detached, unfiltered and ranged on the source, standing on its first position.
        EXPECT_EQ(p.masterSource(), nullptr);
        EXPECT_FALSE(p.filtered());
        EXPECT_TRUE(p.hasRange());
        EXPECT_EQ(p.fieldByName("ID").asInteger(), 1);
        QStringList gesehen;
        // Rows come in key order with each set before its elements, which copying set by set
        // relies on.
        for (; !p.eof(); p.next())
            gesehen << p.fieldByName("BelegID").asString() + QLatin1Char('/') +
                           p.fieldByName("ID").asString() + QLatin1Char('/') +
                           p.fieldByName("ID2").asString();
        const QString q = QString::number(quelle);
        EXPECT_EQ(gesehen, QStringList({q + "/1/", q + "/1/1", q + "/1/2", q + "/2/", q + "/3/"}));
        // Unwinding destroys the guard before the handler is entered, so the checks below see the
        // restored state.
        throw std::runtime_error("Abbruch");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    EXPECT_TRUE(kontext.schalter.PositionNachPostPruefen);
    EXPECT_EQ(p.masterSource(), master);
    EXPECT_TRUE(p.filtered());
    EXPECT_FALSE(p.hasRange());
}

// "&Alle" copies in one transaction: a write failing half-way leaves none of the positions and a
// head that counts none; the boxes of the rows copied so far come after the rollback.
TEST_F(UebernahmeStufe2Test, AFailingRowLeavesNoneOfTheCopy) {
    // X9 is not a seeded article. Its row is copied as position 2 with a warning, and the copy
    // then fails on position 3.
    quelle = dokument(1, 13, {{"A1", 1, 10.0}, {"X9", 2, 1.0}, {"A3", 3, 1.0}});
    kontext.TBelegPositionen.refresh();
    const QString store = dm->database()->storeOf(dm->TBelegPositionen->folder());
    const auto sql = [this](const QString& text) {
        ASSERT_EQ(sqlite3_exec(dm->database()->handle(), text.toUtf8().constData(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    };
    // Created only after the source is stored, because the source has a row with ID 3 itself. A
    // temporary trigger may watch a table of an attached database and exists on this connection
    // alone. RAISE(ABORT) undoes just the failing statement, so rows 1 and 2 vanish only if the
    // copy rolls its own transaction back.
    sql(QStringLiteral("CREATE TEMP TRIGGER voll BEFORE INSERT ON \"%1\".\"BelegPositionen\" "
                       "WHEN NEW.\"ID\" = 3 BEGIN SELECT RAISE(ABORT, 'Platte voll'); END")
            .arg(store));
    stufe2Mit(DialogResult::Ok);
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Der Artikel \"X9\" existiert nicht mehr!"));
    // The error leaves the call as an exception, so datumVerlassen() cannot be used. The check
    // after it shows that the warning about X9 still appears although the copy failed.
    EXPECT_ANY_THROW(stufe2.EditBelegeBelegDatumExit(QStringLiteral("01.04.2026")));
    dialogs.verifyAllUsed();
    sql(QStringLiteral("DROP TRIGGER temp.voll"));
    EXPECT_TRUE(neue().isEmpty());
    // The head's counters must go back along with the rows, or the next position would be numbered
    // after ones that do not exist.
    EXPECT_EQ(f("Positionen").asInteger(), 0);
    EXPECT_EQ(f("LetzteID").asInteger(), 0);
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    verwerfen();
}

TEST_F(UebernahmeStufe2Test, WithoutATakeOverTheListsAddressComesIn) {
    // The list's address 4242 is tried although the head already has 1000. The false from
    // adresseSetzen leads to the error message, yet the invoice still gets its number.
    int gesetzt = 0;
    stufe2.hooks.listenAdresse = [] { return 4242; };
    stufe2.hooks.adresseSetzen = [&](int id) {
        gesetzt = id;
        return false;
    };
    zielArt = 4;
    takeOver.TakeOverBeleg(false, false);
    f("AdresseID").setValue(1000);
    dialogs.expect(MessageKind::Error, QStringLiteral("Adresse nicht gefunden!"));
    datumVerlassen(QString());
    EXPECT_EQ(gesetzt, 4242);
    EXPECT_EQ(f("ID").asInteger(), 401);
    verwerfen();
}

// The per-position dialog's "all" comes as All; the box's as Yes to all. Both take the rest.
TEST(PositionWahlTest, EveryAnswerHasItsChoice) {
    // Cancel and None, a dialog left without an answer, both stop the questions, so nothing more
    // is copied by accident.
    const std::pair<DialogResult, PositionWahl> faelle[] = {
        {DialogResult::Yes, PositionWahl::Ja},        {DialogResult::Ok, PositionWahl::Ja},
        {DialogResult::No, PositionWahl::Nein},       {DialogResult::All, PositionWahl::Alle},
        {DialogResult::YesToAll, PositionWahl::Alle}, {DialogResult::Cancel, PositionWahl::Abbruch},
        {DialogResult::None, PositionWahl::Abbruch},
    };
    for (const auto& [antwort, wahl] : faelle)
        EXPECT_EQ(vx::beleg::positionWahl(antwort), wahl) << int(antwort);
}

}  // namespace
