/*
 * Tests how one position of a stored document becomes a new position of another: which fields
 * travel, which reference to the source is kept, and how quantity, article and blanks are treated.
 * The fixture stores offer 101 with prepared rows. `kopie` then creates the target head through
 * `takeOver`, places the source cursor, appends a row and runs `copier`; the test reads that
 * unsaved row through `p`, and `ende` throws row and head away. Each `kopie` needs its `ende`
 * before the next, because both work on the same cursors.
 */
#include "document_editor/PositionBulk.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include "core/settings/TDatenModulIni.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using vx::db::State;
using vx::test::FieldValues;
using vx::ui::MessageKind;

TEST(PositionFeldKopierenTest, WhatTravelsWithACopiedPosition) {
    struct Fall {
        const char* feld;
        bool auftragsartig, blockText, kopiert;
    };
    // Rows with both switches off and still copied travel in any case; rows with both on and still
    // not copied belong to the new document. AuftragsTypIDa needs the first switch, Bezeichnung
    // the second.
    const Fall faelle[] = {
        {"EinzelPreis", false, false, true},
        {"Rabatt", false, false, true},
        {"MwStSatzID", false, false, true},
        {"UebernahmeBelID", false, false, true},
        {"ID2", false, false, true},
        {"LosIDa", false, false, true},
        {"BelegGruppeID", true, true, false},
        {"ID", true, true, false},
        {"Barcode", true, true, false},
        {"Menge", true, true, false},
        {"Geliefert", true, true, false},
        {"Belegdatum", true, true, false},
        {"Checked", true, true, false},
        {"ErfasstDatum", true, true, false},
        {"BelegArtID", true, true, false},
        {"BelegStatus", true, true, false},
        {"MatchCode", true, true, false},
        {"EmpfangsCode", true, true, false},
        {"AuftragsTypIDa", false, false, false},
        {"AuftragsTypIDa", true, false, true},
        {"Bezeichnung", false, false, false},
        {"Bezeichnung", false, true, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(vx::beleg::PositionFeldKopieren(QString::fromLatin1(f.feld), f.auftragsartig,
                                                  f.blockText),
                  f.kopiert)
            << f.feld << " " << f.auftragsartig << f.blockText;
}

// The positions of offer 101 copied one by one into a new order 299.
class PositionCopierTest : public vx::test::UebernahmeFixture {
protected:
    // The rows get the numbers 1 (A1), 1/1 (an element of it), 2 (A4), 3 (X9) and 4 (A5); the
    // element takes no number of its own. A4 is blocked and A5 is not, but both name A1 as
    // replacement. X9 is not added as an article here.
    PositionCopierTest() {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "A4"}, {"Gesperrt", true}, {"ErsatzIDa", "A1"}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "A5"}, {"ErsatzIDa", "A1"}});
        quelle = dokument(
            1, 13,
            {{"A1", 2, 10.0}, {"A1", 1, 1.0, 1}, {"A4", 1, 1.0}, {"X9", 1, 1.0}, {"A5", 1, 1.0}},
            {{"MatchCode", "KUNDE"}, {"EmpfangsCode", 1}});
        // Row 1 refers to an older document 600 and has a match code and a receipt code other than
        // its head's, so a test can tell whether a value came from the row, from its head or from
        // the new document.
        zeile(1, 0,
              {{"UebernahmeGruppeID", 6},
               {"UebernahmeBelID", 600},
               {"UebernahmeID", 7},
               {"UebernahmeBarcode", 70},
               {"UebernahmeDatum", QDate(2026, 1, 9)},
               {"Geliefert", 2.0},
               {"MatchCode", "ALT"},
               {"EmpfangsCode", 3},
               {"Rabatt", 5.0},
               {"FixDatum", QDate(2026, 5, 1)}});
    }
    // Changes a stored row of the offer through a cursor of its own, which leaves TBelegPositionen
    // where it is. As in the search for a main position elsewhere, `id2` 0 means a null ID2.
    void zeile(int id, int id2, FieldValues werte) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        ASSERT_TRUE(t.locate("BelegGruppeID;BelegID;ID;ID2",
                             {1, quelle, id, id2 > 0 ? QVariant(id2) : QVariant()}));
        t.edit();
        for (const auto& w : werte)
            t.fieldByName(QString::fromLatin1(w.field)).setValue(w.value);
        t.post();
    }
    // The new head of kind `art`, numbered 299, with an appended position copied from the
    // source row `nr` (`nr2` below a set); the row stays unsaved.
    void kopie(int nr, int nr2, int verknuepfung, int art = 2, QVariant menge = {},
               const std::function<void()>& vorher = {}) {
        // `zielArt` has to be set before the take-over, which creates the head of that kind.
        zielArt = art;
        takeOver.TakeOverBeleg(true, false);
        ASSERT_EQ(belege().state(), State::Insert);
        f("ID").setValue(299);
        bulk.emplace(kontext, 1, quelle);
        vx::db::Table& q = *dm->TBelegPosSumme;
        // Places the source cursor on the wanted row. A null ID2 reads as 0, so `nr2` 0 finds the
        // main position and not its element.
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName("ID").asInteger() == nr && q.fieldByName("ID2").asInteger() == nr2)
                break;
        ASSERT_FALSE(q.eof());
        dm->TBelegPositionen->append();
        if (!menge.isNull())
            p("Menge").setValue(menge);
        // Runs after the append and before the copy, so what it sets counts as the new row's own
        // value, and handlers it installs hear only the copy.
        if (vorher)
            vorher();
        copier.CopyPosition(verknuepfung, false, true);
    }
    // Undoes `kopie` from the inside out: the position before its head. The number 299 was set by
    // hand and is cleared before the head is cancelled, as the numbering tests do, so that no
    // aborted entry is kept.
    void ende() {
        dm->TBelegPositionen->cancel();
        bulk.reset();
        f("ID").clear();
        belege().cancel();
    }
    vx::db::Field& p(const char* name) {
        return dm->TBelegPositionen->fieldByName(QString::fromLatin1(name));
    }
    // Joins the six reference fields into one text. Blank fields leave nothing between the bars,
    // so a row without any reference gives "|||||".
    QString bezug() {
        QStringList out;
        for (const char* n : {"UebernahmeGruppeID", "UebernahmeBelID", "UebernahmeID",
                              "UebernahmeID2", "UebernahmeBarcode", "UebernahmeDatum"})
            out << p(n).asString();
        return out.join(QLatin1Char('|'));
    }

    int quelle = 0;
    // Filled in `kopie`, since it needs the number of the source, and emptied in `ende` before the
    // head goes.
    std::optional<vx::beleg::PositionBulk> bulk;
};

TEST_F(PositionCopierTest, TheReferenceToTheSource) {
    struct Fall {
        int verknuepfung, id2;
        const char* bezug;
    };
    // Link 2 refers to the source row itself: group 1, document 101, position 1, barcode 10. Link
    // 1 hands on the reference the source row already had, to document 600. Link 0 leaves none.
    const Fall faelle[] = {
        {2, 0, "1|101|1||10|02.03.2026"},
        {1, 0, "6|600|7||70|09.01.2026"},
        {0, 0, "|||||"},
        {2, 1, "|||||"},  // an element never refers to its source
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.verknuepfung * 10 + fall.id2);
        kopie(1, fall.id2, fall.verknuepfung);
        EXPECT_EQ(bezug(), QString::fromLatin1(fall.bezug));
        ende();
    }
}

TEST_F(PositionCopierTest, TheNewRowKeepsItsOwnHeadValuesAndStartsUndelivered) {
    kopie(1, 0, 2);
    EXPECT_EQ(p("BelegGruppeID").asInteger(), 2);
    EXPECT_EQ(p("BelegID").asInteger(), 299);
    EXPECT_EQ(p("BelegArtID").asInteger(), 2) << "not the offer's kind";
    EXPECT_EQ(p("BelegStatus").asInteger(), 1);
    EXPECT_EQ(p("MatchCode").asString(), QStringLiteral("KUNDE"));
    EXPECT_EQ(p("EmpfangsCode").asInteger(), 1);
    // The source row has 2.0 delivered, but nothing of the new document has been.
    EXPECT_TRUE(p("Geliefert").isNull());
    // Menge is not among the fields that travel by themselves, as the first test shows, yet the
    // 2.0 of the source arrives when the caller sets no quantity.
    EXPECT_EQ(p("Menge").asFloat(), 2.0);
    EXPECT_EQ(p("EinzelPreis").asFloat(), 10.0);
    EXPECT_EQ(p("Rabatt").asFloat(), 5.0);
    EXPECT_EQ(p("FixDatum").asDate(), QDate(2026, 5, 1));
    EXPECT_EQ(p("Bezeichnung").asString(), QStringLiteral("Text A1"));
    EXPECT_FALSE(p("Gebucht").asBoolean());
    EXPECT_EQ(kontext.auswahl.LetzteArtikelIDa, QStringLiteral("A1"));
    EXPECT_FALSE(kontext.uebernahme.PositionDoppelt);
    ende();
}

TEST_F(PositionCopierTest, QuantityAndMultiplier) {
    struct Fall {
        QVariant multiplikator;
        QVariant vorgabe;
        QVariant menge, multiplikatorDanach;
    };
    // A multiplier of 0.0005 is dropped and 0.001 is the smallest one tried that stays. In the
    // third case the caller's 7.0 wins over the source's 2.0, and the 2.5 is not taken over
    // either.
    const Fall faelle[] = {
        {0.0005, {}, 2.0, {}},
        {0.001, {}, 2.0, 0.001},
        {2.5, 7.0, 7.0, {}},  // a quantity the caller set stays, and so does the rest
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.multiplikator.toDouble());
        zeile(1, 0, {{"Multiplikator", fall.multiplikator}, {"MultiplikatorJN", true}});
        kopie(1, 0, 2, 2, fall.vorgabe);
        // Compares the raw values, so a blank multiplier is not confused with 0.
        EXPECT_EQ(p("Menge").value(), fall.menge);
        EXPECT_EQ(p("Multiplikator").value(), fall.multiplikatorDanach);
        ende();
    }
}

TEST_F(PositionCopierTest, APurchaseOrderPositionHasNoFixedDate) {
    // Kind 10 is the purchase order. The source row has 1 May as its fixed date, which the order
    // copy in the test above does keep.
    kopie(1, 0, 2, 10);
    EXPECT_TRUE(p("FixDatum").isNull());
    ende();
}

TEST_F(PositionCopierTest, BlockedVanishedAndReplacedArticles) {
    // Allows a replacement without asking. It does not cover the blocked A4, which keeps its
    // number and only brings a warning that names A1.
    ini->Belege.ArtNeuNrSilent = true;
    dialogs.expect(
        MessageKind::Warning,
        QStringLiteral("Der Artikel \"A4\" ist gesperrt!\nDer Ersatzartikel ist \"A1\"."));
    kopie(2, 0, 2);
    EXPECT_EQ(p("ArtikelIDa").asString(), QStringLiteral("A4")) << "kept, only warned";
    ende();
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Der Artikel \"X9\" existiert nicht mehr!"));
    kopie(3, 0, 2);
    EXPECT_EQ(p("ArtikelIDa").asString(), QStringLiteral("X9"));
    ende();
    kopie(4, 0, 2);
    EXPECT_EQ(p("ArtikelIDa").asString(), QStringLiteral("A1")) << "replaced without a word";
    EXPECT_EQ(kontext.auswahl.LetzteArtikelIDa, QStringLiteral("A1"));
    ende();
    // With the setting off, the same row keeps A5 although a replacement is known.
    ini->Belege.ArtNeuNrSilent = false;
    kopie(4, 0, 2);
    EXPECT_EQ(p("ArtikelIDa").asString(), QStringLiteral("A5"));
    ende();
}

// A blank of the source replaces what the new row had, and the field's rules hear of it even
// where the row had no value either.
TEST_F(PositionCopierTest, BlankSourceFieldsReachTheNewRowAndItsRules) {
    // A null `vorher` leaves the field of the new row untouched. `regel` listens to the change
    // event and `pruefung` to the validation before it.
    struct Fall {
        const char* name;
        const char* feld;
        QVariant vorher;
        bool regel, pruefung;
    };
    // Source row 4 has none of these fields filled, so each copy brings a blank.
    const Fall faelle[] = {
        {"a value of the new row is cleared", "Rabatt", 3.0, false, false},
        {"a rule hears of a blank over a blank", "Gewicht", {}, true, false},
        {"a check sees a blank over a blank", "Kostenstelle", {}, false, true},
        {"a rule hears of a blank over a value", "Gewicht", 1.5, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A blank counts 1 and a value 100, so a final 1 proves exactly one call, made with a
        // blank. Two calls would give 2, and a value slipping through at least 100.
        int gehoert = 0;
        vx::db::Field& ziel = p(fall.feld);
        kopie(4, 0, 2, 2, {}, [&] {
            // The value is set before the handlers are attached, otherwise this assignment would
            // be counted too.
            if (!fall.vorher.isNull())
                ziel.setValue(fall.vorher);
            if (fall.regel)
                ziel.onChange = [&](vx::db::Field& f) { gehoert += f.isNull() ? 1 : 100; };
            if (fall.pruefung)
                ziel.onValidate = [&](vx::db::Field&, const QVariant& v) {
                    gehoert += v.isNull() ? 1 : 100;
                };
        });
        EXPECT_TRUE(ziel.isNull());
        EXPECT_EQ(gehoert, fall.regel || fall.pruefung ? 1 : 0);
        // The handlers refer to `gehoert`, which ends with this pass, so they must be removed
        // before cancelling or the next copy can trigger them.
        ziel.onChange = nullptr;
        ziel.onValidate = nullptr;
        ende();
    }
}

TEST_F(PositionCopierTest, ThePriceCheckComesBack) {
    kontext.schalter.PreisPruefungAktiv = true;
    kopie(1, 0, 2);
    // Whatever the copy does with the switch in between, it has to be on again at the end, or
    // later price changes by hand would go unchecked.
    EXPECT_TRUE(kontext.schalter.PreisPruefungAktiv);
    ende();
}

}  // namespace

// What travels follows the kind of each copy's target, also when copies into different kinds
// follow each other on the same cursors.
TEST_F(PositionCopierTest, WhatTravelsFollowsTheTargetOfEachCopy) {
    zeile(1, 0, {{"AuftragsTypIDa", "T1"}});
    const struct {
        int art;
        const char* typ;
    } faelle[] = {{2, "T1"}, {4, ""}, {2, "T1"}, {3, ""}};
    // Kind 2 comes again after kind 4, so a choice of fields remembered from the previous copy
    // would lose T1 here, and one remembered from the first would let it into kinds 4 and 3. Price
    // and discount travel in all four.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        kopie(1, 0, 2, fall.art);
        EXPECT_EQ(p("AuftragsTypIDa").asString(), QString::fromLatin1(fall.typ));
        EXPECT_EQ(p("EinzelPreis").asFloat(), 10.0);
        EXPECT_EQ(p("Rabatt").asFloat(), 5.0);
        ende();
    }
}
