/*
 * Checks the two text steps that come before indexing, without a database: splitting a name into
 * words and gathering an owner's phone fields into one text. The word cases cover dropped company
 * forms, separators and the length limit. The phone cases feed SammleTelefonNummern through a
 * callback that returns a field's content by name, and compare the lines of type digit and dialled
 * digits that come back.
 */
#include "addresses/PhoneNumbers.h"
#include "addresses/WordIndex.h"

#include <gtest/gtest.h>
#include <QHash>

namespace {

// A name and the words expected from it, in their order; an empty list means that nothing is
// indexed.
struct WordCase {
    const char* name;
    const char* text;
    QStringList words;
};

class WordSplitTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordSplitTest, EntriesOfTheName) {
    const WordCase& c = GetParam();
    EXPECT_EQ(vx::addresses::AdressenIndexWorte(QString::fromUtf8(c.text)), c.words);
}

// In "Łódź" the first and last letters lie outside Latin-1 and act as separators, which leaves
// "ód", while "×" lies inside and joins "A×B". The long word is cut after 20 characters, and a
// single digit counts as a word.
INSTANTIATE_TEST_SUITE_P(
    Table, WordSplitTest,
    ::testing::Values(
        WordCase{"CompanyFormsDropped", "Müller GmbH & Co. KG", {QStringLiteral("Müller")}},
        WordCase{"CoDroppedWhereverItStands",
                 "Co-Working Center",
                 {QStringLiteral("Working"), QStringLiteral("Center")}},
        WordCase{"OnlyCompanyFormsInLowerCase", "gmbh&co kg", {}},
        WordCase{"TimesSignIsAWordCharacterAndRepeatsStay",
                 "A×B Bau Bau",
                 {QStringLiteral("A×B"), QStringLiteral("Bau"), QStringLiteral("Bau")}},
        WordCase{"LettersOutsideLatin1Separate", "Łódź", {QStringLiteral("ód")}},
        WordCase{"LongWordCutToTwenty",
                 "Donaudampfschifffahrtsgesellschaft  1",
                 {QStringLiteral("Donaudampfschifffahr"), QStringLiteral("1")}},
        WordCase{"Empty", "  ,. ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty `digits` means that the typed text gives no line at all.
struct PhoneCase {
    const char* name;
    const char* typed;
    const char* digits;
};

class PhoneDigitsTest : public ::testing::TestWithParam<PhoneCase> {};

// One address field through the phone text: the line is the kind digit and the digits.
TEST_P(PhoneDigitsTest, NumberAsIndexed) {
    const PhoneCase& c = GetParam();
    const QString text = vx::addresses::SammleTelefonNummern(
        vx::addresses::TelefonAdresse,
        [&](const QString& name) {
            // Only Telefon1 has content, so the result is at most one line and shows how that one
            // number was converted.
            return name == u"Telefon1" ? QString::fromUtf8(c.typed) : QString();
        },
        QStringLiteral("49"));
    // Without digits the type digit is left out too; the text is empty and not "1".
    EXPECT_EQ(text, *c.digits ? QStringLiteral("1") + QString::fromLatin1(c.digits) : QString());
}

// The home code 49 is replaced by a leading 0: "+49 89 12345" gives 08912345. A bracketed zero is
// kept as a digit, so "+49 (0)89 12345" gives 008912345. Letters follow the telephone keypad, with
// FLOWERS as 3569377.
INSTANTIATE_TEST_SUITE_P(
    Table, PhoneDigitsTest,
    ::testing::Values(PhoneCase{"HomeCountryCode", "+49 89 12345", "08912345"},
                      PhoneCase{"National", "089/12345", "08912345"},
                      PhoneCase{"BracketedZeroStays", "+49 (0)89 12345", "008912345"},
                      PhoneCase{"OtherCountry", "+43 1 234", "00431234"},
                      PhoneCase{"LettersAsKeypadDigits", "0800-FLOWERS", "08003569377"},
                      PhoneCase{"AreaCodeOnly", "089", "089"}, PhoneCase{"NoDigits", "-/ ()", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhoneText, FieldsPerOwnerKindInTheirOrder) {
    // The digits after the dash differ from field to field, so each expected line shows which
    // field it came from.
    const QHash<QString, QString> record{
        {QStringLiteral("Telefon1"), QStringLiteral("0911-1")},
        {QStringLiteral("Telefon2"), QStringLiteral("0911-2")},
        {QStringLiteral("Telefon"), QStringLiteral("0911-3")},
        {QStringLiteral("Fax"), QStringLiteral("0911-4")},
        {QStringLiteral("TelefonMobil"), QStringLiteral("0171-5")},
        {QStringLiteral("TelefonMobil2"), QStringLiteral("0171-6")},
        {QStringLiteral("TelefonPrivat"), QStringLiteral("0911-7")},
        {QStringLiteral("DienstTelefon1"), QStringLiteral("0911-8")},
        {QStringLiteral("DienstTelefon2"), QStringLiteral("0911-9")},
        {QStringLiteral("DienstMobil"), QStringLiteral("0171-10")},
        {QStringLiteral("DienstFax"), QStringLiteral("0911-11")},
    };
    const auto text = [&](int kind) {
        return vx::addresses::SammleTelefonNummern(
            kind, [&](const QString& name) { return record.value(name); }, QStringLiteral("49"));
    };
    using namespace vx::addresses;
    // The type depends on the owner as well as on the field: Telefon1 is private (5) for an
    // employee but an ordinary phone (1) for an address. "2091111" is type 2 with the digits
    // 091111 from DienstFax.
    EXPECT_EQ(text(TelefonMitarbeiter),
              QStringLiteral("509111\r609112\r109118\r109119\r3017110\r2091111"));
    EXPECT_EQ(text(TelefonAdresse), QStringLiteral("109111\r409112\r209114\r301715\r301716"));
    EXPECT_EQ(text(TelefonAnsprechpartner), QStringLiteral("109113\r209114\r301715\r509117"));
    EXPECT_EQ(text(TelefonZusatzadresse), QStringLiteral("109113\r209114"));
    // 2 is not one of the owner kinds, so no field is gathered even though the record is full.
    EXPECT_EQ(text(2), QString());
}

// Absent fields come back from the hash as empty strings. They leave no blank line, and there is
// no \r after the last number.
TEST(PhoneText, EmptyFieldsGiveNoLine) {
    // Telefon2 empty, TelefonMobil2 filled: the lines of the other four only.
    const QHash<QString, QString> record{{QStringLiteral("Telefon1"), QStringLiteral("1")},
                                         {QStringLiteral("Fax"), QStringLiteral("2")},
                                         {QStringLiteral("TelefonMobil"), QStringLiteral("3")},
                                         {QStringLiteral("TelefonMobil2"), QStringLiteral("4")}};
    EXPECT_EQ(vx::addresses::SammleTelefonNummern(
                  vx::addresses::TelefonAdresse,
                  [&](const QString& name) { return record.value(name); }, QStringLiteral("49")),
              QStringLiteral("11\r22\r33\r34"));
}

}  // namespace
