#include "document_editor/BelegAnzeige.h"

#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::AnzeigeMerkmale;
using vx::beleg::BelegDatenAenderung;
using vx::beleg::BelegZustandAenderung;
using vx::beleg::ControlState;
using vx::beleg::LayoutSpec;
using vx::beleg::ZustandLage;

class BelegAnzeigeTest : public vx::test::BelegFixture {
protected:
    LayoutSpec alle() { return BelegDatenAenderung(belege(), QString(), m); }
    LayoutSpec nur(const char* feld) {
        return BelegDatenAenderung(belege(), QString::fromLatin1(feld), m);
    }
    static ControlState an(const LayoutSpec& l, const char* name) {
        const ControlState* c = l.find(QString::fromLatin1(name));
        return c ? *c : ControlState{};
    }
    AnzeigeMerkmale m;
};

// The final-invoice controls follow the source kind, the second VAT amount and the partial
// amount; once partial invoices exist the sums rows show volume, partial sum and rest.
TEST_F(BelegAnzeigeTest, AnInvoiceFromAnOrderOffersPartialAndFinalInvoice) {
    const struct {
        int quelle;
        QVariant mwst2, abschlagNetto;
        bool abschlag;
        bool box, knopf;
        const char* hint;
    } faelle[] = {
        {2, {}, {}, false, true, true, "In Schlussrechnung wandeln"},
        {1, {}, {}, false, false, false, "In Schlussrechnung wandeln"},
        {2, 5.0, {}, false, false, true, "In Schlussrechnung wandeln"},
        {2, {}, 100.0, false, false, true, "Schlussrechnung rückgängig machen"},
        {2, {}, {}, true, true, false, "In Schlussrechnung wandeln"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.quelle);
        beleg({{"UebernommenAusArtID", c.quelle},
               {"UebernommenAusID", 7},
               {"MwStBetrag2", c.mwst2},
               {"AbschlagNetto", c.abschlagNetto},
               {"Abschlag", c.abschlag}});
        const LayoutSpec l = alle();
        EXPECT_EQ(an(l, "CheckBoxAbschlag").visible, c.box);
        EXPECT_EQ(an(l, "ButtonAbschluss").visible, c.knopf);
        EXPECT_EQ(an(l, "ButtonAbschluss").hint, QString::fromUtf8(c.hint));
        belege().cancel();
    }
    beleg({{"BetragBrutto", 1190.0}, {"AbschlagNetto", 100.0}, {"AbschlagMwSt", 19.0}});
    const LayoutSpec l = nur("AbschlagNetto");
    EXPECT_EQ(an(l, "LabelMwSt2").caption, QStringLiteral("= Auftragsvolumen"));
    EXPECT_EQ(an(l, "LabelMwSt3").caption, QStringLiteral("- Summe Abschläge"));
    EXPECT_EQ(an(l, "EditMwStBetrag2").field, QStringLiteral("BetragBrutto"));
    EXPECT_EQ(an(l, "EditMwStBetrag3").field, QStringLiteral("AbschlagSumme"));
    EXPECT_EQ(an(l, "EditBetragBrutto").field, QStringLiteral("Endbetrag"));
    EXPECT_EQ(an(l, "EditMwStSatz2").visible, false);
    // A field of no rule of its own shows nothing.
    EXPECT_TRUE(nur("Betreff").empty());
}

TEST_F(BelegAnzeigeTest, ANamedFieldRunsOnlyItsOwnRules) {
    beleg({{"Zeile2", "Muster GmbH"}, {"Zeile6", "12345 Ort"}, {"Status", 1}});
    const LayoutSpec l = nur("Zeile2");
    EXPECT_EQ(an(l, "StaticTextKunde").caption, QStringLiteral(" Muster GmbH  /  12345 Ort"));
    EXPECT_EQ(l.find(QStringLiteral("StaticTextStatus")), nullptr);
    EXPECT_EQ(an(alle(), "StaticTextStatus").caption, QStringLiteral(" erfasst"));
    EXPECT_EQ(an(alle(), "StaticTextID").caption, QStringLiteral("1 "));
    EXPECT_EQ(an(alle(), "StaticTextDatum").caption, QStringLiteral(" 01.04.2026"));
}

TEST_F(BelegAnzeigeTest, KindCaptionsForDocumentsAndContracts) {
    beleg({{"ArtID", 4}});
    EXPECT_EQ(an(nur("ArtID"), "StaticTextBelegart").caption, QStringLiteral(" 4 - Rechnung"));
    EXPECT_EQ(an(nur("ArtID"), "LabelDebKredKonto").caption, QStringLiteral("Debitorenkonto"));
    EXPECT_EQ(an(nur("ArtID"), "ButtonLieferscheine").visible, true);
    f("ArtID").setValue(-4);
    EXPECT_EQ(an(nur("ArtID"), "StaticTextBelegart").caption,
              QStringLiteral(" Vertrag: 4 - Rechnung"));
    f("ArtID").setValue(10);
    EXPECT_EQ(an(nur("ArtID"), "LabelDebKredKonto").caption, QStringLiteral("Kreditorenkonto"));
}

TEST_F(BelegAnzeigeTest, RevenueIsShownCodedUnlessTheWorkstationShowsItInTheClear) {
    m.PreisCode = QStringLiteral("ABCDEFGHIJ");
    beleg({{"ErloesBetrag", 12.5}, {"Erloesprozent", 25.0}, {"EK", 37.5}});
    EXPECT_EQ(an(nur("ErloesBetrag"), "StaticTextErloes").caption,
              QStringLiteral("25,00 %  /  12,50 EUR "));
    for (int modus : {1, 2}) {
        m.EinkaufspreisAnzeige = modus;
        const QString erloes =
            an(nur("ErloesBetrag"), "StaticTextErloes").caption.value_or(QString());
        EXPECT_FALSE(erloes.contains(QStringLiteral("12"))) << erloes.toStdString();
        EXPECT_FALSE(an(nur("BetragBrutto"), "StaticTextEK").caption->contains(u'3'));
    }
}

TEST_F(BelegAnzeigeTest, DiscountRowsAndClearButtons) {
    m.GesamtRabatt = false;
    beleg();
    LayoutSpec l = nur("RabattProzent");
    EXPECT_EQ(an(l, "EditRabattProzent").visible, false);
    EXPECT_EQ(an(l, "EditRabatt").visible, false);
    f("RabattProzent").setValue(5.0);
    l = nur("RabattProzent");
    EXPECT_EQ(an(l, "EditRabattProzent").visible, true);
    EXPECT_EQ(an(l, "EditRabatt").visible, true);
    EXPECT_EQ(an(l, "LabelRabattProzent").caption, QStringLiteral("% auf"));

    EXPECT_EQ(an(nur("WaehrungIDa"), "ButtonDelWaehrung").enabled, true);
    f("WaehrungIDa").clear();
    EXPECT_EQ(an(nur("WaehrungIDa"), "ButtonDelWaehrung").enabled, false);
    f("PreisStaffel").setValue(0);
    EXPECT_EQ(an(nur("PreisStaffel"), "ButtonDelPreisStaffel").enabled, false);
    f("PreisStaffel").setValue(2);
    EXPECT_EQ(an(nur("PreisStaffel"), "ButtonDelPreisStaffel").enabled, true);
}

TEST_F(BelegAnzeigeTest, TheContactPersonsLineIsTeal) {
    const QColor teal(0x00, 0x80, 0x80);
    const struct {
        QVariant partner;
        int zeile;
        bool drei, vier;
    } faelle[] = {
        {5, 4, false, true}, {5, 2, true, false}, {5, 0, false, false}, {{}, 4, false, false}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.zeile);
        beleg({{"AnprechpartnerID", c.partner}, {"AnsprechpartnerZeile", c.zeile}});
        const LayoutSpec l = nur("AnsprechpartnerZeile");
        EXPECT_EQ(an(l, "EditZeile3").color == teal, c.drei);
        EXPECT_EQ(an(l, "EditZeile4").color == teal, c.vier);
        belege().cancel();
    }
}

TEST_F(BelegAnzeigeTest, TakenOverFromNamesTheSourceKindAndNumber) {
    beleg({{"UebernommenAusArtID", 2}, {"UebernommenAusID", 17}});
    EXPECT_EQ(vx::beleg::UebernommenAusText(belege()),
              QStringLiteral(" Übernommen aus Auftrag Nr. 17"));
    f("UebernommenAusArtID").setValue(-4);
    EXPECT_EQ(vx::beleg::UebernommenAusText(belege()),
              QStringLiteral(" Übernommen aus Vertrags-Rechnung Nr. 17"));
    f("UebernommenAusArtID").setValue(44);
    EXPECT_EQ(vx::beleg::UebernommenAusText(belege()), QStringLiteral(" Fehler in Übernahmedaten"));
    f("UebernommenAusID").clear();
    EXPECT_EQ(vx::beleg::UebernommenAusText(belege()), QString());
}

TEST(BelegZustandAenderung, ReadOnlyByWhatTheDocumentStillAllows) {
    const struct {
        bool bearbeiten, beleg, preise, vertrag;
        bool datum, adresse, artikel, preis;
    } faelle[] = {
        {true, true, true, false, false, false, false, false},
        {false, true, true, false, true, false, false, false},
        {true, false, true, false, true, true, true, false},
        {true, true, false, false, false, false, false, true},
        {true, true, true, true, false, true, false, false},
    };
    for (const auto& c : faelle) {
        ZustandLage z;
        z.Bearbeiten = c.bearbeiten;
        z.BelegEditierbar = c.beleg;
        z.PreiseEditierbar = c.preise;
        z.Vertragsmodus = c.vertrag;
        const LayoutSpec l = BelegZustandAenderung(z);
        EXPECT_EQ(l.find(QStringLiteral("EditBelegeBelegDatum"))->readOnly, c.datum);
        EXPECT_EQ(l.find(QStringLiteral("EditAdresseID"))->readOnly, c.adresse);
        EXPECT_EQ(l.find(QStringLiteral("EditArtikelIDa"))->readOnly, c.artikel);
        EXPECT_EQ(l.find(QStringLiteral("EditEinzelPreis"))->readOnly, c.preis);
        EXPECT_EQ(l.find(QStringLiteral("EditGueltigBis"))->readOnly, !c.bearbeiten);
    }
}

}  // namespace
