/*
 * Covers both ways of storing a password and the dialog that changes it. ScramblePassword and
 * UnscramblePassword form a reversible pair bound to the employee number, while hashPassword can
 * only be verified. PasswortAendern takes its two entries from a PasswordPrompt, here a scripted
 * one, and either stores a hash or leaves the record as it was.
 */
#include "core/employees/EmployeePassword.h"
#include "core/employees/LegacyPassword.h"
#include "core/employees/tests/EmployeeFixture.h"

#include <climits>
#include <deque>

using namespace vx::core;
using Kind = vx::ui::MessageKind;

namespace {

TEST(LegacyPassword, RoundTripsForEveryEmployeeNumber) {
    // The negative number and the integer limits show that the arithmetic with the employee number
    // still reverses at the ends of its range.
    const qint32 ids[] = {1, 7, -5, 32767, INT_MAX, INT_MIN};
    // The words run from empty to 25 characters, the longest the dialog accepts, and include
    // blanks and characters outside ASCII.
    const QString words[] = {"",     "abc",           "abcdefghijklmnopqrstuvwxy", "Maß", "äöü€",
                             " ab ", NoPasswordMarker};
    for (qint32 id : ids) {
        for (const QString& w : words) {
            SCOPED_TRACE(QString("%1 / %2").arg(id).arg(w).toStdString());
            const QString a = ScramblePassword(w, id);
            // The length is 30 for the empty word too, so it does not reveal how long the password
            // is.
            ASSERT_EQ(a.size(), 30);
            EXPECT_EQ(UnscramblePassword(a, id), w);
        }
    }
    // The record's own number is part of the form.
    const QString s = ScramblePassword("geheim", 7);
    EXPECT_NE(UnscramblePassword(s, 8), "geheim");
    // A text too short to be a scrambled form yields an empty result rather than an error.
    EXPECT_EQ(UnscramblePassword("abcd", 7), "");
}

TEST(LegacyPassword, MatchesTheFormWorkedOutByHand) {
    // Every random draw 33 ("!"), employee 0: offsets 3, 1, 3 for positions i mod 3 = 0, 1, 2.
    // Length character 1 + 38 = 39 -> 222 - 39 + 3 = 186; "a" (97) at position 5 -> 128 (the
    // euro sign of the code page); fillers become 192 or, at i mod 3 = 1, 190.
    QString want = QStringLiteral("!!") + QChar(186) + QStringLiteral("!") + QChar(0x20AC);
    // Five characters are in place, so the positions run on from 6 and 25 fillers complete the 30.
    // From the draw 33 they come out as 222 - 33 + 3 = 192, or with offset 1 as 222 - 33 + 1 =
    // 190.
    for (int i = 6; i <= 30; ++i)
        want += QChar(i % 3 == 1 ? 190 : 192);
    // The third argument replaces the random draw, which makes the result repeatable.
    EXPECT_EQ(ScramblePassword("a", 0, [] { return 33; }), want);
    EXPECT_EQ(UnscramblePassword(want, 0), "a");
}

TEST(PasswordHash, VerifiesOnlyTheSameEntry) {
    setFastPasswordHashing(true);
    const QString h = hashPassword(" Geheim ");
    ASSERT_TRUE(h.startsWith("$argon2id$"));
    EXPECT_LE(h.size(), 128);
    EXPECT_NE(hashPassword(" Geheim "), h);  // salted
    EXPECT_TRUE(verifyPasswordHash(h, " Geheim "));
    EXPECT_FALSE(verifyPasswordHash(h, "Geheim"));
    EXPECT_FALSE(verifyPasswordHash(h, " geheim "));
    // A missing or malformed hash matches nothing, not even the same text. A record without a
    // password therefore has to be recognised separately, as hasNoPassword does.
    EXPECT_FALSE(verifyPasswordHash("", ""));
    EXPECT_FALSE(verifyPasswordHash("kaputt", "kaputt"));
}

// Answers the two entries of the password dialog from a script; nullopt cancels.
class FakePrompt : public PasswordPrompt {
public:
    FakePrompt(std::optional<QString> a, std::optional<QString> b) : a_(a), b_(b) {}
    bool askFirst(QString& entry) override {
        ++asked;
        entry = a_.value_or(QString());
        // Whether a value exists tells a cancelled dialog from an empty entry; the text alone is
        // empty in both cases.
        return a_.has_value();
    }
    bool askSecond(const QString& first, QString& entry) override {
        ++asked;
        shownFirst = first;
        entry = b_.value_or(QString());
        return b_.has_value();
    }
    int asked = 0;
    QString shownFirst;

private:
    std::optional<QString> a_, b_;
};

class PasswordChange : public vx::test::EmployeeFixture {};

TEST_F(PasswordChange, RefusesBadEntriesAndStoresOnlyAHash) {
    struct Case {
        const char* name;
        std::optional<QString> first, second;
        QString message;  // empty: accepted
    };
    const QString longWord(26, QLatin1Char('x'));
    // An error text must appear in the dialog, an empty message means cancelled without a dialog,
    // and "ok" marks an accepted change. The minimum length counts the trimmed entry, so " ab  "
    // is too short, but comparison and storage keep the blanks.
    const Case cases[] = {
        {"too short", "ab", "ab",
         "Fehler: Passwort zu kurz!\nGeben Sie mindestens drei Zeichen ein."},
        {"short after trimming", " ab  ", " ab  ",
         "Fehler: Passwort zu kurz!\nGeben Sie mindestens drei Zeichen ein."},
        {"too long", longWord, longWord,
         "Fehler: Passwort zu lang!\nEs darf höchstens 25 Zeichen lang sein."},
        {"mismatch", "abcdef", "abcdeg", "Fehler: Paßwörter nicht gleich!"},
        {"mismatch in blanks", "abc", "abc ", "Fehler: Paßwörter nicht gleich!"},
        {"the marker", NoPasswordMarker, NoPasswordMarker,
         "Fehler: Dieses Passwort ist nicht erlaubt!"},
        {"cancel first", std::nullopt, "abc", ""},
        {"cancel second", "abc", std::nullopt, ""},
        {"25 characters", QString(25, 'y'), QString(25, 'y'), "ok"},
        {"blanks kept", "  abc ", "  abc ", "ok"},
    };
    addRaw(1, "ADM", {{"DarfBenutzerBearbeiten", true}});
    login(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant before = stored(1, "PasswortHash");
        const bool accepted = c.message == "ok";
        if (accepted)
            dialogs.expect(Kind::Information, "Paßwort geändert.");
        else if (!c.message.isEmpty())
            dialogs.expect(Kind::Error, c.message);
        FakePrompt prompt(c.first, c.second);
        EXPECT_EQ(PasswortAendern(*benutzer, prompt), accepted);
        dialogs.verifyAllUsed();
        if (!accepted) {
            EXPECT_EQ(stored(1, "PasswortHash"), before);
            continue;
        }
        // passwordState and the reset after the loop work on the current record, so benutzer is
        // placed on employee 1.
        ASSERT_TRUE(benutzer->locate("ID", {1}));
        // Dereferencing is valid here because accepted rows have both entries. The untrimmed entry
        // must verify, which shows that its blanks were kept.
        EXPECT_TRUE(verifyPasswordHash(stored(1, "PasswortHash").toString(), *c.first));
        EXPECT_TRUE(stored(1, "Passwort").isNull());
        EXPECT_EQ(passwordState(*benutzer), PasswordState::Hashed);
    }
    // The reset gives the no-password state back.
    PasswortZuruecksetzen(*benutzer);
    EXPECT_TRUE(stored(1, "PasswortHash").isNull());
    EXPECT_TRUE(hasNoPassword(*benutzer));
}

}  // namespace
