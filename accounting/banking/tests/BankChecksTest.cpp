/*
 * Checks how a bank run picks and judges the connection of a payer, how it judges the client's own
 * bank, and how it is stopped with a code. The tests build a BankAdresse in memory, hand it to the
 * check together with a fresh BankLauf, and read back the chosen connection, Fehlercode and
 * JobAktiv. Error boxes go to ScriptedDialogs, so a text has to be announced with expect before
 * the call that shows it. The last test works on the client's tables instead and reads an address
 * with its connections through BankAdresseLesen.
 */
#include "accounting/banking/BankChecks.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::accounting::banking;
using vx::ui::MessageKind;

// Both releases default to true, so a connection that is refused in a test fails for its content
// and not for a missing release. For cards the tests put the card number into `bank` and the
// validity into `kto`.
BankKonto konto(int id, const char* art, const char* empf, const char* bank, const char* kto,
                const char* blz, bool lastschrift = true, bool ueberweisung = true) {
    BankKonto k;
    k.ID = id;
    k.BankArtIDa = QString::fromUtf8(art);
    k.Empfaenger = QString::fromUtf8(empf);
    k.Bank = QString::fromUtf8(bank);
    k.KontoNr = QString::fromUtf8(kto);
    k.Blz = QString::fromUtf8(blz);
    k.AktivLastschrift = lastschrift;
    k.AktivUeberweisung = ueberweisung;
    return k;
}

// The ids equal the list positions plus one and the cases refer to them. The order matters too:
// connection 1 is released for transfers and not for debits, 2 the other way round, and the
// incomplete card 3 stands before the complete card 4. Connections 5 to 9 each carry one
// peculiarity in holder, account number, bank code or IBAN.
BankAdresse adresse() {
    BankAdresse a;
    a.ID = 1001;
    a.KontoInhaber = QStringLiteral("Müller");
    a.KontoNr = QStringLiteral("1234567890");
    a.Blz = QStringLiteral("12345678");
    a.konten = {konto(1, "GIRO", "Müller", "Sparkasse", "1234567890", "12345678", false, true),
                konto(2, "GIRO", "Müller", "Volksbank", "555", "123 456 78", true, false),
                konto(3, "KK", "Müller", "", "", "123"),
                konto(4, "KK", "Müller", "4111111111111111", "12/27", "123"),
                konto(5, "GIRO", "", "Bank", "1", "12345678"),
                konto(6, "GIRO", "Müller", "Bank", "123456789012", "12345678"),
                konto(7, "GIRO", "Müller", "Bank", "12a4", "12345678"),
                konto(8, "GIRO", "Müller", "Bank", "1", "1234567"),
                konto(9, "GIRO", "Müller", "Bank", "99", "12345678")};
    // This reaches connection 9 by its position at the end; a connection appended after it would
    // take the bad IBAN instead.
    a.konten.back().IBAN = QStringLiteral("kein IBAN");
    return a;
}

TEST(BankChecks, EachCaseGivesItsBoxCodeAndConnection) {
    const QString op12 = QStringLiteral("zu OP-Nummer 12 ");
    const struct Case {
        // 42 is in no list and gives the "nicht gefunden" box. 0 means the item names no
        // connection: with multiBank a suitable one is searched, so 'O' passes over connection 1
        // and takes 2, while 'V' takes 1.
        int id;
        // A card wanted but an account stored, or the reverse, gives code 10. With id 0 the search
        // ends at card 3 and reports what it lacks, although card 4 further down is complete.
        bool karte;
        // Goes into the middle of the box text and therefore brings its own trailing blank.
        QString kontext;
        char opArt;
        // When false, an id of 0 leads to the account held in the address itself, whose holder is
        // then the one that must not be empty.
        bool multiBank;
        const char* inhaber;  // of the address's own account
        int gewaehlt;         // the connection approved, -1 none, 0 the address's own
        // A code of 0 does not mean success: a connection without holder or with a bad number
        // shows its box and returns nothing, yet leaves the code at 0.
        int code;
        // Incomplete card data (code 98) ends the whole run; the other refusals leave it active,
        // so that the run can go on with its next item.
        bool laeuft;
        QString box;
    } cases[] = {
        {42, false, QStringLiteral("zum Offenen Posten "), 'O', true, "", -1, 0, true,
         QStringLiteral("Die zum Offenen Posten hinterlegte Bankverbindung wurde nicht gefunden!")},
        {4, false, QStringLiteral("zur Überweisung "), 'V', true, "", -1, 10, true,
         QStringLiteral("Die zur Überweisung hinterlegte Bankverbindung ist eine Kreditkarte!")},
        {1, true, QStringLiteral("für Kreditkartenzahlung "), 'O', true, "", -1, 10, true,
         QStringLiteral("Die für Kreditkartenzahlung hinterlegte Bankverbindung ist keine "
                        "Kreditkarte!")},
        {3, true, op12, 'O', true, "", -1, 98, false,
         QStringLiteral("Fehler in OP-Nummer: 12!\rBei der hinterlegten Kreditkarte zu OP-Nummer "
                        "12 fehlen: Kartennummer, Gültigkeit!")},
        {4, true, op12, 'O', true, "", 4, 0, true, {}},
        {0, false, op12, 'O', true, "", 2, 0, true, {}},
        {0, false, op12, 'V', true, "", 1, 0, true, {}},
        {0, true, op12, 'O', true, "", -1, 98, false,
         QStringLiteral("Fehler in OP-Nummer: 12!\rBei der hinterlegten Kreditkarte zu OP-Nummer "
                        "12 fehlen: Kartennummer, Gültigkeit!")},
        {0, false, op12, 'O', false, "", -1, 0, true,
         QStringLiteral("Die zur Adresse hinterlegte Bankverbindung hat keinen "
                        "Inhaber/Empfänger!")},
        {0, false, op12, 'O', false, "Müller", 0, 0, true, {}},
        {5, false, op12, 'O', true, "", -1, 0, true,
         QStringLiteral("Die zu OP-Nummer 12 hinterlegte Bankverbindung hat keinen "
                        "Inhaber/Empfänger!")},
        {6, false, op12, 'O', true, "", -1, 0, true,
         QStringLiteral("Die zu OP-Nummer 12 hinterlegte Bankverbindung hat eine ungültige "
                        "Kontonummer!")},
        {7, false, op12, 'O', true, "", -1, 0, true,
         QStringLiteral("Die zu OP-Nummer 12 hinterlegte Bankverbindung hat eine ungültige "
                        "Kontonummer!")},
        {8, false, op12, 'O', true, "", -1, 0, true,
         QStringLiteral("Die zu OP-Nummer 12 hinterlegte Bankverbindung hat eine ungültige "
                        "Bankleitzahl!")},
        // A stored IBAN is not looked at.
        {9, false, op12, 'O', true, "", 9, 0, true, {}},
    };
    for (const Case& c : cases) {
        vx::test::ScriptedDialogs dialogs;
        // An empty text stands for a case that must stay silent. Nothing is scripted for it.
        if (!c.box.isEmpty())
            dialogs.expect(MessageKind::Error, c.box);
        BankAdresse a = adresse();
        // Replaces the holder set by adresse(), since most cases need the own account to be
        // unusable, to show that it does not step in for the listed connections.
        a.KontoInhaber = QString::fromUtf8(c.inhaber);
        BankLauf lauf;
        EinzugAnfrage an{c.id, c.karte, c.kontext, QLatin1Char(c.opArt), c.multiBank, 12};
        const std::optional<BankKonto> k = CheckEinzugBankverbindung(a, an, lauf);
        const std::string wo = std::to_string(c.id) + (c.karte ? " card" : " account");
        // No connection maps to -1, which keeps it apart from 0, the id under which the address's
        // own account is returned.
        EXPECT_EQ(k ? k->ID : -1, c.gewaehlt) << wo;
        EXPECT_EQ(lauf.Fehlercode, c.code) << wo;
        EXPECT_EQ(lauf.JobAktiv, c.laeuft) << wo;
        dialogs.verifyAllUsed();
    }
}

TEST(BankChecks, NoReleasedConnectionAndTheClientAccount) {
    vx::test::ScriptedDialogs dialogs;
    BankAdresse a = adresse();
    // The debit releases stay as they are, so a transfer ('V') that fell back on them would still
    // find connection 2 and fail the test.
    for (BankKonto& k : a.konten)
        k.AktivUeberweisung = false;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Bei der Adresse wurde keine verwendbare Bankverbindung "
                                  "gefunden!"));
    BankLauf lauf;
    EXPECT_FALSE(CheckEinzugBankverbindung(
        a, {0, false, QStringLiteral("zur Überweisung "), QLatin1Char('V'), true, 0}, lauf));

    // Blanks are not counted: "370 400 44" has its eight digits and passes, while "3704004" has
    // seven and is refused. An account number may be neither empty nor longer than ten digits,
    // hence the eleven-digit case.
    const struct {
        const char *blz, *konto, *box;
    } firma[] = {
        {"37040044", "532013000", nullptr},
        {"370 400 44", "53 201 30 00", nullptr},
        {"3704004", "532013000", "Die gewählte Firmen-Bank hat eine ungültige Bankleitzahl!"},
        {"37040044", "", "Die gewählte Firmen-Bank hat eine ungültige Kontonummer!"},
        {"37040044", "12345678901", "Die gewählte Firmen-Bank hat eine ungültige Kontonummer!"},
    };
    // A null box marks a valid bank: no dialog is scripted and the check has to return true.
    for (const auto& f : firma) {
        if (f.box)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(f.box));
        EXPECT_EQ(CheckFirmenBank(QString::fromUtf8(f.blz), QString::fromUtf8(f.konto)), !f.box)
            << f.blz << " " << f.konto;
    }
    // An empty result means that nothing is wrong with the pair; otherwise the text names the
    // fault.
    EXPECT_EQ(UngueltigeBankverbindung(QStringLiteral("123 456 78"), QStringLiteral("1")),
              QString());
}

// Both abort functions set the code they are given and end the run, whatever the text.
TEST(BankChecks, ZahlungErrorStopsWithItsCodeAndAnEmptyTextStopsSilently) {
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Fehler in Zahlung-Nummer: 7!\rAdresse Nummer 5 nicht gefunden!"));
    BankLauf lauf;
    AbortWithZahlungError(lauf, 7, QStringLiteral("Adresse Nummer 5 nicht gefunden!"), 2);
    EXPECT_EQ(lauf.Fehlercode, 2);
    EXPECT_FALSE(lauf.JobAktiv);
    // A new BankLauf keeps the state of the first abort out of this check. No further box is
    // scripted, as the empty text must show none.
    BankLauf still;
    AbortWithOPError(still, 7, QString(), 3);
    EXPECT_EQ(still.Fehlercode, 3);
    EXPECT_FALSE(still.JobAktiv);
}

class BankAdresseTest : public vx::test::ClientFixture {};

TEST_F(BankAdresseTest, ReadsOnlyTheAddressesOwnConnectionsInItsListOrder) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001},
                                        {"Name1", QStringLiteral("Müller")},
                                        {"LastschriftArt", 2},
                                        {"SammelAbbuchung", true}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1002}, {"Name1", QStringLiteral("Schulz")}});
    // Leaves the transfer release and the id unset; the test tells the connections apart by their
    // holder.
    const auto bank = [&](int adr, const char* empf, int lastschrift) {
        vx::test::addPlain(*dm->TBankverbindungen, {{"AdresseID", adr},
                                                    {"BankArtIDa", QStringLiteral("GIRO")},
                                                    {"Empfaenger", QString::fromUtf8(empf)},
                                                    {"KontoNr", QStringLiteral("1")},
                                                    {"Blz", QStringLiteral("12345678")},
                                                    {"AktivLastschrift", lastschrift}});
    };
    // Stored out of order and with a foreign connection in between, so that neither insertion
    // order nor a missing filter on the address can pass.
    bank(1001, "Zeta", 1);
    bank(1002, "Fremd", 1);
    bank(1001, "Alpha", 0);
    const std::optional<BankAdresse> a = BankAdresseLesen(*dm, 1001);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name1, QStringLiteral("Müller"));
    EXPECT_EQ(a->LastschriftArt, 2);
    EXPECT_TRUE(a->SammelAbbuchung);
    // Has to be an ASSERT, because the lines below index the list.
    ASSERT_EQ(a->konten.size(), 2u);
    EXPECT_EQ(a->konten[0].Empfaenger, QStringLiteral("Alpha"));
    EXPECT_FALSE(a->konten[0].AktivLastschrift);
    EXPECT_TRUE(a->konten[1].AktivLastschrift);
    // An unknown address gives no value, as opposed to an address with an empty list.
    EXPECT_FALSE(BankAdresseLesen(*dm, 999));
}

}  // namespace
