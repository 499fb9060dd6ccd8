// The card list of a debit run: its lines byte for byte, its owner-only file, and no card data
// anywhere but in that file.
#include "accounting/banking/ExportKreditkarten.h"
#include "addresses/BankAccountRules.h"
#include "addresses/CardSecrets.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vx::accounting::banking;
using vx::addresses::CardSecrets;
using vx::ui::MessageKind;

// Expected header line, compared byte for byte. The escape xfc is the single Latin-1 byte for ü; a
// list written as UTF-8 would carry two bytes there and fail the comparison. The line end is CR
// LF.
const QByteArray kKopf =
    "\"Adressnummer\";\"Debitorenkonto\";\"Name\";\"Inhaber\";\"Kartennummer\";\"CVC\";"
    "\"g\xfcltig bis\";\"Zweck\";\"Betrag\"\r\n";

// Gives each test the address 1001 and helpers that add cards and open items to it. Cards are
// sealed by a CardSecrets the test picks, while the run opens them through `rules`, so the choice
// of key decides whether the run can read a card.
class ExportKreditkartenTest : public vx::test::ClientFixture {
protected:
    ExportKreditkartenTest() {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", QStringLiteral("Lee")}});
    }
    // Adds a card of address 1001 and returns its ID for use in posten. Number and security code
    // go into Bank and Blz sealed by `mit`; a CardSecrets on another key file yields a card that
    // `rules` cannot open.
    int karte(const QString& inhaber, const QString& nummer, const QString& cvc, CardSecrets& mit) {
        vx::test::addPlain(*dm->TBankverbindungen, {{"ID", ++bankId},
                                                    {"AdresseID", 1001},
                                                    {"BankArtIDa", QStringLiteral("KK")},
                                                    {"Empfaenger", inhaber},
                                                    {"Bank", mit.seal(nummer)},
                                                    {"Blz", mit.seal(cvc)},
                                                    {"KontoNr", QStringLiteral("12/27")},
                                                    {"AktivLastschrift", 1}});
        return bankId;
    }
    // Adds an open item marked for debit with its whole amount: Betrag and AbbuchenBetrag are
    // equal and nothing is paid yet.
    void posten(int id, const char* beleg, double betrag, int bank) {
        vx::test::addPlain(*dm->TOffenePosten, {{"ID", id},
                                                {"OPArt", QStringLiteral("O")},
                                                {"MahnStatus", QStringLiteral("K")},
                                                {"AdresseID", 1001},
                                                {"BelegNummer", QString::fromLatin1(beleg)},
                                                {"BelegDatum", QDate(2024, 1, 15)},
                                                {"Betrag", betrag},
                                                {"BisherBezahlt", 0.0},
                                                {"Abbuchen", true},
                                                {"AbbuchenBetrag", betrag},
                                                {"BankverbindungID", bank}});
    }
    // A file that cannot be opened reads as empty, which still fails a comparison with kKopf.
    QByteArray datei(const BankLauf& l) {
        QFile f(l.ExportDatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Whether any file of the program folder but the list holds `text`.
    bool irgendwoAusser(const QString& liste, const QByteArray& text) {
        // Hidden files are searched too, and files that cannot be opened are passed over. The
        // exclusion compares path texts, so `liste` must be spelled as the iterator spells it; an
        // empty `liste` excludes nothing.
        QDirIterator it(program.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            if (p != liste && f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
                return true;
        }
        return false;
    }

    // The order of these members matters: the directory must exist before the key path is formed,
    // and the path before both CardSecrets are built from it.
    QTemporaryDir schluessel;
    QString keyFile = schluessel.filePath(QStringLiteral("karten.key"));
    CardSecrets secrets{keyFile};
    // Holds a CardSecrets of its own on the same key file, so a card sealed by `secrets` has to be
    // readable through a second instance.
    vx::addresses::BankAccountRules rules{*dm, std::make_unique<CardSecrets>(keyFile)};
    // The fixed day behind the expected names: 31 January 2024 gives 20240131 in ExportDatei and
    // FibuDatei.
    vx::core::FixedClock uhr{QDate(2024, 1, 31)};
    // Raised before use, so the first card gets ID 1, and a test that deletes its rows between
    // cases still never reuses an ID.
    int bankId = 0;
};

TEST(KurzerBetragText, ShortestFormWithADecimalComma) {
    // Trailing zeros and a bare comma are dropped, so 99.90 gives 99,9 and 100.0 gives 100. The
    // double nearest to 10.005 lies just below it, so two decimals give 10.00 and the text is 10,
    // not 10,01.
    const struct {
        double betrag;
        const char* text;
    } cases[] = {{99.90, "99,9"},      {100.0, "100"}, {12.5, "12,5"},
                 {1234.56, "1234,56"}, {0.01, "0,01"}, {10.005, "10"}};
    for (const auto& c : cases)
        EXPECT_EQ(KurzerBetrag(c.betrag), QString::fromLatin1(c.text)) << c.betrag;
}

TEST_F(ExportKreditkartenTest, OneLinePerChargeOwnerOnlyWithQuotesDoubled) {
    const int k = karte(QStringLiteral("Ann \"Sunny\" Lee"), QStringLiteral("4111111111111111"),
                        QStringLiteral("123"), secrets);
    posten(7, "4711", 99.90, k);
    posten(8, "4712", 100.0, k);
    const BankLauf l = KreditkartenLauf(*dm, rules);
    ASSERT_TRUE(l.JobAktiv);
    EXPECT_EQ(l.ExportDatei, dm->tableFolders().data + QStringLiteral("/DTAus/20240131.csv"));
    EXPECT_EQ(l.FibuDatei, QStringLiteral("20240131"));
    // Both items use the same card, yet each gets its own line. The quotes inside the holder's
    // name are doubled, as CSV needs them within a quoted field.
    EXPECT_EQ(datei(l),
              kKopf +
                  "\"1001\";\"1001\";\"Lee\";\"Ann \"\"Sunny\"\" Lee\";\"4111111111111111\";"
                  "\"123\";\"12/27\";\"RE 4711, 15.01.2024\";\"99,9\"\r\n"
                  "\"1001\";\"1001\";\"Lee\";\"Ann \"\"Sunny\"\" Lee\";\"4111111111111111\";"
                  "\"123\";\"12/27\";\"RE 4712, 15.01.2024\";\"100\"\r\n");
    // Qt reports the owner's rights and the current user's rights as separate flags, so both pairs
    // are expected; the exact comparison rules out rights for group and others.
    EXPECT_EQ(QFile(l.ExportDatei).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser);
    // The total is kept in whole cents: 99.90 counts as 9990 and 100.0 as 10000.
    EXPECT_EQ(l.SummeCent, 9990 + 10000);
    EXPECT_EQ(l.SatzAnzahl, 2);
    EXPECT_FALSE(irgendwoAusser(l.ExportDatei, "4111111111111111"));
}

TEST_F(ExportKreditkartenTest, NoMarkedItemGivesTheHeaderOnly) {
    const int k = karte(QStringLiteral("Lee"), QStringLiteral("4111111111111111"),
                        QStringLiteral("123"), secrets);
    posten(7, "4711", 10.0, k);
    auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
    ASSERT_TRUE(op->locate("ID", {7}));
    op->edit();
    // Only the debit mark goes; amount and card stay, so the mark alone must keep the item out of
    // the list.
    op->fieldByName("Abbuchen").setValue(false);
    op->post();
    const BankLauf l = KreditkartenLauf(*dm, rules);
    ASSERT_TRUE(l.JobAktiv);
    EXPECT_EQ(datei(l), kKopf);
    EXPECT_EQ(l.SatzAnzahl, 0);
}

TEST_F(ExportKreditkartenTest, CardDataThatCannotBeOpenedStopsTheRunWithoutShowingThem) {
    QTemporaryDir anders;
    CardSecrets fremd(anders.filePath(QStringLiteral("fremd.key")));
    // The first case seals the card with a foreign key, so its data cannot be read. The second
    // uses the right key but leaves the security code empty, so the message names the missing
    // field.
    const struct {
        bool fremderSchluessel;
        const char* cvc;
        int code;
        const char* box;
    } cases[] = {
        {true, "123", 98,
         "Fehler in OP-Nummer: 7!\rDie Kartendaten zu OP-Nummer 7 können nicht gelesen werden!"},
        {false, "", 98,
         "Fehler in OP-Nummer: 7!\rBei der hinterlegten Kreditkarte zu OP-Nummer 7 fehlen: "
         "CVC-Nummer!"},
    };
    for (const auto& c : cases) {
        // Both cases use item ID 7, so the rows of the case before must go first.
        vx::test::deleteAllRows(*dm, {dm->TOffenePosten, dm->TBankverbindungen});
        const int k = karte(QStringLiteral("Lee"), QStringLiteral("4111111111111111"),
                            QString::fromLatin1(c.cvc), c.fremderSchluessel ? fremd : secrets);
        // karte passes even an empty code through seal; clearing the field afterwards makes it
        // null whatever seal returned.
        if (!*c.cvc) {
            auto b = vx::test::cursorOn(*dm, *dm->TBankverbindungen);
            ASSERT_TRUE(b->locate("ID", {k}));
            b->edit();
            b->fieldByName("Blz").clear();
            b->post();
        }
        posten(7, "4711", 10.0, k);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.box));
        const BankLauf l = KreditkartenLauf(*dm, rules);
        EXPECT_FALSE(l.JobAktiv) << c.box;
        EXPECT_EQ(l.Fehlercode, c.code) << c.box;
        EXPECT_FALSE(QFile::exists(l.ExportDatei)) << c.box;
        // With no list to exclude, every file under the program folder is searched.
        EXPECT_FALSE(irgendwoAusser(QString(), "4111111111111111")) << c.box;
        for (const QString& gezeigt : dialogs.shownTexts())
            EXPECT_FALSE(gezeigt.contains(QStringLiteral("1111"))) << c.box;
    }
}

}  // namespace
