/*
 * Checks how dunning letters and their open item stay in step when a letter is added or deleted.
 * The fixture installs both rule sets on the data module, posten() writes an item with its letters
 * and leaves the shared item table on it, and the tests then change the shared letter table.
 * Results are read back by item ID through wert() and briefe(). The item's dates differ from those
 * of the letters, which tells a restored field from an untouched one.
 */
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/records/OPRegeln.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

#include <optional>
#include <vector>

namespace {

using vx::db::Table;
using vx::test::addPlain;
namespace r = vx::accounting::records;
namespace d = vx::accounting::dunning;

QDate tag(int d, int m) {
    return QDate(2025, m, d);
}

// An invalid QDate inside a QVariant would still be a valid variant of type date; the empty
// QVariant is what stands for an empty field.
QVariant datum(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// One letter as posten() stores it. A gezaehlt without a value is written as an empty field, a
// third state beside true and false; the deletion cases expect it to count like true.
struct Brief {
    QDate datum;
    int stufe;
    QDate faellig, naechste;  // invalid: empty
    std::optional<bool> gezaehlt;
};

class MahnungRegelnTest : public vx::test::ClientFixture {
protected:
    // Both rule sets are built before either is installed. Address 1001 is the one posten() puts
    // into its items.
    MahnungRegelnTest() : regeln(*dm), mahnungen(*dm) {
        regeln.install();
        mahnungen.install();
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
    }

    // An open receivable with its dunning state and letters; the list stands on it.
    int posten(int anzahl, int stufe, const std::vector<Brief>& briefe) {
        Table& op = *dm->TOffenePosten;
        op.append();
        for (const auto& [name, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"AdresseID", 1001},
                 {"BelegID", 4711},
                 {"BelegDatum", tag(1, 1)},
                 {"Valuta", tag(1, 1)},
                 {"NettoTage", 14},
                 {"Betrag", 100.0},
                 {"Mahnungen", anzahl},
                 {"MahnStufe", stufe},
                 {"NaechsteFaelligkeit", tag(30, 4)},
                 {"NaechsteMahnung", tag(7, 5)},
                 {"LetzteMahnung", tag(23, 4)},
                 {"LetzteMahnStufe", stufe}})
            op.fieldByName(name).setValue(wert);
        op.post();
        const int id = op.fieldByName("ID").asInteger();
        for (const Brief& b : briefe) {
            addPlain(*dm->TMahnungen,
                     {{"OffenePostenID", id},
                      {"Datum", b.datum},
                      {"MahnStufe", b.stufe},
                      {"MahnStufeDruck", b.stufe + 1},
                      {"NaechsteFaelligkeit", datum(b.faellig)},
                      {"NaechsteMahnung", datum(b.naechste)},
                      {"Gezaehlt", b.gezaehlt ? QVariant(*b.gezaehlt) : QVariant()}});
        }
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning int does not allow.
        EXPECT_TRUE(op.locate(QStringLiteral("ID"), {id}));
        return id;
    }

    QVariant wert(int id, const char* feld) {
        auto t = vx::printforms::ownCursor(*dm->TOffenePosten);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t->fieldByName(feld).value();
    }
    int briefe(int id) { return rowsOf(*dm->TMahnungen, "OffenePostenID", id); }

    r::OPRegeln regeln;
    d::MahnungRegeln mahnungen;
};

TEST_F(MahnungRegelnTest, EinNeuerBriefTraegtDenAngemeldetenMitarbeiter) {
    const int id = posten(0, 0, {});
    Table& m = *dm->TMahnungen;
    m.append();
    m.fieldByName("OffenePostenID").setValue(id);
    m.fieldByName("Datum").setValue(tag(3, 3));
    m.post();
    EXPECT_EQ(m.fieldByName("BenutzerID").asInteger(), vx::core::toolsGlobals().CurrentUserID);
    // Rules out that the check above passes with two zeros.
    EXPECT_GT(m.fieldByName("BenutzerID").asInteger(), 0);
}

// Deleting the newest letter gives the item the level and dates the letter kept; the count
// falls only for a letter that raised it, the last letter comes from the newest counted one left.
TEST_F(MahnungRegelnTest, DasLoeschenDesNeuestenBriefsGibtDemPostenSeinenStandZurueck) {
    const Brief erster{tag(3, 3), 0, tag(15, 2), tag(25, 2), true};
    // Has no counted mark, yet the first two cases expect it as the last counted letter: 24 March,
    // level 1.
    const Brief zweiter{tag(24, 3), 1, tag(13, 3), tag(23, 3), std::nullopt};
    struct Fall {
        const char* name;
        int anzahl;
        std::vector<Brief> briefe;
        int anzahlDanach, stufeDanach;
        QDate faellig, naechste, letzte;
        QVariant letzteStufe;
    };
    // In the first case the letter of 8 April goes: the count falls from 3 to 2, level 2 and the
    // dates 31 March and 7 April come from that letter, and the one of 24 March becomes the last.
    // In the second the deleted letter is marked false, so the count stays 2.
    const Fall faelle[] = {
        {"neuester von dreien",
         3,
         {erster, zweiter, {tag(8, 4), 2, tag(31, 3), tag(7, 4), true}},
         2,
         2,
         tag(31, 3),
         tag(7, 4),
         tag(24, 3),
         1},
        {"ungezaehlter Brief",
         2,
         {erster, zweiter, {tag(8, 4), 1, tag(31, 3), {}, false}},
         2,
         1,
         tag(31, 3),
         {},
         tag(24, 3),
         1},
        {"einziger Brief", 1, {erster}, 0, 0, tag(15, 2), tag(25, 2), {}, {}},
        {"Zaehler 0 bleibt 0", 0, {erster}, 0, 0, tag(15, 2), tag(25, 2), {}, {}},
        {"leere naechste Mahnung",
         2,
         {erster, {tag(24, 3), 1, tag(13, 3), {}, true}},
         1,
         1,
         tag(13, 3),
         {},
         tag(3, 3),
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int id = posten(f.anzahl, 3, f.briefe);
        Table& m = *dm->TMahnungen;
        m.last();
        // Stops before the deletion if last() does not stand on the newest letter, as the expected
        // values hold for that one alone.
        ASSERT_EQ(m.fieldByName("Datum").asDate(), f.briefe.back().datum);
        m.deleteRecord();
        EXPECT_EQ(briefe(id), int(f.briefe.size()) - 1);
        EXPECT_EQ(wert(id, "Mahnungen").toInt(), f.anzahlDanach);
        EXPECT_EQ(wert(id, "MahnStufe").toInt(), f.stufeDanach);
        EXPECT_EQ(wert(id, "NaechsteFaelligkeit").toDate(), f.faellig);
        EXPECT_EQ(wert(id, "NaechsteMahnung").toDate(), f.naechste);
        EXPECT_EQ(wert(id, "LetzteMahnung").toDate(), f.letzte);
        // Compared as QVariant: toInt() would give 0 both for the empty field after the only
        // letter went and for the real level 0 of the last case.
        EXPECT_EQ(wert(id, "LetzteMahnStufe"), f.letzteStufe);
        // The list shows the restored item.
        EXPECT_EQ(dm->TOffenePosten->fieldByName("Mahnungen").asInteger(), f.anzahlDanach);
    }
}

// A restore that cannot be saved, and a letter that cannot be removed, leave letter and item
// as they were; the failure of the restore is reported.
TEST_F(MahnungRegelnTest, EinFehlschlagLaesstBriefUndPostenWieVorher) {
    const std::vector<Brief> zwei{{tag(3, 3), 0, tag(15, 2), tag(25, 2), true},
                                  {tag(24, 3), 1, tag(13, 3), tag(23, 3), true}};
    // The item's save fails.
    {
        // Throws at level 1 alone, the level of the letter to be deleted: posten() can still save
        // its item with level 2, and just the write that restores the item fails.
        dm->TOffenePosten->beforePost.add(
            QStringLiteral("test.fehler"), vx::db::RulePhase::After, [this](Table& t) {
                if (t.fieldByName("MahnStufe").asInteger() == 1)
                    throw vx::db::DbError(vx::db::ErrorCode::KeyViolation,
                                          QStringLiteral("Schreibfehler"));
            });
        const int id = posten(2, 2, zwei);
        dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression("Schreibfehler"));
        dm->TMahnungen->last();
        EXPECT_THROW(dm->TMahnungen->deleteRecord(), vx::db::Aborted);
        // Taken off again because the next block also restores level 1 and must get past the
        // item's save.
        dm->TOffenePosten->beforePost.remove(QStringLiteral("test.fehler"));
        EXPECT_EQ(briefe(id), 2);
        EXPECT_EQ(wert(id, "Mahnungen").toInt(), 2);
        EXPECT_EQ(wert(id, "MahnStufe").toInt(), 2);
        EXPECT_EQ(wert(id, "NaechsteFaelligkeit").toDate(), tag(30, 4));
    }
    // The letter is gone under the list's feet: its removal fails after the item was written.
    {
        const int id = posten(2, 2, zwei);
        Table& m = *dm->TMahnungen;
        m.last();
        auto fremd = vx::printforms::ownCursor(m);
        // Item and date together pick the letter, because the first block left a letter of the
        // same date behind.
        ASSERT_TRUE(fremd->locate(QStringLiteral("OffenePostenID;Datum"), {id, tag(24, 3)}));
        fremd->deleteRecord();
        EXPECT_ANY_THROW(m.deleteRecord());
        // These are the values from posten(). Had the item's write been kept, count and level
        // would be 1, the due date 13 March and the last letter 3 March.
        EXPECT_EQ(wert(id, "Mahnungen").toInt(), 2);
        EXPECT_EQ(wert(id, "MahnStufe").toInt(), 2);
        EXPECT_EQ(wert(id, "NaechsteFaelligkeit").toDate(), tag(30, 4));
        EXPECT_EQ(wert(id, "LetzteMahnung").toDate(), tag(23, 4));
    }
}

}  // namespace
