#include "document_editor/ArtikelInPosition.h"
#include "document_editor/BelegWizard.h"
#include "document_editor/EditorView.h"
#include "document_editor/PositionListe.h"
#include "document_editor/tests/AdressFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::BelegWizard;
using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(BelegWizardRegeln, TheLotControlsNeedTheSwitchALotKindAndALotArticle) {
    struct Case {
        bool lose;
        int art, typ;
        bool shown;
    };
    const Case cases[] = {{true, 3, 9, true},  {true, 5, 9, true},  {true, 6, 9, true},
                          {true, 7, 9, true},  {true, 4, 9, false}, {true, 1, 9, false},
                          {true, 3, 2, false}, {false, 3, 9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(vx::beleg::LosControlsSichtbar(c.lose, c.art, c.typ), c.shown)
            << c.lose << " " << c.art << " " << c.typ;
}

TEST(BelegWizardRegeln, ThePositionBoxFollowsTheGroupAndTheOrderTypesFees) {
    struct Case {
        int gruppe;
        bool preise;
        bool gebuehren, beschriftung, produktion;
        int laenge;
    };
    const Case cases[] = {{2, true, true, true, true, 50},    {10, true, true, true, true, 50},
                          {2, false, false, true, true, 25},  {1, true, false, false, true, 25},
                          {4, true, false, false, false, 25}, {3, false, false, false, false, 25}};
    for (const Case& c : cases) {
        const vx::beleg::PositionBox box = vx::beleg::PositionBoxFuer(c.gruppe, c.preise);
        SCOPED_TRACE(c.gruppe);
        EXPECT_EQ(box.gebuehren, c.gebuehren);
        EXPECT_EQ(box.mengeNurLesen, c.gebuehren);
        EXPECT_EQ(box.objekt, c.gebuehren);
        EXPECT_EQ(box.beschriftung, c.beschriftung);
        EXPECT_EQ(box.produktion, c.produktion);
        EXPECT_EQ(box.beschriftungLaenge, c.laenge);
    }
}

TEST(BelegWizardRegeln, PurchasePricesShowInClearCodedOrNotAtAll) {
    const vx::beleg::EinkaufAnzeige klar = vx::beleg::EinkaufAnzeigeFuer(0);
    EXPECT_EQ(klar.ekFeld, QStringLiteral("EKNetto"));
    EXPECT_EQ(klar.erloesLabel, QStringLiteral("Erlös o. Skonto"));
    EXPECT_TRUE(klar.ek && klar.erloesProzent && klar.erloesBetrag);
    const vx::beleg::EinkaufAnzeige code = vx::beleg::EinkaufAnzeigeFuer(1);
    EXPECT_EQ(code.ekFeld, QStringLiteral("EKNettoCode"));
    EXPECT_EQ(code.erloesFeld, QStringLiteral("ErloesBetragCode"));
    EXPECT_EQ(code.erloesLabel, QStringLiteral("Intern"));
    EXPECT_TRUE(code.ek && !code.erloesProzent && code.erloesBetrag);
    const vx::beleg::EinkaufAnzeige aus = vx::beleg::EinkaufAnzeigeFuer(2);
    EXPECT_FALSE(aus.ek || aus.erloesProzent || aus.erloesBetrag);
}

TEST(BelegWizardRegeln, TheCaptionNamesTheKindAndTheOrderType) {
    EXPECT_EQ(vx::beleg::BelegWizardTitel(5, {}),
              QStringLiteral("Beleg-Assistent: Lieferschein & Rechnung"));
    EXPECT_EQ(vx::beleg::BelegWizardTitel(2, QStringLiteral("Druck")),
              QStringLiteral("Beleg-Assistent: Auftrag / Druck"));
}

// A new document of the client being entered through the wizard's steps on a window-less
// editor: two addresses share a match code, one has its own; the number is drawn by a fake.
class BelegWizardTest : public vx::test::AdressFixture {
protected:
    BelegWizardTest()
        : artikel(kontext, view),
          liste(kontext, view, artikel),
          wizard(kontext, adresse, liste, artikel) {
        adresseAnlegen(1000, {{"MatchCode", "MUSTER"}, {"Name1", "Muster GmbH"}});
        adresseAnlegen(1001, {{"MatchCode", "MEIER"}, {"Name1", "Meier Eins"}});
        adresseAnlegen(1002, {{"MatchCode", "MEIER"}, {"Name1", "Meier Zwei"}});
        ware("SCHRAUBE", "Schraube M4", {});
        ware("DOSE", "Dose", {{"EANCode", "4001"}});
        ware("4001", "Nummer aus Ziffern", {});
        artikel.hooks.preisFinden = [](const vx::articles::PreisAnfrage&,
                                       vx::articles::PreisErgebnis&) { return false; };
        wizard.artikelText = [this] { return getippt; };
        wizard.fokus = [this](BelegWizard::Fokus f) { fokusse << f; };
        wizard.nummerVergeben = [this] {
            f("ID").setValue(77);
            return true;
        };
        wizard.auftragTextSpeichern = [this](const QString& text) { auftragsTexte << text; };
    }
    ~BelegWizardTest() override {
        for (vx::db::Table* t : {&positionen(), dm->TAdressen})
            if (t->state() != State::Browse)
                t->cancel();
        verwerfen();
    }

    // Drops the new document; a number that stays used keeps it as an aborted entry.
    void verwerfen() {
        if (belege().state() == State::Browse)
            return;
        try {
            belege().cancel();
        } catch (const vx::db::Aborted&) {
        }
    }
    void ware(const char* ida, const char* text, vx::test::FieldValues extra) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"ArtikelTyp", 2},
                                           {"Bezeichnung", text},
                                           {"MwStSatzID", 1},
                                           {"TextInBeleg", 1}});
        vx::db::Table& a = *dm->TArtikel;
        a.refresh();
        if (!extra.size())
            return;
        ASSERT_TRUE(a.locate(QStringLiteral("IDa"), {QString::fromLatin1(ida)}));
        a.edit();
        for (const vx::test::FieldValue& v : extra)
            a.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        a.post();
    }
    // The shell's new document of `gruppe`, the wizard reset as it is shown.
    void neu(int gruppe) {
        belege().append();
        f("GruppeID").setValue(gruppe);
        f("ArtID").setValue(gruppe);
        f("Belegdatum").setValue(QDate(2026, 4, 1));
        wizard.ResetWizard();
    }
    void matchCode(const char* text) {
        wizard.EditMatchCodeEnter(f("MatchCode").asString());
        f("MatchCode").setValue(QString::fromLatin1(text));
        wizard.EditMatchCodeExit(QString::fromLatin1(text));
    }
    // Step 1 with the address of match code MUSTER: the document is numbered.
    void zuPositionen() {
        matchCode("MUSTER");
        wizard.ButtonWeiterClick();
        ASSERT_EQ(wizard.schritt(), BelegWizard::Positionen);
    }
    // Types an article number into the current position.
    void tippen(const char* text) {
        getippt = QString::fromLatin1(text);
        positionen().fieldByName(QStringLiteral("ArtikelIDa")).setValue(getippt);
        wizard.CheckArtikelNummer();
        positionen().fieldByName(QStringLiteral("Menge")).setValue(1.0);
    }
    QString posFeld(const char* name) {
        return positionen().fieldByName(QString::fromLatin1(name)).asString();
    }
    // The stored positions of the document entered.
    int gespeichert() {
        vx::db::Table t(*dm->database());
        t.setFolder(positionen().folder());
        t.setTableName(positionen().tableName());
        t.open();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName(QStringLiteral("BelegID")).asInteger() == 77;
        return n;
    }
    vx::db::Table& positionen() { return kontext.TBelegPositionen; }

    vx::beleg::NullEditorView view;
    vx::beleg::ArtikelInPosition artikel;
    vx::beleg::PositionListe liste;
    BelegWizard wizard;
    QString getippt;
    QList<BelegWizard::Fokus> fokusse;
    QStringList auftragsTexte;
};

TEST_F(BelegWizardTest, AMatchCodeOfTwoAddressesAlwaysOpensTheChoice) {
    neu(4);
    // Unique: taken at once, with the address lines in the memo.
    matchCode("MUSTER");
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(f("AdresseID").asInteger(), 1000);
    EXPECT_TRUE(wizard.anschrift().startsWith(zeile(belege(), 1)));
    EXPECT_TRUE(wizard.anschrift().contains(QStringLiteral("Muster GmbH")));

    // Typed in full but borne twice: the list by match code, and the choice is taken.
    antwort("AdresseWaehlen", QStringLiteral("1002"));
    matchCode("MEIER");
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("AdresseWaehlen:0")});
    EXPECT_EQ(f("AdresseID").asInteger(), 1002);
    EXPECT_TRUE(wizard.anschrift().contains(QStringLiteral("Meier Zwei")));

    // No choice: the document's address and the memo are cleared.
    matchCode("MEI");
    EXPECT_TRUE(f("AdresseID").isNull());
    EXPECT_TRUE(f("MatchCode").isNull());
    EXPECT_TRUE(wizard.anschrift().isEmpty());
}

TEST_F(BelegWizardTest, WithoutAnAddressTheFirstStepStays) {
    neu(4);
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie zuerst eine Adresse aus!"));
    EXPECT_FALSE(wizard.ButtonWeiterClick());
    dialogs.verifyAllUsed();
    EXPECT_EQ(wizard.schritt(), BelegWizard::Adresse);
    EXPECT_FALSE(wizard.tabSichtbar(BelegWizard::Positionen));
    EXPECT_TRUE(f("ID").isNull());
}

TEST_F(BelegWizardTest, AnArticleTextBeginningWithADigitIsAnEanCodeFirst) {
    neu(4);
    zuPositionen();
    artikel.einstellungen.SucheEANCode = true;
    positionen().append();
    tippen("4001");
    EXPECT_EQ(posFeld("ArtikelIDa"), QStringLiteral("DOSE"));
    // The number taken is what the field was entered with now: the next step takes nothing.
    EXPECT_EQ(kontext.auswahl.LetzteArtikelIDa, QStringLiteral("DOSE"));
    positionen().cancel();

    // Without the setting the digits are an article number.
    artikel.einstellungen.SucheEANCode = false;
    kontext.auswahl.LetzteArtikelIDa.clear();
    positionen().append();
    tippen("4001");
    EXPECT_EQ(posFeld("ArtikelIDa"), QStringLiteral("4001"));
    positionen().cancel();

    // Unknown, nothing chosen: the number the field had, and the focus back in it.
    kontext.auswahl.LetzteArtikelIDa = QStringLiteral("SCHRAUBE");
    positionen().append();
    fokusse.clear();
    tippen("GIBTSNICHT");
    EXPECT_EQ(posFeld("ArtikelIDa"), QStringLiteral("SCHRAUBE"));
    EXPECT_EQ(fokusse, QList<BelegWizard::Fokus>{BelegWizard::Artikel});
}

TEST_F(BelegWizardTest, DiscardingTheOnlyEmptyPositionKeepsTheSecondStep) {
    neu(4);
    zuPositionen();
    positionen().append();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Aktuelle Position ..."),
                   DialogResult::No);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie müssen zumindest eine Position erfassen!"));
    EXPECT_FALSE(wizard.ButtonWeiterClick());
    dialogs.verifyAllUsed();
    EXPECT_EQ(wizard.schritt(), BelegWizard::Positionen);
    EXPECT_FALSE(wizard.tabSichtbar(BelegWizard::Fuss));
    EXPECT_EQ(positionen().state(), State::Browse);

    // With a position the sums follow, and the last step saves the document.
    wizard.ButtonPosNewClick({}, {});
    tippen("SCHRAUBE");
    EXPECT_FALSE(wizard.ButtonWeiterClick());
    EXPECT_EQ(wizard.schritt(), BelegWizard::Fuss);
    EXPECT_EQ(gespeichert(), 1);
    EXPECT_TRUE(wizard.ButtonWeiterClick());
    EXPECT_EQ(belege().state(), State::Browse);
}

TEST_F(BelegWizardTest, TheProductionTextsAreStoredOnlyByANewPosition) {
    neu(2);
    zuPositionen();
    positionen().append();
    tippen("SCHRAUBE");
    wizard.ButtonPosNewClick(QStringLiteral("Hinweis"), QStringLiteral("Preis"));
    EXPECT_EQ(auftragsTexte, QStringList{QChar(1) + QStringLiteral("Hinweis") + QChar(1) +
                                         QStringLiteral("Preis")});
    EXPECT_EQ(positionen().state(), State::Insert) << "a new position follows";
    tippen("DOSE");
    // The next step saves the position, but not the texts.
    wizard.ButtonWeiterClick();
    EXPECT_EQ(wizard.schritt(), BelegWizard::Fuss);
    EXPECT_EQ(gespeichert(), 2);
    EXPECT_EQ(auftragsTexte.size(), 1);
    // Empty memos store nothing.
    wizard.SavePosition({}, {});
    EXPECT_EQ(auftragsTexte.size(), 1);
}

TEST_F(BelegWizardTest, ANewAddressOfAnOfferIsAProspect) {
    dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    dm->Mandant.SpracheIDa = QStringLiteral("D");
    dm->TAdressen->fieldByName(QStringLiteral("ID")).setRequired(false);
    struct Case {
        int gruppe;
        const char* name;
        const char* gruppeIDa;
    };
    const Case cases[] = {{1, "Angebot Neu", "I"}, {4, "Rechnung Neu", "K"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gruppe);
        neu(c.gruppe);
        wizard.ButtonAdrNewClick();
        ASSERT_TRUE(wizard.neueAdresse());
        vx::db::Table& a = *dm->TAdressen;
        ASSERT_EQ(a.state(), State::Insert);
        a.fieldByName(QStringLiteral("ID")).setValue(c.gruppe == 1 ? 3001 : 3002);
        a.fieldByName(QStringLiteral("Name1")).setValue(QString::fromUtf8(c.name));
        a.fieldByName(QStringLiteral("Ort")).setValue(QStringLiteral("Bonn"));
        a.fieldByName(QStringLiteral("LandIDa")).setValue(QStringLiteral("D"));
        wizard.ButtonWeiterClick();
        EXPECT_FALSE(wizard.neueAdresse());
        EXPECT_EQ(wizard.schritt(), BelegWizard::Positionen);
        EXPECT_EQ(a.state(), State::Browse);
        EXPECT_EQ(a.fieldByName(QStringLiteral("GruppeIDa")).asString(),
                  QString::fromLatin1(c.gruppeIDa));
        EXPECT_FALSE(a.fieldByName(QStringLiteral("MatchCode")).asString().isEmpty());
        EXPECT_EQ(f("AdresseID").asInteger(), a.fieldByName(QStringLiteral("ID")).asInteger());
        verwerfen();
    }
}

TEST_F(BelegWizardTest, ANewAddressNeedsAutomaticNumbersAndTheClientsDefaults) {
    neu(4);
    dm->TAdressen->fieldByName(QStringLiteral("ID")).setRequired(true);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Um im Assistenten neue Adresse")));
    wizard.ButtonAdrNewClick();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(wizard.neueAdresse());
    EXPECT_EQ(dm->TAdressen->state(), State::Browse);
    EXPECT_EQ(fokusse.last(), BelegWizard::MatchCode);
}

TEST_F(BelegWizardTest, AnAbandonedEntryLeavesNoPosition) {
    neu(4);
    zuPositionen();
    positionen().append();
    tippen("SCHRAUBE");
    wizard.ButtonPosNewClick({}, {});
    tippen("DOSE");
    ASSERT_EQ(gespeichert(), 1);
    // No keeps everything as it is.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                   DialogResult::No);
    EXPECT_FALSE(wizard.ErfassungAbbrechen());
    EXPECT_EQ(belege().state(), State::Insert);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                   DialogResult::Yes);
    EXPECT_TRUE(wizard.ErfassungAbbrechen());
    dialogs.verifyAllUsed();
    EXPECT_NE(belege().state(), State::Insert);
    EXPECT_EQ(gespeichert(), 0);
    EXPECT_EQ(kontext.auswahl.LetzteArtikelIDa, QStringLiteral("DOSE"));
}

}  // namespace
