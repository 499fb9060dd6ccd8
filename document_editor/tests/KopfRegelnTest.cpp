/*
 * Checks the rules behind the document header's controls: switching between gross and net prices,
 * the VAT-free flag, captions, lookups, projects and dates. Price arithmetic and caption texts are
 * tested as free functions; the rest works on a document held in edit state. The check box
 * handlers take the wanted tick and return the one to show, which is the stored state when a
 * change is refused. Dialog answers and picker results are set before the call they steer.
 */
#include "core/tools/Clock.h"
#include "document_editor/KopfRegeln.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/FeldZugriff.h"
#include "platform/ui/Catalogue.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::KopfRegeln;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Without brutto the price is divided by 1 plus the rate, with it multiplied, and each result is
// rounded to two decimals. 10.00 / 1.19 gives 8.40, and 8.40 * 1.19 = 9.996 rounds back to 10.00.
// For 0.03 the result is again 0.03, but the way back gives 0.0357, rounded 0.04, so stimmt is
// false.
TEST(PreisUmkehrenTest, TheWayBackMustGiveTheOldPrice) {
    const struct {
        double preis, satz;
        bool brutto;
        double neu, zurueck;
        bool stimmt;
    } faelle[] = {
        {10.00, 19, false, 8.40, 10.00, true}, {0.03, 19, false, 0.03, 0.04, false},
        {8.40, 19, true, 10.00, 8.40, true},   {100.00, 7, false, 93.46, 100.00, true},
        {0.01, 19, true, 0.01, 0.01, true},    {5.00, 0, false, 5.00, 5.00, true},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.preis);
        const vx::beleg::PreisUmkehrung u = vx::beleg::PreisUmkehren(c.preis, c.satz, c.brutto, 2);
        EXPECT_DOUBLE_EQ(u.preis, c.neu);
        EXPECT_DOUBLE_EQ(u.zurueck, c.zurueck);
        EXPECT_EQ(u.stimmt, c.stimmt);
    }
    EXPECT_EQ(vx::beleg::UmkehrFehlerText(1234.5, 2, QStringLiteral("EUR")),
              QStringLiteral("Rundungsfehler bei der Umkehrung der Brutto/Netto-Umrechnung!\r"
                             "(1.234,50 EUR)"));
}

TEST(BruttoNettoBeschriftungTest, GrossAndNetCaptions) {
    const vx::beleg::BruttoNettoTexte brutto = vx::beleg::BruttoNettoBeschriftung(true, true);
    EXPECT_EQ(brutto.summe, QStringLiteral("Summe brutto"));
    EXPECT_EQ(brutto.kalkulation, QStringLiteral("Brutto-VK"));
    EXPECT_EQ(brutto.ek, QStringLiteral("Brutto-EK"));
    EXPECT_EQ(brutto.summeVK, QStringLiteral("Endbetrag"));
    EXPECT_TRUE(vx::beleg::BruttoNettoBeschriftung(true, false).summeVK.isEmpty())
        << "without AnzeigeSummeBrutto the label stays";
    const vx::beleg::BruttoNettoTexte netto = vx::beleg::BruttoNettoBeschriftung(false, true);
    EXPECT_EQ(netto.summe, QStringLiteral("Summe netto"));
    EXPECT_EQ(netto.kalkulation, QStringLiteral("Netto-VK"));
    EXPECT_EQ(netto.ek, QStringLiteral("Netto-EK"));
    EXPECT_EQ(netto.summeVK, QStringLiteral("Summe VK"));
}

// An invoice of customer 1000 in edit state with one position of A1 at 10.00.
class KopfRegelnTest : public vx::test::UebernahmeFixture {
protected:
    // The handlers change fields only while the header is in edit state, so editing starts here.
    // The positions are set to the first row because the price inversion works on the current one.
    // katalog must stay declared before regeln, which is built from it.
    KopfRegelnTest() : regeln(kontext, katalog) {
        id = dokument(4, 1, {{"A1", 1, 10.0}});
        belege().edit();
        kontext.TBelegPositionen.refresh();
        kontext.TBelegPositionen.first();
        for (const char* name : {"WaehrungWaehlen", "EingabeListeWaehlen"}) {
            const QString n = QLatin1String(name);
            // The pickers only note how they were opened and return antwort. The note is the name,
            // a colon, the art argument and, in take mode, ":nehmen"; without an art two colons
            // meet, as in "WaehrungWaehlen::nehmen".
            katalog.addPicker(n, [this, n](const vx::ui::PickRequest& r) {
                geoeffnet << n + QLatin1Char(':') + r.args.value(QStringLiteral("art")).toString() +
                                 (r.takeMode ? QStringLiteral(":nehmen") : QString());
                return antwort;
            });
        }
    }
    // Runs before the base fixture's destructor, so open edits are dropped first. The state is
    // asked for because some tests have already cancelled the header.
    ~KopfRegelnTest() override {
        if (vx::documents::bearbeitet(kontext.TBelegPositionen))
            kontext.TBelegPositionen.cancel();
        if (vx::documents::bearbeitet(belege()))
            belege().cancel();
    }
    double preis() { return kontext.TBelegPositionen.fieldByName("EinzelPreis").asFloat(); }
    // Rereads the table, so the value is the posted one and not that of an edit buffer.
    double gespeicherterPreis() {
        kontext.TBelegPositionen.refresh();
        kontext.TBelegPositionen.first();
        return preis();
    }

    vx::ui::Catalogue katalog;
    KopfRegeln regeln;
    int id = 0;
    QStringList geoeffnet;
    std::optional<QString> antwort;
};

TEST_F(KopfRegelnTest, InvertingANetPriceIsSilentWhenTheWayBackFits) {
    regeln.PositionPreisUmkehren();
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(), 8.40);
}

// The dialog names 0.04, the price after the way back, not the 0.03 it started from. The final
// 0.03 is also the converted price, 0.0252 rounded.
TEST_F(KopfRegelnTest, ARoundingLossIsReportedWithTheWayBack) {
    kontext.TBelegPositionen.edit();
    kontext.TBelegPositionen.fieldByName("EinzelPreis").setValue(0.03);
    dialogs.expect(MessageKind::Information,
                   "Rundungsfehler bei der Umkehrung der Brutto/Netto-Umrechnung!\r(0,04 EUR)");
    regeln.PositionPreisUmkehren();
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(), 0.03);
}

TEST_F(KopfRegelnTest, AnUnknownRateLeavesThePrice) {
    kontext.TBelegPositionen.edit();
    // No tax rate is found under 9, so there is nothing to convert with and the price is left
    // alone.
    kontext.TBelegPositionen.fieldByName("MwStSatzID").setValue(9);
    dialogs.expect(MessageKind::Information, "Umsatzsteuersatz der Position nicht gefunden!");
    regeln.PositionPreisUmkehren();
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(), 10.0);
}

TEST_F(KopfRegelnTest, GrossPricesOnABookedDocumentAreRefused) {
    kontext.schalter.PreiseEditierbar = false;
    dialogs.expect(MessageKind::Error,
                   "Der Beleg wurde bereits gebucht,\rSie müssen ihn stornieren, bevor Sie dieses "
                   "Feld ändern können!");
    // The refusal comes before the conversion question, which is why only the error is scripted.
    EXPECT_FALSE(regeln.CheckBoxBruttopreiseClick(true, true));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(f("Bruttopreise").asBoolean());
}

// Cancel abandons the switch, so flag and price stay. No sets the flag and keeps 10.00 as the
// gross price. Yes sets it and converts, 10.00 * 1.19 = 11.90, and the document's gross total
// follows.
TEST_F(KopfRegelnTest, TheConversionQuestionDecidesThePrices) {
    const struct {
        DialogResult antwort;
        bool zeigt;
        double preis;
    } faelle[] = {
        {DialogResult::Cancel, false, 10.0},
        {DialogResult::No, true, 10.0},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(int(c.antwort));
        // A No leaves the flag set, so each switch has to start again from net.
        f("Bruttopreise").setValue(false);
        dialogs.expect(MessageKind::Confirmation, "Preise der Positionen umrechnen?", c.antwort);
        EXPECT_EQ(regeln.CheckBoxBruttopreiseClick(true, true), c.zeigt);
        dialogs.verifyAllUsed();
        EXPECT_EQ(f("Bruttopreise").asBoolean(), c.zeigt);
        EXPECT_DOUBLE_EQ(gespeicherterPreis(), c.preis);
    }
    f("Bruttopreise").setValue(false);
    dialogs.expect(MessageKind::Confirmation, "Preise der Positionen umrechnen?",
                   DialogResult::Yes);
    EXPECT_TRUE(regeln.CheckBoxBruttopreiseClick(true, true));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(f("Bruttopreise").asBoolean());
    EXPECT_NEAR(gespeicherterPreis(), 11.90, 1e-9);
    EXPECT_NEAR(f("BetragBrutto").asFloat(), 11.90, 1e-9);
    // Nothing happens while the editor is hidden or the document is not edited.
    EXPECT_TRUE(regeln.CheckBoxBruttopreiseClick(false, false));
    belege().cancel();
    // Cancelling the header has also taken back the flag, and without an edit the wanted tick is
    // ignored: the stored false is returned.
    EXPECT_FALSE(regeln.CheckBoxBruttopreiseClick(true, true));
    dialogs.verifyAllUsed();
}

TEST_F(KopfRegelnTest, VatFreeIsRefusedInAccountingAndAsksForGrossPrices) {
    // Status 17 is checked first, so the question about gross prices is not reached.
    f("Status").setValue(17);
    dialogs.expect(MessageKind::Error,
                   "Der Beleg hat den Status \"Fibu\".\rDie "
                   "Umsatzsteuerberechnung kann nicht geändert werden!");
    EXPECT_FALSE(regeln.CheckBoxMwStfreiClick(true, true));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(f("MwStfrei").asBoolean());

    f("Status").setValue(1);
    f("Bruttopreise").setValue(true);
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg verwendet Bruttopreise!\rSollen diese umgerechnet werden?",
                   DialogResult::Cancel);
    EXPECT_FALSE(regeln.CheckBoxMwStfreiClick(true, true));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(f("MwStfrei").asBoolean()) << "Cancel puts the box back";

    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg verwendet Bruttopreise!\rSollen diese umgerechnet werden?",
                   DialogResult::No);
    // No keeps the prices but still sets the flag. The warning follows because a VAT-free document
    // may carry a zone other than the domestic one.
    dialogs.expect(MessageKind::Warning, "Überprüfen Sie die Fibu-Zone!");
    EXPECT_TRUE(regeln.CheckBoxMwStfreiClick(true, true));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(f("MwStfrei").asBoolean());

    f("FiBuZone").setValue(2);
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg verwendet Bruttopreise!\rSollen diese umgerechnet werden?",
                   DialogResult::No);
    // The first argument is the new tick. Clearing it asks about the gross prices again and then
    // resets zone 2 to 0.
    EXPECT_FALSE(regeln.CheckBoxMwStfreiClick(false, true));
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("FiBuZone").asInteger(), 0) << "no longer VAT-free: domestic zone";
}

TEST_F(KopfRegelnTest, TheCaptionsFollowGrossPricesOutsideVatFree) {
    // Gross is displayed only when Bruttopreise is set and MwStfrei is not. The call compares this
    // with what it last reported and returns a value only on a difference; a new object starts
    // from net, so the first call returns nothing.
    EXPECT_EQ(regeln.BruttoAnzeigeWechsel(), std::nullopt);
    f("Bruttopreise").setValue(true);
    EXPECT_EQ(regeln.BruttoAnzeigeWechsel(), std::optional<bool>(true));
    EXPECT_EQ(regeln.BruttoAnzeigeWechsel(), std::nullopt) << "only a change counts";
    f("MwStfrei").setValue(true);
    EXPECT_EQ(regeln.BruttoAnzeigeWechsel(), std::optional<bool>(false));

    EXPECT_FALSE(regeln.mwstFreiNurLesen());
    EXPECT_FALSE(regeln.bruttopreiseNurLesen());
    f("Bruttopreise").setValue(false);
    EXPECT_TRUE(regeln.mwstFreiNurLesen());
    dm->Mandant.UmsatzsteuerSystem = 2;
    EXPECT_TRUE(regeln.bruttopreiseNurLesen());
    // The setting belongs to dm and not to the edited header, so the cancel in the destructor
    // would not undo it.
    dm->Mandant.UmsatzsteuerSystem = 0;
}

TEST_F(KopfRegelnTest, CurrencyAndLanguageAreTakenOnlyWhileEditable) {
    antwort = QStringLiteral("CHF");
    // The document's own rule asks about the positions of a new currency.
    dialogs.expect(MessageKind::Confirmation,
                   "Sie haben die Beleg-Währung von EUR nach CHF geändert.\nSollen die Positionen "
                   "umgerechnet werden?",
                   DialogResult::No);
    regeln.ButtonWaehrungenClick();
    antwort = QStringLiteral("E");
    regeln.ButtonSpracheClick();
    EXPECT_EQ(geoeffnet, (QStringList{"WaehrungWaehlen::nehmen", "EingabeListeWaehlen:3:nehmen"}));
    EXPECT_EQ(f("WaehrungIDa").asString(), QStringLiteral("CHF"));
    EXPECT_EQ(f("SpracheIDa").asString(), QStringLiteral("E"));
    dialogs.verifyAllUsed();

    geoeffnet.clear();
    // A locked document still allows looking: the pickers open without take mode and the answers
    // are dropped. No currency question is scripted, since the field does not change.
    kontext.schalter.BelegEditierbar = false;
    antwort = QStringLiteral("USD");
    regeln.ButtonWaehrungenClick();
    regeln.ButtonSpracheClick();
    EXPECT_EQ(geoeffnet, (QStringList{"WaehrungWaehlen:", "EingabeListeWaehlen:3"}))
        << "opened for looking only";
    EXPECT_EQ(f("WaehrungIDa").asString(), QStringLiteral("CHF"));
    EXPECT_EQ(f("SpracheIDa").asString(), QStringLiteral("E"));
}

TEST_F(KopfRegelnTest, DelEmptiesALookupFieldWhileEditing) {
    EXPECT_EQ(vx::beleg::KopfLookupFeld(QStringLiteral("ComboBoxSachbearbeiter")),
              QStringLiteral("Mitarbeiter2ID"));
    EXPECT_EQ(vx::beleg::KopfLookupFeld(QStringLiteral("ComboBoxTBSFuss2")),
              QStringLiteral("TBSFuss2IDa"));
    EXPECT_TRUE(vx::beleg::KopfLookupFeld(QStringLiteral("ComboBoxWaehrung")).isEmpty());
    f("TourIDa").setValue(QStringLiteral("NORD"));
    f("ProjektID").setValue(5);
    regeln.LookupKeyDown(Qt::Key_A, QStringLiteral("TourIDa"));
    EXPECT_EQ(f("TourIDa").asString(), QStringLiteral("NORD"));
    regeln.LookupKeyDown(Qt::Key_Delete, QStringLiteral("TourIDa"));
    regeln.EditProjektKeyDown(Qt::Key_Delete);
    EXPECT_TRUE(f("TourIDa").isNull());
    EXPECT_TRUE(f("ProjektID").isNull());
}

TEST_F(KopfRegelnTest, TheProjectListIsFilteredByTheAnswer) {
    vx::test::addPlain(*dm->TAdressen,
                       {{"ID", 1001}, {"Name1", "Muster"}, {"Plz", "50667"}, {"Ort", "Köln"}});
    f("AdresseID").setValue(1001);
    QStringList aufrufe;
    // Yes passes the document's address and a title made from its record, No passes -1 with the
    // general title, and Cancel opens nothing. The last click, with false, neither asks nor opens
    // the list, so four clicks leave two calls.
    regeln.projektListe = [&](int adresse, const QString& titel, bool trenner) {
        aufrufe << QString::number(adresse) + QLatin1Char('|') + titel + QLatin1Char('|') +
                       (trenner ? QLatin1Char('T') : QLatin1Char('-'));
        return std::optional<int>(7);
    };
    const QString frage = QStringLiteral("Kundenspezifische Projekte?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Cancel);
    regeln.SpeedButtonProjektClick(true);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    regeln.SpeedButtonProjektClick(true);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    regeln.SpeedButtonProjektClick(true);
    regeln.SpeedButtonProjektClick(false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(aufrufe, (QStringList{"1001|Projekte - 1001 - Muster,  50667 Köln|T",
                                    "-1|Allgemeine Projekte|T"}));
    EXPECT_EQ(f("ProjektID").asInteger(), 7);
}

TEST_F(KopfRegelnTest, TheValidUntilDateIsCompletedTowardsTheFuture) {
    // Fixes today's date for the whole test. "10.01." has no year, and 10 January 2026 is already
    // past on 20 November 2026, so the year becomes 2027. An empty entry clears the field.
    const vx::core::FixedClock heute(QDate(2026, 11, 20));
    regeln.EditGueltigBisExit(QStringLiteral("10.01."));
    EXPECT_EQ(f("GueltigBis").asDate(), QDate(2027, 1, 10));
    regeln.EditGueltigBisExit(QString());
    EXPECT_TRUE(f("GueltigBis").isNull());
    belege().cancel();
    regeln.EditGueltigBisExit(QStringLiteral("10.01."));
    EXPECT_TRUE(f("GueltigBis").isNull()) << "browsing takes nothing";
}

}  // namespace
