/*
 * Checks the export lines that FibuSatzBauer builds against expected text, field by field and box
 * by box. The fixture inserts one invoice with its open item, payment and master data. Each case
 * then positions the cursors, changes records or settings for itself, asks for one line and drops
 * its record edits again. The cases run as tables through one shared routine, so a new situation
 * usually needs just a new row. The tests at the end drive the builder directly, for formats
 * without a line, the header and a builder kept over several lines.
 */
#include "accounting/fibu/FibuSatz.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QLocale>
#include <QRegularExpression>
#include <functional>
#include <list>

namespace fibu_satz_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;
namespace f = vx::accounting::fibu;

// Keys of three VAT rows the constructor inserts. 71 has sales, purchase and discount accounts, 72
// a sales account alone, and 73 nothing but its ID, which is what the cases about a missing
// account need.
constexpr int kMwSt7 = 71, kMwSt19 = 72, kMwStOhneKonten = 73;

// The records one line is built from, positioned as the export jobs position them, and the
// context over them.
struct Umgebung {
    // A reference to the context the builder is about to get, so settings changed here count for
    // the line of the current case.
    f::FibuSatzKontext& k;
    Table& beleg;
    Table& posten;
    Table& zahlung;

    // Changes a field of the positioned record for this line only.
    static void setze(Table& t, const char* feld, const QVariant& wert) {
        // Several changes to one record share a single edit state. Nothing here posts; pruefe()
        // cancels the edit after the case, so the stored row keeps its values for the next one.
        if (t.state() != vx::db::State::Edit)
            t.edit();
        t.fieldByName(QString::fromLatin1(feld)).setValue(wert);
    }
};

// One row of a case table. The two last members have defaults, so a case without a box ends after
// its expected line.
struct SatzFall {
    const char* name;
    // May be null when the case uses the records as inserted; pruefe() tests it first, because
    // calling an empty std::function throws.
    std::function<void(Umgebung&)> setzen;
    f::FibuSatzArt art;
    // A bare pointer, so the text must live until pruefe() has finished. Literals do; texts put
    // together at run time need an owner in the test.
    const char* zeile;          // "" when no line is built
    // The pattern is searched for within the text, so the cases write ^ and $ themselves where the
    // whole message has to match.
    const char* box = nullptr;  // the error box the line shows, a pattern
    MessageKind boxArt = MessageKind::Error;
};

// A request for a document line. The slot picks the numbered amount fields: slot 1 gives
// MwStPosSumme1 + MwStBetrag1 = 200 + 14 = 214,00, slot 2 gives 1000 + 190 = 1190,00. Slot 0 with
// VAT code -1 stands for the document as a whole.
f::FibuSatzArt beleg(QChar slot, int mwst, bool gutschrift = false, bool storno = false,
                     bool einkauf = false) {
    f::FibuSatzArt a;
    a.Art = 1;
    a.Slot = slot;
    a.MwStSatzID = mwst;
    a.Gutschrift = gutschrift;
    a.Storno = storno;
    a.Einkauf = einkauf;
    return a;
}

// Same slot rule as for a document, but the amount comes from the open item: Netto1 + MwSt1 = 200
// + 14 = 214,00.
f::FibuSatzArt posten(QChar slot, int mwst) {
    f::FibuSatzArt a = beleg(slot, mwst);
    a.Art = 2;
    return a;
}

// The discount of the invoice a payment settled.
f::FibuSatzArt skonto(int mwst) {
    // Unlike a plain payment this one names a VAT code, because the discount account is looked up
    // there (8736 for code 71).
    f::FibuSatzArt a;
    a.Art = 3;
    a.Slot = u'X';
    a.MwStSatzID = mwst;
    a.Unterart = 2;
    return a;
}

// The amount of such a line comes from BetragCent in the context, so each case that expects one
// sets it first. Unterart 3 asks for the dunning fees.
f::FibuSatzArt zahlung(int unterart = 1) {
    f::FibuSatzArt a;
    a.Art = 3;
    a.Slot = u'X';
    a.Unterart = unterart;
    return a;
}

// The columns are currency, sign, amount, tax key, counter account, two document fields, date,
// account, four columns empty here, and the text. The text joins match code, address number and
// Zeile2.
const char* const kZeile7 = "EUR;+;214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH";
// Slot 2 of the same invoice: 1000 + 190 with no thousands separator, and account 8400 with key 3
// from VAT code 72.
const char* const kZeile19 =
    "EUR;+;1190,00;3;8400;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH";

// Invoice 4711 of 15.01.2025 to customer 1001 "MUELLER" with a 7 % and a 19 % slot, an open
// item and a payment of the same customer, the currencies, terms and VAT codes they name.
class FibuSatzTest : public vx::test::ClientFixture {
protected:
    // The rows depend on each other by key: the invoice names address 1001, currency EUR, terms VK
    // and VAT codes 71 and 72, and a line fails with a box when one of these lookups finds
    // nothing. Change a key here and in the rows that refer to it together.
    FibuSatzTest() {
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
        // Has no international abbreviation, which the error case for that message relies on.
        addPlain(*dm->TWaehrungen, {{"IDa", "XXX"}});
        // The 2 % turn up as "2" in the discount column in the one case that switches the edition
        // on; otherwise that column stays empty.
        addPlain(*dm->TZahlungsbedingungen, {{"IDa", "VK"}, {"SkontoProzent", 2.0}});
        addPlain(*dm->TAdressen, {{"ID", 1001},
                                  {"MatchCode", "MUELLER"},
                                  {"Name1", "Müller GmbH"},
                                  {"LandIDa", "D"},
                                  {"DebitorenKonto", 10001}});
        // Left without a country code on purpose of the error case; the row must exist, or the box
        // would be the one for a missing address.
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"MatchCode", "OHNELAND"}});
        // Has a country but no customer account, so a payment of this address finds no account
        // through it.
        addPlain(*dm->TAdressen, {{"ID", 1004}, {"MatchCode", "OHNEKONTO"}, {"LandIDa", "D"}});
        // AbDatum decides between two pairs of sales account and key, and the day itself already
        // counts as new: a document of 31.01.2025 gets 8300 with key 2, one of 01.02.2025 gets
        // 8310 with key 12.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt7},
                                    {"AbDatum", QDate(2025, 2, 1)},
                                    {"FiBuKontoVK", 8300},
                                    {"FiBuKontoVKBU", 2},
                                    {"FiBuKontoVKNeu", 8310},
                                    {"FiBuKontoVKBUNeu", 12},
                                    {"FiBuKontoEK", 3300},
                                    {"FiBuKontoEKBU", 8},
                                    {"FiBuSkontoVK", 8736},
                                    {"FiBuSkontoVKBU", 2}});
        // No AbDatum and no purchase or discount accounts here, so this code serves sales lines
        // only.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt19}, {"FiBuKontoVK", 8400}, {"FiBuKontoVKBU", 3}});
        addPlain(*dm->TMwStSaetze, {{"ID", kMwStOhneKonten}});
        // The two slots add up to the net total, 200 + 1000 = 1200, and with tax to 214 + 1190 =
        // 1404. FiBuZone 0 takes the account from the VAT code; the case with zone 1 asks for an
        // account of the client settings instead.
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 4711},
                                {"ArtID", 4},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"AdresseID", 1001},
                                {"Matchcode", "MUELLER"},
                                {"Zeile2", "Müller GmbH"},
                                {"DebKredKonto", 10001},
                                {"WaehrungIDa", "EUR"},
                                {"ZahlungsbedingungIDa", "VK"},
                                {"FiBuZone", 0},
                                {"BetragNetto", 1200.0},
                                {"MwStPosSumme1", 200.0},
                                {"MwStBetrag1", 14.0},
                                {"MwStSatzID1", kMwSt7},
                                {"MwStPosSumme2", 1000.0},
                                {"MwStBetrag2", 190.0},
                                {"MwStSatzID2", kMwSt19}});
        // LfdNr 77 is the number put before the remark, as in "77-Rechnung". FiBuKonto1 is left
        // unset, so a payable falls back to the VAT code's purchase account unless its case fills
        // the field.
        addPlain(*dm->TOffenePosten, {{"ID", 501},
                                      {"OPArt", "O"},
                                      {"LfdNr", 77},
                                      {"BelegID", 4711},
                                      {"BelegNummer", "4711"},
                                      {"BelegDatum", QDate(2025, 1, 15)},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"DebKredKonto", 10001},
                                      {"Bemerkung", "Rechnung"},
                                      {"Netto1", 200.0},
                                      {"MwSt1", 14.0}});
        addPlain(*dm->TZahlungen, {{"ID", 900},
                                   {"OPArt", "O"},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2025, 1, 20)},
                                   {"Betrag", 119.0},
                                   {"KontoID", 1200},
                                   {"ZahlungsArtIDa", "UEB"},
                                   {"Bemerkung", "Zahlung"}});
        // Links payment 900 to item 501, from which the payment line gets customer account 10001
        // and document number 4711. A case that needs a payment without allocation changes the ID
        // to 901, for which no row exists.
        addPlain(*dm->TZahlungBuchungen,
                 {{"ZahlungID", 900}, {"OffenePostenID", 501}, {"Betrag", 119.0}});
        // The dunning fees written off a payment.
        addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 902},
                                          {"OffenePostenID", -1},
                                          {"Betrag", 5.0},
                                          {"Datum", QDate(2025, 1, 21)}});
        // The fixture owns the cursors and the context gets plain pointers to them, so they
        // outlive the contexts and builders made in the test bodies.
        belegCursor = vx::test::cursorOn(*dm, *dm->TBelege);
        postenCursor = vx::test::cursorOn(*dm, *dm->TOffenePosten);
        zahlungCursor = vx::test::cursorOn(*dm, *dm->TZahlungen);
        // Used on the row of payment 902, dated 21.01.2025. The dunning line shows that date,
        // while the other payment lines show the 20.01.2025 of the payment itself.
        buchungCursor = vx::test::cursorOn(*dm, *dm->TZahlungBuchungen);
    }

    // A run of format 1 with the default quoting.
    static f::FibuLauf datev(int format = 1) {
        f::FibuLauf lauf;
        lauf.FibuFormat = format;
        // With a space as the fifth entry the fields come out bare. The file link case puts a
        // quotation mark there, and each field, empty ones included, is then wrapped in it.
        lauf.Csv.CSVMaskieren(2, {{}, QStringLiteral(";"), {}, {}, QStringLiteral(" "), {}});
        return lauf;
    }

    // Builds the line of each case over freshly positioned records and compares line, result
    // and the boxes shown.
    void pruefe(std::initializer_list<SatzFall> faelle) {
        // The assertions in this loop leave only this function when they fail, not the calling
        // test. Code after a pruefe() call, such as putting a global back, therefore still runs.
        for (const SatzFall& c : faelle) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(belegCursor->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
            ASSERT_TRUE(postenCursor->locate(QStringLiteral("ID"), {501}));
            ASSERT_TRUE(zahlungCursor->locate(QStringLiteral("ID"), {900}));
            ASSERT_TRUE(
                buchungCursor->locate(QStringLiteral("ZahlungID;OffenePostenID"), {902, -1}));
            // A new context for each case, so a switch set by one case can't leak into the next.
            // Defaults not set here are those of FibuSatzKontext.
            f::FibuSatzKontext k(*dm, datev());
            k.MandantWaehrung = QStringLiteral("EUR");
            k.UmsatzsteuerSystem = 0;
            k.beleg = belegCursor.get();
            k.posten = postenCursor.get();
            k.zahlung = zahlungCursor.get();
            k.zahlungBuchung = buchungCursor.get();
            Umgebung u{k, *belegCursor, *postenCursor, *zahlungCursor};
            // Runs after the defaults above and before the builder exists, so a case can override
            // each of them.
            if (c.setzen)
                c.setzen(u);
            // Has to be announced before the line is built, because the box comes up inside
            // GetFibuSatz().
            if (c.box)
                dialogs.expectMatch(c.boxArt, QRegularExpression(QString::fromUtf8(c.box)));
            f::FibuSatzBauer bauer(k);
            // Starts with old text, so a builder that added to the string instead of replacing it
            // would fail the comparison.
            QString satz = QStringLiteral("alt");
            const bool ok = bauer.GetFibuSatz(satz, c.art);
            const QString erwartet = QString::fromUtf8(c.zeile);
            // For a failing case only the result is compared, not what is left in the string.
            if (!erwartet.isEmpty()) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(satz.toStdString(), erwartet.toStdString());
            } else {
                EXPECT_FALSE(ok);
            }
            // Building a line uses up the file link: the case that sets one finds it in its last
            // column, and afterwards it must be gone so that it can't reach the next line.
            EXPECT_TRUE(k.FibuDateiLink.isEmpty());
            // Checked per case, so an expected box that didn't appear is reported under the name
            // of its own case.
            dialogs.verifyAllUsed();
            // Drops the changes made through setze(), or they would still be on the record when
            // the next case positions it. The allocation cursor isn't in the list because no case
            // edits it.
            for (Table* t : {belegCursor.get(), postenCursor.get(), zahlungCursor.get()})
                if (t->state() == vx::db::State::Edit)
                    t->cancel();
        }
    }

    std::unique_ptr<Table> belegCursor, postenCursor, zahlungCursor, buchungCursor;
};

// Makes a setter for the sales sign. With true an invoice gets "+", and credit and reversal each
// turn the sign once, so a reversed credit is "+" again; with false all four signs are the
// opposite.
const auto kAR = [](bool an) { return [an](Umgebung& u) { u.k.fibu.ARHaben = an; }; };

// Documents: the anchor lines, the sign over credit, reversal and the sales sign setting,
// the amount with its sign, the swapped accounts of a purchase, the accounts from the VAT
// code's date on, texts losing the separator, cash sales.
TEST_F(FibuSatzTest, DocumentLines) {
    pruefe({
        {"7 %", nullptr, beleg(u'1', kMwSt7), kZeile7},
        {"19 %", nullptr, beleg(u'2', kMwSt19), kZeile19},
        {"Rechnung, Haben", kAR(true), beleg(u'1', kMwSt7, false, false), kZeile7},
        {"Gutschrift, Haben", kAR(true), beleg(u'1', kMwSt7, true, false),
         "EUR;-;214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"Storno, Haben", kAR(true), beleg(u'1', kMwSt7, false, true),
         "EUR;-;214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"Gutschrift storniert, Haben", kAR(true), beleg(u'1', kMwSt7, true, true), kZeile7},
        {"Rechnung, Soll", kAR(false), beleg(u'1', kMwSt7, false, false),
         "EUR;-;214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"Gutschrift, Soll", kAR(false), beleg(u'1', kMwSt7, true, false), kZeile7},
        {"Storno, Soll", kAR(false), beleg(u'1', kMwSt7, false, true), kZeile7},
        {"Gutschrift storniert, Soll", kAR(false), beleg(u'1', kMwSt7, true, true),
         "EUR;-;214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"Vorzeichen am Umsatz", [](Umgebung& u) { u.k.fibu.SollHabenUmsatz = true; },
         beleg(u'1', kMwSt7),
         "EUR;+214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"Soll/Haben-Konto beim Einkauf",
         [](Umgebung& u) {
             // Purchase with the account switch on: 10001 moves to the counter account column and
             // 3300 to the account column, the reverse of a sale. Key 8 still belongs to 3300.
             u.k.fibu.SollHabenKonto = true;
             u.k.fibu.ARHaben = u.k.fibu.ERHaben = true;
         },
         beleg(u'1', kMwSt7, false, false, true),
         "EUR;+;214,00;8;10001;4711;;15012025;3300;;;;;MUELLER 1001 Müller GmbH"},
        {"ab dem Datum die neuen Konten",
         [](Umgebung& u) { Umgebung::setze(u.beleg, "Belegdatum", QDate(2025, 2, 1)); },
         beleg(u'1', kMwSt7),
         "EUR;+;214,00;12;8310;4711;;01022025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"am Tag davor die alten",
         [](Umgebung& u) { Umgebung::setze(u.beleg, "Belegdatum", QDate(2025, 1, 31)); },
         beleg(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;31012025;10001;;;;;MUELLER 1001 Müller GmbH"},
        {"Trenner im Namen",
         [](Umgebung& u) { Umgebung::setze(u.beleg, "Zeile2", "Müller; GmbH\r\nKöln"); },
         beleg(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH Köln"},
        {"nur die Zeile 2", [](Umgebung& u) { u.k.fibu.BuchTextLang = 0; }, beleg(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;15012025;10001;;;;;Müller GmbH"},
        {"Skonto der Edition", [](Umgebung& u) { u.k.Sorvanta = true; }, beleg(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;15012025;10001;;;;2;MUELLER 1001 Müller GmbH"},
        {"Barverkauf mit allgemeinem Konto",
         [](Umgebung& u) {
             // ArtID 6 without an account of its own takes the general account 1600, even though
             // address 1001 has customer account 10001.
             Umgebung::setze(u.beleg, "ArtID", 6);
             // Clearing the field directly works because setze() has just put the record into edit
             // state; keep that order.
             u.beleg.fieldByName(QStringLiteral("DebKredKonto")).clear();
             u.k.lauf.DebKtoAllgemein = 1600;
         },
         beleg(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;15012025;1600;;;;;MUELLER 1001 Müller GmbH"},
        {"Dateiverweis mit Maske",
         [](Umgebung& u) {
             // datev() has already set up the quoting, so it is reset before the second setup.
             u.k.lauf.Csv.reset();
             u.k.lauf.Csv.CSVMaskieren(2,
                                       {{}, QStringLiteral(";"), {}, {}, QStringLiteral("\""), {}});
             // Adds a fifteenth column for the link behind the text.
             u.k.fibu.DateiLink = true;
             u.k.FibuDateiLink = QStringLiteral("Archiv/4711.pdf");
             // The quotation marks inside the name are dropped, so they can't end the quoted field
             // early.
             Umgebung::setze(u.beleg, "Zeile2", "Der \"Laden\"");
         },
         beleg(u'1', kMwSt7),
         "\"EUR\";\"+\";\"214,00\";\"2\";\"8300\";\"4711\";\"\";\"15012025\";\"10001\";\"\";\"\";"
         "\"\";\"\";\"MUELLER 1001 Der Laden\";\"Archiv/4711.pdf\""},
    });
}

// Open items and payments: the document number reduced to its digits, remarks without the
// separator behind the running number, a payment's counter account from its allocation and a
// payment without accounts.
TEST_F(FibuSatzTest, OpenItemAndPaymentLines) {
    // Sets the number and the switch that reduces it. "RE-00123/4" keeps the digits 001234 and
    // loses the leading zeros, giving 1234; "000" has nothing left and gives an empty field.
    const auto belegNr = [](const char* nummer) {
        return [nummer](Umgebung& u) {
            u.k.fibu.BelegNr = true;
            Umgebung::setze(u.posten, "BelegNummer", nummer);
        };
    };
    // When the running number becomes the first document field, 77 goes there, 4711 moves to the
    // second field and the text loses its "77-".
    pruefe({
        {"Belegnummer aus Ziffern", belegNr("RE-00123/4"), posten(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;1234;;15012025;10001;;;;;77-Rechnung"},
        {"nur Nullen", belegNr("000"), posten(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;;;15012025;10001;;;;;77-Rechnung"},
        {"laufende Nummer als Belegfeld 1", [](Umgebung& u) { u.k.fibu.BelegFeldOption = 1; },
         posten(u'1', kMwSt7), "EUR;+;214,00;2;8300;77;4711;15012025;10001;;;;;Rechnung"},
        {"Bemerkung mit Trenner",
         [](Umgebung& u) { Umgebung::setze(u.posten, "Bemerkung", "a;b"); }, posten(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;15012025;10001;;;;;77-ab"},
        {"lange Bemerkung hinter der Nummer",
         [](Umgebung& u) {
             // Number and remark share 30 characters: "77-" takes 3 and the remark keeps 27, which
             // ends on the blank after "Vereinbarung".
             Umgebung::setze(u.posten, "Bemerkung", "Abschlag laut Vereinbarung vom Januar");
         },
         posten(u'1', kMwSt7),
         "EUR;+;214,00;2;8300;4711;;15012025;10001;;;;;77-Abschlag laut Vereinbarung "},
        {"Zahlung mit Zuordnung", [](Umgebung& u) { u.k.BetragCent = 11900; }, zahlung(),
         "EUR;+;119,00;;10001;4711;;20012025;1200;;;;;1001 Zahlung"},
        {"Zahlung ohne Konten",
         [](Umgebung& u) {
             u.k.BetragCent = 11900;
             // Three sources of an account have to be shut off together: the address without one,
             // the ID without an allocation and the cleared KontoID. Both account columns are then
             // empty and the text flags the address as "===== 1004 =====".
             Umgebung::setze(u.zahlung, "AdresseID", 1004);
             Umgebung::setze(u.zahlung, "ID", 901);
             u.zahlung.fieldByName(QStringLiteral("KontoID")).clear();
         },
         zahlung(), "EUR;+;119,00;;;;;20012025;;;;;;===== 1004 ====="},
        {"Sammelkonto des Pools nach dem Namen",
         [](Umgebung& u) {
             u.k.BetragCent = 11900;
             u.k.KontoPool = true;
             u.k.SammelDebKto = 2;
             // Answers only to the first four letters of Name1. A key taken from the match code
             // would be "MUEL", get 0 and miss the expected 30001.
             u.k.sammelDebKonto = [](const QString& schluessel) {
                 return schluessel == u"Müll" ? 30001 : 0;
             };
             Umgebung::setze(u.zahlung, "ID", 901);
         },
         zahlung(), "EUR;+;119,00;;30001;;;20012025;1200;;;;;1001 Zahlung"},
        {"ohne Pool das Debitorenkonto",
         [](Umgebung& u) {
             u.k.BetragCent = 11900;
             u.k.SammelDebKto = 2;
             // Gives 30001 for every key, so the expected 10001 shows that the collective account
             // isn't used while KontoPool is off.
             u.k.sammelDebKonto = [](const QString&) { return 30001; };
             Umgebung::setze(u.zahlung, "ID", 901);
             // This payment type appears in the text, "1001 BEZ Zahlung", whereas the "UEB" of the
             // inserted row doesn't show in the other lines.
             Umgebung::setze(u.zahlung, "ZahlungsArtIDa", "BEZ");
         },
         zahlung(), "EUR;+;119,00;;10001;;;20012025;1200;;;;;1001 BEZ Zahlung"},
        {"Mahngebühren auf das feste Konto",
         [](Umgebung& u) {
             // 500 cents become 5,00. The fixed account K1 fills the account column in place of
             // the payment's 1200.
             u.k.BetragCent = 500;
             u.k.fibu.K1 = 4900;
         },
         zahlung(3), "EUR;+;5,00;;10001;4711;;21012025;4900;;;;;1001 "},
        {"Skonto einer Verrechnung", [](Umgebung& u) { u.k.BetragCent = 400; }, skonto(kMwSt7),
         "EUR;+;4,00;;10001;4711;;20012025;8736;;;;;1001 "},
    });
}

// Payables: the item's own account of the slot with its tax key, else the VAT code's expense
// account; the purchase sign setting.
TEST_F(FibuSatzTest, PayableLines) {
    // Starts from the open item request and only adds the purchase flag, which turns the default
    // sign to "-"; ERHaben turns it back to "+".
    f::FibuSatzArt einkauf = posten(u'1', kMwSt7);
    einkauf.Einkauf = true;
    pruefe({
        {"eigenes Konto der Zeile",
         [](Umgebung& u) {
             // Account and key of the item go together: 3400 with 9 replaces the pair 3300 with 8
             // of VAT code 71.
             Umgebung::setze(u.posten, "FiBuKonto1", 3400);
             Umgebung::setze(u.posten, "FiBuKontoBU1", 9);
         },
         einkauf, "EUR;-;214,00;9;3400;4711;;15012025;10001;;;;;77-Rechnung"},
        {"Konto der Umsatzsteuer-Kennung", nullptr, einkauf,
         "EUR;-;214,00;8;3300;4711;;15012025;10001;;;;;77-Rechnung"},
        {"Haben beim Einkauf", [](Umgebung& u) { u.k.fibu.ERHaben = true; }, einkauf,
         "EUR;+;214,00;8;3300;4711;;15012025;10001;;;;;77-Rechnung"},
    });
}

// Each error of a line once: the box, no line.
TEST_F(FibuSatzTest, EachErrorFailsTheLineWithItsBox) {
    // The keys XY, GBP, 1099 and 99 match no inserted row. Most messages end with the document on
    // a second line, but those for a missing address and for the discount account don't, so their
    // patterns stop earlier.
    pruefe({
        {"Zahlungsbedingung",
         [](Umgebung& u) { Umgebung::setze(u.beleg, "ZahlungsbedingungIDa", "XY"); },
         beleg(u'1', kMwSt7), "",
         "^Fibu: Zahlungsbedingung \"XY\" nicht gefunden!\nRechnung 4711$"},
        {"Währung", [](Umgebung& u) { Umgebung::setze(u.beleg, "WaehrungIDa", "GBP"); },
         beleg(u'1', kMwSt7), "", "^Fibu: Währung \"GBP\" nicht gefunden!\nRechnung 4711$"},
        {"internationale Abkürzung",
         [](Umgebung& u) { Umgebung::setze(u.beleg, "WaehrungIDa", "XXX"); }, beleg(u'1', kMwSt7),
         "",
         "^Fibu: Bei der Währung \"XXX\" ist keine internationale Abkürzung hinterlegt!\nRechnung "
         "4711$"},
        {"Adresse fehlt", [](Umgebung& u) { Umgebung::setze(u.beleg, "AdresseID", 1099); },
         beleg(u'1', kMwSt7), "", "^Adresse Nummer 1099 nicht gefunden!$"},
        {"Länderkennung", [](Umgebung& u) { Umgebung::setze(u.beleg, "AdresseID", 1002); },
         beleg(u'1', kMwSt7), "",
         "^Fibu: Die Adresse Nummer 1002 hat keine Länderkennung!\nRechnung 4711$"},
        {"Inland ohne Umsatzsteuer", nullptr, beleg(u'0', -1), "",
         "^Fibu: Inlandbelege ohne Umsatzsteuer nicht zulässig!\nRechnung 4711$"},
        {"Umsatzsteuer-Kennung", nullptr, beleg(u'1', 99), "",
         "^Fibu: Umsatzsteuer-Kennung 99 nicht gefunden!\nRechnung 4711$"},
        {"Konto des Verkaufs", nullptr, beleg(u'1', kMwStOhneKonten), "",
         "^Fibu: In Umsatzsteuer-Kennung 73 ist kein Fibu-Konto für den Verkauf "
         "hinterlegt!\nRechnung 4711$"},
        {"Konto des Einkaufs", nullptr, beleg(u'1', kMwStOhneKonten, false, false, true), "",
         "^Fibu: In Umsatzsteuer-Kennung 73 ist kein Fibu-Konto für den Einkauf "
         "hinterlegt!\nRechnung 4711$"},
        {"Skonto-Konto", nullptr, skonto(kMwStOhneKonten), "",
         "^Fibu: In Umsatzsteuer-Kennung 73 ist kein Fibu-Skonto-Konto für den Verkauf "
         "hinterlegt!$"},
        {"Mandantenkonto", [](Umgebung& u) { Umgebung::setze(u.beleg, "FiBuZone", 1); },
         beleg(u'1', kMwSt7), "",
         "^Fibu: In der Einstellungen zum Mandanten ist kein Fibu-Konto für Verkauf EU "
         "hinterlegt!\nRechnung 4711$"},
        {"Barverkauf ohne allgemeines Konto",
         [](Umgebung& u) {
             // The same cash sale as in the document lines, but with no general account set, so
             // there is nothing to fall back on.
             Umgebung::setze(u.beleg, "ArtID", 6);
             u.beleg.fieldByName(QStringLiteral("DebKredKonto")).clear();
         },
         beleg(u'1', kMwSt7), "",
         "^In den Einstellungen des Mandanten ist kein allgemeines Debitorenkonto für "
         "Barverkaufsrechnungen ohne Kundenkonto eingetragen!\nDieses wird für Rechnung Nummer "
         "4711 benötigt.$"},
    });
}

// The fixed-length line of invoice 4711 of 15.12.2024, slot 2 at 19 %, by the logged-in
// employee 1 for accounting firm 7, written by hand; the cases change it at a position.
TEST_F(FibuSatzTest, IbmLines) {
    // The employee is a global of the process, so the old value is kept and put back at the end of
    // the test.
    const int vorher = vx::core::toolsGlobals().CurrentUserID;
    vx::core::toolsGlobals().CurrentUserID = 1;
    addPlain(*dm->TZahlungsbedingungen,
             {{"IDa", "IB"}, {"SkontoProzent", 2.0}, {"SkontoTage", 10}, {"NettoTage", 30}});
    // 175 characters in all: firm 07 at 9, letter and name from 11, VAT mark at 51, dates from 75,
    // sales account at 113, amount at 141 to 152 and its sign at 153. A base of 1.0e9 plus 190 tax
    // needs 13 characters for 1000000190,00 instead of 12, hence the message with 176.
    const std::string anker =
        std::string("3  BFIA 07R Müller GmbH") + std::string(7, ' ') + "1" + std::string(19, ' ') +
        "M19" + std::string(21, ' ') + "311224151224151224" + std::string(13, ' ') +
        "   4711   8400  10001   4711   4711     1190,00+" + std::string(22, ' ');
    // The anchor with texts put in at 1-based positions.
    std::list<std::string> zeilen;
    // Returns a pointer into an element of the list. List elements stay where they are when more
    // are added, so the pointers handed out earlier remain valid until the test ends.
    const auto mit = [&anker, &zeilen](std::initializer_list<std::pair<int, const char*>> teile) {
        // Positions count characters, not bytes: "ü" is two bytes in UTF-8, and replacing in the
        // std::string would put everything behind the name one place off.
        QString q = QString::fromStdString(anker);
        for (const auto& [pos, text] : teile) {
            const QString t = QString::fromUtf8(text);
            // Overwrites exactly as many characters as it inserts, so the line keeps its length.
            q.replace(pos - 1, int(t.size()), t);
        }
        zeilen.push_back(q.toStdString());
        return zeilen.back().c_str();
    };
    // Wraps the changes of a case in what all lines of this format need. The extra changes run
    // last and so win over the shared ones, for instance another document date.
    const auto ibm = [](std::function<void(Umgebung&)> mehr = {}) {
        return [mehr](Umgebung& u) {
            // The context comes from datev() with format 1; it is switched here, before the
            // builder is made.
            u.k.lauf.FibuFormat = 2;
            u.k.FibuFirma = 7;
            Umgebung::setze(u.beleg, "Belegdatum", QDate(2024, 12, 15));
            // An empty QVariant clears the terms, so the days, the percentage and the due dates
            // stay blank in the anchor.
            Umgebung::setze(u.beleg, "ZahlungsbedingungIDa", QVariant());
            // The rates decide the VAT mark and the account in this format: 7 % expects M07 and
            // 8510, although VAT code 71 itself names 8300.
            Umgebung::setze(u.beleg, "MwStProzent1", 7.0);
            Umgebung::setze(u.beleg, "MwStProzent2", 19.0);
            // Used by the case for the whole document, which has no slot to add up: 214 + 1190 =
            // 1404.
            Umgebung::setze(u.beleg, "BetragBrutto", 1404.0);
            if (mehr)
                mehr(u);
        };
    };
    // GruppeID 5 makes the letter "G" and the sign "-", and a reversal turns the sign once more,
    // so a reversed credit ends in "+". The first date is the end of the document's month: 31.12.
    // for the anchor and 29.02. for a document of 10.02.2024.
    pruefe({
        {"Anker", ibm(), beleg(u'2', kMwSt19), anker.c_str()},
        {"Adresse mit festem Konto",
         ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "AdresseID", 1003452); }),
         beleg(u'2', kMwSt19), mit({{113, "   8500"}})},
        {"ohne Umsatzsteuer", ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "MwStfrei", true); }),
         beleg(u'2', kMwSt19), mit({{113, "   8501"}})},
        {"7 %", ibm(), beleg(u'1', kMwSt7),
         mit({{51, "M07"}, {113, "   8510"}, {141, "      214,00"}})},
        {"Gutschrift", ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "GruppeID", 5); }),
         beleg(u'2', kMwSt19), mit({{11, "G"}, {153, "-"}})},
        {"Gutschrift als Storno", ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "GruppeID", 5); }),
         beleg(u'2', kMwSt19, true, true), mit({{11, "G"}, {31, "1 Storno"}})},
        {"Rechnung als Storno", ibm(), beleg(u'2', kMwSt19, false, true),
         mit({{31, "1 Storno"}, {153, "-"}})},
        {"Gutschriftsart mit 16 %", ibm([](Umgebung& u) {
             Umgebung::setze(u.beleg, "ArtID", 8);
             Umgebung::setze(u.beleg, "MwStProzent2", 16.0);
         }),
         beleg(u'2', kMwSt19), mit({{51, "V16"}, {113, "   4760"}})},
        {"ganzer Beleg", ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "MwStfrei", true); }),
         beleg(u'0', -1), mit({{51, "   "}, {113, "   8501"}, {141, "     1404,00"}})},
        {"mit Zahlungsbedingung", ibm([](Umgebung& u) {
             // From 15.12.2024 the 30 days net and 2 value days lead to 16.01.2025, and the 10
             // discount days and 2 value days to 27.12.2024.
             Umgebung::setze(u.beleg, "ZahlungsbedingungIDa", "IB");
             Umgebung::setze(u.beleg, "ValutaTage", 2);
         }),
         beleg(u'2', kMwSt19), mit({{57, " 10 30 2,00       311224151224160125271224"}})},
        {"Dezember in den Januar", ibm(), beleg(u'2', kMwSt19), mit({{75, "311224"}})},
        {"Monatsende im Februar",
         ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "Belegdatum", QDate(2024, 2, 10)); }),
         beleg(u'2', kMwSt19), mit({{75, "290224100224100224"}})},
        {"lange Zeile 2", ibm([](Umgebung& u) {
             // Letter, blank and name fill positions 11 to 30, so the name is cut after 18
             // characters, "Müller & Söhne Han".
             Umgebung::setze(u.beleg, "Zeile2", "Müller & Söhne Handels GmbH");
         }),
         beleg(u'2', kMwSt19), mit({{11, "R Müller & Söhne Han"}})},
        {"kein Beleg", ibm(), posten(u'1', kMwSt7), ""},
        {"0 % eines Belegs mit Steuer",
         ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "MwStProzent2", 0.0); }),
         beleg(u'2', kMwSt19), "", "^Rechnung 4711: Kein Haben-Konto zuweisbar !$"},
        {"Betrag zu breit",
         ibm([](Umgebung& u) { Umgebung::setze(u.beleg, "MwStPosSumme2", 1.0e9); }),
         beleg(u'2', kMwSt19), "",
         "^Falsche Länge des FiBu-Buchungssatzes !\\rSoll 175, Ist 176\\r3  BFIA ",
         MessageKind::Information},
    });
    // Reached even when a case fails, since a failed assertion in pruefe() only ends that
    // function.
    vx::core::toolsGlobals().CurrentUserID = vorher;
}

// Other formats give no line and show nothing; the header follows the column switches.
TEST_F(FibuSatzTest, OtherFormatsAndTheHeader) {
    for (int format : {0, 3}) {
        SCOPED_TRACE(format);
        f::FibuSatzKontext k(*dm, datev(format));
        k.beleg = belegCursor.get();
        ASSERT_TRUE(belegCursor->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
        f::FibuSatzBauer bauer(k);
        QString satz = QStringLiteral("alt");
        EXPECT_FALSE(bauer.GetFibuSatz(satz, beleg(u'1', kMwSt7)));
        // The old text must be gone too, so a caller that ignores the result doesn't write the
        // previous line again.
        EXPECT_TRUE(satz.isEmpty());
    }
    dialogs.verifyAllUsed();

    // The header depends on the settings alone, so no record is positioned or assigned.
    f::FibuSatzKontext k(*dm, datev());
    f::FibuSatzBauer bauer(k);
    EXPECT_EQ(bauer.GetFibuKopfzeile(),
              QStringLiteral("Waehrung;Soll_Haben;Umsatz;BU;Gegenkonto;Belegfeld1;Belegfeld2;Datum;"
                             "Konto;Kostfeld1;Kostfeld2;Kostmenge;Skonto;Buchungstext"));
    // Changed after the builder was made: it reads the switches from the context on each call. The
    // sign column disappears because the sign moves to the amount, the account columns are
    // renamed, and the link column is added at the end.
    k.fibu.SollHabenUmsatz = k.fibu.SollHabenKonto = k.fibu.DateiLink = true;
    EXPECT_EQ(bauer.GetFibuKopfzeile(),
              QStringLiteral("Waehrung;Umsatz;BU;KontoHaben;Belegfeld1;Belegfeld2;Datum;KontoSoll;"
                             "Kostfeld1;Kostfeld2;Kostmenge;Skonto;Buchungstext;DateiLink"));
    // The flag chooses the short year: 05012025 becomes 050125.
    EXPECT_EQ(f::FibuDatum(false, QDate(2025, 1, 5)), QStringLiteral("05012025"));
    EXPECT_EQ(f::FibuDatum(true, QDate(2025, 1, 5)), QStringLiteral("050125"));
}

// One builder over several lines looks a record up once while nothing changes it; a save of
// the VAT rate or of the currency between two lines shows in the next line.
TEST_F(FibuSatzTest, ASaveBetweenTwoLinesShowsInTheNextLine) {
    ASSERT_TRUE(belegCursor->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
    f::FibuSatzKontext k(*dm, datev());
    k.MandantWaehrung = QStringLiteral("EUR");
    k.UmsatzsteuerSystem = 0;
    // A document line gets by without the other three cursors.
    k.beleg = belegCursor.get();
    // One builder for both lines is the point here; a new one for the second line would have
    // nothing remembered from the first.
    f::FibuSatzBauer bauer(k);
    QString satz;
    ASSERT_TRUE(bauer.GetFibuSatz(satz, beleg(u'1', kMwSt7)));
    EXPECT_EQ(satz.toStdString(), std::string(kZeile7));
    // Saves through a cursor of its own, as another part of the program would, and leaves the
    // invoice cursor where it is.
    const auto aendern = [this](Table& like, const char* feld, const QVariant& schluessel,
                                const char* name, const QVariant& wert) {
        const auto t = vx::test::cursorOn(*dm, like);
        ASSERT_TRUE(t->locate(QString::fromLatin1(feld), {schluessel}));
        t->edit();
        t->fieldByName(QString::fromLatin1(name)).setValue(wert);
        // The change has to be posted, unlike those of setze(), because the test is about a stored
        // change.
        t->post();
    };
    aendern(*dm->TMwStSaetze, "ID", kMwSt7, "FiBuKontoVK", 8310);
    aendern(*dm->TWaehrungen, "IDa", QStringLiteral("EUR"), "InternationalIDa",
            QStringLiteral("EUX"));
    ASSERT_TRUE(bauer.GetFibuSatz(satz, beleg(u'1', kMwSt7)));
    QString erwartet = QString::fromUtf8(kZeile7);
    // The separators around the number limit the replacement to the account column.
    erwartet.replace(QStringLiteral(";8300;"), QStringLiteral(";8310;"));
    erwartet.replace(0, 3, QStringLiteral("EUX"));
    EXPECT_EQ(satz.toStdString(), erwartet.toStdString());
    dialogs.verifyAllUsed();
}

// Amounts keep the decimal comma and dates their digits under an English locale.
TEST_F(FibuSatzTest, TheSameLinesUnderAnEnglishLocale) {
    // A default QLocale copies the current default, so it must be made before the default is
    // changed.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    pruefe({
        {"7 %", nullptr, beleg(u'1', kMwSt7), kZeile7},
        {"19 %", nullptr, beleg(u'2', kMwSt19), kZeile19},
    });
    // The default locale holds for the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(vorher);
}

}  // namespace
}  // namespace fibu_satz_test
