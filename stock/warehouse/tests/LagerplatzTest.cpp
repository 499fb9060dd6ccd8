/*
 * Exercises the work on storage places against a real client database: creating ranges of them,
 * dividing a free level, assigning articles, the stock and order texts, the free/occupied filter,
 * and moving or removing assignment rows. The fixture makes warehouse "HL" the current record, and
 * the tested functions work from the module's current records. A test announces the dialogs and
 * answers it expects before the call, then compares the return value with the stored rows. Since
 * keys are padded to three characters, the lists come in numeric order.
 */
#include "stock/warehouse/LagerAnzeige.h"
#include "stock/warehouse/LagerInfo.h"
#include "stock/warehouse/LagerplatzAnlage.h"
#include "stock/warehouse/LagerplatzWahl.h"
#include "stock/warehouse/tests/LagerTestModul.h"
#include "testsupport/SchreibFehler.h"

#include <gtest/gtest.h>

namespace {

using vx::db::Table;
using vx::stock::LagerplatzBereich;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class LagerplatzAnlage : public vx::test::LagerTestModul {
protected:
    // The range passed to LagerplaetzeAnlegen names no warehouse, so the current record of
    // TLagerOrte has to supply it. Without the findKey the places would not be known to belong to
    // "HL".
    LagerplatzAnlage() {
        ort(QStringLiteral("HL"));
        m->TLagerOrte.refresh();
        EXPECT_TRUE(m->TLagerOrte.findKey({QStringLiteral("HL")}));
    }
    // The arguments come in pairs of lower and upper bound, while the range groups them by end:
    // `von` takes the first of each pair, `bis` the second. Leaving out p1 and p2 asks for free
    // levels instead of single places.
    LagerplatzBereich bereich(const char* r1, const char* r2, const char* b1, const char* b2,
                              const char* p1 = "", const char* p2 = "") {
        LagerplatzBereich b;
        b.von = {QString::fromLatin1(r1), QString::fromLatin1(b1), QString::fromLatin1(p1)};
        b.bis = {QString::fromLatin1(r2), QString::fromLatin1(b2), QString::fromLatin1(p2)};
        b.breite = 1000;
        b.hoehe = 300;
        b.tiefe = 400;
        return b;
    }
    int anlegen(const LagerplatzBereich& b, int erwartet) {
        // The message must be announced before the call that shows it. It holds the same count as
        // the return value, and it appears for 0 new places as well.
        dialogs.expect(MessageKind::Information,
                       QString::number(erwartet) + QStringLiteral(" neue Lagerplätze angelegt!"));
        return vx::stock::LagerplaetzeAnlegen(*m, b);
    }
    std::vector<QString> plaetze() {
        return zeilen(m->TLager, {"LagerOrtIDa", "Regal", "Boden", "Platz", "PlatzX"});
    }
};

// Three racks with two levels each make 6 rows. Platz stays empty and the width of the range goes
// to the level as a whole.
TEST_F(LagerplatzAnlage, LevelsWithoutAPlaceRangeAreFreeLevelsOfTheirWidth) {
    EXPECT_EQ(anlegen(bereich("1", "3", "1", "2"), 6), 6);
    const std::vector<QString> p = plaetze();
    // Stops here on a wrong count, because front() and back() need a filled list.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p.front(), QStringLiteral("HL|  1|  1||1000"));
    EXPECT_EQ(p.back(), QStringLiteral("HL|  3|  2||1000"));
}

// Three racks, one level and twelve places make 36 rows. Index 8 holds place 9 and index 9 holds
// place 10, which works because "  9" sorts before " 10"; unpadded, "10" would come before "9".
// Index 35 is 2 * 12 + 11, the last place of rack C.
TEST_F(LagerplatzAnlage, PlacesRunOverTwoDigitsAndARerunMakesNone) {
    EXPECT_EQ(anlegen(bereich("A", "C", "1", "1", "1", "12"), 36), 36);
    const std::vector<QString> p = plaetze();
    ASSERT_EQ(p.size(), 36u);
    EXPECT_EQ(p[0], QStringLiteral("HL|  A|  1|  1|1000"));
    EXPECT_EQ(p[8], QStringLiteral("HL|  A|  1|  9|1000"));
    EXPECT_EQ(p[9], QStringLiteral("HL|  A|  1| 10|1000"));
    EXPECT_EQ(p[11], QStringLiteral("HL|  A|  1| 12|1000"));
    EXPECT_EQ(p[35], QStringLiteral("HL|  C|  1| 12|1000"));
    // The same range again finds all its keys taken: it reports 0, which is a success and not the
    // -1 of a failed write.
    EXPECT_EQ(anlegen(bereich("A", "C", "1", "1", "1", "12"), 0), 0);
    EXPECT_EQ(plaetze().size(), 36u);
}

// The range covers 2 levels with 2 places each, but level 1 is already stored as one free level of
// 500. It is left as it is, width included, and only the 2 places of level 2 are made. A level is
// thus either free as a whole or has places from the range, not both.
TEST_F(LagerplatzAnlage, ALevelWithAFreeLevelGetsNoPlaces) {
    platz(QStringLiteral("HL"), "  1", "  1", "", 500);
    EXPECT_EQ(anlegen(bereich("1", "1", "1", "2", "1", "2"), 2), 2);
    EXPECT_EQ(plaetze(), (std::vector<QString>{QStringLiteral("HL|  1|  1||500"),
                                               QStringLiteral("HL|  1|  2|  1|1000"),
                                               QStringLiteral("HL|  1|  2|  2|1000")}));
}

TEST_F(LagerplatzAnlage, AFailedWriteCreatesNothing) {
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Lager")});
    // The range has 4 places. With n = 1 the first write fails; with n = 3 two places have already
    // been written and must disappear again, which shows that the range is written as a unit.
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Fehler E162$")));
        EXPECT_EQ(vx::stock::LagerplaetzeAnlegen(*m, bereich("1", "1", "1", "1", "1", "4")), -1);
        // Proves that the write was really reached; otherwise an error raised earlier would pass
        // for the one under test.
        EXPECT_TRUE(fehler.fired());
        EXPECT_TRUE(plaetze().empty());
    }
}

TEST_F(LagerplatzAnlage, TheDialogChecksRangesAndDimensions) {
    // Digits are compared as numbers: 9 to 10 is a valid range, although "10" sorts before "9" as
    // text.
    LagerplatzBereich b = bereich("9", "10", "1", "1");
    using vx::stock::BereichFehler;
    const QString ok = QStringLiteral("100");
    // The three texts are the dimensions. The first goes to `breite` and replaces the 1000 set by
    // bereich(); the last goes to `tiefe`.
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, QStringLiteral("250"), ok, ok),
              BereichFehler::Keiner);
    EXPECT_EQ(b.breite, 250);
    // A letter and a number have no common order, so the range is refused. The result names the
    // part of the form at fault, here the rack.
    b = bereich("A", "10", "1", "1");
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Ziffern und Buchstaben müssen")));
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, ok, ok, ok), BereichFehler::Regal);
    b = bereich("5", "3", "1", "1");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der obere Grenzwert für Regal / Schrank ist kleiner als der "
                                  "untere!"));
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, ok, ok, ok), BereichFehler::Regal);
    // A part needs both bounds or, for the place, neither. Here the upper level is missing;
    // further down it is the lower place.
    b = bereich("1", "1", "2", "");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Angaben für Boden / Fach / Schublade unvollständig!"));
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, ok, ok, ok), BereichFehler::Boden);
    b = bereich("1", "1", "1", "1", "", "B");
    dialogs.expect(MessageKind::Error, QStringLiteral("Angaben für Platz unvollständig!"));
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, ok, ok, ok), BereichFehler::Platz);
    // Text that is not a number is an error without a choice, unlike the small sizes below, which
    // the user may confirm.
    b = bereich("1", "1", "1", "1");
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültige Dimensionen!"));
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, QStringLiteral("x"), ok, ok),
              BereichFehler::Dimensionen);
    // Sizes are in millimetres: 80 is below 10 cm and brings the question, while the 100 used for
    // the other two is not. "No" rejects the dimensions.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Ist die Breite der Lagerplätze wirklich kleiner als 10cm?"),
                   DialogResult::No);
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, QStringLiteral("80"), ok, ok),
              BereichFehler::Dimensionen);
    // "Yes" accepts the small depth, so the check succeeds and the 50 is stored in the range.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Ist die Tiefe der Lagerplätze wirklich kleiner als 10cm?"),
                   DialogResult::Yes);
    EXPECT_EQ(vx::stock::LagerplatzBereichPruefen(b, ok, ok, QStringLiteral("50")),
              BereichFehler::Keiner);
    EXPECT_EQ(b.tiefe, 50);
}

// Dividing a free level: what the level becomes, the places it gets, where the article lies.
TEST_F(LagerplatzAnlage, AFreeLevelIsDividedIntoLetteredPlaces) {
    // Lettered places lie within one width, so the level loses that width once: 1000 - 300 leaves
    // 700 for three places of 300 just as for one. If nothing is left, as with 1000 - 1000, the
    // row of the free level disappears. The new number follows the highest on the level, 4 + 1 =
    // 5, and letters are added only for more than one place. The article goes to the first new
    // place, but all of them are marked occupied.
    const struct Fall {
        int frei, breite, anzahl;
        std::vector<const char*> plaetze;  // Platz|PlatzX|Belegt in key order
        const char* artikelPlatz;
    } faelle[] = {
        {1000, 300, 3, {"|700|", "  4|100|", " 5A|300|1", " 5B|300|1", " 5C|300|1"}, " 5A"},
        {1000, 1000, 1, {"  4|100|", "  5|1000|1"}, "  5"},
        {1000, 1000, 3, {"  4|100|", " 5A|1000|1", " 5B|1000|1", " 5C|1000|1"}, " 5A"},
        {600, 300, 2, {"|300|", "  4|100|", " 5A|300|1", " 5B|300|1"}, " 5A"},
        {1000, 300, 1, {"|700|", "  4|100|", "  5|300|1"}, "  5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.frei << " " << f.breite << " " << f.anzahl);
        // Keeps a warehouse remembered in one round from reaching the next.
        m->LagerOrtGemerkt.clear();
        platz(QStringLiteral("HL"), "  1", "  1", "", f.frei);
        platz(QStringLiteral("HL"), "  1", "  1", "  4", 100);
        // The empty last part of the key chooses the free level itself, not place 4 beside it.
        vx::stock::LagerFenster w = fenster(
            QStringLiteral("HL"),
            {QStringLiteral("HL"), QStringLiteral("  1"), QStringLiteral("  1"), QString()});
        // No case has a free width of -1, so the check below fails too if the question is never
        // asked.
        int gefragt = -1;
        w.platzBreite = [&](int frei) {
            gefragt = frei;
            return vx::stock::PlatzTeilung{f.breite, f.anzahl};
        };
        ASSERT_TRUE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
        EXPECT_EQ(gefragt, f.frei);
        std::vector<QString> erwartet;
        for (const char* p : f.plaetze)
            erwartet.push_back(QString::fromLatin1(p));
        std::vector<QString> ist;
        for (const QString& z : zeilen(m->TLager, {"Platz", "PlatzX", "Belegt"}))
            ist.push_back(z);
        EXPECT_EQ(ist, erwartet);
        // The seed row 0 stays first with empty fields. The new row carries KeinBestand 0, as "HL"
        // does.
        EXPECT_EQ(zeilen(m->TLagerArtikel, {"ID", "Platz", "ArtikelIDa", "KeinBestand"}),
                  (std::vector<QString>{QStringLiteral("0|||"),
                                        QStringLiteral("1|") + QString::fromLatin1(f.artikelPlatz) +
                                            QStringLiteral("|A1|0")}));
        // The next case starts afresh.
        leeren(m->TLager);
        // Row 0 survives this, so the assignment of the next round gets ID 1 again.
        leeren(m->TLagerArtikel);
    }
}

// On level "  2"/"  1" the digits give 3 and 7, the letter of " 7B" is dropped and "  X" has no
// number, so the next is 7 + 1 = 8. The 20 lies on another level and does not count.
TEST_F(LagerplatzAnlage, TheNextPlaceNumberCountsDigitsOnly) {
    for (const char* p : {"  3", " 7B", "  X"})
        platz(QStringLiteral("HL"), "  2", "  1", p, 100);
    platz(QStringLiteral("HL"), "  2", "  2", " 20", 100);
    m->TLager.refresh();
    // The current record of TLager decides which level is searched. Standing on "  X" shows that
    // this place need not have a number itself. The result comes back unpadded.
    ASSERT_TRUE(m->TLager.findKey({QStringLiteral("HL"), QStringLiteral("  2"),
                                   QStringLiteral("  1"), QStringLiteral("  X")}));
    EXPECT_EQ(vx::stock::NextPlatzNumber(*m), QStringLiteral("8"));
}

TEST_F(LagerplatzAnlage, AConcretePlaceTakesTheArticleOnceWithoutTheWidthDialog) {
    platz(QStringLiteral("HL"), "  1", "  1", "  3", 100);
    vx::stock::LagerFenster w =
        fenster(QStringLiteral("HL"), {QStringLiteral("HL"), QStringLiteral("  1"),
                                       QStringLiteral("  1"), QStringLiteral("  3")});
    bool breiteGefragt = false;
    // Would cancel the division if it were called; the flag shows that a place with a number never
    // gets that far.
    w.platzBreite = [&](int) {
        breiteGefragt = true;
        return std::optional<vx::stock::PlatzTeilung>();
    };
    ASSERT_TRUE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
    EXPECT_FALSE(breiteGefragt);
    EXPECT_EQ(zeilen(m->TLager, {"Platz", "Belegt"}),
              std::vector<QString>{QStringLiteral("  3|1")});
    // The chosen place stays readable in the module after the assignment.
    EXPECT_EQ(m->GewaehlterPlatz.platz, QStringLiteral("  3"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Artikel bereits auf diesen Lagerplatz gebucht!"));
    // The second attempt uses the same windows and the same article. It is refused with a message
    // and adds no second row for the pair of place and article.
    EXPECT_FALSE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
    EXPECT_EQ(rowsOf(m->TLagerArtikel, "ArtikelIDa", QStringLiteral("A1")), 1);
}

TEST_F(LagerplatzAnlage, ADivisionThatFailsHalfwayLeavesTheLevelWhole) {
    // Watches both tables, so the counter given to arm() runs on from the places to the assignment
    // row.
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Lager"), QStringLiteral("LagerArtikel")});
    platz(QStringLiteral("HL"), "  1", "  1", "", 1000);
    const std::vector<QString> vorher = zeilen(m->TLager, {"Platz", "PlatzX", "Belegt"});
    vx::stock::LagerFenster w =
        fenster(QStringLiteral("HL"),
                {QStringLiteral("HL"), QStringLiteral("  1"), QStringLiteral("  1"), QString()});
    w.platzBreite = [](int) { return vx::stock::PlatzTeilung{300, 3}; };
    // The level, three places, the row.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Fehler E160$")));
        EXPECT_FALSE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(zeilen(m->TLager, {"Platz", "PlatzX", "Belegt"}), vorher);
        EXPECT_EQ(rowsOf(m->TLagerArtikel, "ArtikelIDa", QStringLiteral("A1")), 0);
        // The module's own table must not stay in edit or insert mode, or the next round would
        // start on a half-written record.
        EXPECT_EQ(m->TLager.state(), vx::db::State::Browse);
    }
    // Zero switches the failure off. The same call now succeeds, so the failed rounds left nothing
    // behind that blocks it: the rest of the level and three places make 4 rows.
    fehler.arm(0);
    EXPECT_TRUE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
    EXPECT_EQ(zeilen(m->TLager, {"Platz"}).size(), 4u);
}

TEST_F(LagerplatzAnlage, AKanbanRowCancelledInItsDialogWritesNothing) {
    // The second argument sets KeinBestand for the warehouse. This makes its assignments Kanban
    // rows, which take the extra dialog.
    ort(QStringLiteral("KB"), 1);
    m->TLagerOrte.refresh();
    platz(QStringLiteral("KB"), "  1", "  1", "  1", 100);
    vx::stock::LagerFenster w =
        fenster(QStringLiteral("KB"), {QStringLiteral("KB"), QStringLiteral("  1"),
                                       QStringLiteral("  1"), QStringLiteral("  1")});
    bool antwort = false;
    // The dialog writes straight into the new row, so TLagerArtikel has to be in an editing state
    // when it is called. `antwort` is captured by reference, so the same windows first cancel and
    // later confirm.
    w.kanbanBevorratung = [&] {
        m->TLagerArtikel.fieldByName("BedarfEinheiten").setValue(4);
        return antwort;
    };
    EXPECT_FALSE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
    // Cancelling leaves neither the assignment nor the occupied mark, though the callback had
    // already set a field.
    EXPECT_EQ(zeilen(m->TLager, {"Platz", "Belegt"}), std::vector<QString>{QStringLiteral("  1|")});
    EXPECT_EQ(rowsOf(m->TLagerArtikel, "ArtikelIDa", QStringLiteral("A1")), 0);
    antwort = true;
    EXPECT_TRUE(vx::stock::AssignLagerPlatz(*m, w, QStringLiteral("A1")));
    // back() skips the seed row. The 1 comes from the warehouse and the 4 from the dialog.
    EXPECT_EQ(zeilen(m->TLagerArtikel, {"ArtikelIDa", "KeinBestand", "BedarfEinheiten"}).back(),
              QStringLiteral("A1|1|4"));
}

TEST_F(LagerplatzAnlage, TheStockLineOfAnArticle) {
    // No decimals for quantities, so the expected texts show whole numbers.
    dm->Mandant.NachKommaMenge = 0;
    zeile(1, QStringLiteral("HL"), "  1", "A1", 12);
    EXPECT_EQ(vx::stock::BuildLagerInfo(*m, QStringLiteral("A1"), 2, 100),
              QStringLiteral(" Bestand: 12  Bedarf: 0  Auftrag: 0 "));
    // Kept until the article's rows change.
    zeile(2, QStringLiteral("HL"), "  2", "A1", 3);
    EXPECT_EQ(vx::stock::BuildLagerInfo(*m, QStringLiteral("A1"), 2, 100),
              QStringLiteral(" Bestand: 12  Bedarf: 0  Auftrag: 0 "));
    // The index is reset so that findKey({2}) searches by ID. zeile() writes through
    // TLagerArtikelLink, which left the kept line alone; this change goes through TLagerArtikel
    // and has the line built anew.
    m->TLagerArtikel.setIndexName(QString());
    m->TLagerArtikel.refresh();
    ASSERT_TRUE(m->TLagerArtikel.findKey({2}));
    m->TLagerArtikel.edit();
    m->TLagerArtikel.fieldByName("Bedarf").setValue(1500.0);
    m->TLagerArtikel.post();
    // Both rows now count: 12 + 3 = 15, with the number of rows in brackets as soon as there is
    // more than one. Thousands are separated by a dot.
    EXPECT_EQ(vx::stock::BuildLagerInfo(*m, QStringLiteral("A1"), 2, 100),
              QStringLiteral(" Bestand: 15 (2)  Bedarf: 1.500 / 0  Auftrag: 0 "));
    // An empty article gives an empty line and also empties the kept one, so no text of the
    // previous article remains.
    EXPECT_EQ(vx::stock::BuildLagerInfo(*m, QString(), 2, 100), QString());
    EXPECT_TRUE(m->InfoText.isEmpty());
}

}  // namespace

namespace {

// The open orders of an article in other documents: the stock line counts them, the overview
// shows them with the article's places, and the views are as before afterwards.
TEST_F(LagerplatzAnlage, OpenOrdersOfOtherDocumentsCount) {
    dm->Mandant.NachKommaMenge = 0;
    zeile(1, QStringLiteral("HL"), "  1", "A1", 12);
    struct Position {
        int gruppe, beleg, id;
        const char* auftrag;
        int status;
        double menge;
        // A variant, so that {} stores null for a position without any delivery.
        QVariant geliefert;
    };
    // Only the first two positions count. The others each miss one condition: group 10, document
    // 100, status 2 and an empty Auftrag.
    const Position positionen[] = {
        {2, 10, 1, "X", 1, 5, 2.0},  {2, 11, 1, "X", 1, 7, {}},  {10, 12, 1, "X", 1, 100, {}},
        {2, 100, 1, "X", 1, 50, {}}, {2, 13, 1, "X", 2, 30, {}}, {2, 14, 1, "", 1, 40, {}},
    };
    for (const Position& p : positionen)
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", p.gruppe},
                                                   {"BelegID", p.beleg},
                                                   {"ID", p.id},
                                                   {"Auftrag", QString::fromLatin1(p.auftrag)},
                                                   {"Status", p.status},
                                                   {"ArtikelIDa", "A1"},
                                                   {"Menge", p.menge},
                                                   {"Geliefert", p.geliefert}});
    // Group 10 and document 100 are the asking document's.
    EXPECT_EQ(vx::stock::BuildLagerInfo(*m, QStringLiteral("A1"), 10, 100),
              QStringLiteral(" Bestand: 12  Bedarf: 0  Auftrag: 12 / 9 (2) "));
    const QString indexVorher = m->TLagerArtikel.indexName();
    int zeilenGesehen = -1, positionenGesehen = -1;
    // The views are narrowed only while the callback runs, so the counts have to be taken inside
    // it. The start value -1 would reveal a callback that was never called.
    vx::stock::ShowArtikelAuftraege(*m, QStringLiteral("A1"), 10, 100, [&] {
        zeilenGesehen = int(m->TLagerArtikel.recordCount());
        positionenGesehen = int(m->TLagerBelPos()->recordCount());
    });
    EXPECT_EQ(zeilenGesehen, 1);
    EXPECT_EQ(positionenGesehen, 2);
    // Other code uses the same table objects; an index, filter or range left behind would hide
    // records from it.
    EXPECT_EQ(m->TLagerArtikel.indexName(), indexVorher);
    EXPECT_FALSE(m->TLagerBelPos()->filtered());
    EXPECT_FALSE(m->TLagerBelPos()->hasRange());
}

}  // namespace

namespace {

// Free and occupied places: a legacy key not stored padded is padded once, without the rename
// question, and sorts with the others; a place without a mark is neither free nor occupied.
TEST_F(LagerplatzAnlage, TheDisplayFilterShowsFreeOrOccupiedPlaces) {
    vx::test::addPlain(m->TLager, {{"LagerOrtIDa", "HL"},
                                   {"Regal", "  1"},
                                   {"Boden", "  1"},
                                   {"Platz", "  1"},
                                   {"Belegt", 1}});
    vx::test::addPlain(m->TLager, {{"LagerOrtIDa", "HL"},
                                   {"Regal", "  1"},
                                   {"Boden", "  1"},
                                   {"Platz", "  2"},
                                   {"Belegt", 0}});
    // The one key without padding. It would sort apart from the others and be missed by a search
    // for "  1".
    vx::test::addPlain(
        m->TLager,
        {{"LagerOrtIDa", "HL"}, {"Regal", "1"}, {"Boden", "1"}, {"Platz", "3"}, {"Belegt", 0}});
    vx::test::addPlain(
        m->TLager, {{"LagerOrtIDa", "HL"}, {"Regal", "  1"}, {"Boden", "  1"}, {"Platz", "  4"}});
    m->TLager.refresh();
    const auto gezeigt = [this] {
        QStringList p;
        for (m->TLager.first(); !m->TLager.eof(); m->TLager.next())
            p << m->TLager.fieldByName("Platz").asString();
        return p;
    };
    // Passed by reference and kept between the calls: the first call pads the keys and sets it,
    // the later ones find the work done.
    bool gepolstert = false;
    using vx::stock::PlatzAnzeige;
    ASSERT_TRUE(vx::stock::LagerAnzeigeFiltern(*m, PlatzAnzeige::NurFreie, gepolstert));
    EXPECT_TRUE(gepolstert);
    EXPECT_EQ(gezeigt(), (QStringList{QStringLiteral("  2"), QStringLiteral("  3")}));
    // Only the place with mark 1 is left. Place 4 is in neither list and returns with Alle, which
    // makes 4.
    ASSERT_TRUE(vx::stock::LagerAnzeigeFiltern(*m, PlatzAnzeige::NurBelegte, gepolstert));
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("  1")});
    ASSERT_TRUE(vx::stock::LagerAnzeigeFiltern(*m, PlatzAnzeige::Alle, gepolstert));
    EXPECT_EQ(gezeigt().size(), 4);
    // Read from the table itself, so the padding was stored and not just displayed. Index 2 is the
    // third place.
    EXPECT_EQ(zeilen(m->TLager, {"Regal", "Boden", "Platz"}).at(2), QStringLiteral("  1|  1|  3"));
}

// A remembered place takes an assignment row of the current place after "Ja".
TEST_F(LagerplatzAnlage, ARowMovesToTheRememberedPlace) {
    for (const char* p : {"  1", "  2"})
        platz(QStringLiteral("HL"), "  1", "  1", p, 100);
    zeile(1, QStringLiteral("HL"), "  1", "A1", 5);
    m->TLager.refresh();
    ASSERT_TRUE(m->TLager.findKey({QStringLiteral("HL"), QStringLiteral("  1"),
                                   QStringLiteral("  1"), QStringLiteral("  2")}));
    // Remembers the place TLager stands on now. The cursor may then move to another place, which
    // is the source of the move.
    vx::stock::LagerplatzMerken(*m);
    EXPECT_EQ(vx::stock::GemerkterPlatzText(*m), QStringLiteral("HL-1-1-2"));
    // The rows follow the place as in the warehouse form.
    Table& link = m->TLagerArtikelLink;
    link.setIndexName(QStringLiteral("LagerOrtIdx"));
    link.setMasterFields(QStringLiteral("LagerOrtIDa;Regal;Boden;Platz"));
    // From here on the link table shows just the rows of the current place, and its current row is
    // the one to be moved. The index has to cover the master fields, from warehouse down to place.
    link.setMasterSource(&m->DSLager);
    ASSERT_TRUE(m->TLager.findKey({QStringLiteral("HL"), QStringLiteral("  1"),
                                   QStringLiteral("  1"), QStringLiteral("  1")}));
    ASSERT_EQ(link.recordCount(), 1);
    const QString frage = QStringLiteral("Diesen Artikel zu Lagerplatz HL-1-1-2 verlegen?");
    // "No" returns false and the row stays, so the second call can ask the same question again.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_FALSE(vx::stock::ZuGemerktemPlatzVerlegen(*m));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    EXPECT_TRUE(vx::stock::ZuGemerktemPlatzVerlegen(*m));
    // The row has left place 1, so the view of that place is empty.
    EXPECT_EQ(link.recordCount(), 0);
    link.setMasterSource(nullptr);
    link.setMasterFields(QString());
    link.setIndexName(QString());
    // Same ID and same stock, only the place has changed: the row was moved, not deleted and
    // created anew.
    EXPECT_EQ(zeilen(link, {"ID", "Platz", "Bestand"}).back(), QStringLiteral("1|  2|5"));
}

}  // namespace

namespace {

// The counts of a place's rows, and a row removed from it after "Ja" and then "Nein".
TEST_F(LagerplatzAnlage, ThePlacesRowsAreCountedAndRemoved) {
    platz(QStringLiteral("HL"), "  1", "  1", "  1", 100);
    zeile(1, QStringLiteral("HL"), "  1", "A1", 0, 1);
    zeile(2, QStringLiteral("HL"), "  1", "A2", 0.0004);
    // Adds the units that zeile() does not set. They are summed over the rows of the place below,
    // 4 + 2 = 6.
    vx::test::setPlain(m->TLagerArtikelLink, 1, {{"BedarfEinheiten", 4}});
    vx::test::setPlain(m->TLagerArtikelLink, 2, {{"BedarfEinheiten", 2}});
    Table& link = m->TLagerArtikelLink;
    link.setIndexName(QStringLiteral("LagerOrtIdx"));
    link.setMasterFields(QStringLiteral("LagerOrtIDa;Regal;Boden;Platz"));
    // Both texts and the deletion work on the rows this link leaves visible, so it has to stand
    // before they are called.
    link.setMasterSource(&m->DSLager);
    m->TLager.refresh();
    ASSERT_TRUE(m->TLager.findKey({QStringLiteral("HL"), QStringLiteral("  1"),
                                   QStringLiteral("  1"), QStringLiteral("  1")}));
    EXPECT_EQ(vx::stock::ArtikelAmPlatzText(*m),
              QStringLiteral("Auf diesen Lagerplatz sind 2 Artikel gebucht."));
    EXPECT_EQ(vx::stock::BedarfsEinheitenText(*m),
              QStringLiteral("Insgesamt 6 Bedarfs-Einheiten befinden sich auf diesem Lagerplatz."));
    link.first();
    const QString frage = QStringLiteral("Diese Lagerplatz-Zuweisung entfernen?");
    const QString nochmal = QStringLiteral("Nicht noch einmal anderes überlegt?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    // The second question is put in the negative: "Yes" means a change of mind and keeps the row,
    // "No" lets the deletion go ahead.
    dialogs.expect(MessageKind::Confirmation, nochmal, DialogResult::Yes);
    EXPECT_FALSE(vx::stock::ZuweisungAmPlatzLoeschen(*m));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, nochmal, DialogResult::No);
    EXPECT_TRUE(vx::stock::ZuweisungAmPlatzLoeschen(*m));
    // One of the two rows is gone, so only the current one was removed.
    EXPECT_EQ(link.recordCount(), 1);
    // Detaches the shared table from the place again before the fixture takes the module down.
    link.setMasterSource(nullptr);
    link.setMasterFields(QString());
    link.setIndexName(QString());
}

}  // namespace
