/*
 * Drives the address part of the document header the way a user does: typing into number and match
 * code, leaving the field, pressing the choice buttons. The fixture sets up addresses with unique
 * and shared accounts and one current document without an address. `antwort` prepares what a
 * picker returns, `geoeffnet` records which pickers were opened, and `dialogs` supplies the
 * replies to questions. Entry text matters throughout: an exit acts only if the field differs from
 * what it held on entry.
 */
#include "core/employees/EmployeeRights.h"
#include "document_editor/KopfAdresse.h"
#include "document_editor/tests/AdressFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::EintrittsText;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Addresses 1000 (debtor 10001, "MUSTER"), 1001 and 1002 (both debtor 20002, "MEIER"), 10001
// (an address whose number is another's account). Debtor accounts have five digits.
class KopfAdresseTest : public vx::test::AdressFixture {
protected:
    KopfAdresseTest() : kopf(kontext, adresse, katalog) {
        adresseAnlegen(1000,
                       {{"MatchCode", "MUSTER"}, {"DebitorenKonto", 10001}, {"Name1", "Muster"}});
        adresseAnlegen(
            1001, {{"MatchCode", "MEIER"}, {"DebitorenKonto", 20002}, {"Name1", "Meier Eins"}});
        adresseAnlegen(
            1002, {{"MatchCode", "MEIER"}, {"DebitorenKonto", 20002}, {"Name1", "Meier Zwei"}});
        adresseAnlegen(10001, {{"MatchCode", "ANDERE"}, {"Name1", "Andere"}});
        // Makes a five-digit number count as a debtor account, while the four-digit numbers 1000
        // to 1002 remain address numbers.
        dm->Mandant.DebitorStellen = 5;
        // Number and match code start empty, so a value found there later comes from the tested
        // call or from the test itself.
        beleg({{"AdresseID", QVariant()}, {"MatchCode", QVariant()}});
    }
    // Ends the edit state here, in the derived destructor, while the tables held by the base class
    // still exist.
    ~KopfAdresseTest() override { belege().cancel(); }

    // Types `text` into the address-number field and leaves it.
    void nummer(const QString& text) {
        // The entry text must be recorded before the new value is set; the exit compares against
        // it to see whether anything was typed.
        kopf.eintritt().betreten(EintrittsText::AdresseID, f("AdresseID").asString());
        f("AdresseID").setValue(text.toInt());
        kopf.EditAdresseIDExit(text, 4);
    }

    vx::beleg::KopfAdresse kopf;
};

TEST_F(KopfAdresseTest, ANumberOfTheDebtorLengthIsAnAccountFirst) {
    // 10001 is both the account of address 1000 and the number of another address; the account
    // wins, so address 1000 is taken without a list.
    nummer(QStringLiteral("10001"));
    EXPECT_EQ(f("AdresseID").asInteger(), 1000);
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Muster"));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(kontext.TAdressenLink.indexName().isEmpty()) << "the second cursor's index is back";
    EXPECT_EQ(kopf.eintritt().feld(), EintrittsText::Keins);

    // Without account lengths every number is an address number.
    dm->Mandant.DebitorStellen = -1;
    nummer(QStringLiteral("10001"));
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Andere"));
}

TEST_F(KopfAdresseTest, TwoAddressesSharingAnAccountOpenTheListByAccount) {
    // Accounts are not unique: 20002 belongs to 1001 and 1002, so the user has to choose. No
    // answer is prepared, which amounts to leaving the list without a choice, and the typed number
    // must not remain in the field.
    nummer(QStringLiteral("20002"));
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("AdresseWaehlen:5")});
    EXPECT_TRUE(f("AdresseID").isNull()) << "left without a choice";
    EXPECT_TRUE(f("MatchCode").asString().isEmpty());

    // Has to be set before the number is typed, because the list opens during the exit.
    antwort("AdresseWaehlen", QStringLiteral("1002"));
    nummer(QStringLiteral("20002"));
    EXPECT_EQ(f("AdresseID").asInteger(), 1002);
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Meier Zwei"));
}

TEST_F(KopfAdresseTest, AnUnknownNumberOpensTheListByNumber) {
    nummer(QStringLiteral("4711"));
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("AdresseWaehlen:1")});
    EXPECT_TRUE(f("AdresseID").isNull());

    // Four digits are not an account here, so 1001 is looked up as an address number even though
    // it shares its account.
    nummer(QStringLiteral("1001"));
    EXPECT_EQ(geoeffnet.size(), 1) << "a known address number is taken without the list";
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("MEIER"));
}

TEST_F(KopfAdresseTest, ASharedMatchCodeOpensTheList) {
    kopf.eintritt().betreten(EintrittsText::MatchCode, QString());
    f("MatchCode").setValue(QStringLiteral("MEIER"));
    kopf.EditMatchCodeExit(QStringLiteral("MEIER"));
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("AdresseWaehlen:0")});
    EXPECT_TRUE(f("AdresseID").isNull());

    // The entry text has to be recorded again, because the previous exit cleared it.
    kopf.eintritt().betreten(EintrittsText::MatchCode, QString());
    f("MatchCode").setValue(QStringLiteral("MUSTER"));
    kopf.EditMatchCodeExit(QStringLiteral("MUSTER"));
    EXPECT_EQ(geoeffnet.size(), 1) << "a match code of one address is taken directly";
    EXPECT_EQ(f("AdresseID").asInteger(), 1000);
}

TEST_F(KopfAdresseTest, LeavingAnUnchangedFieldDoesNothing) {
    // No address has the number 4711, so a lookup would open the list; an empty `geoeffnet`
    // therefore shows that the exit stopped before it.
    f("AdresseID").setValue(4711);
    kopf.eintritt().betreten(EintrittsText::AdresseID, QStringLiteral("4711"));
    kopf.EditAdresseIDExit(QStringLiteral("4711"), 4);
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(f("AdresseID").asInteger(), 4711);
    EXPECT_TRUE(dialogs.transcript().empty());
    EXPECT_EQ(kopf.eintritt().feld(), EintrittsText::Keins) << "every exit clears the entry text";
}

// Taking an address while the field has the focus refreshes its entry text, so that leaving
// the field afterwards takes nothing a second time.
TEST_F(KopfAdresseTest, AChoiceRefreshesTheEntryText) {
    kopf.eintritt().betreten(EintrittsText::AdresseID, QString());
    antwort("AdresseWaehlen", QStringLiteral("1001"));
    kopf.SpeedButtonAdresseIDClick(QStringLiteral("10"));
    EXPECT_EQ(f("AdresseID").asInteger(), 1001);
    EXPECT_EQ(kopf.eintritt().text(), QStringLiteral("1001"));
    // `geaendert` is what a following exit depends on: false means the chosen address is not taken
    // again.
    EXPECT_FALSE(kopf.eintritt().geaendert(QStringLiteral("1001")));
}

TEST_F(KopfAdresseTest, TheChoiceButtonOfABookedDocumentOffersTheRenewal) {
    kontext.schalter.BelegEditierbar = false;
    // Once the document is no longer editable, the button asks about renewing the address instead
    // of opening the list; No leaves everything as it is.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg wurde bereits gebucht!\rSoll die Anschrift aus den "
                                  "Adressen neu übernommen werden?"),
                   DialogResult::No);
    kopf.SpeedButtonMatchCodeClick(QStringLiteral("MUSTER"));
    EXPECT_TRUE(geoeffnet.isEmpty());
    kontext.schalter.BelegModus = 2;
    kopf.SpeedButtonAdresseIDClick(QStringLiteral("1000"));
    EXPECT_TRUE(geoeffnet.isEmpty()) << "contract mode has no choice";
    kontext.schalter.BelegModus = 1;
}

TEST_F(KopfAdresseTest, TermsRepresentativeAndDelFollowTheirConditions) {
    antwort("ZahlungsbedingungWaehlen", QStringLiteral("14T"));
    antwort("LieferbedingungWaehlen", QStringLiteral("FH"));
    // Separates the two buttons: in a document that is not editable the payment terms stay empty
    // while the delivery terms are still taken.
    kontext.schalter.BelegEditierbar = false;
    kopf.ButtonKunZahlBedClick();
    kopf.ButtonKunLiefBedClick();
    EXPECT_TRUE(f("ZahlungsbedingungIDa").isNull()) << "payment terms only while editable";
    EXPECT_EQ(f("LieferbedingungIDa").asString(), QStringLiteral("FH"));
    kontext.schalter.BelegEditierbar = true;
    antwort("ZahlungsbedingungWaehlen", QStringLiteral("14T"));
    kopf.ButtonKunZahlBedClick();
    EXPECT_EQ(f("ZahlungsbedingungIDa").asString(), QStringLiteral("14T"));

    // The Delete key depends on `PreiseEditierbar`, not on `BelegEditierbar`, which is still true
    // here.
    kontext.schalter.PreiseEditierbar = false;
    kopf.ComboBoxKZahlBedKeyDown(Qt::Key_Delete, QStringLiteral("ZahlungsbedingungIDa"));
    EXPECT_EQ(f("ZahlungsbedingungIDa").asString(), QStringLiteral("14T"));
    kontext.schalter.PreiseEditierbar = true;
    kopf.ComboBoxKZahlBedKeyDown(Qt::Key_Delete, QStringLiteral("ZahlungsbedingungIDa"));
    EXPECT_TRUE(f("ZahlungsbedingungIDa").isNull());

    // Without this right the employee picker does not even open, so the prepared answer is still
    // there for the second click after the right is granted.
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = false;
    antwort("MitarbeiterWaehlen", QStringLiteral("3"));
    kopf.ButtonVertreterClick();
    EXPECT_FALSE(geoeffnet.contains(QStringLiteral("MitarbeiterWaehlen")));
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = true;
    kopf.ButtonVertreterClick();
    EXPECT_EQ(f("MitarbeiterID").asInteger(), 3);
}

// Each picker of a header key field: what it opens, and that only an edited document takes
// the choice; the country also only before the booking.
TEST_F(KopfAdresseTest, TheKeyFieldPickersTakeTheirChoiceWhileEditing) {
    using vx::beleg::KopfAdresse;
    // Pointers to member functions let one loop click every button. `picker` is the name an answer
    // is stored under, `geoeffnet` the logged call including its argument.
    const struct {
        void (KopfAdresse::*klick)();
        const char* picker;
        const char* geoeffnet;
        const char* feld;
        const char* wert;
    } faelle[] = {
        {&KopfAdresse::ButtonTourClick, "EingabeListeWaehlen", "EingabeListeWaehlen:7", "TourIDa",
         "NORD"},
        {&KopfAdresse::ButtonLandClick, "LandWaehlen", "LandWaehlen", "LandIDa", "CH"},
        {&KopfAdresse::ButtonBelegNummerClick, "EingabeListeWaehlen", "EingabeListeWaehlen:19",
         "KennungIDa", "K"},
        {&KopfAdresse::ButtonSachbearbeiterClick, "MitarbeiterWaehlen", "MitarbeiterWaehlen",
         "Mitarbeiter2ID", "4"},
    };
    // The rights are shared state outside the fixture, so the test sets what it needs instead of
    // relying on what ran before.
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = true;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        geoeffnet.clear();
        antwort(fall.picker, QString::fromLatin1(fall.wert));
        (kopf.*fall.klick)();
        EXPECT_EQ(geoeffnet, QStringList{QString::fromLatin1(fall.geoeffnet)});
        EXPECT_EQ(f(fall.feld).asString(), QString::fromLatin1(fall.wert));
    }

    // Status 8 counts as booked. The record is still in edit state, so it is the status alone that
    // keeps the country at "CH".
    f("Status").setValue(8);
    antwort("LandWaehlen", QStringLiteral("F"));
    kopf.ButtonLandClick();
    EXPECT_EQ(f("LandIDa").asString(), QStringLiteral("CH")) << "a booked document keeps it";

    // Leaves the edit state and discards the values set above, including the status.
    belege().cancel();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        // Read only after the cancel, since the cancel itself has changed the field.
        const QVariant vorher = f(fall.feld).value();
        antwort(fall.picker, QStringLiteral("9"));
        (kopf.*fall.klick)();
        EXPECT_EQ(f(fall.feld).value(), vorher) << "browsing only looks";
    }
    // Returns to the edit state the fixture started with; its destructor cancels it again.
    belege().edit();
}

TEST_F(KopfAdresseTest, OpenServicesAreOfferedForAnUnbookedInvoiceWithAnAddress) {
    int uebernommen = 0;
    // The callback is still unset, and the click has to cope with that.
    kopf.ButtonLeistungenClick();
    EXPECT_EQ(uebernommen, 0) << "without the services nothing happens";
    kopf.leistungenUebernehmen = [&uebernommen] { ++uebernommen; };
    // Must be a reference: a copy would leave the rights that the button consults unchanged.
    auto& rechte = vx::core::BenutzerRechte();
    rechte.BelegSchreiben.fill(true);
    f("AdresseID").setValue(1000);
    f("Status").setValue(2);
    kopf.ButtonLeistungenClick();
    EXPECT_EQ(uebernommen, 1);

    // An invoice without an address gets the error message instead of the services; the count
    // checked at the end would reveal a call.
    f("AdresseID").clear();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Wählen Sie für die Rechnung erst eine Adresse."));
    kopf.ButtonLeistungenClick();
    dialogs.verifyAllUsed();
    f("AdresseID").setValue(1000);

    f("Status").setValue(3);
    kopf.ButtonLeistungenClick();
    // Back to the unbooked status, so that in the next click only the missing write permission
    // prevents the offer.
    f("Status").setValue(2);
    rechte.BelegSchreiben[4] = false;
    kopf.ButtonLeistungenClick();
    rechte.BelegSchreiben[4] = true;
    EXPECT_EQ(uebernommen, 1) << "booked or not writable: no offer";
}

TEST_F(KopfAdresseTest, TheLetterSalutationGoesInFrontOfTheHeaderText) {
    EXPECT_TRUE(kopf.InsertBriefanrede()) << "no address: the placeholder without asking";
    EXPECT_EQ(f("Kopftext").asString(), QStringLiteral("#Briefanrede"));

    f("AdresseID").setValue(1000);
    f("Kopftext").setValue(QStringLiteral("Text"));
    const QString frage = QStringLiteral("Was genau möchten Sie einfügen?");
    // Once an address is set the user is asked, and Cancel inserts nothing.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Cancel);
    EXPECT_FALSE(kopf.InsertBriefanrede());
    // Yes asks for the real salutation, but `adresseAnredeZeilen` is not set yet, so the error
    // follows and the result is false.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("Keine Briefanrede gefunden!"));
    EXPECT_FALSE(kopf.InsertBriefanrede()) << "no salutation lines without their provider";
    // Answers only for address 1000, so a call with the wrong address number would yield no
    // salutation.
    kopf.adresseAnredeZeilen = [](int adresse, int) {
        return adresse == 1000 ? QStringLiteral("Sehr geehrter Herr Muster,") : QString();
    };
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    EXPECT_TRUE(kopf.InsertBriefanrede());
    // The salutation gets a line of its own, separated by "\r\n", and the existing "Text" follows;
    // the failed attempts before left no trace in it.
    EXPECT_EQ(f("Kopftext").asString(), QStringLiteral("Sehr geehrter Herr Muster,\r\nText"));
}

}  // namespace
