/*
 * Tests how AdresseInBeleg brings an address, its additional addresses, contacts and bank
 * connections into a document, and how it puts a lot into a position. A typical test creates the
 * records, starts a document with beleg, makes the address current, queues the expected boxes and
 * list answers, calls `adresse` and compares the fields through erwarte and block. Boxes and
 * answers are consumed during the call, so they have to be queued first and in the order they will
 * appear. Cases that share a test cancel the document at the end, so that the next one starts from
 * a new one. The last two tests call the text and placement functions of AdressZeilen directly,
 * without any tables.
 */
#include "document_editor/AdressZeilen.h"
#include "document_editor/tests/AdressFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::test::addPlain;
using vx::test::FieldValue;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// One message box a case expects, with the button that is pressed. A box that merely informs is
// listed with Ok.
struct Frage {
    MessageKind kind;
    const char* text;
    DialogResult antwort;
};

// A field's value as a test names it: null or empty text for an invalid QVariant.
void erwarte(vx::db::Table& t, const char* name, const QVariant& wert) {
    const vx::db::Field& f = t.fieldByName(QLatin1String(name));
    // The type of the expected value selects the comparison, so the literal in a case table
    // matters: `0` is compared as an integer, `true` as a boolean, `2.5` as a floating-point
    // number and other types as text.
    switch (wert.typeId()) {
        case QMetaType::UnknownType:
            EXPECT_TRUE(f.isNull() || f.asString().isEmpty())
                << name << " = " << f.asString().toStdString();
            break;
        case QMetaType::Bool:
            EXPECT_EQ(f.asBoolean(), wert.toBool()) << name;
            break;
        case QMetaType::Int:
            EXPECT_EQ(f.asInteger(), wert.toInt()) << name;
            break;
        case QMetaType::Double:
            EXPECT_DOUBLE_EQ(f.asFloat(), wert.toDouble()) << name;
            break;
        default:
            EXPECT_EQ(f.asString(), wert.toString()) << name;
    }
}

class AdresseInBelegTest : public vx::test::AdressFixture {
protected:
    // Queues the boxes in the order of the list. The texts contain umlauts and are UTF-8 literals,
    // hence fromUtf8; read as Latin-1 they would not match what is shown.
    void fragen(const std::vector<Frage>& liste) {
        for (const Frage& q : liste)
            dialogs.expect(q.kind, QString::fromUtf8(q.text), q.antwort);
    }
    // The name is stored with a comma between surname and first name, and the salutation "H"
    // resolves to "Herrn". "Meier,Karl" therefore appears in the address block as "z.Hd. Herrn
    // Meier Karl".
    void kontakt(int id, int adresseId, const char* name) {
        addPlain(*dm->TAnsprechpartner, {{"ID", id},
                                         {"AdresseID", adresseId},
                                         {"AnredeIDa", "H"},
                                         {"Name", name},
                                         {"Aktiv", true}});
        refresh();
    }
    // The country is always "D", even when the owning address is abroad. One test relies on that
    // to show that the FiBuZone follows the additional address once it becomes the document
    // address.
    void zusatz(int id, int adresseId) {
        addPlain(*dm->TZusatzadressen, {{"ID", id},
                                        {"AdresseID", adresseId},
                                        {"AnredeIDa", "H"},
                                        {"Name1", "Lager,Nord"},
                                        {"Strasse", "Hafenweg 2"},
                                        {"Plz", "20095"},
                                        {"Ort", "Hamburg"},
                                        {"LandIDa", "D"}});
        refresh();
    }
};

struct AdressFall {
    const char* name;
    std::vector<FieldValue> adresse;
    // Written into the new document before the address is applied, to show which old values are
    // replaced, cleared or kept.
    std::vector<FieldValue> vorher;  // the document before
    int ust;                         // VAT model of the client
    // Adds one position with a price of 10.00 to the document. The question about converting
    // prices is expected in the case that has one.
    bool position;
    std::vector<Frage> fragen;
    QStringList zeilen;  // empty: not looked at
    std::vector<std::pair<const char*, QVariant>> erwartet;
};

// What an address brings into the document head, by address, client settings and answers.
TEST_F(AdresseInBelegTest, TheAddressFillsTheDocument) {
    // Stands for "null or empty" in the expectations. In the customer terms case, MitarbeiterID 5
    // and BankverbindungID 3 have to vanish because the address brings neither, while
    // Mitarbeiter2ID 7 stays. The document is an invoice, so the customer's terms "14T" and
    // account 10001 are taken, not the supplier's "L" and 70001.
    const QVariant leer;
    // FiBuZone is 0 for the own country and for France with VAT, 1 for France without VAT and 2
    // for Switzerland without VAT. The country "XX" has no record: an error is shown and the zone
    // falls back to 0, but MwStfrei still follows the address. A used post-office box replaces the
    // street and the postcode; the town remains Köln there because that address has no
    // PostfachOrt. In the last case the document turns to gross prices even though the answer No
    // leaves the price of the position alone.
    const std::vector<AdressFall> faelle = {
        {"own country",
         {{"AnredeIDa", "H"},
          {"Name1", "Muster,Hans"},
          {"Name2", "Einkauf"},
          {"OhneMehrwertsteuer", true}},
         {},
         0,
         false,
         {},
         {"Herrn", "Muster Hans", "Einkauf", "Domstr. 1", "", "50667 Köln"},
         {{"LandText", leer}, {"FiBuZone", 0}, {"MwStfrei", true}, {"AdresseID", 2001}}},
        {"EU country without VAT",
         {{"LandIDa", "F"}, {"OhneMehrwertsteuer", true}},
         {},
         0,
         false,
         {},
         {},
         {{"LandText", "Frankreich"}, {"FiBuZone", 1}, {"MwStfrei", true}}},
        {"EU country with VAT",
         {{"LandIDa", "F"}},
         {},
         0,
         false,
         {},
         {},
         {{"FiBuZone", 0}, {"MwStfrei", false}}},
        {"other country without VAT",
         {{"LandIDa", "CH"}, {"OhneMehrwertsteuer", true}},
         {},
         0,
         false,
         {},
         {},
         {{"LandText", "Schweiz"}, {"FiBuZone", 2}}},
        {"unknown country",
         {{"LandIDa", "XX"}, {"OhneMehrwertsteuer", true}},
         {},
         0,
         false,
         {{MessageKind::Error,
           "Die Länderkennung \"XX\" zur Prüfung auf EU-Land konnte nicht geladen werden!",
           DialogResult::Ok}},
         {},
         {{"FiBuZone", 0}, {"MwStfrei", true}}},
        {"VAT model 2 leaves the flags",
         {{"LandIDa", "CH"}, {"OhneMehrwertsteuer", true}, {"BruttoPreise", true}},
         {{"Bruttopreise", false}, {"MwStfrei", false}, {"FiBuZone", 1}},
         2,
         false,
         {},
         {},
         {{"Bruttopreise", false}, {"MwStfrei", false}, {"FiBuZone", 1}}},
        {"post-office box used",
         {{"Name1", "Post"}, {"PostfachPlz", "50400"}, {"Postfach", "1234"}},
         {},
         0,
         false,
         {{MessageKind::Confirmation, "Die Adresse hat ein Postfach!\rDieses verwenden?",
           DialogResult::Yes}},
         {"", "Post", "", "Postfach 1234", "", "50400 Köln"},
         {{"Postfach", true}}},
        {"post-office box declined",
         {{"Name1", "Post"},
          {"PostfachPlz", "50400"},
          {"Postfach", "1234"},
          {"PostfachOrt", "Bonn"}},
         {},
         0,
         false,
         {{MessageKind::Confirmation, "Die Adresse hat ein Postfach!\rDieses verwenden?",
           DialogResult::No}},
         {"", "Post", "", "Domstr. 1", "", "50667 Köln"},
         {{"Postfach", false}}},
        {"delivery block",
         {{"Liefersperre", true}},
         {},
         0,
         false,
         {{MessageKind::Warning, "Die Adresse hat Liefersperre!", DialogResult::Ok}},
         {},
         {}},
        {"customer terms; no representative, clerk kept",
         {{"KundenZahlBedIDa", "14T"},
          {"KundenLieferBedIDa", "FH"},
          {"LieferantenZahlBedIDa", "L"},
          {"DebitorenKonto", 10001},
          {"KreditorenKonto", 70001},
          {"WaehrungIDa", "EUR"}},
         {{"MitarbeiterID", 5}, {"Mitarbeiter2ID", 7}, {"BankverbindungID", 3}},
         0,
         false,
         {},
         {},
         {{"ZahlungsbedingungIDa", "14T"},
          {"LieferbedingungIDa", "FH"},
          {"DebKredKonto", 10001},
          {"MitarbeiterID", leer},
          {"Mitarbeiter2ID", 7},
          {"BankverbindungID", leer}}},
        {"representative, clerk and discount",
         {{"MitarbeiterID", 3}, {"Mitarbeiter2ID", 4}, {"Rabatt", 2.5}},
         {},
         0,
         false,
         {},
         {},
         {{"MitarbeiterID", 3}, {"Mitarbeiter2ID", 4}, {"RabattProzent", 2.5}}},
        {"a discount of 0.0009 clears it",
         {{"Rabatt", 0.0009}},
         {{"RabattProzent", 3.0}},
         0,
         false,
         {},
         {},
         {{"RabattProzent", leer}}},
        {"gross address, net document with positions: No keeps prices",
         {{"BruttoPreise", true}},
         {{"Bruttopreise", false}},
         0,
         true,
         {{MessageKind::Confirmation,
           "Der Beleg hat Nettopreise, die Adresse Bruttopreise!\rPreise der Positionen umrechnen?",
           DialogResult::No}},
         {},
         {{"Bruttopreise", true}}},
    };
    int id = 2000;
    for (const AdressFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Raised before use, so the first case gets address 2001, the number its expectations
        // name. A case inserted in front of it would break that check.
        ++id;
        beleg();
        setzen(belege(), fall.vorher);
        if (fall.position) {
            position(1, {{"Menge", 1}, {"EinzelPreis", 10.0}});
            // The position was stored past the open table, which has to read it before the address
            // is applied.
            dm->TBelegPositionen->refresh();
        }
        adresseAnlegen(id, fall.adresse);
        aufAdresse(id);
        // Set for each case, also when it is 0; otherwise the case with VAT model 2 would change
        // the result of those after it.
        dm->Mandant.UmsatzsteuerSystem = fall.ust;
        fragen(fall.fragen);
        // The second argument is true when the target is a deviating address, the third when
        // additional addresses and contacts may be offered. The addresses of this table have
        // neither, so no selection list gets in the way.
        adresse.SetBelegAdresse(belege(), false, true);
        dialogs.verifyAllUsed();
        if (!fall.zeilen.isEmpty()) {
            EXPECT_EQ(block(belege()), fall.zeilen);
        }
        for (const auto& [name, wert] : fall.erwartet)
            erwarte(belege(), name, wert);
        // Checks the answer No: had the price been converted from net to gross, it would no longer
        // be 10.00.
        if (fall.position) {
            EXPECT_DOUBLE_EQ(pos(1, "EinzelPreis").toDouble(), 10.0);
        }
        // Drops the edited document; the next case starts a new one with beleg.
        belege().cancel();
    }
}

struct PaarFall {
    const char* name;
    // In these cases Name1 holds the woman and Name2 the man, each as surname, first name and an
    // optional title, separated by commas.
    const char* name1;
    const char* name2;
    // The three buttons map to the recipient: Yes is her, No is him and Cancel is both.
    // EmpfangsCode records the choice as 1, 2 and 0.
    DialogResult antwort;
    QStringList zeilen;  // lines 1 to 3
    int empfang;
};

TEST_F(AdresseInBelegTest, ACoupleIsAddressedAsAnswered) {
    // Has to be switched on before the address is applied for the couple question to be expected;
    // the address also needs the salutation "F", which carries PaarAnrede.
    setSystemSwitches("PaarAnrede=1");
    const std::vector<PaarFall> faelle = {
        {"both, one surname",
         "Muster,Erika,Dr.",
         "Muster,Hans",
         DialogResult::Cancel,
         {"Familie", "Hans und Dr. Erika Muster", ""},
         0},
        {"both, two surnames",
         "Schmidt,Erika",
         "Muster,Hans",
         DialogResult::Cancel,
         {"Familie", "Muster Hans und", "Schmidt Erika"},
         0},
        {"her",
         "Schmidt,Erika",
         "Muster,Hans",
         DialogResult::Yes,
         {"Frau", "Schmidt Erika", ""},
         1},
        {"him", "Schmidt,Erika", "Muster,Hans", DialogResult::No, {"Herrn", "Muster Hans", ""}, 2},
    };
    int id = 3000;
    for (const PaarFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        beleg();
        adresseAnlegen(++id, {{"AnredeIDa", "F"}, {"Name1", fall.name1}, {"Name2", fall.name2}});
        aufAdresse(id);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Beleg an ..."), fall.antwort);
        // The extras are switched off, so the question about the couple is the one box each case
        // has to answer.
        adresse.SetBelegAdresse(belege(), false, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(block(belege()).mid(0, 3), fall.zeilen);
        erwarte(belege(), "EmpfangsCode", fall.empfang);
        belege().cancel();
    }
}

// The deviating address gets the lines and the address, but none of the document's terms, and
// its country is not checked.
TEST_F(AdresseInBelegTest, ADeviatingAddressGetsNoTermsAndNoEUCheck) {
    // Values the address would overwrite if it were applied to the document itself: it brings
    // terms "14T", account 10001 and freedom from VAT.
    beleg({{"ZahlungsbedingungIDa", "ALT"}, {"DebKredKonto", 555}, {"MwStfrei", false}});
    // "XX" has no country record. Applied to a document, such an address without VAT raises an
    // error box, so the silence expected below shows that the check was left out.
    adresseAnlegen(2000, {{"LandIDa", "XX"},
                          {"KundenZahlBedIDa", "14T"},
                          {"DebitorenKonto", 10001},
                          {"OhneMehrwertsteuer", true},
                          {"MatchCode", "MUSTER"}});
    aufAdresse(2000);
    vx::db::Table& abw = kontext.TBelegAdressen;
    abw.append();
    // The deviating record is tied to its document by group and number; 4 is the group of the
    // invoice that beleg creates.
    abw.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
    abw.fieldByName(QStringLiteral("BelegID")).setValue(nr);
    adresse.SetBelegAdresse(abw, true, true);
    // Nothing was queued, so pending alone would prove little; the empty transcript shows that no
    // box was opened.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.transcript().empty()) << dialogs.shownTexts().join(u'|').toStdString();
    erwarte(abw, "AdresseID", 2000);
    erwarte(abw, "Matchcode", "MUSTER");
    erwarte(abw, "LandIDa", "XX");
    EXPECT_EQ(zeile(abw, 6), QStringLiteral("50667 Köln"));
    erwarte(belege(), "ZahlungsbedingungIDa", "ALT");
    erwarte(belege(), "DebKredKonto", 555);
    erwarte(belege(), "MwStfrei", false);
    // The document keeps the address number it had before the call; 2000 went to the deviating
    // record alone.
    erwarte(belege(), "AdresseID", 1000);
    abw.cancel();
    belege().cancel();
}

// Batch callers pass no extras: neither additional addresses nor contacts are offered, while
// the other questions still come.
TEST_F(AdresseInBelegTest, BatchCallersAreOfferedNoExtras) {
    adresseAnlegen(2000, {{"PostfachPlz", "50400"}, {"Postfach", "1"}});
    // An additional address and a contact both exist, so the empty log below is due to the last
    // argument and not to missing records.
    zusatz(7, 2000);
    kontakt(1, 2000, "Meier,Karl");
    beleg({{"GruppeID", 4}});
    aufAdresse(2000);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Die Adresse hat ein Postfach!\rDieses verwenden?"),
                   DialogResult::No);
    adresse.SetBelegAdresse(belege(), false, false);
    EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u',').toStdString();
    belege().cancel();

    // An interactive caller on an invoice: the additional addresses, no contacts (group 4).
    beleg();
    aufAdresse(2000);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Die Adresse hat ein Postfach!\rDieses verwenden?"),
                   DialogResult::No);
    adresse.SetBelegAdresse(belege(), false, true);
    // The list is opened but has no answer queued, so it is left without a choice and the question
    // how to use the chosen address does not follow.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("ZusatzadresseWaehlen")});
    belege().cancel();
}

TEST_F(AdresseInBelegTest, AnAdditionalAddressServesAsDocumentOrDeliveryAddress) {
    // The customer is French and exempt from VAT, which gives zone 1, while additional address 7
    // is German. FiBuZone thus shows which of the two addresses the document was treated by: 0 in
    // the first part, 1 in the second.
    adresseAnlegen(2000, {{"AnredeIDa", "H"},
                          {"Name1", "Muster,Hans"},
                          {"LandIDa", "F"},
                          {"OhneMehrwertsteuer", true}});
    zusatz(7, 2000);
    const QString frage = QStringLiteral("Gewählte Adresse verwenden als ...");

    beleg();
    aufAdresse(2000);
    antwort("ZusatzadresseWaehlen", QStringLiteral("7"));
    // Yes makes the choice the document address: the whole block comes from the additional address
    // and the document stores its number.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    adresse.SetBelegAdresse(belege(), false, true);
    EXPECT_EQ(block(belege()),
              (QStringList{"Herrn", "Lager Nord", "", "Hafenweg 2", "", "20095 Hamburg"}));
    erwarte(belege(), "ZusatzadressID", 7);
    erwarte(belege(), "FiBuZone", 0);
    // For the choice the table was limited to the additional addresses of one customer. The limit
    // has to be gone afterwards, or later users of the shared table would miss records.
    EXPECT_FALSE(dm->TZusatzadressen->hasRange());
    EXPECT_EQ(dm->TZusatzadressen->fieldByName(QStringLiteral("ID")).asInteger(), 7)
        << "the table stands on the choice";  // a domestic additional address
    ASSERT_FALSE(dialogs.transcript().empty());
    // An invoice is offered two uses. Yes belongs to the first text and No to the second; a
    // delivery note has one more button, which shifts the answers.
    EXPECT_EQ(dialogs.transcript().back().buttonTexts,
              (QStringList{"&Belegadresse", "&Lieferadresse", QString()}));
    belege().cancel();

    beleg();
    aufAdresse(2000);
    antwort("ZusatzadresseWaehlen", QStringLiteral("7"));
    // No makes the choice the delivery address: the document keeps the customer's block, and the
    // additional address goes into the deviating address record of this document.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    adresse.SetBelegAdresse(belege(), false, true);
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Muster Hans"));
    erwarte(belege(), "FiBuZone", 1);
    vx::db::Table& abw = kontext.TBelegAdressen;
    // The record is written during the call, so the table is read again before it is checked.
    abw.refresh();
    ASSERT_FALSE(abw.isEmpty());
    erwarte(abw, "AdresseID", 2000);
    erwarte(abw, "ZusatzadressID", 7);
    EXPECT_EQ(zeile(abw, 4), QStringLiteral("Hafenweg 2"));
    belege().cancel();
}

// A delivery note's additional address as delivery address: the customer's block moves into
// the deviating address, which is the invoice address of a delivery note.
TEST_F(AdresseInBelegTest, ADeliveryNoteMovesTheCustomerBlockIntoTheInvoiceAddress) {
    adresseAnlegen(2000, {{"AnredeIDa", "H"}, {"Name1", "Muster,Hans"}, {"MatchCode", "MUSTER"}});
    zusatz(7, 2000);
    beleg({{"GruppeID", 3}, {"ArtID", 3}});
    aufAdresse(2000);
    antwort("ZusatzadresseWaehlen", QStringLiteral("7"));
    // With three uses on offer, the delivery address is the third button and is answered with Ok;
    // on an invoice it was No.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Gewählte Adresse verwenden als ..."),
                   DialogResult::Ok);
    adresse.SetBelegAdresse(belege(), false, true);
    ASSERT_FALSE(dialogs.transcript().empty());
    EXPECT_EQ(dialogs.transcript().back().buttonTexts,
              (QStringList{"&Belegadresse", "&Rechnungsadresse", "&Lieferadresse", QString()}));
    EXPECT_EQ(block(belege()),
              (QStringList{"Herrn", "Lager Nord", "", "Hafenweg 2", "", "20095 Hamburg"}));
    // The number of the additional address goes with its block into the document, so the invoice
    // address that receives the customer's block must be left without one, as checked at the end.
    erwarte(belege(), "ZusatzadressID", 7);

    // Reads the stored record through a table object of its own, independent of the position and
    // limits of the shared table.
    vx::db::Table abw(dm->TBelegAdressen->database());
    abw.setFolder(dm->TBelegAdressen->folder());
    abw.setTableName(dm->TBelegAdressen->tableName());
    abw.open();
    ASSERT_TRUE(abw.locate(QStringLiteral("BelegGruppeID;BelegID"), {3, nr}));
    EXPECT_EQ(block(abw), (QStringList{"Herrn", "Muster Hans", "", "Domstr. 1", "", "50667 Köln"}));
    erwarte(abw, "AdresseID", 2000);
    erwarte(abw, "Matchcode", "MUSTER");
    erwarte(abw, "ZusatzadressID", QVariant());
    belege().cancel();
}

struct KontaktFall {
    const char* name;
    const char* z3;
    const char* z4;
    const char* z5;
    // Line taken by an earlier contact, 0 if there is none.
    int bisher;
    // False when the error about missing room is expected.
    bool platz;
    QStringList zeilen;  // lines 3 to 5 afterwards
    int zeile;
};

TEST_F(AdresseInBelegTest, TheContactGoesWhereTheBlockHasRoom) {
    adresseAnlegen(2000);
    kontakt(1, 2000, "Meier,Karl");
    const std::vector<KontaktFall> faelle = {
        {"line 3 free",
         "",
         "Domstr. 1",
         "",
         0,
         true,
         {"z.Hd. Herrn Meier Karl", "Domstr. 1", ""},
         3},
        {"line 3 used",
         "Einkauf",
         "Domstr. 1",
         "",
         0,
         true,
         {"Einkauf", "z.Hd. Herrn Meier Karl", "Domstr. 1"},
         4},
        {"no room",
         "Einkauf",
         "Domstr. 1",
         "Hof 2",
         0,
         false,
         {"Einkauf", "Domstr. 1", "Hof 2"},
         0},
        {"a second choice replaces its line",
         "Einkauf",
         "Frau Alt",
         "Domstr. 1",
         4,
         true,
         {"Einkauf", "z.Hd. Herrn Meier Karl", "Domstr. 1"},
         4},
    };
    for (const KontaktFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        beleg({{"AdresseID", 2000}, {"Zeile3", fall.z3}, {"Zeile4", fall.z4}, {"Zeile5", fall.z5}});
        // Set just for the replacing case; in the others the document has no line noted for a
        // contact.
        if (fall.bisher)
            f("AnsprechpartnerZeile").setValue(fall.bisher);
        antwort("AnsprechpartnerWaehlen", QStringLiteral("1"));
        if (!fall.platz)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Kein Platz für Ansprechpartner im Adressblock!"));
        adresse.ChooseAnsprechpartner(belege(), true);
        dialogs.verifyAllUsed();
        EXPECT_EQ(block(belege()).mid(2, 3), fall.zeilen);
        erwarte(belege(), "AnsprechpartnerZeile", fall.zeile);
        // Expected in the case without room as well: the contact is linked to the document even
        // though its text found no line.
        erwarte(belege(), "AnprechpartnerID", 1);
        belege().cancel();
    }
}

TEST_F(AdresseInBelegTest, LeavingTheContactListWithoutChoiceOffersToRemoveTheContact) {
    adresseAnlegen(2000);
    beleg({{"AdresseID", 2000},
           {"Zeile4", "z.Hd. Herrn Meier Karl"},
           {"Zeile5", "Domstr. 1"},
           {"AnsprechpartnerZeile", 4},
           {"AnprechpartnerID", 1}});
    dialogs.expect(
        MessageKind::Confirmation,
        QStringLiteral("Ansprechpartner \"z.Hd. Herrn Meier Karl\" aus Beleganschrift entfernen?"),
        DialogResult::Yes);
    adresse.ChooseAnsprechpartner(belege(), true);
    EXPECT_EQ(zeile(belege(), 4), QStringLiteral("Domstr. 1"));
    EXPECT_TRUE(zeile(belege(), 5).isEmpty());
    erwarte(belege(), "AnsprechpartnerZeile", QVariant());
    erwarte(belege(), "AnprechpartnerID", QVariant());
    belege().cancel();

    // Clears the entry of the first part; the check below must see that no list was opened without
    // an address.
    geoeffnet.clear();
    beleg({{"AdresseID", QVariant()}});
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie zuerst eine Adresse!"));
    adresse.ChooseAnsprechpartner(belege(), true);
    EXPECT_TRUE(geoeffnet.isEmpty());
    belege().cancel();
}

// The detail tables are back on their view after a choice, the VAT-free handler after the
// conditions, also when a step throws.
TEST_F(AdresseInBelegTest, DetachedTablesAndTheVatFreeHandlerComeBack) {
    adresseAnlegen(2000, {{"OhneMehrwertsteuer", true}});
    zusatz(7, 2000);
    vx::db::Table& z = *dm->TZusatzadressen;
    // Remembered before the call, because the choice may work with another sort order that has to
    // be undone.
    const QString index = z.indexFieldNames();
    int klicks = 0;
    // Counts how often the handler runs. The address is exempt from VAT, so MwStfrei is written
    // during the call, which would be the occasion to trigger it.
    kontext.CheckBoxMwStfreiClick = [&klicks] { ++klicks; };
    beleg();
    aufAdresse(2000);
    adresse.SetBelegAdresse(belege(), false, true);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("ZusatzadresseWaehlen")});
    EXPECT_FALSE(z.hasRange());
    EXPECT_EQ(z.indexFieldNames(), index);
    // Checked before the call below, so a handler that was not put back fails the test here.
    ASSERT_TRUE(kontext.CheckBoxMwStfreiClick);
    kontext.CheckBoxMwStfreiClick();
    // The one click is the test's own. A count of 2 would mean that the handler also ran while the
    // address was being applied.
    EXPECT_EQ(klicks, 1);

    // Registered under the name used by the fixture, so this picker has to take the place of the
    // scripted one. It throws while the table is limited to one customer, the moment at which a
    // missing cleanup would show.
    katalog.addPicker(QStringLiteral("ZusatzadresseWaehlen"),
                      [](const vx::ui::PickRequest&) -> std::optional<QString> {
                          throw std::runtime_error("list");
                      });
    EXPECT_THROW(adresse.ChooseZusatzadresse(belege(), false, true), std::runtime_error);
    EXPECT_FALSE(z.hasRange());
    belege().cancel();
}

TEST_F(AdresseInBelegTest, ThePurchasingAssociationReceivesTheInvoice) {
    // The association is an address record of its own. 2000 refers to it by EKVBID and has a
    // different account and different terms, so the values in the document tell which record they
    // came from.
    adresseAnlegen(5000, {{"DebitorenKonto", 15000}, {"KundenZahlBedIDa", "EKV"}});
    adresseAnlegen(2000, {{"EKVBID", 5000},
                          {"EKVBNummer", "M-17"},
                          {"DebitorenKonto", 10001},
                          {"KundenZahlBedIDa", "14T"}});
    beleg();
    aufAdresse(2000);
    adresse.SetBelegAdresse(belege(), false, true);
    erwarte(belege(), "BelegAnEKVB", true);
    erwarte(belege(), "EKVBID", 5000);
    // The account and the terms come from 5000, not from the customer's 10001 and "14T", because
    // the association is the one to be invoiced.
    erwarte(belege(), "DebKredKonto", 15000);
    erwarte(belege(), "ZahlungsbedingungIDa", "EKV");

    // No address 4711 exists. The account of the former association must not remain in the
    // document, so it is cleared after the error.
    f("EKVBID").setValue(4711);
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral(
            "Adresse Nr. 4711 konnte nicht zum Setzten der Debitoren-Kontonummer und der "
            "Zahlungsbedingung geladen werden!"));
    adresse.ApplyDebitorKonto();
    erwarte(belege(), "DebKredKonto", QVariant());
    belege().cancel();
}

TEST_F(AdresseInBelegTest, ABookedDocumentsAddressIsRenewedOnRequest) {
    // Switzerland is outside the EU while the document is in zone 1, so the renewal meets a
    // different zone.
    adresseAnlegen(2000, {{"LandIDa", "CH"}, {"Name1", "Neu"}});
    beleg({{"AdresseID", 2000}, {"MwStfrei", true}, {"FiBuZone", 1}, {"Zeile2", "Alt"}});
    const QString frage = QStringLiteral(
        "Der Beleg wurde bereits gebucht!\rSoll die Anschrift aus den Adressen neu übernommen "
        "werden?");
    // No leaves the block alone and shows no further box.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    adresse.BelegAnschriftErneuern();
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Alt"));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Die neue Anschrift gehört einer anderen Fibu-Zone an!"));
    adresse.BelegAnschriftErneuern();
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Neu"));
    // The warning does not stop the renewal: the lines are new, but the zone of the document stays
    // at 1.
    erwarte(belege(), "FiBuZone", 1);
    // The question comes before the address is looked up, so a number that does not exist still
    // asks first and reports the error after Yes.
    f("AdresseID").setValue(4711);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("Adresse Nummer 4711 nicht gefunden!"));
    adresse.BelegAnschriftErneuern();
    belege().cancel();
}

TEST_F(AdresseInBelegTest, ARenewedAddressOfADocumentOnScreenIsSaved) {
    adresseAnlegen(2000, {{"Name1", "Neu"}});
    beleg({{"AdresseID", 2000}, {"Zeile2", "Alt"}, {"Status", 4}});
    // Ends the edit state, so the document is merely displayed. The renewal then has to start
    // editing and save by itself, whereas a document already in edit state is left to its user.
    belege().post();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg wurde bereits gebucht!\rSoll die Anschrift aus den "
                                  "Adressen neu übernommen werden?"),
                   DialogResult::Yes);
    adresse.BelegAnschriftErneuern();
    EXPECT_EQ(belege().state(), vx::db::State::Browse);
    belege().refresh();
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    EXPECT_EQ(zeile(belege(), 2), QStringLiteral("Neu"));
}

// A marker the previous address set is offered for removal when the new address has none.
TEST_F(AdresseInBelegTest, TheMarkerOfThePreviousAddressIsOfferedForRemoval) {
    adresseAnlegen(2000);
    adresseAnlegen(2001, {{"BelegKennungIDa", "B"}});
    QString gesetzt;
    // Takes the place of the code that applies a marker and just records what it is given.
    adresse.applyBelegKennung = [&gesetzt](const QString& k) { gesetzt = k; };
    beleg({{"KennungIDa", "A"}});
    // The state remembers "A" as the marker set by the previous address. It equals the KennungIDa
    // of the document, which is why the marker may be offered for removal.
    module.zustand().BelegKennungZeichen = QLatin1Char('A');
    aufAdresse(2000);
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Die Belegkennung \"A\" wurde von der vorherigen Belegadresse "
                                  "gesetzt.\rSoll diese entfernt werden?"),
                   DialogResult::Yes);
    adresse.SetBelegAdresse(belege(), false, true);
    erwarte(belege(), "KennungIDa", QVariant());
    aufAdresse(2001);
    // The marker was removed above, so no question is queued for this call; the marker of the new
    // address goes straight to the hook.
    adresse.SetBelegAdresse(belege(), false, true);
    EXPECT_EQ(gesetzt, QStringLiteral("B"));
    belege().cancel();
}

TEST_F(AdresseInBelegTest, AnOfferOffersTheContactsOfTheNewAddress) {
    adresseAnlegen(2000);
    kontakt(1, 2000, "Meier,Karl");
    // Group 1 is an offer. On an invoice, group 4, the contact list is not opened after a change
    // of address.
    beleg({{"GruppeID", 1}, {"ArtID", 1}});
    aufAdresse(2000);
    antwort("AnsprechpartnerWaehlen", QStringLiteral("1"));
    adresse.SetBelegAdresse(belege(), false, true);
    // The address has no additional addresses, so their list is skipped and the contact list is
    // the only one opened.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("AnsprechpartnerWaehlen")});
    EXPECT_EQ(zeile(belege(), 3), QStringLiteral("z.Hd. Herrn Meier Karl"));
    belege().cancel();
}

TEST_F(AdresseInBelegTest, TheBankConnectionIsChosenOnlyBelowStatusFour) {
    adresseAnlegen(2000);
    addPlain(*dm->TBankverbindungen, {{"ID", 8}, {"AdresseID", 2000}});
    beleg({{"AdresseID", 2000}, {"Status", 1}});
    antwort("BankverbindungWaehlen", QStringLiteral("8"));
    // The return value tells whether the document ends up with a usable choice. The first call
    // takes connection 8 from the queue; the second finds the queue empty and returns false.
    EXPECT_TRUE(adresse.BankverbindungWaehlen());
    erwarte(belege(), "BankverbindungID", 8);
    EXPECT_FALSE(adresse.BankverbindungWaehlen()) << "no choice in an editable document";

    f("Status").setValue(4);
    // There is no connection 9. In a booked document the reference is reported but kept, and the
    // call still returns true; the log stays at the two openings from before.
    f("BankverbindungID").setValue(9);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden!"));
    EXPECT_TRUE(adresse.BankverbindungWaehlen());
    erwarte(belege(), "BankverbindungID", 9);
    EXPECT_EQ(geoeffnet.size(), 2) << "a missing connection of a booked document shows no list";

    // Below status 4 the same missing connection is handled differently: another message is shown,
    // the reference is deleted, and with no answer queued the call returns false.
    f("Status").setValue(1);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden, der "
                                  "Verweis wird gelöscht!"));
    EXPECT_FALSE(adresse.BankverbindungWaehlen());
    erwarte(belege(), "BankverbindungID", QVariant());
    belege().cancel();
}

TEST_F(AdresseInBelegTest, SavingWithDebitTermsAsksForTheBankConnection) {
    adresseAnlegen(2000);
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", "LS"}, {"Bankeinzug", 1}});
    // The fixture's own refresh does not cover the payment terms.
    dm->TZahlungsbedingungen->refresh();
    beleg({{"AdresseID", 2000}, {"ZahlungsbedingungIDa", "LS"}});
    // With 1, saving does not open the list although the terms are for direct debit. With 2 the
    // list is opened, but leaving it without a choice does not prevent saving: the result is true
    // in both cases.
    dm->Mandant.BelegBankZuweisen = 1;
    EXPECT_TRUE(adresse.CheckBankverbindung());
    EXPECT_TRUE(geoeffnet.isEmpty());
    dm->Mandant.BelegBankZuweisen = 2;
    EXPECT_TRUE(adresse.CheckBankverbindung());
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("BankverbindungWaehlen")});

    // Terms "WEG" do not exist. The dangling reference is removed from the document, and saving
    // may still go on.
    f("ZahlungsbedingungIDa").setValue(QStringLiteral("WEG"));
    EXPECT_TRUE(adresse.CheckBankverbindung());
    erwarte(belege(), "ZahlungsbedingungIDa", QVariant());
    belege().cancel();
}

TEST_F(AdresseInBelegTest, ALotGivesThePositionItsTextSizeAndDate) {
    // The lot table belongs to this switch, so it is set before the table is used; the assertion
    // after it stops the test if the table is not open.
    setSystemSwitches("ArtikelLose=1");
    ASSERT_TRUE(dm->TArtikelLose->isOpen());
    beleg();
    position(1);
    vx::db::Table& p = *dm->TBelegPositionen;
    p.refresh();
    ASSERT_FALSE(p.isEmpty());
    addPlain(*dm->TArtikelLose, {{"ID", 1},
                                 {"LosIDa", "L-42"},
                                 {"Bezeichnung", "Los Sommer"},
                                 {"Konfektionsgroesse", "XL"},
                                 {"MHDatum", QDate(2027, 1, 31)}});
    dm->TArtikelLose->refresh();
    // The call names no lot; the values come from the one lot record just stored.
    adresse.ApplyArtikelLos(false);
    // The lot's text replaces that of the position, and the lot number follows on a line of its
    // own.
    erwarte(p, "Bezeichnung", "Los Sommer\r\nL-42");
    erwarte(p, "Groesse", "XL");
    erwarte(p, "LosIDa", "L-42");
    EXPECT_EQ(p.fieldByName(QStringLiteral("MHDatum")).value().toDate(), QDate(2027, 1, 31));
    // LosID is the numeric reference and LosIDa the visible lot number. Called with true, the
    // reference is cleared again.
    p.fieldByName(QStringLiteral("LosID")).setValue(1);
    adresse.ApplyArtikelLos(true);
    erwarte(p, "LosID", QVariant());
    p.cancel();
    belege().cancel();
}

TEST(AdressZeilen, LotText) {
    using vx::beleg::losBezeichnung;
    // The arguments are the present text, the text of the lot, the lot number and whether the
    // document is a goods-in note. A lot without a text keeps "Alt" and appends "L1" after a line
    // break.
    EXPECT_EQ(losBezeichnung(QStringLiteral("Alt"), {}, QStringLiteral("L1"), false),
              QStringLiteral("Alt\r\nL1"));
    EXPECT_EQ(
        losBezeichnung(QStringLiteral("Alt"), QStringLiteral("Neu"), QStringLiteral("L1"), true),
        QStringLiteral("Neu"))
        << "goods-in notes get no lot number";
    // Without a lot number nothing is appended, not even the line break.
    EXPECT_EQ(losBezeichnung(QStringLiteral("Alt"), {}, {}, false), QStringLiteral("Alt"));
}

TEST(AdressZeilen, ContactPlacement) {
    using vx::beleg::AnsprechpartnerPlatz;
    EXPECT_EQ(vx::beleg::ansprechpartnerPlatz(0, true, true), (AnsprechpartnerPlatz{3, false}));
    EXPECT_EQ(vx::beleg::ansprechpartnerPlatz(0, false, true), (AnsprechpartnerPlatz{4, true}));
    EXPECT_EQ(vx::beleg::ansprechpartnerPlatz(0, false, false), (AnsprechpartnerPlatz{0, false}));
    EXPECT_EQ(vx::beleg::ansprechpartnerPlatz(4, false, false), (AnsprechpartnerPlatz{4, false}));
    // Commas in the name become spaces, and the parts are joined with one space each. The call
    // below shows that empty parts leave no space in front of the name.
    EXPECT_EQ(vx::beleg::ansprechpartnerText(QStringLiteral("z. Hd."), QStringLiteral("Herrn"),
                                             QStringLiteral("Meier,Karl,Dr.")),
              QStringLiteral("z. Hd. Herrn Meier Karl Dr."));
    EXPECT_EQ(vx::beleg::ansprechpartnerText({}, {}, QStringLiteral("Meier")),
              QStringLiteral("Meier"));
}

}  // namespace
