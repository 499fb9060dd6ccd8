/*
 * Fills the salutation, country, address and contact tables with a few fixed rows and compares the
 * texts that the address routines build from them. An AddressSources holds the tables and
 * switches, and a test changes a row or a switch between two calls to see the result follow. The
 * fixture is built anew for each test, so such changes do not carry over to the next test. The
 * payment check and the date chooser need none of these rows: the first gets its inputs as
 * arguments, the second answers through a picker in the shared ui catalogue.
 */
#include "printforms/values/AddressLines.h"

#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::test {
namespace {

using namespace vx::printforms;

class AddressLinesTest : public ClientFixture {
protected:
    // Address 7 has one salutation, a street and a post box; address 8 is a couple with two
    // contacts, 3 with a salutation and 4 without. The tests rely on these IDs, so a changed row
    // shifts expected texts in several of them.
    AddressLinesTest() {
        addPlain(*dm->TAnreden,
                 {{"IDa", "H"}, {"Anrede", "Herrn"}, {"Briefanrede", "Sehr geehrter Herr #N,"}});
        // The couple row has a second line, which appears when the paarAnrede switch is on as
        // well.
        addPlain(*dm->TAnreden, {{"IDa", "E"},
                                 {"Anrede", "Eheleute"},
                                 {"PaarAnrede", true},
                                 {"Briefanrede", "Sehr geehrter Herr #N,"},
                                 {"Briefanrede2", "sehr geehrte Frau #N,"}});
        // There is a row for "A" but none for "D", the client's own country, whose name the
        // expected lines leave out.
        addPlain(*dm->TLaender, {{"IDa", "A"}, {"Bezeichnung", "Österreich"}});
        // The comma in Name1 matters: the recipient line turns it into a space ("Müller Hans"),
        // while the salutation takes the part before it ("Müller").
        addPlain(*dm->TAdressen, {{"ID", 7},
                                  {"AnredeIDa", "H"},
                                  {"Name1", "Müller,Hans"},
                                  {"Strasse", "Hauptstraße 1"},
                                  {"Plz", "12345"},
                                  {"Ort", "Musterstadt"},
                                  {"Postfach", "1122"},
                                  {"PostfachPlz", "12300"},
                                  {"LandIDa", "D"}});
        addPlain(*dm->TAdressen, {{"ID", 8}, {"AnredeIDa", "E"}, {"Name1", "Schmidt"}});
        addPlain(*dm->TAnsprechpartner,
                 {{"ID", 3}, {"AdresseID", 8}, {"AnredeIDa", "H"}, {"Name", "Berg"}});
        addPlain(*dm->TAnsprechpartner, {{"ID", 4}, {"AdresseID", 8}, {"Name", "Ohne"}});
        for (db::Table* t : {dm->TAnreden, dm->TLaender, dm->TAdressen, dm->TAnsprechpartner})
            t->refresh();
        sources.adressen = dm->TAdressen;
        sources.ansprechpartner = dm->TAnsprechpartner;
        sources.anreden = dm->TAnreden;
        sources.laender = dm->TLaender;
        sources.clientCountry = QStringLiteral("D");
    }
    // Changes one field of address 7 and leaves the table standing on that record;
    // LoadMandantAddress is given no address ID. A failed ASSERT here ends this helper, not the
    // test that called it.
    void setAddress(const char* field, const QVariant& value) {
        db::Table& a = *dm->TAdressen;
        ASSERT_TRUE(a.locate("ID", {7}));
        a.edit();
        a.fieldByName(QString::fromLatin1(field)).setValue(value);
        a.post();
    }
    AddressSources sources;
};

// One row of inputs and expected lines. line4 and line6 count from one, so they are checked
// against zeilen[3] and zeilen[5].
struct LinesCase {
    bool poBox;
    const char* postfachOrt;
    const char* country;
    const char* clientCountry;
    const char* line4;
    const char* line6;
    const char* landText;
};

TEST_F(AddressLinesTest, TheRecipientLinesFollowTheBoxAndTheCountry) {
    // With the box chosen, street and postcode give way to "Postfach 1122" and 12300, and the town
    // comes from PostfachOrt, or from Ort when that is empty. The country name appears for "A"
    // whether the client country is "D" or empty, but not for an address without a country.
    const LinesCase cases[] = {
        {false, "", "D", "D", "Hauptstraße 1", "12345 Musterstadt", ""},
        {true, "", "D", "D", "Postfach 1122", "12300 Musterstadt", ""},
        {true, "Boxdorf", "D", "D", "Postfach 1122", "12300 Boxdorf", ""},
        {false, "", "A", "D", "Hauptstraße 1", "12345 Musterstadt", "Österreich"},
        {false, "", "A", "", "Hauptstraße 1", "12345 Musterstadt", "Österreich"},
        {false, "", "", "", "Hauptstraße 1", "12345 Musterstadt", ""},
    };
    for (const LinesCase& c : cases) {
        setAddress("PostfachOrt", QString::fromUtf8(c.postfachOrt));
        setAddress("LandIDa", QString::fromUtf8(c.country));
        sources.clientCountry = QString::fromUtf8(c.clientCountry);
        // The message must be announced before the call that raises it. It is expected for an
        // empty client country even when the address has no country either.
        if (sources.clientCountry.isEmpty())
            dialogs.expect(ui::MessageKind::Information,
                           "In den Einstellungen ist zur Mandanten-Adresse keine Länderkennung "
                           "hinterlegt.\rDiese wird benötigt um zu bestimmen, ob der Beleg ins "
                           "Ausland geht!");
        const RecipientLines r = LoadMandantAddress(sources, c.poBox);
        EXPECT_EQ(r.zeilen[0], "Herrn");
        EXPECT_EQ(r.zeilen[1], "Müller Hans");
        EXPECT_EQ(r.zeilen[2], "");
        EXPECT_EQ(r.zeilen[3], QString::fromUtf8(c.line4)) << c.poBox << c.postfachOrt;
        EXPECT_EQ(r.zeilen[4], "");
        EXPECT_EQ(r.zeilen[5], QString::fromUtf8(c.line6)) << c.poBox << c.postfachOrt;
        EXPECT_EQ(r.landText, QString::fromUtf8(c.landText)) << c.country << c.clientCountry;
        // Checked in each pass, so that a message that failed to appear is reported with its own
        // case.
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(AddressLinesTest, SalutationsComeFromTheContactElseTheAddressAndNameACouple) {
    EXPECT_EQ(AdresseAnredeZeilen(sources, 7, 0), "Sehr geehrter Herr Müller,");
    EXPECT_EQ(AdresseAnredeZeilen(sources, 8, 3), "Sehr geehrter Herr Berg,");
    // Without an address the result is empty, although contact 3 exists and has a salutation.
    EXPECT_EQ(AdresseAnredeZeilen(sources, 0, 3), "");
    // A contact without salutation falls back to the address; without the couple switch one line.
    EXPECT_EQ(AdresseAnredeZeilen(sources, 8, 4), "Sehr geehrter Herr Schmidt,");
    sources.paarAnrede = true;
    // Name2 is empty: the second line keeps its text without the name.
    EXPECT_EQ(AdresseAnredeZeilen(sources, 8, 4).toStdString(),
              "Sehr geehrter Herr Schmidt,\r\nsehr geehrte Frau ,");
    // The name replaces "#N" in the row's text; an unknown key or an empty name gives an empty
    // text.
    EXPECT_EQ(GetBriefanrede(*dm->TAnreden, "Meier", "H"), "Sehr geehrter Herr Meier,");
    EXPECT_EQ(GetBriefanrede(*dm->TAnreden, "Meier", "X"), "");
    EXPECT_EQ(GetBriefanrede(*dm->TAnreden, "", "H"), "");
}

struct LetterCase {
    int address;
    int contact;
    bool toAssociation;
    const char* text;
    const char* briefanrede;  // nullptr: no salutation record found
};

// Unlike AdresseAnredeZeilen, BelegBriefanrede does not fall back to the address when the contact
// has no salutation: address 8 with contact 4 gives "Sehr geehrter Herr Schmidt," there and
// nothing here.
TEST_F(AddressLinesTest, TheDocumentsLetterSalutationComesFromItsContactElseItsAddress) {
    // This text has no "#N", so the result equals the stored text and the name does not appear.
    addPlain(*dm->TAnreden, {{"IDa", "F"}, {"Briefanrede", "Sehr geehrte Damen und Herren,"}});
    addPlain(*dm->TAdressen, {{"ID", 9}, {"AnredeIDa", "F"}, {"Name1", "Bau GmbH"}});
    addPlain(*dm->TAdressen, {{"ID", 10}, {"Name1", "Ohne Anrede"}});
    for (db::Table* t : {dm->TAnreden, dm->TAdressen})
        t->refresh();
    // Address 10 has no salutation itself; with the association switch on, the text comes from
    // address 9, which EKVBID names.
    const LetterCase cases[] = {
        {7, 0, false, "Sehr geehrter Herr Müller,", "Sehr geehrter Herr #N,"},
        {8, 0, false, "Sehr geehrter Herr Schmidt,", "Sehr geehrter Herr #N,"},
        {9, 0, false, "Sehr geehrte Damen und Herren,", "Sehr geehrte Damen und Herren,"},
        {8, 3, false, "Sehr geehrter Herr Berg,", "Sehr geehrter Herr #N,"},
        {8, 4, false, "", nullptr},   // the contact has no salutation
        {10, 0, false, "", nullptr},  // the address has none
        {10, 0, true, "Sehr geehrte Damen und Herren,", "Sehr geehrte Damen und Herren,"},
        {99, 0, false, "", nullptr},
    };
    // A single document record serves all cases and is rewritten in each pass, so each field a
    // case depends on must be set again, including those to be emptied.
    db::Table& b = *dm->TBelege;
    addPlain(b, {{"GruppeID", 4}, {"ID", 1}});
    b.refresh();
    ASSERT_TRUE(b.locate("GruppeID;ID", {4, 1}));
    for (const LetterCase& c : cases) {
        b.edit();
        b.fieldByName("AdresseID").setValue(c.address);
        // No contact is stored as null, not as 0.
        b.fieldByName("AnprechpartnerID").setValue(c.contact ? QVariant(c.contact) : QVariant());
        b.fieldByName("BelegAnEKVB").setValue(c.toAssociation);
        b.fieldByName("EKVBID").setValue(c.toAssociation ? QVariant(9) : QVariant());
        b.post();
        const LetterSalutation got = BelegBriefanrede(sources, b);
        EXPECT_EQ(got.text, QString::fromUtf8(c.text)) << c.address << " " << c.contact;
        EXPECT_EQ(got.briefanrede.has_value(), c.briefanrede != nullptr) << c.address;
        // EXPECT does not stop the test, so the optional is checked again before it is read.
        if (c.briefanrede && got.briefanrede) {
            EXPECT_EQ(*got.briefanrede, QString::fromUtf8(c.briefanrede));
        }
    }
}

// The filter set here hides contact 3, which belongs to address 8. The lookup must find it all the
// same and then leave the filter text, its active state and the controls as they were.
TEST_F(AddressLinesTest, TheContactTableKeepsItsLinkAndFilter) {
    db::Table& contacts = *dm->TAnsprechpartner;
    contacts.setFilter(QStringLiteral("AdresseID = 7"));
    contacts.setFiltered(true);
    EXPECT_EQ(AdresseAnredeZeilen(sources, 8, 3), "Sehr geehrter Herr Berg,");
    EXPECT_TRUE(contacts.filtered());
    EXPECT_EQ(contacts.saveView().filter, "AdresseID = 7");
    EXPECT_FALSE(contacts.controlsDisabled());
}

// A sourceKind of 0 stands for an address instead of a source document.
struct PaymentCase {
    int sourceKind;
    int targetKind;
    int tage;
    int daysAgo;  // of the source document, -1 none
    bool shown;
};

TEST_F(AddressLinesTest, ThePaymentBehaviourShowsForTheKindsThatAskForIt) {
    PaymentCheck check;
    // The switches are indexed by kind: 2 and 4 ask, 0, 1 and 3 do not, and 5 lies beyond the
    // list.
    check.zahlMoral = {false, false, true, false, true};
    std::vector<int> shown;
    check.zahlungsmoralAnzeigen = [&shown](int id) { shown.push_back(id); };
    // A fixed day is passed in, so the ages do not depend on the clock.
    const QDate today(2026, 12, 16);
    // The source's age is weighed against tage: with 30, a source of kind 2 that is 10 days old
    // suppresses the display and one of 40 days does not. With -1 even an age of 0 is over the
    // limit.
    const PaymentCase cases[] = {
        {0, 4, -1, -1, true},   // an address put into an invoice
        {0, 5, -1, -1, false},  // kind 5 never asks
        {0, 1, -1, -1, false},  // its switch is off
        {2, 4, -1, 0, true},    // ZahlMoralTage -1: a source of today is already old
        {2, 4, 30, 10, false},  // a recent source was checked
        {2, 4, 30, 40, true},  {1, 4, 30, 10, true},  // the source kind does not ask
    };
    for (const PaymentCase& c : cases) {
        shown.clear();
        check.zahlMoralTage = c.tage;
        CheckZahlungsmoral(check, 7, c.sourceKind, c.targetKind,
                           c.daysAgo < 0 ? QDate() : today.addDays(-c.daysAgo), today);
        EXPECT_EQ(shown, c.shown ? std::vector<int>{7} : std::vector<int>{})
            << c.sourceKind << " " << c.targetKind << " " << c.daysAgo;
    }
    // These arguments led to a display above; with no callback set, the call must simply return,
    // since invoking an empty std::function throws.
    check.zahlungsmoralAnzeigen = nullptr;
    CheckZahlungsmoral(check, 7, 0, 4, QDate(), today);
}

}  // namespace
// The task reference names the document's kind, group, number, state, address and contact.
TEST_F(AddressLinesTest, TheTaskReferenceNamesTheDocumentAndItsContact) {
    // The six values all differ, so two swapped members would fail the comparison.
    addPlain(*dm->TBelege, {{"GruppeID", 1},
                            {"ID", 815},
                            {"ArtID", 2},
                            {"Status", 3},
                            {"AdresseID", 8},
                            {"AnprechpartnerID", 4}});
    db::Table& belege = *dm->TBelege;
    belege.refresh();
    ASSERT_TRUE(belege.locate("GruppeID;ID", {1, 815}));
    EXPECT_EQ(SetAufgabeBelegBezug(belege), (AufgabeBelegBezug{2, 1, 815, 3, 8, 4}));
}

// The date chooser answers through its selection routine; without it nothing is chosen.
TEST_F(AddressLinesTest, TheDateChooserGivesItsDateOrNothing) {
    // The catalogue outlives a single test, so it is emptied first to get the case without a
    // picker.
    ui::catalogue().clear();
    EXPECT_EQ(KalenderDatumWaehlen(), std::nullopt);
    QString answer;
    // The picker holds a reference to the local answer, so later assignments change what it
    // returns; it must be removed before the test ends.
    ui::catalogue().addPicker(QStringLiteral("KalenderDatumWaehlen"),
                              [&answer](const ui::PickRequest&) -> std::optional<QString> {
                                  if (answer.isEmpty())
                                      return std::nullopt;
                                  return answer;
                              });
    EXPECT_EQ(KalenderDatumWaehlen(), std::nullopt) << "cancelled";
    answer = QStringLiteral("24.12.2026");
    EXPECT_EQ(KalenderDatumWaehlen(), QDate(2026, 12, 24));
    // Text that is not a date counts as no choice, like a cancelled picker.
    answer = QStringLiteral("kein Datum");
    EXPECT_EQ(KalenderDatumWaehlen(), std::nullopt);
    ui::catalogue().clear();
}

}  // namespace vx::test
