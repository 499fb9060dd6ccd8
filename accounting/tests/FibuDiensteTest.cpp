/*
 * Books and cancels invoices, cash sales, credit notes and supplier credits against a test
 * database and compares the rows this leaves in open items, payments, allocations and the cash
 * book. A test lays down a document with beleg(), scripts the expected boxes in dialogs, then runs
 * buchen() or stornieren(), which give BelegBuchung the real accounting service and a stock stub;
 * a few tests call the accounting service directly. Rows are read back through tables opened
 * afresh by zeilen(). nr and gruppe name the current document, and beleg() moves them on, so an
 * earlier number must be saved first.
 */
#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"

#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"
#include "documents/BelegRegeln.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/TransactionPrompts.h"
#include "testsupport/client/WriteFailure.h"

#include <QRegularExpression>
#include <functional>
#include <optional>
#include <utility>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::test::FieldValues;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

constexpr int kRechnung = 4, kBarverkauf = 6, kGutschrift = 8;
// Asked once a credit note that stems from no invoice is booked. No leaves the whole credit free,
// Yes goes on to the customer's open items, or to a notice when there are none.
const char* const kPostenWaehlen =
    "Möchten Sie Offene Posten des Kunden auswählen, um das Guthaben zu verrechnen?";
// Takes the place of the offer above when the credit note names a booked invoice in
// UebernommenAusArtID and UebernommenAusID. The failed-offset test also compares against this text
// to find the moment for its write fault, so it has to match the box exactly.
const char* const kMitRechnung =
    "Soll die Gutschrift mit der Rechnung verrechnet werden, aus der sie übernommen wurde?";

// Stock and turnover count as booked: these tests look at the accounting rows only.
class LagerGebucht final : public vx::documents::LagerDienst {
public:
    // Success is reported without touching the error text, so a refusal seen in these tests comes
    // from the accounting side or from the document itself.
    bool MengeBuchen(const vx::documents::BelegDaten&, int, QString&) override { return true; }
    bool UmsatzBuchen(const vx::documents::BelegDaten&, bool, QString&) override { return true; }
    bool BelegArtBuchtLager(int) const override { return true; }
};

// GoogleTest builds a new fixture object for each test, so nr, regeln and fibu start afresh every
// time. The base class has to have dm ready before the members here are built, because regeln and
// fibu both take *dm while they are constructed.
class FibuDiensteTest : public vx::test::ClientFixture {
public:
    FibuDiensteTest() : clock(QDate(2025, 1, 20)), fibu(*dm) {
        regeln.install();
        fibu.setOPRegeln(&regeln);
        fibu.setZiffer([] { return 2; });
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}});
        // Ten days from the due date to the first dunning. The expected dates below rest on it:
        // due 15 February gives dunning on 25 February, due 2 March gives 12 March.
        mandant("MahnTage1", 10);
        // The default terms of beleg(): 2 % discount within 14 days, net 30. On the standard
        // 1404.00 the discount is 28.08, leaving 1375.92 to pay.
        addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("2/14")},
                                             {"SkontoProzent", 2.0},
                                             {"SkontoTage", 14},
                                             {"NettoTage", 30},
                                             {"Bankeinzug", 0}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}, {"DebitorenKonto", 10001}});
    }

    // Writes one field of the client's row through a table of its own, so the data module's cursor
    // stays where it is. Values held in dm->Mandant are not changed here; tests set those
    // directly, as with WaehrungIDa. A failed ASSERT leaves just this helper, and the calling test
    // runs on.
    void mandant(const char* field, const QVariant& value) {
        Table t(*dm->database());
        t.setFolder(dm->TMandanten->folder());
        t.setTableName(dm->TMandanten->tableName());
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        t.edit();
        t.fieldByName(QString::fromLatin1(field)).setValue(value);
        t.post();
    }

    // Invoice 4711 of the notes: 200.00 at 7 % and 1000.00 at 19 %, 1404.00 gross, current in
    // TBelege.
    void beleg(int art, int status, FieldValues values = {}) {
        // Counting up before use makes the first document 4711. The number is not reset per kind
        // or group, so within a test BelegID alone tells the documents apart.
        ++nr;
        // Kept for setzen() and stehen(), which look the document up by group and number together.
        // A test that makes a second document can therefore no longer reach the first through
        // these helpers.
        gruppe = vx::documents::BelegArtGruppe(art);
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", nr},
                                {"ArtID", art},
                                {"Status", status},
                                {"AdresseID", 1001},
                                {"Matchcode", QStringLiteral("MUSTER")},
                                {"DebKredKonto", 10001},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"WaehrungIDa", QStringLiteral("EUR")},
                                {"ZahlungsbedingungIDa", QStringLiteral("2/14")},
                                {"BetragBrutto", 1404.0},
                                {"Summe", 1200.0},
                                {"MwStPosSumme1", 200.0},
                                {"MwStBetrag1", 14.0},
                                {"MwStSatzID1", 1},
                                {"MwStPosSumme2", 1000.0},
                                {"MwStBetrag2", 190.0},
                                {"MwStSatzID2", 2}});
        // Overrides are applied on top of the defaults just written, so a test names only what
        // differs. It is called with an empty list too, since it also puts dm->TBelege on the new
        // document.
        setzen(values);
    }
    // Edits the current document through a separate table and then calls stehen(), because
    // dm->TBelege has to be refreshed before it shows a row changed elsewhere. It works on gruppe
    // and nr, so it must run before beleg() starts the next document.
    void setzen(FieldValues values) {
        Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("GruppeID;ID"), {gruppe, nr}));
        t.edit();
        for (const auto& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
        stehen();
    }
    // Rereads the table and puts the cursor on the current document. Booking and cancelling work
    // on the row dm->TBelege stands on, so this has to come right before them; without it they
    // could pick up another document or old values.
    void stehen() {
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, nr}));
    }
    // Reads the stored status afresh. As a side effect the cursor of dm->TBelege is back on the
    // current document.
    int status() {
        stehen();
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    TDatenModul& daten() { return *dm; }
    // Makes every `op` on the table `like` shows fail, as a full disk would; false drops it.
    void schreibFehler(const Table& like, const char* op, bool an) {
        vx::test::failWrites(*dm, like, op, an);
    }
    // Rows of the tables the accounting steps write, and the document's status.
    std::vector<int> stand() {
        // Three row counts and the status, in that order. An amount changed inside an existing row
        // does not show up here, so tests that care about one compare it separately.
        return {zeilen(*dm->TOffenePosten).anzahl(), zeilen(*dm->TZahlungen).anzahl(),
                zeilen(*dm->TZahlungBuchungen).anzahl(), status()};
    }
    // Hands out pointers to fixture members, which outlive the temporary BelegBuchung objects that
    // use them.
    vx::documents::BuchungsDienste dienste() {
        vx::documents::BuchungsDienste d;
        d.fibu = &fibu;
        d.lager = &lager;
        return d;
    }
    void buchen() {
        stehen();
        vx::documents::BelegBuchung(*dm, dienste()).BelegBuchen(true);
    }
    void stornieren() {
        stehen();
        vx::documents::BelegBuchung(*dm, dienste()).BelegStornieren();
    }

    // The rows of `like`'s table, each field asked for by name.
    struct Zeilen {
        // Owning the table makes the struct movable but not copyable. Fields are read from the row
        // the cursor stands on, so a caller wanting a particular row uses t->locate() first.
        std::unique_ptr<Table> t;
        // Counts by walking the table and ends on the first row again. A position found with
        // locate() is lost by this, so count first and locate afterwards.
        int anzahl() {
            int n = 0;
            for (t->first(); !t->eof(); t->next())
                ++n;
            t->first();
            return n;
        }
        QVariant operator[](const char* field) {
            return t->fieldByName(QString::fromLatin1(field)).value();
        }
        double betrag(const char* field) {
            return t->fieldByName(QString::fromLatin1(field)).asFloat();
        }
    };
    // A booked credit note of `betrag` whose whole credit (payment 600) was offset against the
    // receivable 77 of 119.00, the offset at export state `export_`.
    void verrechneteGutschrift(double betrag, int export_) {
        // The receivable is 119.00: an offset of 50 leaves it open ("O"), one of 119 settles it
        // ("E"). BisherBezahlt is set to the same amount, so item, allocation and payment agree
        // before the cancel runs.
        const QString status = betrag < 119.0 ? QStringLiteral("O") : QStringLiteral("E");
        addPlain(*dm->TOffenePosten, {{"ID", 77},
                                      {"OPArt", QStringLiteral("O")},
                                      {"AdresseID", 1001},
                                      {"Status", status},
                                      {"MahnStatus", status},
                                      {"Betrag", 119.0},
                                      {"BisherBezahlt", betrag},
                                      {"BisherBezahltSkonto", 0.0}});
        // Has to come before the payment is added, because beleg() draws the number that the
        // payment's BelegID refers to.
        beleg(kGutschrift, 8, {{"BetragBrutto", betrag}});
        addPlain(*dm->TZahlungen, {{"ID", 600},
                                   {"OPArt", QStringLiteral("O")},
                                   {"BelegID", nr},
                                   {"ZahlungsArtIDa", QStringLiteral("GS")},
                                   {"Betrag", betrag},
                                   {"BetragFrei", 0.0},
                                   {"FiBuExport", 1}});
        addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 600},
                                          {"OffenePostenID", 77},
                                          {"Betrag", betrag},
                                          {"FiBuExport", export_}});
    }
    // Opens a new table on the same folder and name, with a cursor of its own on the first row.
    // Reading results this way neither depends on nor moves the data module's table that the code
    // under test works with.
    Zeilen zeilen(const Table& like) {
        auto t = std::make_unique<Table>(*dm->database());
        t->setFolder(like.folder());
        t->setTableName(like.tableName());
        t->open();
        t->first();
        return {std::move(t)};
    }

    // Members are built in this order and destroyed in reverse: the clock and the open-item rules
    // exist before the accounting service that gets a pointer to the rules, and outlive it.
    vx::core::FixedClock clock;
    vx::accounting::records::OPRegeln regeln{*dm};
    vx::accounting::FibuDienste fibu;
    LagerGebucht lager;
    int nr = 4710, gruppe = 0;
};

// Invoice 4711 of the notes: its receivable with the amounts per rate, the terms, the due
// dates counted in months and the dunning date in plain days.
TEST_F(FibuDiensteTest, BookingAnInvoiceGivesItsOpenItem) {
    beleg(kRechnung, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    EXPECT_EQ(status(), 8);
    // The open-item list shows the new item when it is shown next.
    EXPECT_TRUE(regeln.zustand().NeuFiltern);
    Zeilen op = zeilen(*dm->TOffenePosten);
    ASSERT_EQ(op.anzahl(), 1);
    EXPECT_EQ(op["OPArt"].toString(), "O");
    EXPECT_EQ(op["Status"].toString(), "O");
    EXPECT_EQ(op["MahnStatus"].toString(), "O");
    EXPECT_EQ(op["AdresseID"].toInt(), 1001);
    EXPECT_EQ(op["MatchCode"].toString(), "MUSTER");
    EXPECT_EQ(op["DebKredKonto"].toInt(), 10001);
    EXPECT_EQ(op["BelegID"].toInt(), 4711);
    EXPECT_EQ(op["BelegNummer"].toString(), "4711");
    EXPECT_EQ(op["LfdNr"].toInt(), 45672);
    EXPECT_DOUBLE_EQ(op.betrag("Betrag"), 1404.0);
    EXPECT_DOUBLE_EQ(op.betrag("Netto1"), 200.0);
    EXPECT_DOUBLE_EQ(op.betrag("MwSt1"), 14.0);
    EXPECT_DOUBLE_EQ(op.betrag("Netto2"), 1000.0);
    EXPECT_DOUBLE_EQ(op.betrag("MwSt2"), 190.0);
    // The document carries amounts for two rates. The third stays null, which is not the same as a
    // stored 0.
    EXPECT_TRUE(op["Netto3"].isNull());
    EXPECT_DOUBLE_EQ(op.betrag("SkontoProzent"), 2.0);
    EXPECT_EQ(op["SkontoTage"].toInt(), 14);
    EXPECT_EQ(op["NettoTage"].toInt(), 30);
    EXPECT_EQ(op["Valuta"].toDate(), QDate(2025, 1, 15));
    // Thirty plain days from 15 January would give 14 February. The expected 15 February shows the
    // 30 net days counted as one month, while the ten dunning days after it are added as plain
    // days.
    EXPECT_EQ(op["NaechsteFaelligkeit"].toDate(), QDate(2025, 2, 15));
    EXPECT_EQ(op["NaechsteMahnung"].toDate(), QDate(2025, 2, 25));
    EXPECT_EQ(op["NaechsteMahnungIndex"].toDate(), QDate(2025, 2, 25));
    EXPECT_EQ(op["Jahr"].toInt(), 0);
    EXPECT_FALSE(op["ErfasstDatum"].isNull());
    EXPECT_EQ(zeilen(*dm->TZahlungen).anzahl(), 0);
}

// While payables are shown an invoice still books a receivable, and payables are shown again
// after; the due date a month-count gives at a month's end moves on to the saved rule's.
TEST_F(FibuDiensteTest, TheReceivableIgnoresTheKindShown) {
    // Switches the view to payables, as the check of AktuelleOPArt further down confirms. The
    // booking must write "O" in spite of it and must leave the view as it found it.
    regeln.KontoNrCaption(false);
    beleg(kRechnung, 2, {{"Belegdatum", QDate(2025, 1, 31)}});
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(regeln.zustand().AktuelleOPArt, vx::accounting::records::OPArt::Verbindlichkeit);
    Zeilen op = zeilen(*dm->TOffenePosten);
    ASSERT_EQ(op.anzahl(), 1);
    EXPECT_EQ(op["OPArt"].toString(), "O");
    EXPECT_EQ(op["Bankeinzug"].toInt(), 0);
    // One month after 31 January has no matching day. Cutting it back would give 28 February; 2
    // March is expected, which is also 30 plain days on, and ten more days give 12 March.
    EXPECT_EQ(op["NaechsteFaelligkeit"].toDate(), QDate(2025, 3, 2));
    EXPECT_EQ(op["NaechsteMahnung"].toDate(), QDate(2025, 3, 12));
}

// Gross prices store the net of each rate; a VAT-free document no VAT; direct debit counts the
// value days into the discount days and is due at its value date.
TEST_F(FibuDiensteTest, TheItemFollowsPricesAndDebitTerms) {
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("BEZ")},
                                         {"SkontoProzent", 2.0},
                                         {"SkontoTage", 14},
                                         {"NettoTage", 30},
                                         {"Bankeinzug", 1}});
    // Sets several switches on one document, since they touch different fields of the item: gross
    // prices and the VAT exemption decide the amounts, the direct debit terms and the value days
    // decide the dates.
    beleg(kRechnung, 2,
          {{"Bruttopreise", true},
           {"MwStfrei", true},
           {"ZahlungsbedingungIDa", QStringLiteral("BEZ")},
           {"ValutaTage", 10},
           {"MaxAnzahlMahnungen", 2}});
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    EXPECT_EQ(status(), 8);
    Zeilen op = zeilen(*dm->TOffenePosten);
    // With gross prices the position sum of 200.00 contains its 14.00 VAT, so the net is 186.00.
    // The VAT field itself stays null because the document is exempt.
    EXPECT_DOUBLE_EQ(op.betrag("Netto1"), 186.0);
    EXPECT_TRUE(op["MwSt1"].isNull());
    EXPECT_EQ(op["Bankeinzug"].toInt(), 1);
    // 14 discount days and 10 value days make 24. Counted from 15 January that is 8 February,
    // which is both the value date and the due date here, so the 30 net days play no part.
    EXPECT_EQ(op["SkontoTage"].toInt(), 24);
    EXPECT_EQ(op["Valuta"].toDate(), QDate(2025, 2, 8));
    EXPECT_EQ(op["NaechsteFaelligkeit"].toDate(), QDate(2025, 2, 8));
    EXPECT_EQ(op["MaxAnzahlMahnungen"].toInt(), 2);
}

// A prepayment by the terms or a down payment becomes a payment allocated to the new item,
// with the discount of the terms and a rest under three cents taken as discount.
TEST_F(FibuDiensteTest, PrepaymentsAreAllocatedToTheNewItem) {
    // Bankeinzug 3 marks terms paid in advance: the invoice names no down payment, yet its booking
    // creates a payment.
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("VK")},
                                         {"SkontoProzent", 2.0},
                                         {"SkontoTage", 14},
                                         {"NettoTage", 30},
                                         {"Bankeinzug", 3}});
    struct Case {
        const char* bedingung;
        double anzahlung;  // 0: none
        double zahlung, frei, verbucht, skonto;
        const char* status;
    };
    // The full discount on 1404.00 is 28.08. Paying 500 earns 500 * 2 / 98 = 10.20 and leaves the
    // item open. Paying 1400 would earn 28.57, but just 4.00 is left, so that is the discount.
    // Paying 1375.90 earns 28.08 and leaves 0.02, which is below three cents and goes on top,
    // giving 28.10. Of 1500 the item takes 1375.92 and 124.08 stays free.
    const Case cases[] = {
        {"VK", 0, 1375.92, 0, 1375.92, 28.08, "E"},
        {"2/14", 500, 500, 0, 500, 10.20, "O"},
        {"2/14", 1400, 1400, 0, 1400, 4.00, "E"},
        {"2/14", 1375.90, 1375.90, 0, 1375.90, 28.10, "E"},
        {"2/14", 1500, 1500, 124.08, 1375.92, 28.08, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.bedingung).arg(c.anzahlung).toStdString());
        beleg(kRechnung, 2, {{"ZahlungsbedingungIDa", QString::fromLatin1(c.bedingung)}});
        // Leaves the field unset for the first row, so the payment there can come from the terms
        // alone.
        if (c.anzahlung > 0)
            setzen({{"Anzahlung", c.anzahlung}});
        dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
        buchen();
        EXPECT_EQ(status(), 8);
        Zeilen op = zeilen(*dm->TOffenePosten);
        ASSERT_TRUE(op.t->locate(QStringLiteral("BelegID"), {nr}));
        Zeilen z = zeilen(*dm->TZahlungen);
        // Finds the newest payment by taking the row count as its ID. This holds as long as
        // payment numbers start at 1 without gaps and each case adds exactly one payment.
        ASSERT_TRUE(z.t->locate(QStringLiteral("ID"), {zeilen(*dm->TZahlungen).anzahl()}));
        Zeilen zb = zeilen(*dm->TZahlungBuchungen);
        ASSERT_TRUE(zb.t->locate(QStringLiteral("ZahlungID"), {z["ID"]}));
        EXPECT_EQ(z["ZahlungsArtIDa"].toString(), "VK");
        EXPECT_NEAR(z.betrag("Betrag"), c.zahlung, 0.001);
        EXPECT_NEAR(z.betrag("BetragFrei"), c.frei, 0.001);
        // Links the three rows: the allocation was found by the payment's ID and has to point at
        // this document's item, not at one from an earlier case.
        EXPECT_EQ(zb["OffenePostenID"], op["ID"]);
        EXPECT_NEAR(zb.betrag("Betrag"), c.verbucht, 0.001);
        EXPECT_NEAR(zb.betrag("BetragSkonto"), c.skonto, 0.001);
        EXPECT_NEAR(op.betrag("BisherBezahlt"), c.verbucht, 0.001);
        EXPECT_NEAR(op.betrag("BisherBezahltSkonto"), c.skonto, 0.001);
        EXPECT_EQ(op["Status"].toString(), c.status);
        EXPECT_EQ(op["MahnStatus"].toString(), c.status);
        // Settled today by the prepayment, or still open without a settling date.
        EXPECT_EQ(op["BezahltDatum"].toDate(),
                  op["Status"].toString() == u"E" ? QDate(2025, 1, 20) : QDate());
        // A payment counts as done ("J") once nothing of it is free. The 1500 case therefore stays
        // "N" although its invoice is settled.
        EXPECT_EQ(z["Erledigt"].toString(), c.frei > 0 ? "N" : "J");
    }
}

// The refusals of the booking: each with its message, the document at its status and no item
// written.
TEST_F(FibuDiensteTest, RefusedBookingsWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(FibuDiensteTest&)> vorher;
        bool gefragt;  // the booking question comes before the refusal
        const char* text;
    };
    // The two currency cases are refused before the user is asked anything; the others fail after
    // the booking question was answered. gefragt keeps the script in step with that order.
    const Case cases[] = {
        {"no client currency", [](FibuDiensteTest& t) { t.daten().Mandant.WaehrungIDa.clear(); },
         false, "In den Einstellungen unter \"Adressen\" ist keine Mandanten-Währung hinterlegt!"},
        {"unknown client currency",
         [](FibuDiensteTest& t) { t.daten().Mandant.WaehrungIDa = QStringLiteral("XYZ"); }, false,
         "Die in den Einstellungen hinterlegte Mandanten-Währung \"XYZ\" ist unbekannt!"},
        {"unknown terms",
         [](FibuDiensteTest& t) {
             t.setzen({{"ZahlungsbedingungIDa", QStringLiteral("XX")}});
         },
         true, "Fehler beim Laden der Zahlungsbedingung \"XX\"!"},
        {"discount before the totals",
         [](FibuDiensteTest& t) {
             t.setzen({{"VorSummenSkonto", true}});
         },
         true,
         "Bei Belegen mit Vor-Summen-Skonto darf die Zahlungsbedingung kein weiteres Skonto "
         "anbieten!\rBuchen nicht möglich!"},
        {"down payments above the amount",
         [](FibuDiensteTest& t) {
             // 1200.00 and 228.00 make 1428.00 already invoiced against 1404.00, so 24.00 too much
             // remains and the amount to book is negative.
             t.setzen({{"AbschlagNetto", 1200.0}, {"AbschlagMwSt", 228.0}});
         },
         true, "Rechnungen ohne oder mit negativer Summe können nicht gebucht werden!"},
        {"another item of the document",
         [](FibuDiensteTest& t) {
             // One cent of difference is enough to refuse. The same situation with exactly 1404.00
             // is accepted in the test after this one.
             addPlain(*t.daten().TOffenePosten, {{"OPArt", QStringLiteral("O")},
                                                 {"BelegID", t.nr},
                                                 {"Status", QStringLiteral("O")},
                                                 {"Betrag", 1404.01}});
         },
         true,
         "Es ist bereits ein Offener Posten mit dieser Belegnummer und abweichendem Betrag "
         "vorhanden!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(kRechnung, 2);
        c.vorher(*this);
        // Counted after the case's preparation, because the last case adds an item itself.
        // Counting earlier would make that row look like one written by the refused booking.
        const int vorher = zeilen(*dm->TOffenePosten).anzahl();
        if (c.gefragt)
            dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.text));
        buchen();
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), 2);
        EXPECT_EQ(zeilen(*dm->TOffenePosten).anzahl(), vorher);
        // A refused booking must not ask the open-item list to refresh, as there is nothing new to
        // show.
        EXPECT_FALSE(regeln.zustand().NeuFiltern);
        // The first two cases change the client data in memory. Without putting the currency back,
        // the later cases would stop at the currency check and never reach their own refusal.
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    }
}

// Booked again with its amount unchanged the document only gets its status; a cancelled item
// does not count.
TEST_F(FibuDiensteTest, AnItemOfTheSameAmountIsKept) {
    for (const char* vorhanden : {"O", "S"}) {
        SCOPED_TRACE(vorhanden);
        beleg(kRechnung, 2);
        addPlain(*dm->TOffenePosten, {{"OPArt", QStringLiteral("O")},
                                      {"BelegID", nr},
                                      {"Status", QString::fromLatin1(vorhanden)},
                                      {"Betrag", 1404.0}});
        dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
        buchen();
        EXPECT_EQ(status(), 8);
        Zeilen op = zeilen(*dm->TOffenePosten);
        // Items of the previous round are still in the table, so only those with this document's
        // number are counted.
        int vonBeleg = 0;
        for (op.t->first(); !op.t->eof(); op.t->next())
            vonBeleg += op["BelegID"].toInt() == nr;
        // An open item of 1404.00 is kept and stays the only one. A cancelled one is passed over,
        // so a new item joins it and the document has two.
        EXPECT_EQ(vonBeleg, *vorhanden == 'S' ? 2 : 1);
    }
}

// The document takes the address's account; a differing one is taken only when the user says
// so; without any account and without a counter the booking stops.
TEST_F(FibuDiensteTest, TheDebtorAccountComesFromTheAddress) {
    beleg(kRechnung, 2, {{"DebKredKonto", QVariant()}});
    // Declining the booking is deliberate: the account must have been copied from the address into
    // the document before this question, and it stays there although nothing is booked.
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::No);
    buchen();
    stehen();
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("DebKredKonto")).asInteger(), 10001);

    beleg(kRechnung, 2, {{"DebKredKonto", 20002}});
    dialogs.expect(MessageKind::Warning,
                   "Bei der Adresse ist eine andere Debitoren-Kontonummer (10001) als beim Beleg "
                   "(20002) hinterlegt!\rNummer aus Adresse übernehmen?",
                   DialogResult::No);
    // Turning down the address's number does not stop the booking. It goes on with the document's
    // own account, and the item below carries 20002 rather than 10001.
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    EXPECT_EQ(status(), 8);
    Zeilen op = zeilen(*dm->TOffenePosten);
    ASSERT_TRUE(op.t->locate(QStringLiteral("BelegID"), {nr}));
    EXPECT_EQ(op["DebKredKonto"].toInt(), 20002);

    addPlain(*dm->TAdressen, {{"ID", 1002}});
    // Neither the document nor address 1002 has an account, and no counter has been set up in this
    // test. The refusal comes before the booking question, so that one is not scripted.
    beleg(kRechnung, 2, {{"DebKredKonto", QVariant()}, {"AdresseID", 1002}});
    dialogs.expect(MessageKind::Error,
                   "Die Adresse hat kein Debitoren-Konto und im Mandantenstamm ist keine Nummer "
                   "hinterlegt!\rBuchen nicht möglich.");
    buchen();
    EXPECT_EQ(status(), 2);
}

// An address without account gets the next number of the client's counter when the user
// agrees, and the document books with it; declined, nothing is booked and no number drawn.
TEST_F(FibuDiensteTest, AnAddressWithoutAccountGetsTheNextNumber) {
    vx::core::NumberRanges& nummern = *dm->numberRanges();
    using vx::core::NummernStamm;
    ASSERT_EQ(nummern.NummerVergeben(vx::core::NummerSetzen, NummernStamm, 2, {}, 20000), 1);
    // Reading leaves the counter alone, which is what allows the value to be compared again after
    // the user has declined.
    const int naechste = nummern.NummerVergeben(vx::core::NummerLesen, NummernStamm, 2, {});
    ASSERT_GT(naechste, 0);
    addPlain(*dm->TAdressen, {{"ID", 1002}});
    const QString frage = QStringLiteral(
        "Die Adresse hat kein Debitoren-Konto!\rSoll das nächste freie zugewiesen werden?");

    beleg(kRechnung, 2, {{"DebKredKonto", QVariant()}, {"AdresseID", 1002}});
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    buchen();
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(nummern.NummerVergeben(vx::core::NummerLesen, NummernStamm, 2, {}), naechste);

    // The declined attempt left the document at status 2, so the same one is booked again here
    // with the other answer.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    EXPECT_EQ(status(), 8);
    Zeilen adresse = zeilen(*dm->TAdressen);
    ASSERT_TRUE(adresse.t->locate(QStringLiteral("ID"), {1002}));
    // The number shown by the earlier read is the one drawn. It has to arrive in the address and
    // in the item alike, and the counter must have moved past it.
    EXPECT_EQ(adresse["DebitorenKonto"].toInt(), naechste);
    Zeilen op = zeilen(*dm->TOffenePosten);
    ASSERT_TRUE(op.t->locate(QStringLiteral("BelegID"), {nr}));
    EXPECT_EQ(op["DebKredKonto"].toInt(), naechste);
    EXPECT_GT(nummern.NummerVergeben(vx::core::NummerLesen, NummernStamm, 2, {}), naechste);
}

// Cancelling the invoice gives the allocated amount back to the payment, removes the
// allocation and leaves the item cancelled; the document goes back to recorded.
TEST_F(FibuDiensteTest, CancellingAnInvoiceCancelsItsItem) {
    beleg(kRechnung, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    ASSERT_EQ(status(), 8);
    Zeilen op = zeilen(*dm->TOffenePosten);
    const int opId = op["ID"].toInt();
    addPlain(*dm->TZahlungen, {{"ID", 500},
                               {"OPArt", QStringLiteral("O")},
                               {"AdresseID", 1001},
                               {"Betrag", 100.0},
                               {"BetragFrei", 0.0},
                               {"Erledigt", QStringLiteral("J")}});
    // The allocation took 98.00 in money and 2.00 as discount off the item. Only the money part
    // may return to the payment, so BetragFrei is expected to be 98.00 and not 100.00.
    addPlain(
        *dm->TZahlungBuchungen,
        {{"ZahlungID", 500}, {"OffenePostenID", opId}, {"Betrag", 98.0}, {"BetragSkonto", 2.0}});

    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    stornieren();
    EXPECT_EQ(status(), 1);
    // Opened again so that the rows are read as the cancellation left them, not through a table
    // opened before it.
    op = zeilen(*dm->TOffenePosten);
    EXPECT_EQ(op["Status"].toString(), "S");
    EXPECT_EQ(op["MahnStatus"].toString(), "S");
    Zeilen z = zeilen(*dm->TZahlungen);
    EXPECT_DOUBLE_EQ(z.betrag("BetragFrei"), 98.0);
    EXPECT_EQ(z["Erledigt"].toString(), "N");
    EXPECT_EQ(zeilen(*dm->TZahlungBuchungen).anzahl(), 0);

    // Printed and booked again, the cancelled item does not count: a new one is made.
    setzen({{"Status", 2}});
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(zeilen(*dm->TOffenePosten).anzahl(), 2);
}

// An allocation handed to accounting stops the cancel unless the user confirms twice; it then
// stays as reversed.
TEST_F(FibuDiensteTest, ExportedAllocationsNeedTwoConfirmations) {
    beleg(kRechnung, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    const int opId = zeilen(*dm->TOffenePosten)["ID"].toInt();
    addPlain(*dm->TZahlungen,
             {{"ID", 500}, {"OPArt", QStringLiteral("O")}, {"Betrag", 100.0}, {"BetragFrei", 0.0}});
    // In an allocation FiBuExport 1 means handed to accounting and 2 reversed afterwards. Such a
    // row is kept, while one that was never handed over is deleted by the cancel.
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 500}, {"OffenePostenID", opId}, {"Betrag", 100.0}, {"FiBuExport", 1}});
    const QString frage =
        "Mindestens eine Verrechnung auf den zugehörigen Offenen Posten wurde bereits an die Fibu "
        "übergeben!\rWollen Sie wirklich Stornieren?";
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    stornieren();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(zeilen(*dm->TOffenePosten)["Status"].toString(), "O");

    // Created after the declined attempt, so it watches the boxes of the confirmed cancellation
    // and nothing before it.
    vx::test::TransactionPrompts wache(*dm->database());
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    // This box asks whether the user has changed his mind after all, so No is the answer that goes
    // on with the cancellation.
    dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
    stornieren();
    EXPECT_FALSE(wache.shownInTransaction) << "asked inside the cancellation's transaction";
    EXPECT_EQ(status(), 1);
    Zeilen zb = zeilen(*dm->TZahlungBuchungen);
    ASSERT_EQ(zb.anzahl(), 1);
    EXPECT_EQ(zb["FiBuExport"].toInt(), 2);
    EXPECT_DOUBLE_EQ(zeilen(*dm->TZahlungen).betrag("BetragFrei"), 100.0);
}

// Passes every box on to the script and notes those shown while a transaction was open;
// `dazwischen` runs once when the box `beiText` shows, as another workstation would meanwhile.
class TransaktionsZeuge final : public vx::ui::DialogService {
public:
    // Installs itself in the last initialiser. vorher_ is declared last, so the references and the
    // public members are ready before a box can arrive here, and the service replaced is
    // remembered for the destructor.
    TransaktionsZeuge(vx::test::ScriptedDialogs& script, vx::db::Database& db)
        : script_(script), db_(db), vorher_(vx::ui::installDialogService(this)) {}
    // Puts the earlier service back. The object therefore has to end before the script and the
    // database it refers to, which the tests get by making it a local.
    ~TransaktionsZeuge() override { vx::ui::installDialogService(vorher_); }
    DialogResult message(const vx::ui::MessageRequest& r) override {
        if (db_.inTransaction())
            imTransaktion << r.text;
        // The hook is emptied before it runs, so a later box with the same text does not trigger
        // it again. It runs before the script answers, that is, while the user would still be
        // looking at the box.
        if (r.text == beiText && dazwischen)
            std::exchange(dazwischen, {})();
        return script_.message(r);
    }
    std::optional<QString> input(const vx::ui::InputRequest& r) override {
        return script_.input(r);
    }
    // File choices and inputs go straight to the script; the check for an open transaction is made
    // for message boxes only.
    QStringList chooseFiles(const vx::ui::FileRequest& r) override {
        return script_.chooseFiles(r);
    }

    QStringList imTransaktion;
    QString beiText;
    std::function<void()> dazwischen;

private:
    vx::test::ScriptedDialogs& script_;
    vx::db::Database& db_;
    vx::ui::DialogService* vorher_;
};

// The questions about exported allocations come before the cancel's transaction; an allocation
// reversed already is passed over and gives nothing back again; one exported while the user
// was asked stops the cancel with nothing written.
TEST_F(FibuDiensteTest, TheCancelAsksBeforeItsStepAndReadsTheExportsAgain) {
    TransaktionsZeuge zeuge(dialogs, *dm->database());
    beleg(kRechnung, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    const int opId = zeilen(*dm->TOffenePosten)["ID"].toInt();
    // Three payments for the three export states: 500 has an allocation not yet exported, 501 an
    // exported one, 502 one already reversed. The last has its 100.00 free again from the start.
    for (int id : {500, 501, 502})
        addPlain(*dm->TZahlungen, {{"ID", id},
                                   {"OPArt", QStringLiteral("O")},
                                   {"Betrag", 100.0},
                                   {"BetragFrei", id == 502 ? 100.0 : 0.0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 500}, {"OffenePostenID", opId}, {"Betrag", 100.0}, {"FiBuExport", 0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 501}, {"OffenePostenID", opId}, {"Betrag", 100.0}, {"FiBuExport", 1}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 502}, {"OffenePostenID", opId}, {"Betrag", 100.0}, {"FiBuExport", 2}});
    const QString frage =
        "Mindestens eine Verrechnung auf den zugehörigen Offenen Posten wurde bereits an die Fibu "
        "übergeben!\rWollen Sie wirklich Stornieren?";
    const QString nochmal = QStringLiteral("Nicht nochmal anders überlegt?");
    const auto freiBetraege = [this] {
        std::vector<double> frei;
        Zeilen z = zeilen(*dm->TZahlungen);
        for (; !z.t->eof(); z.t->next())
            frei.push_back(z.betrag("BetragFrei"));
        return frei;
    };

    zeuge.beiText = nochmal;
    // Exports the allocation of payment 500 while the last question about payment 501 is on
    // screen. The answers given so far do not cover it, so the cancel has to notice it when it
    // reads the allocations again.
    zeuge.dazwischen = [this] {
        Zeilen zb = zeilen(*dm->TZahlungBuchungen);
        ASSERT_TRUE(zb.t->locate(QStringLiteral("ZahlungID"), {500}));
        zb.t->edit();
        zb.t->fieldByName(QStringLiteral("FiBuExport")).setValue(1);
        zb.t->post();
    };
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, nochmal, DialogResult::No);
    dialogs.expect(MessageKind::Error,
                   "Mindestens eine Verrechnung auf den zugehörigen Offenen Posten wurde bereits "
                   "an die Fibu übergeben!\rStornieren nicht möglich.");
    stornieren();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(zeilen(*dm->TOffenePosten)["Status"].toString(), "O");
    // Nothing was given back, not even for payment 501, whose allocation the user had agreed to
    // reverse: the refusal covers the cancellation as a whole.
    EXPECT_EQ(freiBetraege(), (std::vector<double>{0.0, 0.0, 100.0}));

    // Asked about both exported ones now, the cancel gives back what is not reversed yet.
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    // Payments 500 and 501 both have exported allocations now, so the pair of questions comes
    // twice. The reversed allocation of 502 raises no question.
    for (int i = 0; i < 2; ++i) {
        dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, nochmal, DialogResult::No);
    }
    stornieren();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(zeilen(*dm->TOffenePosten)["Status"].toString(), "S");
    // Payment 502 stays at 100.00. Taking its reversed allocation back a second time would have
    // shown 200.00.
    EXPECT_EQ(freiBetraege(), (std::vector<double>{100.0, 100.0, 100.0}));
    Zeilen zb = zeilen(*dm->TZahlungBuchungen);
    // No row is deleted, because all three allocations had been exported by now and are kept as
    // reversed.
    EXPECT_EQ(zb.anzahl(), 3);
    for (; !zb.t->eof(); zb.t->next())
        EXPECT_EQ(zb["FiBuExport"].toInt(), 2);
    EXPECT_TRUE(zeuge.imTransaktion.isEmpty()) << zeuge.imTransaktion.join(u'|').toStdString();
}

// An allocation handed to accounting after the questions were answered stops the cancellation
// inside its step: nothing is taken back.
TEST_F(FibuDiensteTest, AnAllocationExportedAfterTheQuestionsRefusesTheCancel) {
    beleg(kRechnung, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    const int opId = zeilen(*dm->TOffenePosten)["ID"].toInt();
    addPlain(*dm->TZahlungen,
             {{"ID", 500}, {"OPArt", QStringLiteral("O")}, {"Betrag", 100.0}, {"BetragFrei", 0.0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 500}, {"OffenePostenID", opId}, {"Betrag", 100.0}, {"FiBuExport", 0}});
    stehen();
    const vx::documents::BelegDaten b = vx::documents::belegDatenLesen(*dm->TBelege);
    // Asks and acts as two separate calls, the way the cancellation uses them. No exported
    // allocation exists yet, so no question is scripted and true lets the cancel go ahead.
    ASSERT_TRUE(fibu.OPStornierenFragen(b));
    Zeilen zb = zeilen(*dm->TZahlungBuchungen);
    zb.t->edit();
    zb.t->fieldByName(QStringLiteral("FiBuExport")).setValue(1);
    zb.t->post();
    QString fehler;
    // This step reports through its return value and the text in fehler and shows no box itself.
    // That is why nothing is scripted for it.
    EXPECT_FALSE(fibu.OPStornieren(b, fehler));
    EXPECT_EQ(fehler,
              "Mindestens eine Verrechnung auf den zugehörigen Offenen Posten wurde "
              "bereits an die Fibu übergeben!\rStornieren nicht möglich.");
    EXPECT_DOUBLE_EQ(zeilen(*dm->TZahlungen).betrag("BetragFrei"), 0.0);
}

// A cancelled invoice that never got an item is told so and cancelled all the same.
TEST_F(FibuDiensteTest, AnInvoiceWithoutItemIsCancelledAllTheSame) {
    // Starting at status 8 makes the document look booked without the booking having run, so there
    // is no item for the cancel to find.
    beleg(kRechnung, 8);
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Error, "Zugehöriger Offener Posten nicht gefunden!");
    stornieren();
    EXPECT_EQ(status(), 1);
}

// A cash sale takes the final amount less the terms' discount into the cash book after the
// amount and the day's date are confirmed; its cancel pays the same amount out.
TEST_F(FibuDiensteTest, ACashSaleIsBookedIntoTheCashBook) {
    setSystemSwitches("Kassenbuch=1\n");
    // A cash sale starts from status 7 and goes to 10, where invoices go from 2 to 8. Its cancel
    // returns it to 7. 2 % of 119.00 is 2.38, leaving 116.62 to collect.
    beleg(kBarverkauf, 7, {{"BetragBrutto", 119.0}});
    const QString datum =
        "Heute ist der 20.01.2025\rWenn dies stimmt, wählen Sie bitte 2,\rwenn nicht, korrigieren "
        "Sie das Systemdatum und buchen Sie erneut.";
    dialogs.expect(MessageKind::Confirmation,
                   "Zu kassierender Betrag: 116,62 EUR\r(gemindert um 2% Skonto)",
                   DialogResult::Yes);
    // The box asks for a particular digit instead of a plain Yes. Retry stands for the right one,
    // Abort for the other, which ends the booking before anything is written.
    dialogs.expect(MessageKind::Confirmation, datum, DialogResult::Abort);  // the other digit
    dialogs.expect(MessageKind::Warning,
                   "Buchung abgebrochen!\rKorrigieren Sie zunächst das Systemdatum.");
    buchen();
    EXPECT_EQ(status(), 7);
    EXPECT_EQ(zeilen(*dm->TKasse).anzahl(), 0);

    dialogs.expect(MessageKind::Confirmation,
                   "Zu kassierender Betrag: 116,62 EUR\r(gemindert um 2% Skonto)",
                   DialogResult::Yes);
    // The failed attempt did not count as confirming the date, so the question comes again. Once
    // answered with the right digit it is not repeated for the cancel below.
    dialogs.expect(MessageKind::Confirmation, datum, DialogResult::Retry);
    buchen();
    EXPECT_EQ(status(), 10);
    Zeilen k = zeilen(*dm->TKasse);
    ASSERT_EQ(k.anzahl(), 1);
    EXPECT_EQ(k["BuchungsArt"].toInt(), 2);
    EXPECT_DOUBLE_EQ(k.betrag("Betrag"), 116.62);
    EXPECT_DOUBLE_EQ(k.betrag("Saldo"), 116.62);
    EXPECT_EQ(k["LfdNr"].toInt(), 1);
    EXPECT_EQ(k["BelegID"].toInt(), nr);

    // The date is confirmed for the day: the pay-back asks only for the amount.
    dialogs.expect(MessageKind::Confirmation, "Kassenbuchung umkehren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation,
                   "Auszuzahlender Betrag: 116,62 EUR\r(gemindert um 2% Skonto)",
                   DialogResult::Yes);
    stornieren();
    EXPECT_EQ(status(), 7);
    k = zeilen(*dm->TKasse);
    ASSERT_EQ(k.anzahl(), 2);
    k.t->last();
    // The sale is not removed from the cash book. A second row with the negated kind and the next
    // running number pays it out and brings the balance from 116.62 back to 0.
    EXPECT_EQ(k["BuchungsArt"].toInt(), -2);
    EXPECT_EQ(k["LfdNr"].toInt(), 2);
    EXPECT_DOUBLE_EQ(k.betrag("Saldo"), 0.0);
}

// The cash book refuses a pay-out above its balance, after the rollback.
TEST_F(FibuDiensteTest, APayOutAboveTheBalanceIsRefused) {
    setSystemSwitches("Kassenbuch=1\n");
    beleg(kBarverkauf, 10, {{"BetragBrutto", 119.0}, {"ZahlungsbedingungIDa", QString()}});
    // The balance is one cent short of the 119.00 to be paid out, the closest amount that still
    // has to be refused. Document status and cash book must both stay as they are.
    addPlain(*dm->TKasse, {{"LfdNr", 1},
                           {"Datum", QDate(2025, 1, 10)},
                           {"BuchungsArt", 1},
                           {"Betrag", 118.99},
                           {"Saldo", 118.99}});
    dialogs.expect(MessageKind::Confirmation, "Kassenbuchung umkehren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Auszuzahlender Betrag: 119,00 EUR",
                   DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Confirmation, QRegularExpression("^Heute ist der"),
                        DialogResult::Retry);
    dialogs.expect(MessageKind::Error,
                   "Der Betrag in der Kasse ist zu klein um Ihre Buchung auszuführen!");
    stornieren();
    EXPECT_EQ(status(), 10);
    EXPECT_EQ(zeilen(*dm->TKasse).anzahl(), 1);
}

// A credit note becomes a credit payment free to be allocated, reduced by the terms' discount
// when the client books credits without it; its cancel removes the credit.
TEST_F(FibuDiensteTest, ACreditNoteBecomesACredit) {
    // Both settings run in one test. The setting is written to the client's row before the
    // booking, so the booking has to read it anew each time.
    for (const bool ohneSkonto : {false, true}) {
        SCOPED_TRACE(ohneSkonto);
        mandant("GutschriftOhneSkonto", ohneSkonto);
        beleg(kGutschrift, 2, {{"BetragBrutto", 119.0}});
        dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, kPostenWaehlen, DialogResult::No);
        buchen();
        EXPECT_EQ(status(), 8);
        Zeilen z = zeilen(*dm->TZahlungen);
        ASSERT_TRUE(z.t->locate(QStringLiteral("BelegID"), {nr}));
        EXPECT_EQ(z["ZahlungsArtIDa"].toString(), "GS");
        EXPECT_EQ(z["OPArt"].toString(), "O");
        EXPECT_EQ(z["FiBuExport"].toInt(), 1);
        EXPECT_EQ(z["Erledigt"].toString(), "N");
        // Without the setting the credit is the full 119.00; with it 2 % is taken off, 119.00 -
        // 2.38 = 116.62. The note on the payment then ends in " -2%", so the reduction can be seen
        // there.
        EXPECT_DOUBLE_EQ(z.betrag("Betrag"), ohneSkonto ? 116.62 : 119.0);
        EXPECT_DOUBLE_EQ(z.betrag("BetragFrei"), z.betrag("Betrag"));
        EXPECT_EQ(z["Bemerkung"].toString(), QStringLiteral("GS %1 15.01.2025").arg(nr) +
                                                 (ohneSkonto ? QStringLiteral(" -2%") : QString()));
        EXPECT_EQ(zeilen(*dm->TOffenePosten).anzahl(), 0);

        dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?",
                       DialogResult::Yes);
        stornieren();
        EXPECT_EQ(status(), 1);
        z = zeilen(*dm->TZahlungen);
        // The payment row itself is gone, in contrast to an invoice's item, which remains as
        // cancelled.
        EXPECT_FALSE(z.t->locate(QStringLiteral("BelegID"), {nr}));
    }
}

// After its booking a credit note made from an invoice is offset against that invoice's open
// receivable when the user agrees: as much as both have, with the item's discount when the
// credit was reduced by it, a rest under three cents as discount; an unbooked or cancelled
// invoice is told instead, and only a credit note of no invoice offers the customer's items.
TEST_F(FibuDiensteTest, ACreditIsOffsetAgainstItsInvoice) {
    // betrag and skonto of -1 mean that no allocation is expected. opStatus may be null in those
    // cases, because the loop leaves before it is compared.
    struct Case {
        const char* name;
        bool ohneSkonto;
        double rechnung, gutschrift;
        int rechnungStatus;  // 0: the credit note is made from no invoice
        std::vector<std::pair<MessageKind, const char*>> nachBuchung;
        double betrag, skonto;  // the allocation; -1: none
        double frei;
        const char* opStatus;
    };
    // In the reduced case the credit is 116.62 and the item's 2.38 discount closes the rest of
    // 119.00. In the third case the 50.00 credit can place just the 30.00 the item has open and
    // keeps 20.00 free.
    const std::vector<Case> cases{
        {"reduced credit",
         true,
         119.0,
         119.0,
         8,
         {{MessageKind::Confirmation, kMitRechnung}},
         116.62,
         2.38,
         0.0,
         "E"},
        {"whole credit",
         false,
         119.0,
         119.0,
         8,
         {{MessageKind::Confirmation, kMitRechnung}},
         119.0,
         0.0,
         0.0,
         "E"},
        {"credit above the open amount",
         false,
         30.0,
         50.0,
         8,
         {{MessageKind::Confirmation, kMitRechnung}},
         30.0,
         0.0,
         20.0,
         "E"},
        {"unbooked invoice",
         false,
         119.0,
         119.0,
         2,
         {{MessageKind::Error,
           "Die Rechnung, aus der diese Gutschrift übernommen wurde, wurde noch nicht gebucht."
           "\rDaher ist eine direkte Verrechnung nicht möglich!"}},
         -1,
         -1,
         119.0,
         nullptr},
        {"cancelled invoice",
         false,
         119.0,
         119.0,
         20,
         {{MessageKind::Warning,
           "Sie haben diese Gutschrift aus einer stornierten Rechnung übernommen.\rWenn Sie keine "
           "Rechnung in der Buchführung haben, benötigen Sie prinzipiell auch keine Gutschrift!"}},
         -1,
         -1,
         119.0,
         nullptr},
        {"no invoice, no items",
         false,
         119.0,
         119.0,
         0,
         {{MessageKind::Confirmation, kPostenWaehlen},
          {MessageKind::Information, "Der Kunde hat keine Offenen Posten."}},
         -1,
         -1,
         119.0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mandant("GutschriftOhneSkonto", c.ohneSkonto);
        // VAT is set to zero and the whole amount to the first rate, so the position sums still
        // add up to the changed gross amount.
        beleg(kRechnung, 2,
              {{"BetragBrutto", c.rechnung},
               {"Summe", c.rechnung},
               {"MwStPosSumme1", c.rechnung},
               {"MwStBetrag1", 0.0},
               {"MwStPosSumme2", 0.0},
               {"MwStBetrag2", 0.0}});
        // Saved now because the credit note below moves nr on. It serves as the credit note's
        // source and later identifies the item that was paid.
        const int rechnung = nr;
        // A cancelled invoice is booked first and then set to 20, so its item exists in the table
        // and it is the status that has to prevent the offset. The unbooked one skips this and
        // stays at 2.
        if (c.rechnungStatus >= 8) {
            dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
            buchen();
            ASSERT_EQ(status(), 8);
        }
        if (c.rechnungStatus != 8)
            setzen({{"Status", c.rechnungStatus}});
        const QVariant aus = c.rechnungStatus ? QVariant(kRechnung) : QVariant();
        // A credit note of no invoice goes to a customer without items.
        if (!c.rechnungStatus)
            addPlain(*dm->TAdressen, {{"ID", 1003}, {"DebitorenKonto", 10003}});
        // The case without an invoice uses customer 1003, since customer 1001 still has rows from
        // the cases before it and the expected notice says that the customer has no items.
        beleg(kGutschrift, 2,
              {{"BetragBrutto", c.gutschrift},
               {"AdresseID", c.rechnungStatus ? 1001 : 1003},
               {"DebKredKonto", c.rechnungStatus ? 10001 : 10003},
               {"UebernommenAusArtID", aus},
               {"UebernommenAusID", c.rechnungStatus ? QVariant(rechnung) : QVariant()}});
        dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
        // A question is answered with Yes, while a mere notice can only be acknowledged with Ok.
        for (const auto& [kind, text] : c.nachBuchung)
            dialogs.expect(
                kind, QString::fromUtf8(text),
                kind == MessageKind::Confirmation ? DialogResult::Yes : DialogResult::Ok);
        buchen();
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), 8);
        Zeilen z = zeilen(*dm->TZahlungen);
        ASSERT_TRUE(z.t->locate(QStringLiteral("BelegID"), {nr}));
        EXPECT_NEAR(z.betrag("BetragFrei"), c.frei, 0.001);
        Zeilen zb = zeilen(*dm->TZahlungBuchungen);
        const bool verrechnet = zb.t->locate(QStringLiteral("ZahlungID"), {z["ID"]});
        ASSERT_EQ(verrechnet, c.betrag >= 0);
        if (!verrechnet)
            continue;
        EXPECT_NEAR(zb.betrag("Betrag"), c.betrag, 0.001);
        EXPECT_NEAR(zb.betrag("BetragSkonto"), c.skonto, 0.001);
        EXPECT_EQ(zb["Bemerkung"].toString(), "Verrechnung bei Buchung GS");
        Zeilen op = zeilen(*dm->TOffenePosten);
        ASSERT_TRUE(op.t->locate(QStringLiteral("ID"), {zb["OffenePostenID"]}));
        EXPECT_EQ(op["BelegID"].toInt(), rechnung);
        EXPECT_EQ(op["Status"].toString(), c.opStatus);
        // Money and discount together must equal the invoice amount, for example 116.62 + 2.38 =
        // 119.00. This is checked for all offset cases, as each of them settles its item.
        EXPECT_NEAR(op.betrag("BisherBezahlt") + op.betrag("BisherBezahltSkonto"), c.rechnung,
                    0.001);
    }
}

// An offset whose write fails books none of it and says so; the credit stays booked in full.
TEST_F(FibuDiensteTest, AFailedOffsetLeavesTheCreditWhole) {
    struct Case {
        const char* name;
        const Table* tabelle;
        const char* op;
    };
    const std::vector<Case> cases{
        {"allocation", dm->TZahlungBuchungen, "INSERT"},
        {"item", dm->TOffenePosten, "UPDATE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beleg(kRechnung, 2);
        dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
        buchen();
        const int rechnung = nr;
        // 119.00 against an invoice of 1404.00: the offset would only pay part of the item, and
        // the item has to end with nothing paid.
        beleg(kGutschrift, 2,
              {{"BetragBrutto", 119.0},
               {"UebernommenAusArtID", kRechnung},
               {"UebernommenAusID", rechnung}});
        // Payments are left out of this comparison on purpose, since the credit itself adds one
        // and is meant to stay.
        const std::vector<int> vorher{zeilen(*dm->TOffenePosten).anzahl(),
                                      zeilen(*dm->TZahlungBuchungen).anzahl()};
        dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, kMitRechnung, DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Keine Buchung erfolgt$"));
        {
            // The fault comes after the credit's own step was committed, while the user is
            // asked, which is never inside a transaction.
            TransaktionsZeuge zeuge(dialogs, *dm->database());
            zeuge.beiText = QString::fromUtf8(kMitRechnung);
            // Armed from inside the question, because a fault present from the start could hit the
            // booking of the credit instead of the offset that follows it.
            zeuge.dazwischen = [&] { schreibFehler(*c.tabelle, c.op, true); };
            buchen();
            EXPECT_TRUE(zeuge.imTransaktion.isEmpty())
                << zeuge.imTransaktion.join(u'|').toStdString();
        }
        schreibFehler(*c.tabelle, c.op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), 8);
        Zeilen z = zeilen(*dm->TZahlungen);
        ASSERT_TRUE(z.t->locate(QStringLiteral("BelegID"), {nr}));
        EXPECT_DOUBLE_EQ(z.betrag("BetragFrei"), 119.0);
        EXPECT_EQ((std::vector<int>{zeilen(*dm->TOffenePosten).anzahl(),
                                    zeilen(*dm->TZahlungBuchungen).anzahl()}),
                  vorher);
        Zeilen op = zeilen(*dm->TOffenePosten);
        ASSERT_TRUE(op.t->locate(QStringLiteral("BelegID"), {rechnung}));
        EXPECT_DOUBLE_EQ(op.betrag("BisherBezahlt"), 0.0);
    }
}

// A credit booked again keeps what was offset from it: its free amount is the new amount less
// the offsets, and an amount below them is refused with the credit as it was.
TEST_F(FibuDiensteTest, ARewrittenCreditKeepsItsOffsets) {
    beleg(kGutschrift, 2, {{"BetragBrutto", 50.0}});
    dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, kPostenWaehlen, DialogResult::No);
    buchen();
    Zeilen z = zeilen(*dm->TZahlungen);
    ASSERT_TRUE(z.t->locate(QStringLiteral("BelegID"), {nr}));
    const int zahlungId = z["ID"].toInt();
    // Adds the offset directly and leaves the payment's BetragFrei at 50.00. The result below can
    // thus only come from new amount less offsets, 100 - 30 = 70; raising the old free amount by
    // the difference would give 100.
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", zahlungId}, {"OffenePostenID", 77}, {"Betrag", 30.0}});
    struct Case {
        double neu;
        bool gebucht;
        double betrag, frei;
    };
    // The second round builds on the first: 20.00 is below the 30.00 already offset, so the credit
    // has to keep 100.00 and 70.00 from the round before, and the document stays at 2.
    for (const Case& c : {Case{100.0, true, 100.0, 70.0}, Case{20.0, false, 100.0, 70.0}}) {
        SCOPED_TRACE(c.neu);
        setzen({{"Status", 2}, {"BetragBrutto", c.neu}});
        dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
        if (c.gebucht)
            dialogs.expect(MessageKind::Confirmation, kPostenWaehlen, DialogResult::No);
        else
            dialogs.expect(MessageKind::Error,
                           "Bereits verrechnet: 30, neuer Betrag: 20\rFehler beim Buchen der "
                           "Gutschrift!");
        buchen();
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), c.gebucht ? 8 : 2);
        z = zeilen(*dm->TZahlungen);
        ASSERT_TRUE(z.t->locate(QStringLiteral("ID"), {zahlungId}));
        EXPECT_DOUBLE_EQ(z.betrag("Betrag"), c.betrag);
        EXPECT_DOUBLE_EQ(z.betrag("BetragFrei"), c.frei);
    }
}

// A supplier credit becomes a credit payment of its amount, rewritten when booked again with
// what was offset from it kept; the offer finds no payables of a supplier without them; a
// cancelled credit and an amount below its offsets book nothing.
TEST_F(FibuDiensteTest, ASupplierCreditBecomesACreditPayment) {
    // A supplier credit has no document. It is an item of kind "V" with status "G", and its ID 90
    // is what the booking gets and what the payment stores as BelegID.
    addPlain(*dm->TOffenePosten, {{"ID", 90},
                                  {"OPArt", QStringLiteral("V")},
                                  {"AdresseID", 2001},
                                  {"Status", QStringLiteral("G")},
                                  {"MahnStatus", QStringLiteral("G")},
                                  {"Gutschrift", true},
                                  {"Jahr", 2025},
                                  {"LfdNr", 12},
                                  {"BelegNummer", QStringLiteral("R-77")},
                                  {"BelegDatum", QDate(2025, 1, 10)},
                                  {"WaehrungIDa", QStringLiteral("EUR")},
                                  {"Betrag", 50.0}});
    // Changes the credit through a table of its own between the rounds, as if the supplier credit
    // had been edited after its first booking.
    const auto setzeBetrag = [this](const QVariant& betrag, const QString& status) {
        Zeilen op = zeilen(*dm->TOffenePosten);
        ASSERT_TRUE(op.t->locate(QStringLiteral("ID"), {90}));
        op.t->edit();
        op.t->fieldByName(QStringLiteral("Betrag")).setValue(betrag);
        op.t->fieldByName(QStringLiteral("Status")).setValue(status);
        op.t->post();
    };
    const QString frage = QStringLiteral(
        "Möchten Sie Verbindlichkeiten bei diesem Lieferanten auswählen, um das Guthaben zu "
        "verrechnen?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   "Sie haben keine Verbindlichkeiten bei diesem Lieferanten.");
    EXPECT_TRUE(fibu.VerbindlichkeitGutschriftBuchen(90));
    Zeilen z = zeilen(*dm->TZahlungen);
    ASSERT_EQ(z.anzahl(), 1);
    EXPECT_EQ(z["OPArt"].toString(), "V");
    EXPECT_EQ(z["BelegID"].toInt(), 90);
    EXPECT_EQ(z["AdresseID"].toInt(), 2001);
    EXPECT_EQ(z["ZahlungsArtIDa"].toString(), "GS");
    EXPECT_EQ(z["FiBuExport"].toInt(), 1);
    EXPECT_EQ(z["Bemerkung"].toString(), "GS R-77 10.01.2025");
    EXPECT_DOUBLE_EQ(z.betrag("BetragFrei"), 50.0);
    const int zahlungId = z["ID"].toInt();
    // 30.00 of the credit count as used. The first booking left 50.00 free, and the free amounts
    // below are worked out from the new credit amount less this offset.
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", zahlungId}, {"OffenePostenID", 91}, {"Betrag", 30.0}});

    struct Case {
        double betrag;
        const char* status;
        bool gebucht;
        double danachBetrag, danachFrei;
    };
    // 100 - 30 leaves 70 free. 20 is below what is offset and is refused with a message. The
    // cancelled credit returns false without any box, and its 200.00 must not reach the payment.
    for (const Case& c : {Case{100.0, "G", true, 100.0, 70.0}, Case{20.0, "G", false, 100.0, 70.0},
                          Case{200.0, "S", false, 100.0, 70.0}}) {
        SCOPED_TRACE(c.betrag);
        setzeBetrag(c.betrag, QString::fromLatin1(c.status));
        if (c.gebucht)
            dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
        else if (c.status[0] != 'S')
            dialogs.expect(MessageKind::Error,
                           "Bereits verrechnet: 30, neuer Betrag: 20\nFehler beim Buchen der "
                           "Gutschrift!");
        EXPECT_EQ(fibu.VerbindlichkeitGutschriftBuchen(90), c.gebucht);
        dialogs.verifyAllUsed();
        z = zeilen(*dm->TZahlungen);
        // Still a single payment: booking again rewrites the one found for this credit and does
        // not add another.
        ASSERT_EQ(z.anzahl(), 1);
        EXPECT_DOUBLE_EQ(z.betrag("Betrag"), c.danachBetrag);
        EXPECT_DOUBLE_EQ(z.betrag("BetragFrei"), c.danachFrei);
    }
}

// A credit offset against an item goes back from it when the credit note is cancelled; an
// exported offset stops the cancel.
TEST_F(FibuDiensteTest, CancellingACreditTakesItsOffsetsBack) {
    verrechneteGutschrift(119.0, 1);
    dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?", DialogResult::Yes);
    // There is no way to confirm past this, unlike an exported allocation on an invoice's item,
    // where the user may insist.
    dialogs.expect(MessageKind::Error,
                   "Mindestens eine Verrechnung der Gutschrift wurde bereits an die Fibu "
                   "übergeben!\rStornieren nicht möglich.");
    stornieren();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(zeilen(*dm->TZahlungBuchungen).anzahl(), 1);

    Zeilen zb = zeilen(*dm->TZahlungBuchungen);
    zb.t->edit();
    // Takes the export mark off the one offset, the only thing that stood in the way. The same
    // document can then be cancelled.
    zb.t->fieldByName(QStringLiteral("FiBuExport")).setValue(0);
    zb.t->post();
    dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?", DialogResult::Yes);
    stornieren();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(zeilen(*dm->TZahlungBuchungen).anzahl(), 0);
    EXPECT_EQ(zeilen(*dm->TZahlungen).anzahl(), 0);
    Zeilen op = zeilen(*dm->TOffenePosten);
    EXPECT_DOUBLE_EQ(op.betrag("BisherBezahlt"), 0.0);
    // The item was settled only by this credit. Taking 119.00 back leaves nothing paid, so both
    // its status and its dunning status return from "E" to "O".
    EXPECT_EQ(op["Status"].toString(), "O");
    EXPECT_EQ(op["MahnStatus"].toString(), "O");
}

// A write failing anywhere in a credit note's cancel leaves the credit, its offset, the item it
// paid and the credit note as they were.
TEST_F(FibuDiensteTest, AFailedWriteLeavesTheCreditAndItsOffset) {
    // A partial offset of 50.00 not yet exported, so nothing but the write fault can stop the
    // cancel.
    verrechneteGutschrift(50.0, 0);
    const auto bezahlt = [this] {
        Zeilen op = zeilen(*dm->TOffenePosten);
        return op.betrag("BisherBezahlt");
    };
    const std::vector<int> vorher = stand();
    struct Case {
        const Table* table;
        const char* op;
    };
    // One fault for each table the cancel writes to: payment and allocation are deleted, the item
    // gets its paid amount back, the document its status. Whichever fails, the other three must be
    // undone.
    for (const Case& c : {Case{dm->TZahlungen, "DELETE"}, Case{dm->TZahlungBuchungen, "DELETE"},
                          Case{dm->TOffenePosten, "UPDATE"}, Case{dm->TBelege, "UPDATE"}}) {
        SCOPED_TRACE(
            QString(c.table->tableName() + QLatin1Char(' ') + QLatin1String(c.op)).toStdString());
        schreibFehler(*c.table, c.op, true);
        dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?",
                       DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Schreibfehler|verletzt"));
        stornieren();
        schreibFehler(*c.table, c.op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(stand(), vorher);
        // Needed beside stand(), which counts rows and would not notice a paid amount changed in
        // the item.
        EXPECT_DOUBLE_EQ(bezahlt(), 50.0);
    }
    // With no fault armed the same cancel goes through, which shows that the failed attempts left
    // nothing behind that blocks it.
    dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?", DialogResult::Yes);
    stornieren();
    EXPECT_EQ(status(), 1);
    EXPECT_DOUBLE_EQ(bezahlt(), 0.0);
    EXPECT_EQ(zeilen(*dm->TZahlungBuchungen).anzahl(), 0);
}

// A write failing anywhere in a step takes the step's other writes with it: the item, the
// prepayment and its allocation are there all together or not at all.
TEST_F(FibuDiensteTest, AFailedWriteLeavesNoPartOfTheStep) {
    // Terms paid in advance make a single booking write to four tables, so there is a part of the
    // step to fail in each of them.
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("VK")},
                                         {"SkontoProzent", 2.0},
                                         {"NettoTage", 30},
                                         {"Bankeinzug", 3}});
    struct Case {
        const Table* table;
        const char* op;
    };
    const Case cases[] = {{dm->TOffenePosten, "INSERT"},
                          {dm->TZahlungen, "INSERT"},
                          {dm->TZahlungBuchungen, "INSERT"},
                          {dm->TOffenePosten, "UPDATE"},
                          {dm->TBelege, "UPDATE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString(c.table->tableName() + QLatin1Char(' ') + QLatin1String(c.op)).toStdString());
        beleg(kRechnung, 2, {{"ZahlungsbedingungIDa", QStringLiteral("VK")}});
        const std::vector<int> vorher = stand();
        // Armed after beleg(), which inserts and edits the document itself; with the fault on
        // TBelege active earlier, the preparation would fail instead of the booking.
        schreibFehler(*c.table, c.op, true);
        dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Schreibfehler|verletzt"));
        buchen();
        schreibFehler(*c.table, c.op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(stand(), vorher);
    }
    // And so does the cancel: the payment keeps its allocation, the item stays open.
    beleg(kRechnung, 2, {{"ZahlungsbedingungIDa", QStringLiteral("VK")}});
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchen();
    ASSERT_EQ(status(), 8);
    // The state after a successful booking, which every failed cancel below has to restore in
    // full.
    const std::vector<int> gebucht = stand();
    for (const Table* t : {dm->TZahlungen, dm->TZahlungBuchungen, dm->TOffenePosten}) {
        SCOPED_TRACE(t->tableName().toStdString());
        // The allocation was never exported, so the cancel deletes it, while payment and item are
        // changed in place.
        const char* op = t == dm->TZahlungBuchungen ? "DELETE" : "UPDATE";
        schreibFehler(*t, op, true);
        dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Schreibfehler|verletzt"));
        stornieren();
        schreibFehler(*t, op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(stand(), gebucht);
        Zeilen op2 = zeilen(*dm->TOffenePosten);
        ASSERT_TRUE(op2.t->locate(QStringLiteral("BelegID"), {nr}));
        // The prepayment settled the invoice when it was booked, so the untouched item reads "E";
        // a cancel that got through in part could leave "S" or "O".
        EXPECT_EQ(op2["Status"].toString(), "E");
    }
}

}  // namespace
