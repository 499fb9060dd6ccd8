/*
 * Runs the rules that act when warehouses, places, assignment rows and transfers are saved or
 * deleted, and checks the rows left behind. The fixture seeds warehouse A with three places and
 * leaves the cursor on it. A test queues the dialogs it expects together with their answers, then
 * posts, deletes or calls a place function, and reads the tables back. The queueing has to come
 * first, because the questions and errors appear inside the call under test. A refused write ends
 * either in `Aborted` or in a failure result, depending on the entry point.
 */
#include "stock/warehouse/LagerplatzAnlage.h"
#include "stock/warehouse/LagerplatzWahl.h"
#include "stock/warehouse/tests/LagerTestModul.h"
#include "testsupport/SchreibFehler.h"

#include <gtest/gtest.h>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Compared as the full text, codes included, so it fits only a rename from A to B.
const QString kUmbenennen = QStringLiteral(
    "Sie haben die Lager-Kennung von \"A\" in \"B\" geändert!\nSind Sie sich dessen sicher?");

// The seeded places are A-1-1-1 to A-1-1-3, with each part written at its stored width of three.
// Expected counts in the tests build on these three.
class LagerRegelnMulti : public vx::test::LagerTestModul {
protected:
    // The switches reach the base class before the module is used, so a derived fixture selects
    // simple mode by passing another text.
    LagerRegelnMulti(const QByteArray& schalter = "Lager=1\nMultiLager=1")
        : LagerTestModul(schalter) {
        ort(QStringLiteral("A"));
        for (const char* p : {"  1", "  2", "  3"})
            platz(QStringLiteral("A"), "  1", "  1", p, 100);
        // The rows were added by helpers, so the view is read again before the search. The cursor
        // then stands on A, the row `orteUmbenennen` edits.
        m->TLagerOrte.refresh();
        EXPECT_TRUE(m->TLagerOrte.findKey({QStringLiteral("A")}));
    }
    // Works on the current row of TLagerOrte, which must be A. The question comes up during
    // `post`, not when the field is set.
    void orteUmbenennen(const QString& neu, DialogResult antwort = DialogResult::Yes) {
        Table& o = m->TLagerOrte;
        o.edit();
        o.fieldByName("IDa").setValue(neu);
        dialogs.expect(MessageKind::Confirmation, kUmbenennen, antwort);
        o.post();
    }
    std::vector<QString> orteDerPlaetze() { return zeilen(m->TLager, {"LagerOrtIDa"}); }
};

// Same seed and helpers in simple mode, where the place of an article stands in the article row
// itself instead of in assignment rows.
class LagerRegelnEinfach : public LagerRegelnMulti {
protected:
    LagerRegelnEinfach() : LagerRegelnMulti("Lager=1\nMultiLager=0") {}
};

TEST_F(LagerRegelnMulti, ARenamedWarehouseTakesItsPlacesAndRowsAlong) {
    zeile(1, QStringLiteral("A"), "  1", "A1", 5);
    zeile(2, QStringLiteral("A"), "  2", "A2");
    orteUmbenennen(QStringLiteral("B"));
    EXPECT_EQ(orteDerPlaetze(), std::vector<QString>(3, QStringLiteral("B")));
    // Row 0 belongs to no warehouse and must keep its empty code; only the two rows that were
    // under A follow to B.
    EXPECT_EQ(
        zeilen(m->TLagerArtikel, {"ID", "LagerOrtIDa"}),
        (std::vector<QString>{QStringLiteral("0|"), QStringLiteral("1|B"), QStringLiteral("2|B")}));
    // "No" keeps the old code.
    Table& o = m->TLagerOrte;
    // The cursor is still on the renamed row, so this second rename starts from B.
    o.edit();
    o.fieldByName("IDa").setValue(QStringLiteral("C"));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sie haben die Lager-Kennung von \"B\" in \"C\" geändert!\nSind "
                                  "Sie sich dessen sicher?"),
                   DialogResult::No);
    // Answering "No" does not throw: `post` returns normally and the row is back under B.
    o.post();
    EXPECT_EQ(zeilen(o, {"IDa"}), std::vector<QString>{QStringLiteral("B")});
    EXPECT_EQ(orteDerPlaetze(), std::vector<QString>(3, QStringLiteral("B")));
}

// A rename is all or nothing over the warehouse, its places and its assignment rows, whichever
// write fails.
TEST_F(LagerRegelnMulti, ARenameThatFailsOnAnyRowLeavesEverythingUnderTheOldCode) {
    zeile(1, QStringLiteral("A"), "  1", "A1", 5);
    zeile(2, QStringLiteral("A"), "  2", "A2");
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Lager"), QStringLiteral("LagerArtikel")});
    // Three places and two assignment rows make five writes, so n = 1 to 5 lets each of them fail
    // once. For n = 4 the places have already been written and must return to A.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        Table& o = m->TLagerOrte;
        o.edit();
        o.fieldByName("IDa").setValue(QStringLiteral("B"));
        dialogs.expect(MessageKind::Confirmation, kUmbenennen, DialogResult::Yes);
        // Only the first line of the message is fixed here; what follows the line break is left
        // open.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral("^Fehler beim Anpassen der "
                                                              "Lagerplätze!\n")));
        o.post();
        // Proves that the nth write really took place. With fewer than n writes the round would
        // otherwise pass without testing a failure.
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(zeilen(o, {"IDa"}), std::vector<QString>{QStringLiteral("A")});
        EXPECT_EQ(orteDerPlaetze(), std::vector<QString>(3, QStringLiteral("A")));
        EXPECT_EQ(rowsOf(m->TLagerArtikel, "LagerOrtIDa", QStringLiteral("A")), 2);
        // Puts the cursor back on A for the next round, whose edit would otherwise hit whatever
        // row is current.
        ASSERT_TRUE(o.findKey({QStringLiteral("A")}));
    }
}

// In simple mode the place key is stored in the article's four fields, so renaming the warehouse
// or the place must rewrite the article too.
TEST_F(LagerRegelnEinfach, ARenameCarriesTheNewKeyIntoTheArticles) {
    add(*dm->TArtikel, {{"IDa", QStringLiteral("A1")},
                        {"LagerOrtIDa", QStringLiteral("A")},
                        {"LagerRegal", QStringLiteral("  1")},
                        {"LagerBoden", QStringLiteral("  1")},
                        {"LagerPlatz", QStringLiteral("  2")}});
    orteUmbenennen(QStringLiteral("B"));
    EXPECT_EQ(rowsOf(*dm->TArtikel, "LagerOrtIDa", QStringLiteral("B")), 1);
    // A renamed place too.
    m->TLager.refresh();
    // The place is already found under B, as the first rename changed the places as well. All four
    // parts are needed to hit exactly one.
    ASSERT_TRUE(m->TLager.findKey({QStringLiteral("B"), QStringLiteral("  1"),
                                   QStringLiteral("  1"), QStringLiteral("  2")}));
    m->TLager.edit();
    m->TLager.fieldByName("Platz").setValue(QStringLiteral("9"));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sie haben die Lagerplatz-Kennung geändert!\nSind Sie sich "
                                  "dessen sicher?"),
                   DialogResult::Yes);
    m->TLager.post();
    // The entered "9" is padded to "  9" on saving, and the article receives the padded form. An
    // unpadded copy would no longer match the place's key.
    EXPECT_EQ(m->TLager.fieldByName("Platz").asString(), QStringLiteral("  9"));
    EXPECT_EQ(rowsOf(*dm->TArtikel, "LagerPlatz", QStringLiteral("  9")), 1);
}

TEST_F(LagerRegelnMulti, DeletingAWarehouseAsksWithItsPlacesAndRefusesWhileStockIsHeld) {
    platz(QStringLiteral("A"), "  2", "  1", "  1", 100);
    platz(QStringLiteral("A"), "  2", "  1", "  2", 100);
    // A remainder of 0.0004 does not count as held stock, so the deletion reaches the question
    // instead of being refused.
    zeile(1, QStringLiteral("A"), "  1", "A1", 0.0004);
    // The 5 is the number of places, three from the fixture and two added above; only one
    // assignment row exists.
    const QString frage = QStringLiteral(
        "Sind Sie sicher?\nDie Bestände aller 5 dem Lager zugewiesenen Artikel "
        "gehen verloren");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    // A "No" leaves through `Aborted`, and all five places remain.
    EXPECT_THROW(m->TLagerOrte.deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(orteDerPlaetze().size(), 5u);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    m->TLagerOrte.deleteRecord();
    EXPECT_TRUE(orteDerPlaetze().empty());
    // The assignment row went with its warehouse; row 0, which has none, stays.
    EXPECT_EQ(zeilen(m->TLagerArtikel, {"ID"}), std::vector<QString>{QStringLiteral("0")});

    ort(QStringLiteral("C"));
    m->TLagerOrte.refresh();
    ASSERT_TRUE(m->TLagerOrte.findKey({QStringLiteral("C")}));
    // Negative stock counts as held too: -2 blocks the deletion. The error comes in place of the
    // question, so no confirmation is queued.
    zeile(2, QStringLiteral("C"), "  1", "A1", -2);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Lagerort kann nicht gelöscht werden, solange noch Bestände "
                                  "zugewiesen sind!"));
    EXPECT_THROW(m->TLagerOrte.deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(zeilen(m->TLagerOrte, {"IDa"}), std::vector<QString>{QStringLiteral("C")});
}

TEST_F(LagerRegelnMulti, AnAssignmentRowGoesOnlyWithoutStock) {
    zeile(1, QStringLiteral("A"), "  1", "A1", 0.5);
    zeile(2, QStringLiteral("A"), "  2", "A1", 7, 1);
    Table& a = m->TLagerArtikel;
    // With the index name cleared, `findKey` takes the row's ID.
    a.setIndexName(QString());
    a.refresh();
    ASSERT_TRUE(a.findKey({1}));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Lagerplatz-Zuweisungen können nur gelöscht werden, wenn kein "
                                  "Bestand vorhanden ist!"));
    EXPECT_THROW(a.deleteRecord(), vx::db::Aborted);
    // A Kanban row holds no stock.
    ASSERT_TRUE(a.findKey({2}));
    // Row 2 was written with a quantity of 7, yet it goes without a dialog because it is marked as
    // Kanban; row 1 is refused with only 0.5.
    a.deleteRecord();
    EXPECT_EQ(zeilen(a, {"ID"}), (std::vector<QString>{QStringLiteral("0"), QStringLiteral("1")}));
}

// Removing an assignment asks twice and goes only after "Ja" and then "Nein"; a row holding
// stock stays whatever is answered.
TEST_F(LagerRegelnMulti, AnAssignmentIsRemovedAfterYesThenNo) {
    zeile(1, QStringLiteral("A"), "  1", "A1", 0, 1);
    zeile(2, QStringLiteral("A"), "  2", "A1", 3);
    Table& a = m->TLagerArtikel;
    a.setIndexName(QString());
    a.refresh();
    const QString frage = QStringLiteral("Aktuelle Lagerzuweisung löschen?");
    const QString nochmal = QStringLiteral("Nicht noch einmal anders überlegt?");
    const struct {
        DialogResult erste, zweite;
        bool weg;
    } faelle[] = {
        {DialogResult::No, DialogResult::No, false},
        {DialogResult::Yes, DialogResult::Yes, false},
        {DialogResult::Yes, DialogResult::No, true},
    };
    // The case that deletes has to stay last, since the earlier ones need row 1 to be still there.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.weg);
        ASSERT_TRUE(a.findKey({1}));
        dialogs.expect(MessageKind::Confirmation, frage, f.erste);
        // After a first "No" the second question is not asked, so none is queued.
        if (f.erste == DialogResult::Yes)
            dialogs.expect(MessageKind::Confirmation, nochmal, f.zweite);
        EXPECT_EQ(vx::stock::LagerplatzZuweisungEntfernen(*m), f.weg);
        EXPECT_EQ(rowsOf(a, "ID", 1), f.weg ? 0 : 1);
    }
    // Row 2 holds 3 and gets the answers that would delete it. The delete rule then refuses, and
    // the function turns that into `false` rather than letting `Aborted` through.
    ASSERT_TRUE(a.findKey({2}));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, nochmal, DialogResult::No);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Lagerplatz-Zuweisungen können nur gelöscht werden, wenn kein "
                                  "Bestand vorhanden ist!"));
    EXPECT_FALSE(vx::stock::LagerplatzZuweisungEntfernen(*m));
    EXPECT_EQ(rowsOf(a, "ID", 2), 1);
}

// The number is drawn during `post` from the rows in the table at that moment, not from a counter
// kept by the view.
TEST_F(LagerRegelnMulti, NewRowsDrawTheNextNumberAsTheySave) {
    Table& a = m->TLagerArtikel;
    const auto neu = [&](const char* artikel) {
        a.append();
        a.fieldByName("LagerOrtIDa").setValue(QStringLiteral("A"));
        a.fieldByName("Regal").setValue(QStringLiteral("1"));
        a.fieldByName("Boden").setValue(QStringLiteral("1"));
        a.fieldByName("Platz").setValue(QStringLiteral("1"));
        a.fieldByName("ArtikelIDa").setValue(QString::fromLatin1(artikel));
        a.post();
        return a.fieldByName("ID").asInteger();
    };
    // Only row 0 exists so far, so the first number is 1.
    EXPECT_EQ(neu("A1"), 1);
    // Another program's row, saved after this view last read the table.
    zeile(7, QStringLiteral("A"), "  2", "X");
    // The highest ID is now 7, giving 8. Counting on from this view's own last row would have
    // given 2.
    EXPECT_EQ(neu("A2"), 8);
    // Both new rows were entered with "1" and stored as "  1"; row 7 lies at "  2" and is not
    // counted.
    EXPECT_EQ(rowsOf(a, "Platz", QStringLiteral("  1")), 2);
    // While the warehouse form has the link view on its places, no number can be drawn.
    m->TLagerArtikelLink.setMasterSource(&m->DSLager);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Datenquelle TLagerArtikelLink in falschem Zustand zur Vergabe "
                                  "der Zuordnungsnummer Lager/Artikel!"));
    // The refused row is still being inserted afterwards, so it must be cancelled before the table
    // is used again.
    EXPECT_THROW(neu("A3"), vx::db::Aborted);
    a.cancel();
    m->TLagerArtikelLink.setMasterSource(nullptr);
    EXPECT_EQ(rowsOf(a, "ArtikelIDa", QStringLiteral("A3")), 0);
}

// A row saved while a booking runs keeps its change stamp; outside one it is stamped.
TEST_F(LagerRegelnMulti, ABookingKeepsTheRowsChangeStamps) {
    zeile(1, QStringLiteral("A"), "  1", "A1", 5);
    Table& a = m->TLagerArtikel;
    a.setIndexName(QString());
    // The booking pass has to run first: once the other pass has set the stamp, it would no longer
    // be empty. The stock goes from 5 to 4 to 3, so both passes save a real change.
    for (bool buchung : {true, false}) {
        SCOPED_TRACE(buchung);
        m->BuchungLaeuft = buchung;
        a.refresh();
        ASSERT_TRUE(a.findKey({1}));
        a.edit();
        a.fieldByName("Bestand").setValue(buchung ? 4.0 : 3.0);
        a.post();
        EXPECT_EQ(a.fieldByName("GeaendertDatum").isNull(), buchung);
    }
    m->BuchungLaeuft = false;
}

// Each way of writing is tried once and answers with its own "Kein Zugriff!", so the dialog is
// queued anew every time.
TEST_F(LagerRegelnMulti, AReadOnlyEmployeeWritesNothing) {
    zeile(1, QStringLiteral("A"), "  1", "A1");
    login(1, true, true);
    const QString nein = QStringLiteral("Kein Zugriff!");
    dialogs.expect(MessageKind::Error, nein);
    EXPECT_THROW(
        add(m->TLagerOrte, {{"IDa", QStringLiteral("N")}, {"Bezeichnung", QStringLiteral("Neu")}}),
        vx::db::Aborted);
    m->TLagerOrte.cancel();
    dialogs.expect(MessageKind::Error, nein);
    EXPECT_THROW(m->TLagerOrte.deleteRecord(), vx::db::Aborted);
    vx::stock::LagerplatzBereich b;
    b.von = {QStringLiteral("1"), QStringLiteral("1"), QString()};
    // Both bounds are equal, so the range covers a single shelf and level.
    b.bis = b.von;
    dialogs.expect(MessageKind::Error, nein);
    // The place functions report the refusal by their result, -1 here and `false` below, while
    // direct table writes throw.
    EXPECT_EQ(vx::stock::LagerplaetzeAnlegen(*m, b), -1);
    dialogs.expect(MessageKind::Error, nein);
    EXPECT_FALSE(vx::stock::AssignLagerPlatz(
        *m,
        fenster(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("  1"),
                                      QStringLiteral("  1"), QStringLiteral("  2")}),
        QStringLiteral("A1")));
    Table& a = m->TLagerArtikel;
    a.setIndexName(QString());
    a.refresh();
    ASSERT_TRUE(a.findKey({1}));
    a.edit();
    a.fieldByName("Bedarf").setValue(5.0);
    dialogs.expect(MessageKind::Error, nein);
    // Editing and setting the field are still allowed; the refusal comes only on saving, and the
    // pending edit has to be cancelled.
    EXPECT_THROW(a.post(), vx::db::Aborted);
    a.cancel();
    dialogs.expect(MessageKind::Error, nein);
    EXPECT_THROW(add(m->TLagerBuchung, {{"Datum", QDate(2026, 4, 1)}, {"Nr", 1}, {"LfdNr", 1}}),
                 vx::db::Aborted);
    m->TLagerBuchung.cancel();
    // The seed is unchanged: the range added no place, and the warehouse was neither deleted nor
    // joined by "N".
    EXPECT_EQ(zeilen(m->TLager, {"Platz"}).size(), 3u);
    EXPECT_EQ(zeilen(m->TLagerOrte, {"IDa"}), std::vector<QString>{QStringLiteral("A")});
}

}  // namespace
