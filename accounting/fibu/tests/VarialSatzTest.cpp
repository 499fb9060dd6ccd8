/*
 * Checks the fixed-width records that GetVarialSatz() builds, first as whole strings, then as
 * slices over many cases. The fixture stores one invoice with its payment terms and VAT rates and
 * keeps a cursor for it. kontext() hands this cursor to the builder, so tests vary the input by
 * editing fields through setze() without posting them. positionieren() has to run before each
 * case, as it cancels the previous edit and goes back to the stored invoice. Counters and accounts
 * come back in the context, which the tests read after the call.
 */
#include "accounting/fibu/VarialSatzBauer.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <functional>

namespace varial_satz_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;
namespace f = vx::accounting::fibu;
using Bauer = f::VarialSatzBauer;

// Row keys of the two rates; the percentage goes to GetVarialSatz() separately, as its last
// argument.
constexpr int kMwSt19 = 72, kMwSt7 = 71;

// An empty field still takes up its full width, so the expected texts spell out the blanks by
// column count.
QString B(int n) {
    return QString(n, u' ');
}

// Invoice 4711 of 15.01.2025 to customer 1001 over 100.00 at 19 %, 14 days 2 % and 30 net
// without direct debit, in the run's sixth file on 31.01.2025 of accounting firm 7.
class VarialSatzTest : public vx::test::ClientFixture {
public:
    VarialSatzTest() {
        // Counted from 15.01.2025, the 14 discount days end on 29.01. and the 30 net days on
        // 14.02., the 250129 and 250214 of the main record.
        addPlain(*dm->TZahlungsbedingungen, {{"IDa", "14T"},
                                             {"SkontoProzent", 2.0},
                                             {"SkontoTage", 14},
                                             {"NettoTage", 30},
                                             {"Bankeinzug", 0}});
        addPlain(*dm->TZahlungsbedingungen, {{"IDa", "BE"},
                                             {"SkontoProzent", 0.0},
                                             {"SkontoTage", 0},
                                             {"NettoTage", 30},
                                             {"Bankeinzug", 1}});
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt19},
                                    {"FiBuKontoVK", 8400},
                                    {"FiBuSkontoVK", 8736},
                                    {"FiBuSatzNummer", 3}});
        // AbDatum equals the invoice date, and the Neu values already count on that day: the tax
        // record shows number 012, not 002.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt7},
                                    {"AbDatum", QDate(2025, 1, 15)},
                                    {"FiBuKontoVK", 8300},
                                    {"FiBuKontoVKNeu", 8310},
                                    {"FiBuSatzNummer", 2},
                                    {"FiBuSatzNummerNeu", 12}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 4711},
                                {"ArtID", 4},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"AdresseID", 1001},
                                {"Matchcode", "MUELLER"},
                                {"Zeile2", "Müller GmbH"},
                                {"DebKredKonto", 10001},
                                {"ZahlungsbedingungIDa", "14T"},
                                {"ValutaTage", 0},
                                {"FiBuZone", 0},
                                {"BetragNetto", 100.0},
                                {"BetragBrutto", 119.0},
                                {"SkontoSumme1", 119.0},
                                {"MwStSatzID1", kMwSt19},
                                {"MwStProzent1", 19.0},
                                {"MwStPosSumme1", 100.0},
                                {"MwStBetrag1", 19.0}});
        beleg = vx::test::cursorOn(*dm, *dm->TBelege);
    }

    // FibuLaufNr 5 appears as file number 000006 in the records and FibuFirma 7 as 007. The
    // context gets a plain pointer to the fixture's cursor, so it also sees edits made after this
    // call, and it must not be used once the fixture is gone.
    f::FibuSatzKontext kontext() {
        f::FibuLauf lauf;
        lauf.FibuFormat = 3;
        lauf.ExportDatum = QDate(2025, 1, 31);
        lauf.FibuLaufNr = 5;
        f::FibuSatzKontext k(*dm, lauf);
        k.FibuFirma = 7;
        k.fibu.BuchTextLang = 1;
        k.beleg = beleg.get();
        return k;
    }

    // Only the first call opens the edit; further fields join the same unposted edit. An empty
    // QVariant stands for no value, as in the case without a payment term.
    void setze(const char* feld, const QVariant& wert) {
        if (beleg->state() != vx::db::State::Edit)
            beleg->edit();
        beleg->fieldByName(QString::fromLatin1(feld)).setValue(wert);
    }

    // The cancel has to come before the locate: it drops the fields of the previous case, and a
    // GruppeID changed to 5 would otherwise still be in the row that is looked up under group 4.
    void positionieren() {
        if (beleg->state() == vx::db::State::Edit)
            beleg->cancel();
        ASSERT_TRUE(beleg->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
    }

    std::unique_ptr<Table> beleg;
};

// The whole main record of the invoice, written by hand.
TEST_F(VarialSatzTest, TheMainRecordOfAnInvoiceByHand) {
    positionieren();
    f::FibuSatzKontext k = kontext();
    Bauer bauer(k);
    QString satz, steuer;
    double rest = -1;
    // Account 0 leaves the choice to the rate, here FiBuKontoVK 8400. The amount of 0 does not
    // reach the record, whose 119,00 and 19,00 come from the document. rest must keep its -1,
    // since a main record takes nothing from it.
    ASSERT_TRUE(bauer.GetVarialSatz(satz, steuer, rest, Bauer::Buc, kMwSt19, 0, 0, 19));
    // The pieces add up to 632 columns. The head is VX, firm 007, 2025 and 01, export date 250131,
    // file 000006, record 00001, five zeros and the kind. The customer account has a leading 1
    // before its eight digits, the counter account a 0. Gross and tax bear opposite signs. The
    // booking text fills 50 columns, 25 of text and 25 blanks.
    const QString erwartet =
        QStringLiteral("VX0072025012501310000060000100000BUC") + B(3) +
        QStringLiteral("100010001000008400") + B(11) + QStringLiteral("00000004711") + B(3) +
        QStringLiteral("250115250115AR ") + B(6) + QStringLiteral("RechAus   1 ") +
        QStringLiteral("00000000119,00+00000000019,00-") + B(15) + QStringLiteral("003") + B(5) +
        QStringLiteral("019,00") + B(93) + QStringLiteral("000") + B(67) +
        QStringLiteral("MUELLER 1001 Müller GmbH ") + B(25) + B(73) + QStringLiteral("999014") +
        QStringLiteral("02,00") + QStringLiteral("000") + QStringLiteral("00,00") +
        QStringLiteral("0030") + QStringLiteral("250129") + QStringLiteral("000000") +
        QStringLiteral("250214") + QStringLiteral("00000000119,00+") + B(115) + QStringLiteral("J");
    EXPECT_EQ(satz.toStdString(), erwartet.toStdString());
    EXPECT_TRUE(steuer.isEmpty());
    // The builder raises the counter itself, and the record carries the raised value as 00001.
    EXPECT_EQ(k.lauf.VarialSatzNr, 1);
    EXPECT_EQ(k.Konto, QStringLiteral("10001"));
    EXPECT_EQ(k.Gegenkonto, QStringLiteral("8400"));
    EXPECT_EQ(rest, -1);
}

// The divided invoice of two rates: main record "DIV" with the tax number 999, no counter
// account, and its tax record, written by hand.
TEST_F(VarialSatzTest, TheTaxRecordOfTwoRatesByHand) {
    positionieren();
    setze("MwStSatzID2", kMwSt7);
    setze("MwStProzent2", 7.0);
    setze("MwStPosSumme2", 100.0);
    setze("MwStBetrag2", 7.0);
    f::FibuSatzKontext k = kontext();
    // Raised before it is written as well: 2 gives record number 00003 and leaves 3 in the run.
    k.lauf.VarialSplitNr = 2;
    Bauer bauer(k);
    QString satz, steuer;
    double rest = -1;
    ASSERT_TRUE(bauer.GetVarialSatz(satz, steuer, rest, Bauer::Div, kMwSt19, 0, 0, 19));
    EXPECT_EQ(satz.mid(33, 3), QStringLiteral("DIV"));
    EXPECT_EQ(satz.mid(48, 9), B(9));
    EXPECT_EQ(satz.mid(160, 3), QStringLiteral("999"));
    EXPECT_EQ(satz.mid(168, 6), QStringLiteral("000,00"));
    // The pieces add up to 389 columns, with room for five rates. The numbers 003 and 012 leave
    // three fields of 3 columns blank, and the tax amounts and the net amounts each leave three
    // fields of 15.
    const QString erwartet =
        QStringLiteral("VX007202501250131000006000030000010001000100000004711") + B(3) +
        QStringLiteral("250115") + B(5) + QStringLiteral("003012") + B(9) +
        QStringLiteral("00000000019,00-00000000007,00-") + B(45) +
        QStringLiteral("00000000100,00-00000000100,00-") + B(45) + B(157);
    EXPECT_EQ(steuer.toStdString(), erwartet.toStdString());
    EXPECT_EQ(k.lauf.VarialSplitNr, 3);
}

// setzen may be null; it runs after kontext() and can change the invoice, the context or both.
// konto 0 takes the rate's sales account, -1 its discount account, and 8401 is used as given.
// restDanach is compared for Sab lines only, so the main record cases leave it at its default.
// protokoll is the expected number of rounding reports.
struct Fall {
    const char* name;
    std::function<void(VarialSatzTest&, f::FibuSatzKontext&)> setzen;
    int art;
    int konto;
    double betrag;
    double rest;
    // Expected slices: 1-based position and text.
    std::vector<std::pair<int, QString>> teile;
    double restDanach = -1;
    int protokoll = 0;
};

// Terms, signs, split lines with the cent correction and accounts of kind, over slices of the
// record.
TEST_F(VarialSatzTest, RecordFieldsOverCases) {
    // Direct debit gets 0007 net days instead of the term's 30, hence 15 + 7 = 22 January, and no
    // discount days give the date 000000. ValutaTage 5 moves the start to 20.01., so the terms end
    // on 03.02. and 19.02. A split line names the booked account first and the customer second,
    // and leaves value date, text and terms blank. Its sign is turned: -12.30 is written as 12,30+
    // and raises the rest to 100 + 12.30 = 112.30.
    const Fall faelle[] = {
        {"Gutschrift brutto 123,45",
         [](VarialSatzTest& t, f::FibuSatzKontext&) {
             // Group 5 makes the invoice a credit note, which turns both signs. The tax is gross
             // minus net, 123.45 - 100.00 = 23.45; MwStBetrag1 still holds 19.00 and is not what
             // gets written.
             t.setze("GruppeID", 5);
             t.setze("BetragBrutto", 123.45);
         },
         Bauer::Buc,
         0,
         0,
         -1,
         {{95, QStringLiteral("AG ")},
          {114, QStringLiteral("2")},
          {116, QStringLiteral("00000000123,45-")},
          {131, QStringLiteral("00000000023,45+")}}},
        {"Bankeinzug ohne Skonto, SkontoTage 0",
         [](VarialSatzTest& t, f::FibuSatzKontext&) { t.setze("ZahlungsbedingungIDa", "BE"); },
         Bauer::Buc,
         0,
         0,
         -1,
         {{461, QStringLiteral("99900000,0000000,000007000000000000250122")}}},
        {"ohne Zahlungsbedingung",
         [](VarialSatzTest& t, f::FibuSatzKontext&) { t.setze("ZahlungsbedingungIDa", {}); },
         Bauer::Buc,
         0,
         0,
         -1,
         {{461, QStringLiteral("000") + B(53)}}},
        {"Valuta 5 Tage",
         [](VarialSatzTest& t, f::FibuSatzKontext&) { t.setze("ValutaTage", 5); },
         Bauer::Buc,
         0,
         0,
         -1,
         {{89, QStringLiteral("250120")}, {484, QStringLiteral("250203000000250219")}}},
        {"Gegenkonto des Aufrufers",
         nullptr,
         Bauer::Buc,
         8401,
         0,
         -1,
         {{49, QStringLiteral("000008401")}}},
        {"leerer Buchungstext",
         [](VarialSatzTest&, f::FibuSatzKontext& k) { k.fibu.BuchTextLang = 2; },
         Bauer::Buc,
         0,
         0,
         -1,
         {{338, B(50)}}},
        {"ohne Umsatzsteuer",
         [](VarialSatzTest& t, f::FibuSatzKontext& k) {
             // The tax number now comes from the context, 9 written as 009, in place of the rate's
             // 003. Tax amount and percentage are zero although gross and net still differ by
             // 19.00.
             t.setze("MwStfrei", true);
             k.FibuStSatzNrOhneMwSt = QStringLiteral("9");
         },
         Bauer::Buc,
         0,
         0,
         -1,
         {{131, QStringLiteral("00000000000,00-")},
          {161, QStringLiteral("009")},
          {169, QStringLiteral("000,00")}}},
        {"Konto mit Kennung",
         [](VarialSatzTest& t, f::FibuSatzKontext& k) {
             // With the flag set, the last digit of 123451 no longer belongs to the eight account
             // digits, which read 00012345 after the leading 1.
             t.setze("DebKredKonto", 123451);
             k.lauf.FibuKontoKennung = true;
         },
         Bauer::Buc,
         0,
         0,
         -1,
         {{40, QStringLiteral("100012345")}}},
        {"Splitzeile -12,30",
         nullptr,
         Bauer::Sab,
         0,
         -12.30,
         100.0,
         {{40, QStringLiteral("000008400100010001")},
          {89, B(6)},
          {114, QStringLiteral("2")},
          {116, QStringLiteral("00000000012,30+") + B(15)},
          {338, B(50)},
          {461, B(56)}},
         112.30},
        {"Splitzeile auf das Skontokonto",
         nullptr,
         Bauer::Sab,
         -1,
         10.0,
         100.0,
         {{40, QStringLiteral("000008736")}, {116, QStringLiteral("00000000010,00-")}},
         90.0},
        {"Centkorrektur 99,99 gegen 100,00",
         [](VarialSatzTest&, f::FibuSatzKontext& k) { k.fibu.CentKorrektur = true; },
         Bauer::Sab,
         0,
         99.99,
         100.0,
         {{116, QStringLiteral("00000000100,00-")}},
         0.0,
         1},
        {"0,02 bleibt",
         [](VarialSatzTest&, f::FibuSatzKontext& k) { k.fibu.CentKorrektur = true; },
         Bauer::Sab,
         0,
         99.98,
         100.0,
         {{116, QStringLiteral("00000000099,98-")}},
         0.02,
         0},
        {"ohne Centkorrektur",
         nullptr,
         Bauer::Sab,
         0,
         99.99,
         100.0,
         {{116, QStringLiteral("00000000099,99-")}},
         0.01,
         0},
        {"Bruttopreise netto gerechnet",
         [](VarialSatzTest& t, f::FibuSatzKontext&) { t.setze("Bruttopreise", true); },
         Bauer::Sab,
         0,
         119.0,
         100.0,
         {{116, QStringLiteral("00000000100,00-")}},
         0.0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        positionieren();
        f::FibuSatzKontext k = kontext();
        QStringList log;
        // Collects the reports of the cent correction. A line of 99.99 against a rest of 100.00 is
        // one cent off: it is written as 100,00, the rest becomes 0 and one report appears. Two
        // cents off, 99.98 stays as it is and leaves 0.02. Without CentKorrektur even the single
        // cent stays in the rest.
        k.RundungProtokoll = [&log](const QString& zeile) { log << zeile; };
        if (c.setzen)
            c.setzen(*this, k);
        Bauer bauer(k);
        QString satz, steuer;
        double rest = c.rest;
        // The final 19 is the percentage that takes the VAT out of gross prices: 119.00 / 1.19 =
        // 100.00, which uses up the rest of 100.00.
        ASSERT_TRUE(bauer.GetVarialSatz(satz, steuer, rest, c.art, kMwSt19, c.konto, c.betrag, 19));
        // Stops here on a wrong length, because a slice past the end would come back shortened and
        // only show as a confusing text mismatch.
        ASSERT_EQ(satz.size(), 632);
        for (const auto& [pos, text] : c.teile)
            EXPECT_EQ(satz.mid(pos - 1, text.size()).toStdString(), text.toStdString())
                << "at " << pos;
        if (c.art == Bauer::Sab) {
            // The rest is a difference of doubles, and 100.0 - 99.98 is not exactly 0.02, hence
            // the tolerance.
            EXPECT_NEAR(rest, c.restDanach, 1e-9);
        }
        EXPECT_EQ(log.size(), c.protokoll);
        EXPECT_EQ(k.RundungAnzahl, c.protokoll);
        if (c.protokoll == 1) {
            EXPECT_EQ(log.value(0), QStringLiteral("0  Betrag: 99,99  Rest: 100,00"));
        }
    }
}

// A term or VAT code that is not there fails the call with its box, no record built; a
// missing client account for EU sales fails it with the record kept.
TEST_F(VarialSatzTest, MissingTermCodeOrClientAccountFails) {
    positionieren();
    {
        // No terms row is called XX. satz starts with old text to show that the failed call
        // empties it, and the record counter stays at 0, so the failure uses up no number.
        setze("ZahlungsbedingungIDa", "XX");
        f::FibuSatzKontext k = kontext();
        Bauer bauer(k);
        QString satz = QStringLiteral("alt"), steuer;
        double rest = -1;
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Fibu: Zahlungsbedingung \"XX\" nicht gefunden!\nRechnung 4711"));
        EXPECT_FALSE(bauer.GetVarialSatz(satz, steuer, rest, Bauer::Buc, kMwSt19, 0, 0, 19));
        EXPECT_TRUE(satz.isEmpty());
        EXPECT_EQ(k.lauf.VarialSatzNr, 0);
    }
    positionieren();
    {
        f::FibuSatzKontext k = kontext();
        Bauer bauer(k);
        QString satz, steuer;
        double rest = 5;
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Fibu: Umsatzsteuer-Kennung 99 nicht gefunden!"));
        // No rate row has the key 99. The amount of 1 must not be taken off before the failure, so
        // rest is still 5 and not 4.
        EXPECT_FALSE(bauer.GetVarialSatz(satz, steuer, rest, Bauer::Sab, 99, 0, 1, 19));
        EXPECT_EQ(rest, 5);
    }
    positionieren();
    {
        // Zone 1 calls for the client's account for EU sales, and 0 counts as none. All 632
        // columns are filled although the call returns false, so a caller has to go by the return
        // value and not by whether satz holds text.
        setze("FiBuZone", 1);
        f::FibuSatzKontext k = kontext();
        k.FiBuKontoVKEU = 0;
        Bauer bauer(k);
        QString satz, steuer;
        double rest = -1;
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Fibu: In den Einstellungen zum Mandanten ist kein "
                                      "Fibu-Konto für Verkauf EU hinterlegt!\nRechnung 4711"));
        EXPECT_FALSE(bauer.GetVarialSatz(satz, steuer, rest, Bauer::Buc, kMwSt19, 0, 0, 19));
        EXPECT_EQ(satz.size(), 632);
    }
    dialogs.verifyAllUsed();
    // Cancels the open edit of FiBuZone, so the cursor is not left in edit state when the fixture
    // is destroyed.
    positionieren();
}

}  // namespace
}  // namespace varial_satz_test
