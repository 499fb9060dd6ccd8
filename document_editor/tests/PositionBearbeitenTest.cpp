/*
 * Tests the click and change handlers for a single document position: discount flags, sorts,
 * position number, dates, rounding, levy and remainder choice, together with the texts and colours
 * of menu and grid. A test stores a document with positions, moves the cursor with `auf`, calls a
 * handler on `bearbeiten` and reads the fields back through `pf`. The handlers work on the current
 * row of TBelegPositionen and on the switches in `kontext`, so the cursor has to be placed before
 * a call. Questions are answered in advance through `dialogs`.
 */
#include "core/settings/IniValues.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBearbeiten.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class PositionBearbeitenTest : public vx::test::BelegFixture {
protected:
    PositionBearbeitenTest() : kontext(*dm, module), bearbeiten(kontext) {}

    vx::db::Table& p() { return *dm->TBelegPositionen; }
    vx::db::Field& pf(const char* name) { return p().fieldByName(QString::fromLatin1(name)); }
    // Rereads the table, then places the cursor on a row. A main position has a null ID2, not 0,
    // so `id2` 0 is turned into a null for the search. A failed ASSERT leaves only this helper,
    // and the calling test runs on.
    void auf(int id, int id2 = 0) {
        p().refresh();
        ASSERT_TRUE(p().locate("ID;ID2", {id, id2 > 0 ? QVariant(id2) : QVariant()}));
    }

    // `bearbeiten` is built from `kontext`; members are initialised in the order of declaration,
    // so `kontext` must stay first.
    vx::beleg::Kontext kontext;
    vx::beleg::PositionBearbeiten bearbeiten;
};

// The check boxes keep a discountable position also open to the cash discount.
TEST_F(PositionBearbeitenTest, DiscountableImpliesCashDiscountable) {
    beleg();
    position(1, {{"Menge", 1.0}});
    // The rule works in both directions. Taking away the cash discount also takes away the
    // discount (first case), and granting the discount grants the cash discount (fourth case).
    // Taking away the discount leaves the cash discount as it was (last case).
    const struct {
        bool rabatt, skonto;  // before
        const char* box;
        bool an;
        bool rabattDanach, skontoDanach;
    } faelle[] = {
        {true, true, "skonto", false, false, false}, {false, true, "skonto", false, false, false},
        {true, true, "skonto", true, true, true},    {false, false, "rabatt", true, true, true},
        {false, true, "rabatt", true, true, true},   {true, true, "rabatt", false, false, true},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.box << c.an << c.rabatt << c.skonto);
        auf(1);
        // The handlers change only a row that is being edited, so the test opens it itself.
        p().edit();
        pf("RabattFaehig").setValue(c.rabatt);
        pf("SkontoFaehig").setValue(c.skonto);
        if (QLatin1String(c.box) == QLatin1String("skonto"))
            bearbeiten.SkontoFaehigClick(c.an);
        else
            bearbeiten.RabattFaehigClick(c.an);
        EXPECT_EQ(pf("RabattFaehig").asBoolean(), c.rabattDanach);
        EXPECT_EQ(pf("SkontoFaehig").asBoolean(), c.skontoDanach);
        p().post();
    }
    // A browsed position is left alone.
    auf(1);
    bearbeiten.SkontoFaehigClick(false);
    EXPECT_EQ(p().state(), vx::db::State::Browse);
}

TEST_F(PositionBearbeitenTest, TheFirstSortIsAnEmptyRowAndLaterOnesCopyTheLastSort) {
    // The head has counted up to position 2 and barcode 20. Position 1 has a price and a delivered
    // quantity, to show that neither reaches the first sort.
    beleg({{"LetzteID", 2}, {"Barcode", 20}});
    position(1, {{"Barcode", 11}, {"Geliefert", 3.0}, {"EinzelPreis", 7.5}, {"Menge", 1.0}});
    position(2, {{"Barcode", 12}, {"Menge", 1.0}});
    auf(1);
    bearbeiten.ButtonSortenClick();
    EXPECT_FALSE(p().filtered()) << "the new sort shows";
    EXPECT_EQ(p().state(), vx::db::State::Edit);
    EXPECT_EQ(pf("ID").asInteger(), 1);
    EXPECT_EQ(pf("ID2").asInteger(), 1);
    EXPECT_TRUE(pf("ArtikelIDa").isNull());
    // A row is listed as ID/ID2=article. The new sort sits below its position as 1/1, still
    // without an article.
    EXPECT_EQ(rows(), (QStringList{"1=A1", "1/1=", "2=A2"}));
    pf("ArtikelIDa").setValue(QStringLiteral("S1"));
    pf("MwStSatzID").setValue(1);
    pf("Menge").setValue(1.0);
    p().post();

    // The second sort is the first copied; fill it so that the third shows what it copies.
    bearbeiten.ButtonSortenClick();
    pf("ArtikelIDa").setValue(QStringLiteral("S2"));
    pf("EinzelPreis").setValue(4.0);
    pf("Geliefert").setValue(2.0);
    p().post();
    // The cursor goes back to the main position, yet the third sort comes out as a copy of 1/2:
    // the source is the last sort, not the row the click was made on.
    auf(1);
    bearbeiten.ButtonSortenClick();
    EXPECT_EQ(pf("ID2").asInteger(), 3);
    p().post();
    EXPECT_EQ(rows(), (QStringList{"1=A1", "1/1=S1", "1/2=S2", "1/3=S2", "2=A2"}));
    // The price 4.0 can only come from sort 1/2, as the main position has 7.5. The delivered 2.0
    // of that sort does not travel, since nothing of the new row has been delivered.
    EXPECT_EQ(pos(1, "EinzelPreis", 3).toDouble(), 4.0);
    EXPECT_TRUE(pos(1, "Geliefert", 3).isNull());
    // Every row keeps a barcode of its own, and the sorts take no position number.
    QSet<int> barcodes;
    // ID2 0 is the main position, so four different barcodes cover the position and its three
    // sorts.
    for (int id2 : {0, 1, 2, 3})
        barcodes.insert(pos(1, "Barcode", id2).toInt());
    EXPECT_EQ(barcodes.size(), 4);
    EXPECT_EQ(f("LetzteID").asInteger(), 2);
    // Both switches stay set after the last post, as the requests to recalculate the totals and to
    // check the position.
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    EXPECT_TRUE(kontext.schalter.PositionNachPostPruefen);
}

// On an empty document the handler reports an error and adds no row.
TEST_F(PositionBearbeitenTest, ASortNeedsAPosition) {
    beleg();
    dialogs.expect(MessageKind::Error, "Legen Sie zuerst eine Position an!");
    bearbeiten.ButtonSortenClick();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(PositionBearbeitenTest, ThePositionNumberRisesOnlyForAPositionBeingInserted) {
    beleg({{"LetzteID", 1}});
    position(1);
    auf(1);
    bearbeiten.ButtonIDClick();  // saved: nothing asked, nothing changed
    EXPECT_EQ(p().state(), vx::db::State::Browse);
    EXPECT_EQ(pf("ID").asInteger(), 1);
    p().insert();
    // Inserting already assigns a number, so the test takes that as its base: "No" keeps it and
    // "Yes" adds exactly one.
    const int neu = pf("ID").asInteger();
    dialogs.expect(MessageKind::Confirmation, "Positionsnummer erhöhen?", DialogResult::No);
    bearbeiten.ButtonIDClick();
    EXPECT_EQ(pf("ID").asInteger(), neu);
    dialogs.expect(MessageKind::Confirmation, "Positionsnummer erhöhen?", DialogResult::Yes);
    bearbeiten.ButtonIDClick();
    EXPECT_EQ(pf("ID").asInteger(), neu + 1);
    p().cancel();
}

TEST_F(PositionBearbeitenTest, PlusAndMinusMoveOnlyTheirOwnDate) {
    beleg();
    position(1, {{"FixDatum", QDate(2026, 5, 10)}, {"MHDatum", QDate(2026, 8, 1)}});
    auf(1);
    // The handler opens the browsed row for editing by itself. The second argument is the number
    // of days, so 1 August becomes 2 August here and, with -1 below, 10 May becomes 9 May.
    bearbeiten.DatumVerschieben(QStringLiteral("MHDatum"), 1);
    EXPECT_EQ(p().state(), vx::db::State::Edit);
    EXPECT_EQ(pf("MHDatum").asDate(), QDate(2026, 8, 2));
    EXPECT_EQ(pf("FixDatum").asDate(), QDate(2026, 5, 10));
    bearbeiten.DatumVerschieben(QStringLiteral("FixDatum"), -1);
    EXPECT_EQ(pf("FixDatum").asDate(), QDate(2026, 5, 9));
    EXPECT_EQ(pf("MHDatum").asDate(), QDate(2026, 8, 2));
    p().cancel();
}

TEST_F(PositionBearbeitenTest, LeavingAPriceEditRoundsItsFieldToTheClientsDecimals) {
    // Prices and discounts have separate decimals. With 2 and 1 set here, the prices 1.2349 and
    // 0.555 become 1.23 and 0.56, and the discount 3.46 becomes 3.5.
    dm->Mandant.NachKommaPreis = 2;
    dm->Mandant.NachKommaRabatt = 1;
    beleg();
    position(1);
    auf(1);
    p().edit();
    pf("Rabatt").setValue(3.46);
    pf("EinzelPreis").setValue(1.2349);
    pf("Einkaufspreis").setValue(0.555);
    for (const char* name : {"Rabatt", "EinzelPreis", "Einkaufspreis"})
        bearbeiten.FeldRunden(QString::fromLatin1(name));
    EXPECT_DOUBLE_EQ(pf("Rabatt").asFloat(), 3.5);
    EXPECT_DOUBLE_EQ(pf("EinzelPreis").asFloat(), 1.23);
    EXPECT_DOUBLE_EQ(pf("Einkaufspreis").asFloat(), 0.56);
    // A blank stays blank; rounding must not turn it into a discount of 0.
    pf("Rabatt").clear();
    bearbeiten.FeldRunden(QStringLiteral("Rabatt"));
    EXPECT_TRUE(pf("Rabatt").isNull());
    p().cancel();
}

TEST_F(PositionBearbeitenTest, TheLevyGoesOnlyAfterYes) {
    beleg();
    position(1, {{"AbgabeCode", 1}, {"AbgabeWert", 2.0}});
    auf(1);
    // The numbers in brackets are the row's code 1 and value 2. After "No" both are kept, and
    // after "Yes" both are cleared together, so no value is left without its code.
    dialogs.expect(MessageKind::Confirmation, "Artikel-Abgabe (1/2) für diese Position entfernen?",
                   DialogResult::No);
    bearbeiten.ButtonAbgabeClick();
    EXPECT_EQ(pf("AbgabeCode").asInteger(), 1);
    dialogs.expect(MessageKind::Confirmation, "Artikel-Abgabe (1/2) für diese Position entfernen?",
                   DialogResult::Yes);
    bearbeiten.ButtonAbgabeClick();
    EXPECT_TRUE(pf("AbgabeCode").isNull());
    EXPECT_TRUE(pf("AbgabeWert").isNull());
    p().cancel();
}

TEST_F(PositionBearbeitenTest, TheRemainderComboWritesOnlyAChangedIndex) {
    beleg();
    position(1, {{"Bestellen", 1}});
    auf(1);
    // The return value is the index the combo box has to show. Choosing the stored 1 again leaves
    // the row in browse mode, so merely touching the box does not start an edit.
    EXPECT_EQ(bearbeiten.WiderrufChange(1), 1);
    EXPECT_EQ(p().state(), vx::db::State::Browse);
    EXPECT_EQ(bearbeiten.WiderrufChange(2), 2);
    EXPECT_EQ(pf("Bestellen").asInteger(), 2);
    // Cancelling brings the stored 1 back, which the next check relies on.
    p().cancel();
    kontext.schalter.BelegEditierbar = false;
    // In a document that may not be edited the wanted 0 is refused, and the stored 1 comes back
    // for the box to return to.
    EXPECT_EQ(bearbeiten.WiderrufChange(0), 1);
    EXPECT_EQ(p().state(), vx::db::State::Browse);
}

TEST_F(PositionBearbeitenTest, TheArticleNumberMenuHoldsTheConfiguredEntries) {
    // The configured entries count from 1 up to `Anzahl`, while the resulting list counts from 0.
    vx::core::ArtIDaAendIni ini;
    ini.Anzahl = 2;
    ini.IDa[1] = QStringLiteral("K1");
    ini.Bez[1] = QStringLiteral("Kabel & Stecker");
    ini.IDa[2] = QStringLiteral("K2");
    ini.Bez[2] = QStringLiteral("Dose");
    const QList<vx::beleg::ArtNrEintrag> e = vx::beleg::ArtNrMenueEintraege(ini);
    ASSERT_EQ(e.size(), 2);
    // Qt menus read a single & as the mark of a shortcut key, so it is doubled in the caption. The
    // number beside it stays as configured.
    EXPECT_EQ(e[0].caption, "K1 - Kabel && Stecker");
    EXPECT_EQ(e[0].nummer, "K1");
    EXPECT_EQ(e[1].caption, "K2 - Dose");
    EXPECT_EQ(vx::beleg::ArtNrZuletztEintrag(QStringLiteral("A7")).caption, "Zuletzt geändert: A7");
}

TEST_F(PositionBearbeitenTest, GridRowsAndPopUpItemsFollowTheRow) {
    using vx::beleg::PositionZeilenFarbe;
    // The second flag gives the row a background and the first decides its shade. An invalid
    // colour means that none is set.
    EXPECT_EQ(PositionZeilenFarbe(true, false).text, QColor(Qt::blue));
    EXPECT_FALSE(PositionZeilenFarbe(true, false).hintergrund.isValid());
    EXPECT_EQ(PositionZeilenFarbe(true, true).hintergrund, QColor(Qt::blue));
    EXPECT_EQ(PositionZeilenFarbe(false, true).hintergrund, QColor(0, 0, 128));
    EXPECT_FALSE(PositionZeilenFarbe(false, false).text.isValid());

    beleg();
    position(1);
    position(1, {}, 1);
    // Rows with an ID2 are hidden by the filter, so it has to go before `auf(1, 1)` can find the
    // element.
    p().setFiltered(false);
    auf(1);
    EXPECT_EQ(bearbeiten.PositionEinfuegenItem(false, false).text, "Position einfügen");
    // With the second flag set, the item is hidden on the main position and shown on the element
    // below it. With the first flag set, the text speaks of a sort.
    EXPECT_FALSE(bearbeiten.PositionEinfuegenItem(false, true).sichtbar);
    auf(1, 1);
    EXPECT_EQ(bearbeiten.PositionEinfuegenItem(false, true).text, "Element einfügen");
    EXPECT_TRUE(bearbeiten.PositionEinfuegenItem(false, true).sichtbar);
    EXPECT_EQ(bearbeiten.PositionEinfuegenItem(true, false).text, "Sorte einfügen");
    EXPECT_TRUE(bearbeiten.PositionEinfuegenItem(true, false).aktiv);
    kontext.schalter.BelegEditierbar = false;
    EXPECT_FALSE(bearbeiten.PositionEinfuegenItem(true, false).aktiv);
}

}  // namespace
