/*
 * Tests what happens to a document position when its price differs from the article's, which
 * sections of a text a document keeps, and a lookup that bypasses a table's link. The price
 * fixture stores three articles and leaves one document and one position open for editing. Its
 * check() builds the price finding and the price check anew and runs one of two entry functions,
 * which may ask, change the position's fields or stay silent. Expected dialogs are announced
 * before check(), because it ends by verifying that they were used.
 */
#include "articles/pricing/PositionPriceCheck.h"
#include "articles/pricing/PositionTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <memory>

using vx::articles::ArtikelPreisfindung;
using vx::articles::PositionPreisHooks;
using vx::articles::PositionPreisPruefung;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QDate kTag(2026, 6, 15);
const QString kPreisFrage = QStringLiteral(
    "Beleg-Preis: 10,00 EUR\rSoll der Grundpreis 12,00 EUR aus dem Artikelstamm übernommen "
    "werden?");
const QString kAbgabe = QStringLiteral(
    "Der Abgabecode der Warengruppe hat sich geändert!\rSoll dieser neu zugewiesen werden?");

// A document of group 4 in EUR being edited, with one main position of article K1 (12.00 net)
// at 10.00.
class PositionPriceCheck : public vx::test::ClientFixture {
protected:
    PositionPriceCheck() {
        add(*dm->TMwStSaetze, {{"ID", 11}, {"MwStSatzAlt", 19.0}});
        // EUR may already be there from the base fixture, so it is added only when the lookup
        // finds nothing.
        if (dm->TWaehrungen->lookup(QStringLiteral("IDa"), {QStringLiteral("EUR")},
                                    QStringLiteral("IDa"))
                .isEmpty())
            add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}});
        add(*dm->TWarengruppen, {{"IDa", "WG1"}, {"AbgabeCode", 1}, {"AbgabeWert", 5.0}});
        artikel("K1", {{"VKNetto", 12.0}});
        artikel("K2", {{"VKNetto", 12.0}, {"WarenGruppeIDa", "WG1"}});
        artikel("K3", {{"StaffelCode1", 3}, {"StaffelMenge1", 1.0}, {"StaffelPreis1", 9.0},
                       {"PreisEinheit", 10}});
        e.StaffelRabatt[1] = true;
        // The hooks capture this and read the flags at the time of the call, so a test can flip
        // them after setup.
        hooks.editorPreisPruefung = [this] { return preisPruefung; };
        hooks.editorSichtbar = [] { return true; };
        hooks.positionsEreignisse = [this] { return ereignisse; };
        hooks.kalkulationAktiv = [this] { return kalkulation; };
        beleg(4);
        position("K1", 10.0);
    }

    void artikel(const char* ida, std::vector<std::pair<const char*, QVariant>> werte) {
        vx::db::Table& t = *dm->TArtikel;
        t.append();
        t.fieldByName(QStringLiteral("IDa")).setValue(QString::fromLatin1(ida));
        t.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
        t.fieldByName(QStringLiteral("MwStSatzID")).setValue(11);
        for (const auto& [name, value] : werte)
            t.fieldByName(QString::fromLatin1(name)).setValue(value);
        t.post();
    }
    void beleg(int gruppe) {
        vx::db::Table& b = *dm->TBelege;
        // A document still open is changed in place: beleg(7) after the setup turns the same
        // record into group 7. position() works the same way.
        if (b.state() == vx::db::State::Browse)
            b.append();
        b.fieldByName(QStringLiteral("GruppeID")).setValue(gruppe);
        b.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
        b.fieldByName(QStringLiteral("Belegdatum")).setValue(kTag);
    }
    void position(const char* artikel, QVariant preis) {
        vx::db::Table& p = *dm->TBelegPositionen;
        if (p.state() == vx::db::State::Browse)
            p.append();
        p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(artikel));
        p.fieldByName(QStringLiteral("MwStSatzID")).setValue(11);
        p.fieldByName(QStringLiteral("EinzelPreis")).setValue(preis);
    }
    vx::db::Field& pos(const char* name) {
        return dm->TBelegPositionen->fieldByName(QString::fromLatin1(name));
    }
    void check(double menge, bool auflage = false) {
        ArtikelPreisfindung preise({*dm->TArtikelLink, *dm->TPreisfindung, *dm->TWarengruppen,
                                    *dm->TWaehrungen, *dm->TMwStSaetze},
                                   e);
        PositionPreisPruefung p(*dm->TBelege, *dm->TBelegPositionen, preise, *dm->TArtikelLink, e,
                                hooks);
        if (auflage)
            p.CheckArtikelPreisAuflage(QStringLiteral("EinzelPreis"), menge);
        else
            p.CheckArtikelPreis(QStringLiteral("EinzelPreis"), menge);
        dialogs.verifyAllUsed();
    }

    vx::articles::PreisfindungEinstellungen e;
    PositionPreisHooks hooks;
    bool preisPruefung = true, ereignisse = true, kalkulation = false;
};

TEST_F(PositionPriceCheck, YesTakesTheMastersPriceOver) {
    dialogs.expect(MessageKind::Confirmation, kPreisFrage, DialogResult::Yes);
    // The smallest quantity tested that still leads to the question; 0.0009 in the next test does
    // not.
    check(0.001);
    EXPECT_DOUBLE_EQ(pos("EinzelPreis").asFloat(), 12.0);
    EXPECT_EQ(pos("PreisEinheit").asInteger(), 1);
    EXPECT_TRUE(pos("AbgabeCode").isNull());
}

TEST_F(PositionPriceCheck, NothingIsAskedOutsideItsGuards) {
    struct Case {
        const char* name;
        int gruppe;
        double menge;
        bool pruefung;
    };
    // Each row breaks one condition. The position stays at 10.00 although the article costs 12.00.
    const Case cases[] = {
        {"purchase order", 7, 1, true},
        {"goods-in note", 9, 1, true},
        {"quantity 0", 4, 0, true},
        {"quantity 0.0009", 4, 0.0009, true},
        {"no price-check flag", 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beleg(c.gruppe);
        preisPruefung = c.pruefung;
        check(c.menge);
        EXPECT_DOUBLE_EQ(pos("EinzelPreis").asFloat(), 10.0);
    }
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(PositionPriceCheck, ADifferenceWithinTheToleranceIsNotAsked) {
    // Four decimals keep the difference of 0.0005 from being lost in rounding, so the silence
    // comes from the tolerance.
    e.NachKommaPreis = 4;
    vx::db::Table& a = *dm->TArtikel;
    ASSERT_TRUE(a.findKey({QStringLiteral("K1")}));
    a.edit();
    a.fieldByName(QStringLiteral("VKNetto")).setValue(10.0005);
    a.post();
    check(1);
    EXPECT_DOUBLE_EQ(pos("EinzelPreis").asFloat(), 10.0);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(PositionPriceCheck, AnEmptyPriceIsTakenWithItsLevyWithoutAQuestion) {
    // An empty QVariant clears the price. With nothing to overwrite, 12.00 is taken unasked, and
    // the levy, code 1 with 5.00, comes along from WG1.
    position("K2", QVariant());
    check(1);
    EXPECT_DOUBLE_EQ(pos("EinzelPreis").asFloat(), 12.0);
    EXPECT_EQ(pos("AbgabeCode").asInteger(), 1);
    EXPECT_DOUBLE_EQ(pos("AbgabeWert").asFloat(), 5.0);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(PositionPriceCheck, NoStillLeadsToTheLevyQuestion) {
    position("K2", 10.0);
    // Two separate decisions in this order: refusing the price keeps 10.00, yet the levy is still
    // offered and, once accepted, copied from the product group.
    dialogs.expect(MessageKind::Confirmation, kPreisFrage, DialogResult::No)
        .expect(MessageKind::Confirmation, kAbgabe, DialogResult::Yes);
    check(1);
    EXPECT_DOUBLE_EQ(pos("EinzelPreis").asFloat(), 10.0);
    EXPECT_EQ(pos("WarenGruppeIDa").asString(), QStringLiteral("WG1"));
    EXPECT_EQ(pos("AbgabeCode").asInteger(), 1);
    EXPECT_DOUBLE_EQ(pos("AbgabeWert").asFloat(), 5.0);
}

TEST_F(PositionPriceCheck, AScalePriceWithdrawsTheDiscount) {
    // Quantity 5 reaches the scale that starts at 1, so 9.00 applies. That price belongs to price
    // unit 10, so both fields have to be set together.
    position("K3", QVariant());
    pos("RabattFaehig").setValue(true);
    dialogs.expect(MessageKind::Information,
                   "Die Rabattfähigkeit dieser Position wurde aufgrund des zugewiesenen "
                   "Staffelpreises entzogen!");
    check(5);
    EXPECT_DOUBLE_EQ(pos("EinzelPreis").asFloat(), 9.0);
    EXPECT_EQ(pos("PreisEinheit").asInteger(), 10);
    EXPECT_FALSE(pos("RabattFaehig").asBoolean());
}

TEST_F(PositionPriceCheck, TheRunEntryHasItsOwnGuards) {
    // Each guard is tried alone, with the one before put back: the event hook, a running
    // calculation, a set ID2. The question at the end shows that the silence came from them.
    ereignisse = false;
    check(1, true);
    ereignisse = true;
    kalkulation = true;
    check(1, true);
    kalkulation = false;
    pos("ID2").setValue(1);
    check(1, true);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    pos("ID2").clear();
    dialogs.expect(MessageKind::Confirmation, kPreisFrage, DialogResult::No);
    check(1, true);
}

// A line with "^" and a letter opens a section and a bare "^" ends the last one; Kopf and Fuss lie
// outside the sections.
const QString kText = QStringLiteral(
    "Kopf\r\n^A\r\nAngebot\r\n^T\r\nTasche\r\n^L\r\nLiefer\r\n^R\r\nRechnung\r\n^\r\nFuss");

TEST(TextPlatzhalterErsetzen, AddressModeForADeliveryNote) {
    const QString out = vx::articles::TextPlatzhalterErsetzen(
        kText, 3, 7, false, false, false, [](int id) {
            // Address 7 answers R, so that section stays and loses its mark, while the L section
            // keeps its mark and the closing "^". The A and T sections go.
            return id == 7 ? QStringLiteral("R") : QString();
        });
    EXPECT_EQ(out, QStringLiteral("Kopf\r\n^L\r\nLiefer\r\nRechnung\r\n^\r\nFuss"));
}

TEST(TextPlatzhalterErsetzen, KindModeForAnOrderBag) {
    const QString text = kText + QStringLiteral("\r\n^I\r\nIntern\r\n^\r\nEnde");
    EXPECT_EQ(vx::articles::TextPlatzhalterErsetzen(text, 2, 0, true, false, true),
              QStringLiteral("Kopf\r\nTasche\r\nRechnung\r\nFuss\r\nEnde"));
    // Group 0 returns the text untouched, marks included, while group 2 above keeps only the T and
    // R sections and drops all marks.
    EXPECT_EQ(vx::articles::TextPlatzhalterErsetzen(text, 0, 0, true, false, true), text);
}

class FindRecordUnlinked : public vx::test::ClientFixture {};

TEST_F(FindRecordUnlinked, ReadsTheGlnAndRestoresIndexAndMaster) {
    vx::db::Table& z = *dm->TZusatzadressen;
    add(z, {{"AdresseID", 5}, {"Name1", "Lager"}, {"GLN", "4012345000009"}});
    const int id = z.fieldByName(QStringLiteral("ID")).asInteger();
    // The link ties the table to the current address; the lookup has to find the record by its own
    // number all the same and then put index, source and fields back.
    z.setIndexName(QStringLiteral("AdresseIdx"));
    z.setMasterSource(dm->dataSource(dm->TAdressen));
    z.setMasterFields(QStringLiteral("ID"));
    // The second key matches no record and yields an empty GLN; the link must be restored on that
    // path too.
    for (const auto& [key, gln] : {std::pair{id, QStringLiteral("4012345000009")},
                                   std::pair{id + 100, QString()}}) {
        EXPECT_EQ(vx::core::FindRecordUnlinked(z, key), gln);
        EXPECT_EQ(z.indexName(), QStringLiteral("AdresseIdx"));
        EXPECT_EQ(z.masterSource(), dm->dataSource(dm->TAdressen));
        EXPECT_EQ(z.masterFields(), QStringLiteral("ID"));
    }
}

}  // namespace
