/*
 * Checks the text records that GetFibuAdresse builds from an address for the accounting export: a
 * line with separators for format 1, and two records of fixed width, account and address, for
 * format 3. The fixture stores two addresses and two bank connections, and kontext() supplies the
 * settings, which a test adjusts before the call. The result comes back in two strings, so the
 * tests look at the return value and at both texts: true with empty texts means that there is
 * nothing to write, false that the call failed.
 */
#include "accounting/fibu/FibuAdresse.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <functional>

namespace fibu_adresse_test {
namespace {

using vx::test::addPlain;
using vx::ui::MessageKind;
namespace f = vx::accounting::fibu;

// Blanks for the unfilled part of a text field; together with N it lets an expected record be
// written field by field with its widths visible.
QString B(int n) {
    return QString(n, u' ');
}

// Zeros for the unfilled part of a number field.
QString N(int n) {
    return QString(n, u'0');
}

// Customer 1001 on debtor account 10001 with a card and a bank account among its bank
// connections, and customer 1002 without an account.
class FibuAdresseTest : public vx::test::ClientFixture {
public:
    FibuAdresseTest() {
        addPlain(*dm->TAdressen, {{"ID", 1001},
                                  {"MatchCode", "MUELLER"},
                                  {"Name1", "Müller, Hans"},
                                  {"Name2", "Bau;stoffe"},
                                  {"Strasse", "Hauptstr. 1"},
                                  {"Plz", "80331"},
                                  {"Ort", "München"},
                                  {"LandIDa", "DEU"},
                                  {"Telefon1", "089 1234"},
                                  {"EMail", "info@mueller.example"},
                                  {"DebitorenKonto", 10001},
                                  {"KreditorenKonto", 70001},
                                  {"LastschriftArt", 1},
                                  {"Bank", "Eigene Bank"},
                                  {"Blz", "10020030"},
                                  {"KontoNr", "4711"},
                                  {"KontoInhaber", "Hans Müller"}});
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"MatchCode", "OHNE"}, {"Name1", "Ohne Konto"}});
        // This row is stored first and its Empfaenger also sorts first, so code that simply took
        // the first bank connection would give the wrong bank data.
        addPlain(*dm->TBankverbindungen, {{"AdresseID", 1001},
                                          {"BankArtIDa", "KK"},
                                          {"Empfaenger", "A Karte"},
                                          {"Bank", "4111111111111111"},
                                          {"Blz", "123"},
                                          {"KontoNr", "12/29"}});
        // The blanks in Blz and around the IBAN are deliberate test data: the record has to show
        // 37040044 and the IBAN without them.
        addPlain(*dm->TBankverbindungen, {{"AdresseID", 1001},
                                          {"BankArtIDa", "GK"},
                                          {"Empfaenger", "B Müller"},
                                          {"Bank", "Sparkasse"},
                                          {"Blz", "370 400 44"},
                                          {"KontoNr", "0532013000"},
                                          {"IBAN", " DE89370400440532013000 "}});
    }

    // Each call gives a new context with MultiBank and NameUmstellen off, so a setting changed by
    // one case does not reach the next.
    f::FibuSatzKontext kontext(int format) {
        f::FibuLauf lauf;
        lauf.FibuFormat = format;
        lauf.Csv.CSVMaskieren(2, {{}, QStringLiteral(";"), {}, {}, QStringLiteral(" "), {}});
        f::FibuSatzKontext k(*dm, lauf);
        k.FibuFirma = 7;
        k.MultiBank = false;
        k.fibu.NameUmstellen = false;
        return k;
    }
};

// The DATEV line of a debtor on its own account, its name rearranged, the separator taken out of
// the texts; none on another account; nothing for an address without account.
TEST_F(FibuAdresseTest, DatevMasterLine) {
    f::FibuSatzKontext k = kontext(1);
    k.fibu.NameUmstellen = true;
    // Filled beforehand to show that the call empties the second text, which this format does not
    // use.
    QString s1, s2 = QStringLiteral("alt");
    ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, false, 10001, 1001));
    EXPECT_EQ(s1, QStringLiteral("10001;Müller Hans;Baustoffe;MUELLER;;Hauptstr. 1;;80331;München;"
                                 "DEU;;;;;1001;;089 1234;;;info@mueller.example;;;;;"));
    EXPECT_TRUE(s2.isEmpty());
    // 24 separators make 25 fields. Had the semicolon in "Bau;stoffe" been kept, there would be 25
    // separators and every later field would move by one.
    EXPECT_EQ(s1.count(u';'), 24);

    // 30001 is not the debtor account of address 1001, which is 10001. That is no error: the call
    // succeeds with an empty line.
    ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, false, 30001, 1001));
    EXPECT_TRUE(s1.isEmpty());
    // With the creditor flag the account is compared with KreditorenKonto, so 70001 now counts as
    // the address's own.
    ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, true, 70001, 1001));
    EXPECT_TRUE(s1.startsWith(QStringLiteral("70001;")));
    for (int format : {1, 3}) {
        f::FibuSatzKontext ohne = kontext(format);
        ASSERT_TRUE(f::GetFibuAdresse(ohne, s1, s2, false, 0, 1002));
        EXPECT_TRUE(s1.isEmpty() && s2.isEmpty());
    }
    // Format 2 has no address records: the call gives false and also clears the text left in s1
    // and s2 by earlier calls.
    f::FibuSatzKontext ibm = kontext(2);
    EXPECT_FALSE(f::GetFibuAdresse(ibm, s1, s2, false, 10001, 1001));
    EXPECT_TRUE(s1.isEmpty() && s2.isEmpty());
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler beim Laden der Adresse Nummer 99!"));
    EXPECT_FALSE(f::GetFibuAdresse(k, s1, s2, false, 10001, 99));
    dialogs.verifyAllUsed();
}

// The Varial account record by hand, and the address record's fields at their positions.
TEST_F(FibuAdresseTest, VarialAccountAndAddressRecords) {
    f::FibuSatzKontext k = kontext(3);
    QString s1, s2;
    ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, false, 10001, 1001));
    // The head reads: VX, company 7 as 007, kind 1 for a debtor, account 10001 in eight digits,
    // then the match code filled up to 15 characters.
    const QString konto = QStringLiteral("VX007100010001MUELLER        000") + B(3) + N(24) +
                          QStringLiteral("000") + B(2) + N(12) + B(2) + N(12) + B(2) + N(12) +
                          B(2) + QStringLiteral("11000 ") + N(11) + QStringLiteral("999") + N(18) +
                          B(15) + N(27) + B(16) + N(24) + B(10) + QStringLiteral("00000") + B(25) +
                          N(19) + B(47) + QStringLiteral("000000");
    EXPECT_EQ(s1.toStdString(), konto.toStdString());
    ASSERT_EQ(s2.size(), 1333);
    // Positions count from 1 and the widths follow from them: the first name starts at 54 and the
    // second at 94, so the field has 40 characters. An empty text field holds a star and then
    // blanks, as at 134. The semicolon in the second name stays, because fixed widths need no
    // separator. At 375 the name is cut to ten characters before the town is added.
    const std::pair<int, QString> teile[] = {
        {1, QStringLiteral("VX00710001000100000000000MUELLER        000") + B(10)},
        {54, QStringLiteral("Müller, Hans") + B(28)},
        {94, QStringLiteral("Bau;stoffe") + B(30)},
        {134, u'*' + B(39)},
        {194, QStringLiteral("Hauptstr. 1") + B(29)},
        {375, QStringLiteral("Müller, Ha München") + B(2)},
        {585, QStringLiteral("***") + B(12)},
        {729, QStringLiteral("**")},
        {740, QStringLiteral("Hans Müller") + B(29)},
        {797, QStringLiteral("004") + QStringLiteral("10020030") + B(7) +
                  QStringLiteral("00000004711") + B(14) + QStringLiteral("Eigene Bank")},
        {1193, u'*' + B(34)},
        {1236, QStringLiteral("info@mueller.example") + B(20) + u'0'},
        {1327, N(7)},
    };
    // mid() counts from 0 and the table from 1, hence pos - 1. The position is printed on failure
    // to show which field differs.
    for (const auto& [pos, text] : teile)
        EXPECT_EQ(s2.mid(pos - 1, text.size()).toStdString(), text.toStdString()) << pos;
}

// Bank connections passing over the card, a creditor's direct-debit kind, the VAT number's
// parts, accounts of kind and a collective account leaving only the address record.
TEST_F(FibuAdresseTest, VarialRecordsOverCases) {
    // `kontosatz` tells whether the account record is expected at all; `teile` lists just the
    // fields of the address record that the case changes.
    const struct {
        const char* name;
        std::function<void(f::FibuSatzKontext&)> setzen;
        bool kreditor;
        int konto;
        bool kontosatz;
        std::vector<std::pair<int, QString>> teile;
    } faelle[] = {
        {"erst die Karte, dann das Konto",
         [](f::FibuSatzKontext& k) { k.MultiBank = true; },
         false,
         10001,
         true,
         {{740, QStringLiteral("B Müller") + B(32)},
          {797, QStringLiteral("004") + QStringLiteral("37040044") + B(7) +
                    QStringLiteral("00532013000") + B(14) + QStringLiteral("Sparkasse")},
          {1193, QStringLiteral("DE89370400440532013000") + B(13)}}},
        {"Kreditor",
         nullptr,
         true,
         70001,
         true,
         {{6, QStringLiteral("200070001")}, {729, QStringLiteral("01")}}},
        {"Sammelkonto", nullptr, false, 30001, false, {{7, QStringLiteral("00010001")}}},
        {"Konto mit Kennung",
         [](f::FibuSatzKontext& k) { k.lauf.FibuKontoKennung = true; },
         false,
         10001,
         true,
         {{6, QStringLiteral("100001000")}}},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        f::FibuSatzKontext k = kontext(3);
        // Cases without special settings hold nullptr, and calling an empty std::function would
        // throw.
        if (c.setzen)
            c.setzen(k);
        QString s1, s2;
        ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, c.kreditor, c.konto, 1001));
        // The account record is either complete with 338 characters or empty, while the address
        // record has its full 1333 in every case. For the collective account 30001 it still
        // carries the address's own account 10001.
        EXPECT_EQ(s1.size(), c.kontosatz ? 338 : 0);
        ASSERT_EQ(s2.size(), 1333);
        for (const auto& [pos, text] : c.teile)
            EXPECT_EQ(s2.mid(pos - 1, text.size()).toStdString(), text.toStdString()) << pos;
    }
}

// The VAT number: country part as it stands, then its digits; a single character is followed
// by a blank. Accounts of kind: 123451 gives kind 1 and account 12345.
TEST_F(FibuAdresseTest, VatNumberAndAccountOfKind) {
    // The field has 15 characters, two for the country and 13 for the number. "DE 123 456 789"
    // loses its blanks and fills eleven of them; "D" is widened to two, and the star stands for
    // the empty number.
    const struct {
        const char* ust;
        const char* erwartet;
    } faelle[] = {
        {"DE 123 456 789", "DE123456789    "},
        {"D", "D *            "},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.ust);
        vx::db::Table& a = *dm->TAdressen;
        ASSERT_TRUE(a.locate(QStringLiteral("ID"), {1001}));
        a.edit();
        a.fieldByName(QStringLiteral("UmsatzSteuerID")).setValue(QString::fromLatin1(c.ust));
        a.post();
        f::FibuSatzKontext k = kontext(3);
        QString s1, s2;
        ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, false, 10001, 1001));
        EXPECT_EQ(s2.mid(584, 15), QString::fromLatin1(c.erwartet));
    }
    vx::db::Table& a = *dm->TAdressen;
    ASSERT_TRUE(a.locate(QStringLiteral("ID"), {1001}));
    a.edit();
    // The stored account and the one passed to the call both keep the kind as their last digit;
    // the records show the two parts separately.
    a.fieldByName(QStringLiteral("DebitorenKonto")).setValue(123451);
    a.post();
    f::FibuSatzKontext k = kontext(3);
    k.lauf.FibuKontoKennung = true;
    QString s1, s2;
    ASSERT_TRUE(f::GetFibuAdresse(k, s1, s2, false, 123451, 1001));
    // Nine characters from position 6 on: the kind 1, then account 12345 in eight digits as
    // 00012345.
    EXPECT_EQ(s1.mid(5, 9), QStringLiteral("100012345"));
    EXPECT_EQ(s2.mid(5, 9), QStringLiteral("100012345"));
}

}  // namespace
}  // namespace fibu_adresse_test
