/*
 * Tests surcharge rules from the bare matching up to the positions they add to an invoice. The
 * first three tests need no database: they check bounds, list texts and the count report with
 * plain values. The others use a fixture with an invoice in edit state, three articles and a fake
 * price finding; they create rules, run InsertZusatzPositionen and compare the positions and the
 * messages shown. The last two cover what the rule table itself does on saving and deleting.
 */
#include "articles/pricing/ArtikelPreis.h"
#include "core/employees/EmployeeRights.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <QHash>

namespace {

using vx::beleg::ZusatzBeleg;
using vx::beleg::ZusatzRegel;
using vx::ui::MessageKind;

TEST(ZusatzRegelTest, BoundsAreInclusiveAndTheRuleChoosesNetOrGross) {
    // Net 100, gross 119 and weight 5; the bounds in the cases are set exactly on these figures or
    // just beside them.
    const ZusatzBeleg beleg{QStringLiteral("EUR"), 100.0, 119.0, 5.0};
    using G = std::optional<double>;
    struct Case {
        const char* name;
        G gewichtVon, gewichtBis, betragVon, betragBis;
        bool brutto;
        const char* waehrung;
        bool passt;
    };
    // The pair with 50 to 110 differs only in the `brutto` flag: 100 lies inside, 119 outside. An
    // empty currency fits every document, a set one must be equal.
    const Case cases[] = {
        {"no bounds", {}, {}, {}, {}, false, "", true},
        {"weight at the upper bound", {}, 5.0, {}, {}, false, "", true},
        {"weight above the upper bound", {}, 4.999, {}, {}, false, "", false},
        {"weight below the lower bound", 5.001, {}, {}, {}, false, "", false},
        {"total at the lower bound", {}, {}, 100.0, {}, false, "", true},
        {"net inside, gross above", {}, {}, 50.0, 110.0, false, "", true},
        {"gross compared", {}, {}, 50.0, 110.0, true, "", false},
        {"gross at the lower bound", {}, {}, 119.0, {}, true, "", true},
        {"same currency", {}, {}, {}, {}, false, "EUR", true},
        {"other currency", {}, {}, {}, {}, false, "CHF", false},
    };
    for (const Case& c : cases) {
        // A new rule for each case, so that no bound is carried over from the one before.
        ZusatzRegel r;
        r.gewichtVon = c.gewichtVon;
        r.gewichtBis = c.gewichtBis;
        r.betragVon = c.betragVon;
        r.betragBis = c.betragBis;
        r.brutto = c.brutto;
        r.waehrung = QString::fromLatin1(c.waehrung);
        EXPECT_EQ(vx::beleg::ZusatzRegelPasst(r, beleg), c.passt) << c.name;
    }
    // An empty total or weight counts as 0.
    ZusatzRegel bisNull;
    // A bound of 0 is a real bound, unlike a missing one; the default document passes only because
    // 0 <= 0.
    bisNull.gewichtBis = 0.0;
    bisNull.betragBis = 0.0;
    EXPECT_TRUE(vx::beleg::ZusatzRegelPasst(bisNull, ZusatzBeleg{}));
}

TEST(ZusatzRegelTest, TheListTextsOfTheBounds) {
    using vx::beleg::ZusatzBetragText;
    using vx::beleg::ZusatzGewichtText;
    // The numbers are passed as finished texts, so the decimal comma comes out unchanged.
    EXPECT_EQ(ZusatzGewichtText("1,235", "5"), "1,235 - 5 kg");
    EXPECT_EQ(ZusatzGewichtText("2", ""), "ab 2 kg");
    EXPECT_EQ(ZusatzGewichtText("", "5"), "bis 5 kg");
    EXPECT_EQ(ZusatzGewichtText("", ""), "");
    EXPECT_EQ(ZusatzBetragText("100", "500", "EUR", true, true),
              "100 - 500 EUR brutto nach Rabatt");
    // Nothing stands before the word "netto" here, yet its separating space remains.
    EXPECT_EQ(ZusatzBetragText("", "", "", false, false), " netto vor Rabatt");
    EXPECT_EQ(ZusatzBetragText("50", "", "", false, true), "ab 50 netto nach Rabatt");
}

TEST(ZusatzRegelTest, TheCountReport) {
    using vx::beleg::ZusatzBericht;
    // Checks that the optional is empty, meaning no message at all, not a message with empty text.
    EXPECT_FALSE(ZusatzBericht(0, false));
    ASSERT_TRUE(ZusatzBericht(0, true));
    EXPECT_TRUE(ZusatzBericht(0, true)->warnung);
    EXPECT_EQ(ZusatzBericht(0, true)->text, "Keine Zusatz-Position eingefügt!");
    EXPECT_EQ(ZusatzBericht(1, false)->text, "Eine Zusatz-Position eingefügt!");
    EXPECT_EQ(ZusatzBericht(3, false)->text, "3 Zusatz-Positionen eingefügt!");
    EXPECT_FALSE(ZusatzBericht(3, false)->warnung);
}

// An invoice of address 1000 in Germany being edited, with the editor's article take-over, a
// fake price finding and the client's rules.
class SurchargeRulesTest : public vx::test::BelegFixture {
protected:
    // The order of the steps matters: tax rate and currency first, then addresses and articles,
    // and the rule module last.
    SurchargeRulesTest() : kontext(*dm, module), artikel(kontext, view), modules(*dm) {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Kunde"}, {"LandIDa", "D"}});
        // Has no country on purpose; the test of address problems uses it.
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Ohne Land"}});
        dm->TAdressenLink->refresh();
        artikel.einstellungen = {};
        // Gives each article the price that ware() stored for it. A number not in `preise` would
        // get 0, and the finding would still count as successful.
        artikel.hooks.preisFinden = [this](const vx::articles::PreisAnfrage& a,
                                           vx::articles::PreisErgebnis& out) {
            out.preis = preise.value(a.artikel);
            return true;
        };
        ware("PORTO", "Porto", 4.90);
        ware("MAUT", "Maut", 2.50);
        ware("KLEIN", "Mindermengenzuschlag", 30.0);
        zusatz = vx::beleg::CheckDMBelegZusatz(modules);
    }
    // Creates the article and its price together, since the fake price finding knows only what is
    // entered here. The tax rate refers to the row with ID 1 made in the constructor.
    void ware(const char* ida, const char* text, double preis) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"ArtikelTyp", 1},
                                           {"Bezeichnung", text},
                                           {"TextInBeleg", 1},
                                           {"MwStSatzID", 1}});
        preise.insert(QString::fromLatin1(ida), preis);
    }
    // Fields not listed in `values` stay as append() left them until post(), where the module may
    // complete them; a rule given without LandIDa is one for every country.
    void regel(const char* name, vx::test::FieldValues values) {
        vx::db::Table& t = zusatz->TBelegZusatz;
        t.append();
        t.fieldByName("Bezeichnung").setValue(QString::fromUtf8(name));
        for (const vx::test::FieldValue& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
    }
    int einfuegen(bool melden) {
        return zusatz->InsertZusatzPositionen(melden, belege(), *dm->TBelegPositionen, artikel);
    }

    // Members are built in the order of declaration, and `artikel` receives `kontext` and `view`,
    // so it has to stay below both.
    vx::beleg::Kontext kontext;
    vx::beleg::NullEditorView view;
    vx::beleg::ArtikelInPosition artikel;
    vx::core::OptionalModules modules;
    vx::beleg::TDatenModulBelegZusatz* zusatz = nullptr;
    QHash<QString, double> preise;
};

TEST_F(SurchargeRulesTest, TheCountrysRulesComeFirstThenThoseForEveryCountry) {
    ASSERT_NE(zusatz, nullptr);
    // Created first on purpose: its position still comes second, so country goes before the order
    // of creation.
    regel("Porto überall", {{"ArtikelIDa", "PORTO"}});
    regel("Maut Deutschland", {{"ArtikelIDa", "MAUT"}, {"LandIDa", "D"}});
    regel("Maut Österreich", {{"ArtikelIDa", "MAUT"}, {"LandIDa", "A"}});
    // The document weighs 3 and this rule starts at 50, so KLEIN is left out; the Austrian rule
    // drops out because the address is in Germany.
    regel("Zu schwer", {{"ArtikelIDa", "KLEIN"}, {"GewichtVon", 50.0}});
    beleg({{"Gewicht", 3.0}, {"BetragNetto", 10.0}, {"BetragBrutto", 11.9}});
    dialogs.expect(MessageKind::Information, "2 Zusatz-Positionen eingefügt!");
    EXPECT_EQ(einfuegen(false), 2);
    EXPECT_EQ(rows(), (QStringList{"1=MAUT", "2=PORTO"}));
    // No quantity is given in the rule or the test; the added position has 1.
    EXPECT_EQ(pos(1, "Menge").toDouble(), 1.0);
    EXPECT_EQ(pos(2, "Bezeichnung").toString(), "Porto");
    EXPECT_DOUBLE_EQ(pos(2, "EinzelPreis").toDouble(), 4.90);
}

TEST_F(SurchargeRulesTest, AnAddressProblemStillAppliesTheRulesForEveryCountry) {
    regel("Porto überall", {{"ArtikelIDa", "PORTO"}});
    regel("Maut Deutschland", {{"ArtikelIDa", "MAUT"}, {"LandIDa", "D"}});
    struct Case {
        QVariant adresse;
        const char* fehler;
    };
    // Three ways of having no country: no address number, a number that no address has, and an
    // address without a country. In each the German rule is left out and PORTO is still added.
    const Case cases[] = {
        {QVariant(), "Der Beleg hat keine Adressnummer!"},
        {4711, "Beleg-Adresse Nummer 4711 nicht gefunden!"},
        {1001, "Die Adresse Nummer 1001 hat keine Länderkennung!"},
    };
    for (const Case& c : cases) {
        beleg();
        f("AdresseID").setValue(c.adresse);
        // The address error is expected before the count, as the country is determined before any
        // rule is applied.
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler))
            .expect(MessageKind::Information, "Eine Zusatz-Position eingefügt!");
        EXPECT_EQ(einfuegen(false), 1) << c.fehler;
        EXPECT_EQ(rows(), QStringList{"1=PORTO"}) << c.fehler;
        // Drops the edited document with its address, so the next case begins with a new one.
        belege().cancel();
    }
}

// The totals are read once: the first surcharge lifting the total above a bound does not take
// the next rule's position away.
TEST_F(SurchargeRulesTest, TheTotalsAreTakenBeforeTheFirstSurcharge) {
    // The net total of 15 fits both rules. KLEIN alone costs 30, which is above the bound of 25,
    // so a total read again after it would exclude PORTO.
    regel("Kleinauftrag", {{"ArtikelIDa", "KLEIN"}, {"BetragBis", 25.0}});
    regel("Porto bis 25", {{"ArtikelIDa", "PORTO"}, {"BetragBis", 25.0}});
    beleg({{"BetragNetto", 15.0}, {"BetragBrutto", 17.85}});
    dialogs.expect(MessageKind::Information, "2 Zusatz-Positionen eingefügt!");
    EXPECT_EQ(einfuegen(false), 2);
    // Proves that the total really rose above the bound; otherwise the two positions would show
    // nothing about when it was read.
    EXPECT_GT(f("BetragNetto").asFloat(), 25.0);
}

TEST_F(SurchargeRulesTest, AMissingArticleIsReportedAndNotCounted) {
    // No article WEG is created, so this rule matches but fails when applied. The rule after it
    // must still run.
    regel("Alt", {{"ArtikelIDa", "WEG"}});
    regel("Porto", {{"ArtikelIDa", "PORTO"}});
    beleg();
    dialogs.expect(MessageKind::Error, "Artikel \"WEG\" nicht gefunden!")
        .expect(MessageKind::Information, "Eine Zusatz-Position eingefügt!");
    EXPECT_EQ(einfuegen(true), 1);
    EXPECT_EQ(rows(), QStringList{"1=PORTO"});
}

TEST_F(SurchargeRulesTest, NothingHappensOutsideAnEditAndNothingAddedIsReportedOnlyWhenAsked) {
    regel("Zu schwer", {{"ArtikelIDa", "KLEIN"}, {"GewichtVon", 50.0}});
    beleg();
    // No message is expected here, so the run has to stay silent when it adds nothing and was not
    // asked to report.
    EXPECT_EQ(einfuegen(false), 0);
    dialogs.expect(MessageKind::Warning, "Keine Zusatz-Position eingefügt!");
    EXPECT_EQ(einfuegen(true), 0);
    // Ends the edit. The rule added next would match, so the following 0 comes from the document's
    // state, and even with `melden` set no warning appears.
    belege().post();
    regel("Porto", {{"ArtikelIDa", "PORTO"}});
    EXPECT_EQ(einfuegen(true), 0);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(SurchargeRulesTest, ASavedRuleIsRoundedStampedAndPlaced) {
    // Set before the rule is saved, because the rule below names no currency and is expected to
    // take this one.
    dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    regel("Gewicht", {{"ArtikelIDa", "PORTO"},
                      {"GewichtVon", 1.23456},
                      {"GewichtBis", 5.0},
                      {"BetragVon", 10.006}});
    vx::db::Table& t = zusatz->TBelegZusatz;
    // Reads the stored row again, so the checks see what was saved and not what is left in the
    // edit buffer.
    t.refresh();
    t.first();
    // Weights are kept to three decimals, amounts to two: 1.23456 becomes 1.235 and 10.006 becomes
    // 10.01.
    EXPECT_DOUBLE_EQ(t.fieldByName("GewichtVon").asFloat(), 1.235);
    EXPECT_DOUBLE_EQ(t.fieldByName("GewichtBis").asFloat(), 5.0);
    EXPECT_DOUBLE_EQ(t.fieldByName("BetragVon").asFloat(), 10.01);
    // A new rule takes its own ID as its position.
    EXPECT_EQ(t.fieldByName("Position").asInteger(), t.fieldByName("ID").asInteger());
    EXPECT_EQ(t.fieldByName("WaehrungIDa").asString(), "EUR");
    EXPECT_EQ(t.fieldByName("NachRabatt").asInteger(), 1);
    EXPECT_FALSE(t.fieldByName("ErfasstDatum").isNull());
    EXPECT_FALSE(t.fieldByName("GeaendertDatum").isNull());
    // The list texts are built from the rounded values, with decimal comma and without trailing
    // zeros, so 5.0 shows as "5".
    EXPECT_EQ(t.fieldByName("Gewicht").asString(), "1,235 - 5 kg");
    EXPECT_EQ(t.fieldByName("Betrag").asString(), "ab 10,01 EUR netto nach Rabatt");
}

TEST_F(SurchargeRulesTest, AReadOnlyEmployeeChangesNoRule) {
    // The rule has to exist before the login, since saving is refused afterwards.
    regel("Porto", {{"ArtikelIDa", "PORTO"}});
    login(1, true, true);
    vx::db::Table& t = zusatz->TBelegZusatz;
    // One message for the refused post, one for the refused delete.
    dialogs.expect(MessageKind::Error, "Sie haben Nur-Lese-Status!")
        .expect(MessageKind::Error, "Sie haben Nur-Lese-Status!");
    t.first();
    // Opening the edit and setting a field still work; the refusal comes only on post().
    t.edit();
    t.fieldByName("Bezeichnung").setValue(QStringLiteral("Geändert"));
    EXPECT_THROW(t.post(), vx::db::Aborted);
    // The aborted post leaves the change pending; it is discarded before the delete is tried.
    t.cancel();
    EXPECT_THROW(t.deleteRecord(), vx::db::Aborted);
    t.refresh();
    EXPECT_EQ(t.recordCount(), 1);
}

}  // namespace
