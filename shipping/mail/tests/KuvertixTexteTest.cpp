/*
 * Checks the helpers that turn Kuvertix numbers and form texts into names, keys, extensions and
 * rule input. They are called directly, without a database or dialogs, and each result is compared
 * with the exact German text or value. The new-rule dialog is checked by a table of cases, because
 * what it demands depends on the event.
 */
#include "shipping/mail/KuvertixTexte.h"
#include "shipping/mail/TDatenModulKuvertix.h"

#include <gtest/gtest.h>

namespace vx::shipping::mail::test {
namespace {

TEST(KuvertixTexteTest, EventsAndMailKindsAreNamed) {
    EXPECT_EQ(GetKuvertixAktionText(0, 4), QStringLiteral("UPS-Versand-Mail mit Beleg"));
    EXPECT_EQ(GetKuvertixAktionText(2, 1),
              QStringLiteral("DPD - Versand-Auftrag mit Beleg gebucht/exportiert"));
    // Carrier 7 has no name, so the text comes without the prefix that carrier 1 gets.
    EXPECT_EQ(GetKuvertixAktionText(2, 7),
              QStringLiteral("Versand-Auftrag mit Beleg gebucht/exportiert"));
    EXPECT_EQ(GetKuvertixAktionText(1, 2), QStringLiteral("Auftrag aus Web-Shop importiert"));
    EXPECT_EQ(GetKuvertixAktionText(0, 8), QString());
    // Event 1 reads the number as the client and drops the "X", while the shipment events below
    // put the text first and read the number as the carrier.
    EXPECT_EQ(KuvertixEreignisText(1, 3, QStringLiteral("X")),
              QStringLiteral("Mandant 3: Auftrag aus Web-Shop importiert"));
    // Event 6 names its carrier like the other shipment events.
    EXPECT_EQ(KuvertixEreignisText(6, 2, QStringLiteral("X")),
              QStringLiteral("X UPS - Beleg nach Versand buchen"));
    EXPECT_EQ(KuvertixEreignisText(3, 1, QStringLiteral("S1")),
              QStringLiteral("S1 DPD - Versand-Auftrag ohne Beleg gebucht/exportiert"));
}

TEST(KuvertixTexteTest, KeysAddressesAndExtensions) {
    // With 1 the second number becomes part of the key, with 2 it is left out.
    EXPECT_EQ(KuvertixFormularSchluessel(1, 4), QStringLiteral("QK1_4"));
    EXPECT_EQ(KuvertixFormularSchluessel(2, 4), QStringLiteral("QK2"));
    EXPECT_TRUE(KuvertixKeineMail(QStringLiteral(" no Mail ")));
    EXPECT_FALSE(KuvertixKeineMail(QStringLiteral("nomail@x.de")));
    for (const char* ok : {"txt", "EML1", "abcdefgh"})
        EXPECT_TRUE(KuvertixEndungGueltig(QString::fromLatin1(ok))) << ok;
    // Each entry breaks the rule in its own way, among them nine characters where eight still pass
    // and a letter outside ASCII.
    for (const char* bad : {"", "../x", "txt;x", "a b", "abcdefghi", "x/y", "\xc3\xa4"})
        EXPECT_FALSE(KuvertixEndungGueltig(QString::fromUtf8(bad))) << bad;
    const KuvertixEndungen e = KuvertixFormularEndungen(QStringLiteral("{V1}\r\n{WX eml;ctl}\n"));
    EXPECT_EQ(e.mail, QStringLiteral("eml"));
    EXPECT_EQ(e.steuer, QStringLiteral("ctl"));
    EXPECT_TRUE(KuvertixFormularEndungen(QStringLiteral("{V1}")).mail.isEmpty());
}

TEST(KuvertixTexteTest, TheNewRuleDialogNeedsAClientOrSender) {
    struct Case {
        int ereignis, modul;
        const char* mandant;
        const char* fehler;
        int id2;
        const char* ida;
    } cases[] = {
        {1, 0, "abc", "Geben Sie einen Mandanten an!", 0, nullptr},
        {1, 0, "", "Geben Sie einen Mandanten an!", 0, nullptr},
        {1, 0, " 3 ", nullptr, 3, "X"},
        {2, 0, "S1", "Wählen Sie ein Modul aus!", 0, nullptr},
        {2, 1, " ", "Geben Sie einen Mandanten an!", 0, nullptr},
        {2, 1, "S1", nullptr, 1, "S1"},
        {4, 2, "", nullptr, 2, "X"},
    };
    // Event 1 reads the text as a client number, so " 3 " gives id2 3 and ida "X". Event 2 puts
    // the module into id2 and the text into ida.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mandant);
        const KuvertixNeuErgebnis r =
            KuvertixNeuPruefen(c.ereignis, c.modul, QString::fromLatin1(c.mandant));
        if (c.fehler) {
            EXPECT_EQ(r.fehler, QString::fromUtf8(c.fehler));
            EXPECT_FALSE(r.regel);
        } else {
            // An ASSERT, because the lines below dereference the rule.
            ASSERT_TRUE(r.regel);
            EXPECT_EQ(r.regel->ereignis, c.ereignis);
            EXPECT_EQ(r.regel->id2, c.id2);
            EXPECT_EQ(r.regel->ida, QString::fromLatin1(c.ida));
        }
    }
}

}  // namespace
}  // namespace vx::shipping::mail::test
