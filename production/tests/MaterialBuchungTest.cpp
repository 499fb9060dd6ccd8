/*
 * Checks how booking order material moves article stock, lot stock and the material line as one
 * unit. The tests set up documents, articles and lines through the fixture, run a booking through
 * the order module or the document booking, then compare stock figures or a text snapshot of the
 * stores. Two tests repeat an action with its first, second and further write failing, and another
 * kills a separate process at its writes. The last fixture plugs the order module into the
 * document booking, so activating or cancelling a document reaches the material lines.
 */
#include "production/orders/MaterialBuchung.h"
#include "production/tests/AuftragFixture.h"

#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

namespace vx::production {
namespace {

using ui::MessageKind;

const QString kFehler = QStringLiteral("Fehler beim Buchen der Menge!");

// Takes every box while it lives, answering yes or OK, and keeps their texts.
struct Boxen final : ui::DialogService {
    // Installed by the member initializer, so boxes are caught from construction on. The
    // destructor puts the previous service back, so nested or repeated instances must end in
    // reverse order of their creation.
    ui::DialogService* vorher = ui::installDialogService(this);
    QStringList texte;
    ~Boxen() override { ui::installDialogService(vorher); }
    ui::DialogResult message(const ui::MessageRequest& r) override {
        texte << r.text;
        return r.buttons.contains(ui::DialogResult::Yes) ? ui::DialogResult::Yes
                                                         : ui::DialogResult::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return QString(); }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }
};

// Fails each write of `aktion` in turn until it gets through: after a failed run the stores are
// as before and the last box was `meldung` (any box when empty). The number of writes.
template <typename Aktion, typename Stand>
int jedenSchreibfehler(test::SchreibFehler& fehler, Aktion aktion, Stand stand,
                       const QString& meldung) {
    // Taken once before the loop, since each failed run must return to this same state. That also
    // lets the next run start the action from identical data.
    const QStringList vorher = stand();
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        Boxen boxen;
        // Arming with n lets n - 1 writes through and fails the next. For an action with three
        // writes, runs 1 to 3 fail, run 4 completes without firing, and the result is 3.
        fehler.arm(n);
        aktion();
        // The run that reaches no failing write has really carried out the action, so its changes
        // stay in the stores and the caller can check them afterwards.
        if (!fehler.fired())
            break;
        EXPECT_EQ(stand(), vorher);
        EXPECT_FALSE(boxen.texte.isEmpty());
        if (!meldung.isEmpty() && !boxen.texte.isEmpty()) {
            // Only the last box is compared, so other boxes may come before the message.
            EXPECT_EQ(boxen.texte.back(), meldung);
        }
        // A broken rollback would spoil the baseline for later runs, so the first failure ends the
        // sweep. The limit of 100 stops an action that never gets through.
        if (::testing::Test::HasFailure() || n > 100)
            break;
    }
    // Disarmed so that later writes of the test are not counted or failed.
    fehler.arm(0);
    return n - 1;
}

// Adds a snapshot of the stores and a scripted quantity answer to the order fixture. Lines and
// stock start from the fixture's figures, which the tests use as 100 for M1, 50 for M2 and 20 free
// in lot 7.
class MaterialBuchungTest : public AuftragFixture {
protected:
    // What a booking may move: stock, lot, lines and the document's status.
    QStringList stand() {
        QStringList s;
        for (const char* a : {"M1", "M2", "K1"})
            s << QStringLiteral("%1=%2").arg(QLatin1String(a)).arg(bestand(QString::fromLatin1(a)));
        s << QStringLiteral("Los7=%1").arg(losFrei(7));
        // A table of its own reads the stored lines, leaving the cursor and any pending edit of
        // the module's table alone.
        db::Table t(*dm->database());
        t.setFolder(auftrag->TAuftragMaterial->folder());
        t.setTableName(QStringLiteral("AuftragMaterial"));
        t.open();
        for (t.first(); !t.eof(); t.next())
            s << QStringLiteral("Zeile %1 %2 %3 %4")
                     .arg(t.fieldByName("ID").asInteger())
                     .arg(t.fieldByName("ArtikelIDa").asString())
                     .arg(t.fieldByName("Menge").asFloat())
                     .arg(t.fieldByName("ArtikelTyp").asInteger());
        // The document table is shared with the code under test. The loop leaves it at the end, so
        // a test that needs a current document must locate it again after a snapshot.
        dm->TBelege->refresh();
        for (dm->TBelege->first(); !dm->TBelege->eof(); dm->TBelege->next())
            s << QStringLiteral("Beleg %1 %2")
                     .arg(dm->TBelege->fieldByName("ID").asInteger())
                     .arg(dm->TBelege->fieldByName("Status").asInteger());
        return s;
    }
    void mengeAntwort(std::optional<double> menge) {
        // Replaces the module's quantity question. An empty optional stands for a cancelled
        // dialog, and a number is given back for every question until the next call.
        auftrag->ports.mengeFragen = [menge](db::Table&) { return menge; };
    }
};

TEST(MaterialGesamtMenge, TheFactorCountsOnlyWhenItApplies) {
    struct Case {
        double menge, faktor;
        bool gilt, sorvanta;
        double gesamt;
    };
    // The factor counts from 0.001 upwards: 0.0009 is ignored and leaves 2.5, while 0.001 gives
    // 0.0025, which rounds to 0.00 at two decimals. A set sorvanta flag ignores the factor even
    // when it applies.
    const Case cases[] = {
        {2.5, 3.0, true, false, 7.5},    {2.5, 3.0, false, false, 2.5},
        {2.5, 0.0009, true, false, 2.5}, {2.5, 0.001, true, false, 0.0},
        {2.5, 3.0, true, true, 2.5},     {1.0 / 3.0, 1.0, true, false, 0.33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faktor);
        EXPECT_DOUBLE_EQ(MaterialGesamtMenge(c.menge, c.faktor, c.gilt, c.sorvanta, 2), c.gesamt);
    }
}

TEST_F(MaterialBuchungTest, ALineSavedThroughTheModuleIsRoundedAndPriced) {
    beleg(1, 1);
    // The new line takes its barcode from the current position, so the position must be located
    // before the append.
    ASSERT_TRUE(
        dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"), {2, 1, 11}));
    db::Table& m = *auftrag->TAuftragMaterial;
    m.append();
    EXPECT_EQ(m.fieldByName("Barcode").asInteger(), 11);
    m.fieldByName("ArtikelIDa").setValue(QStringLiteral("M1"));
    m.fieldByName("Menge").setValue(2.506);
    m.fieldByName("EinkaufsPreis").setValue(1.5);
    m.fieldByName("MultiplikatorJN").setValue(true);
    m.post();
    // No factor was entered, yet the flag is set, so saving fills in 1.0. The quantity 2.506 is
    // rounded to 2.51 first and the price is built from that: 2.51 times 1.5 is 3.765, stored as
    // 3.76.
    EXPECT_EQ(m.fieldByName("Multiplikator").asFloat(), 1.0);
    EXPECT_EQ(m.fieldByName("Menge").asFloat(), 2.51);
    EXPECT_EQ(m.fieldByName("GesamtMenge").asFloat(), 2.51);
    EXPECT_EQ(m.fieldByName("GesamtPreis").asFloat(), 3.76);
    m.edit();
    EXPECT_EQ(auftrag->LetzteArtikelIDa, QStringLiteral("M1"));
    m.fieldByName("Multiplikator").setValue(2.0);
    m.post();
    // The total is worked out again on each save, from the rounded quantity: 2.51 times 2 is 5.02.
    EXPECT_EQ(m.fieldByName("GesamtMenge").asFloat(), 5.02);
}

// The quantity of a line changed in the order-material window, by the state of its document.
TEST_F(MaterialBuchungTest, AChangedQuantityBooksTheDifferenceOnlyOnABookedDocument) {
    struct Case {
        const char* what;
        int status;
        bool pruefen;
        double bestandDanach;
    };
    // The quantity goes from 5 to 3, so 2 go back to stock and 100 becomes 102. With the check on,
    // only status 3 books; without it, status 2 books as well. The line takes the new quantity in
    // all four cases.
    const Case cases[] = {
        {"booked", 3, true, 102.0},
        {"not booked", 2, true, 100.0},
        {"cancelled", 20, true, 100.0},
        {"overview books always", 2, false, 102.0},
    };
    int nr = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own document and article, so every stock starts at 100 and no case
        // sees the movement of another.
        beleg(++nr, c.status);
        add(*dm->TArtikel,
            {{"IDa", QStringLiteral("X%1").arg(nr)}, {"ArtikelTyp", 2}, {"Bestand", 100.0}});
        const QString artikel = QStringLiteral("X%1").arg(nr);
        const int id = zeile(nr, 11, artikel, 5.0, 2);
        mengeAntwort(3.0);
        auto m = material(id);
        auftrag->EnterMaterialMenge(*m, c.pruefen);
        EXPECT_EQ(zeilenWert(id, "Menge").toDouble(), 3.0);
        EXPECT_EQ(bestand(artikel), c.bestandDanach);
    }
    // Cancelled in the dialog: nothing.
    const int id = zeile(1, 11, QStringLiteral("M1"), 5.0, 2);
    mengeAntwort(std::nullopt);
    auftrag->EnterMaterialMenge(*material(id), true);
    EXPECT_EQ(zeilenWert(id, "Menge").toDouble(), 5.0);
    // A line whose document is gone.
    const int ohne = zeile(99, 11, QStringLiteral("M1"), 5.0, 2);
    mengeAntwort(3.0);
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
    auftrag->EnterMaterialMenge(*material(ohne), true);
    EXPECT_EQ(zeilenWert(ohne, "Menge").toDouble(), 5.0);
    EXPECT_EQ(bestand(QStringLiteral("M1")), 100.0);
}

TEST_F(MaterialBuchungTest, BookingFollowsTheArticleTypeAndTheLot) {
    struct Case {
        const char* what;
        const char* artikel;
        int zeilenTyp;
        std::optional<int> los;
        bool zurueck, entfernen;
        double m1, los7;
        int typDanach;
        bool zeileDa;
    };
    // The stock columns are written as if each case started at 100 and 20. A line with a lot moves
    // the lot and leaves the article stock alone. A line of M1 still carrying type 1 is brought to
    // type 2 when taken out, but on return it keeps type 1 and moves nothing, as it counts as not
    // stock-kept.
    const Case cases[] = {
        {"out of stock", "M1", 2, {}, false, false, 96.0, 20.0, 2, true},
        {"back to stock", "M1", 2, {}, true, false, 104.0, 20.0, 2, true},
        {"back and removed", "M1", 2, {}, true, true, 104.0, 20.0, 2, false},
        {"no stock keeping", "K1", 1, {}, false, false, 100.0, 20.0, 1, true},
        {"outdated type taken out", "M1", 1, {}, false, false, 96.0, 20.0, 2, true},
        {"outdated type kept on return", "M1", 1, {}, true, false, 100.0, 20.0, 1, true},
        {"lot", "M1", 2, 7, false, false, 100.0, 16.0, 2, true},
        {"lot back", "M1", 2, 7, true, true, 100.0, 24.0, 2, false},
    };
    beleg(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stock carries over from case to case, so the start values are read here and only
        // differences are compared. For the first case that is 96 - 100 = -4.
        const double m1 = bestand(QStringLiteral("M1")), los7 = losFrei(7);
        const double d1 = bestand(QStringLiteral("K1"));
        const int id = zeile(1, 11, QString::fromLatin1(c.artikel), 4.0, c.zeilenTyp, c.los);
        auto m = material(id);
        EXPECT_TRUE(auftrag->BookMaterialMenge(*m, c.zurueck, c.entfernen, 4.0));
        EXPECT_EQ(bestand(QStringLiteral("M1")) - m1, c.m1 - 100.0);
        EXPECT_EQ(losFrei(7) - los7, c.los7 - 20.0);
        EXPECT_EQ(bestand(QStringLiteral("K1")), d1);
        // An invalid value means the line no longer exists, which is expected only where removal
        // was asked for.
        EXPECT_EQ(zeilenWert(id, "ID").isValid(), c.zeileDa);
        if (c.zeileDa) {
            EXPECT_EQ(zeilenWert(id, "ArtikelTyp").toInt(), c.typDanach);
        }
    }
}

TEST_F(MaterialBuchungTest, AMissingArticleOrLotIsNamedAndNothingMoves) {
    beleg(1, 3);
    struct Case {
        const char* artikel;
        std::optional<int> los;
        QString text;
    };
    const Case cases[] = {
        {"X9", {}, QStringLiteral("Artikel Nummer \"X9\" nicht gefunden!")},
        {"X9", 8, QStringLiteral("Los \"8\" zum Artikel \"X9\" nicht gefunden!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList vorher = stand();
        const int id = zeile(1, 11, QString::fromLatin1(c.artikel), 4.0, 2, c.los);
        auto m = material(id);
        // Put into editing beforehand, so the test can tell that a refused booking neither posts
        // nor cancels the caller's edit.
        m->edit();
        dialogs.expect(MessageKind::Error, c.text);
        EXPECT_FALSE(auftrag->BookMaterialMenge(*m, false, false, 4.0));
        // The line stays in editing for the caller.
        EXPECT_EQ(m->state(), db::State::Edit);
        m->cancel();
        QStringList danach = stand();
        danach.removeIf(
            [id](const QString& s) { return s.startsWith(QStringLiteral("Zeile %1 ").arg(id)); });
        EXPECT_EQ(danach, vorher);
    }
}

// Stock and line move together or not at all, whichever write fails.
TEST_F(MaterialBuchungTest, AFailedWriteLeavesStockAndLineAsTheyWere) {
    beleg(1, 3);
    const int artikelZeile = zeile(1, 11, QStringLiteral("M1"), 5.0, 2);
    const int losZeile = zeile(1, 11, QStringLiteral("M1"), 5.0, 2, 7);
    test::SchreibFehler fehler(
        *dm, {dm->TArtikel, dm->TArtikelLose, auftrag->TAuftragMaterial.get(), dm->TBelege});
    struct Case {
        const char* what;
        std::function<void()> aktion;
    };
    // The cases run in order on the same data, each starting from what the previous one left.
    // Every action opens its line afresh, so no cursor or edit from a failed run reaches the next.
    const Case cases[] = {
        {"quantity changed",
         [&] {
             mengeAntwort(3.0);
             auftrag->EnterMaterialMenge(*material(artikelZeile), true);
         }},
        {"lot line returned and removed",
         [&] { auftrag->BookMaterialMenge(*material(losZeile), true, true, 5.0); }},
        {"article line taken",
         [&] {
             auto m = material(artikelZeile);
             m->edit();
             // A pending edit of the caller is part of the same booking here, so the failing write
             // may also be the one that saves the line.
             m->fieldByName("Bezeichnung").setValue(QStringLiteral("neu"));
             auftrag->BookMaterialMenge(*m, false, false, 1.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList vorher = stand();
        const int n = jedenSchreibfehler(
            fehler, c.aktion, [&] { return stand(); }, kFehler);
        // At least two writes, stock and line, must have been failed in turn. The changed snapshot
        // then proves that the last run really booked.
        EXPECT_GE(n, 2);
        EXPECT_NE(stand(), vorher);
    }
}

// A workstation killed at any write of a changed quantity, or inside its commit, leaves line and
// stock both as they were or both changed.
TEST_F(MaterialBuchungTest, AKilledQuantityChangeMovesStockAndLineTogether) {
    beleg(1, 3);
    const int id = zeile(1, 11, QStringLiteral("M1"), 5.0, 2);
    // Resets stock and line by plain writes rather than through a booking, so the next run starts
    // from the snapshot taken below.
    const auto zurueck = [&] {
        ASSERT_TRUE(
            test::changePlain(*dm->TArtikel, "IDa", QStringLiteral("M1"), {{"Bestand", 100.0}}));
        test::setPlain(*auftrag->TAuftragMaterial, id, {{"Menge", 5.0}});
    };
    const QStringList vorher = stand();
    test::ProbeRuns kind{QStringLiteral(VX_PRODUCTION_PROBE)};
    const test::KilledRuns runs{
        [&](int n) {
            return kind.run({program.path(), QString::number(n), QStringLiteral("material"),
                             QString::number(id), QStringLiteral("3")});
        },
        [&] {
            // The booking ran in another process, so the article table is refreshed before the
            // snapshot reads it.
            dm->TArtikel->refresh();
            return stand();
        },
        zurueck, vorher,
        [&] {
            // The only other state allowed: the line at 3 and the 2 units back in stock, 102. A
            // mix, such as 102 with the line still at 5, matches neither snapshot.
            QStringList s = vorher;
            s.replaceInStrings(QStringLiteral("M1=100"), QStringLiteral("M1=102"));
            s.replaceInStrings(QStringLiteral("Zeile %1 M1 5 ").arg(id),
                               QStringLiteral("Zeile %1 M1 3 ").arg(id));
            return s;
        }()};
    EXPECT_GE(test::eachKillLeavesBeforeOrAfter(20, runs, kind), 3);
}

class MaterialImBuchenTest : public MaterialBuchungTest {
protected:
    MaterialImBuchenTest() : fakes(*dm) {
        fakes.wahlen = {1};
        dienste = fakes.dienste();
        // This link is how the document booking gets to the order module and its material lines.
        // The pointer is not owning, so the module must outlive the services.
        dienste.produktion = auftrag.get();
    }
    void stehen(int id) {
        dm->TBelege->refresh();
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, id}));
    }
    test::BuchungsFakes fakes;
    documents::BuchungsDienste dienste;
};

// An order of three positions with two lines each: activating takes each line once, cancelling
// (back to recorded) returns each once, and a second cancel returns nothing more.
TEST_F(MaterialImBuchenTest, ActivatingAnOrderTakesEachLineOnceAndCancellingReturnsIt) {
    beleg(1, 2, 3);
    for (int barcode : {11, 12, 13}) {
        zeile(1, barcode, QStringLiteral("M1"), 1.0, 2);
        zeile(1, barcode, QStringLiteral("M2"), 2.0, 3);
    }
    documents::BelegBuchung buchung(*dm, dienste);
    stehen(1);
    buchung.BelegBuchen(false);
    stehen(1);
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 3);
    // Three lines of 1 take M1 from 100 to 97, and three lines of 2 take M2 from 50 to 44. A line
    // booked twice would show at once.
    EXPECT_EQ(bestand(QStringLiteral("M1")), 97.0);
    EXPECT_EQ(bestand(QStringLiteral("M2")), 44.0);
    stehen(1);
    dialogs.expectMatch(MessageKind::Confirmation, QRegularExpression(QStringLiteral(".*")),
                        ui::DialogResult::Yes);
    buchung.BelegStornieren();
    stehen(1);
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 1);
    EXPECT_EQ(bestand(QStringLiteral("M1")), 100.0);
    EXPECT_EQ(bestand(QStringLiteral("M2")), 50.0);
    // Cancelling gives the stock back but keeps the lines, which is what makes the second
    // activation below possible.
    EXPECT_EQ(zeilen(), 6);
    // Activated and cancelled again: once more each.
    fakes.wahlen = {1};
    stehen(1);
    buchung.BelegBuchen(false);
    EXPECT_EQ(bestand(QStringLiteral("M1")), 97.0);
    stehen(1);
    dialogs.expectMatch(MessageKind::Confirmation, QRegularExpression(QStringLiteral(".*")),
                        ui::DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(bestand(QStringLiteral("M1")), 100.0);
    EXPECT_EQ(bestand(QStringLiteral("M2")), 50.0);
}

// A write that fails anywhere in the step keeps the document unbooked with its stock; the
// message comes after the rollback.
TEST_F(MaterialImBuchenTest, AFailedWriteInTheStepBooksNoMaterial) {
    beleg(1, 2, 2);
    for (int barcode : {11, 12}) {
        zeile(1, barcode, QStringLiteral("M1"), 1.0, 2);
        zeile(1, barcode, QStringLiteral("M1"), 1.0, 2, 7);
    }
    test::SchreibFehler fehler(
        *dm, QStringList{QStringLiteral("Artikel"), QStringLiteral("ArtikelLose"),
                         QStringLiteral("AuftragMaterial"), QStringLiteral("BuchungsJournal"),
                         QStringLiteral("Belege")});
    const int n = jedenSchreibfehler(
        fehler,
        [&] {
            // Choice, booking object and current document are set up anew in each run, because a
            // failed run and the snapshot after it leave the document table elsewhere.
            fakes.wahlen = {1};
            documents::BelegBuchung buchung(*dm, dienste);
            stehen(1);
            buchung.BelegBuchen(false);
        },
        [&] { return stand(); }, QString());
    stehen(1);
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 3);
    // Two lines of 1 without a lot leave M1 at 98, and two with lot 7 leave 18 free there. The
    // writes must outnumber the four lines, so failures beyond one per line were tried too.
    EXPECT_EQ(bestand(QStringLiteral("M1")), 98.0);
    EXPECT_EQ(losFrei(7), 18.0);
    EXPECT_GT(n, 4);
}

}  // namespace
}  // namespace vx::production
