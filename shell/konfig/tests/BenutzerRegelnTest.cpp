/*
 * Checks the rules behind the employee form without any window: coupled rights, the mapping
 * between document kinds and text block fields, the search for missing text blocks and the
 * password reset. The fixture logs in employee 1 and leaves the table on employee 2, and the rule
 * functions work on that current record. Tests that write fields start the edit themselves, and
 * answers to questions are queued before the rule that asks them.
 */
#include "shell/konfig/BenutzerRegeln.h"

#include "core/employees/EmployeePassword.h"
#include "core/employees/tests/EmployeeFixture.h"

#include <gtest/gtest.h>
#include <QSet>

using vx::shell::tbsFeldDerZeile;
using Kind = vx::ui::MessageKind;
using Result = vx::ui::DialogResult;

namespace {

class BenutzerRegeln : public vx::test::EmployeeFixture {
protected:
    BenutzerRegeln() {
        addRaw(1, "ADM", {{"DarfBenutzerBearbeiten", true}});
        addRaw(2, "MEIER", {{"Name", "Meier,Hans"}});
        login(1);
        EXPECT_TRUE(benutzer->locate("ID", {2}));
    }
    bool flag(const char* field) { return benutzer->fieldByName(field).asBoolean(); }
    // Follows the order of a click in the form: the new value goes into the record first, then the
    // rule is told which field changed and adjusts its partner. The record must be in edit state.
    void set(const QString& field, bool on) {
        benutzer->fieldByName(field).setAsBoolean(on);
        vx::shell::belegRechtGeaendert(*benutzer, field);
    }
};

TEST_F(BenutzerRegeln, ReadAndWriteRightsOfAGroupGoTogether) {
    struct Case {
        const char* what;
        bool readBefore, writeBefore;
        const char* field;
        bool value;
        bool readAfter, writeAfter;
    };
    const Case cases[] = {
        {"clearing read clears write", true, true, "BelegLesen1", false, false, false},
        {"clearing read alone", true, false, "BelegLesen1", false, false, false},
        {"setting write sets read", false, false, "BelegSchreiben10", true, true, true},
        {"setting read alone", false, false, "BelegLesen10", true, true, false},
        {"clearing write keeps read", true, true, "BelegSchreiben4", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops all but the digits to get the group number, so "BelegSchreiben10" gives "10" and
        // both fields of the group can be addressed.
        const QString n = QString(QLatin1String(c.field)).remove(QRegularExpression("\\D"));
        benutzer->edit();
        // The starting values bypass set(), since the coupling would already alter combinations
        // such as write without read.
        benutzer->fieldByName("BelegLesen" + n).setAsBoolean(c.readBefore);
        benutzer->fieldByName("BelegSchreiben" + n).setAsBoolean(c.writeBefore);
        set(QString::fromLatin1(c.field), c.value);
        EXPECT_EQ(benutzer->fieldByName("BelegLesen" + n).asBoolean(), c.readAfter);
        EXPECT_EQ(benutzer->fieldByName("BelegSchreiben" + n).asBoolean(), c.writeAfter);
        // Other groups are left alone.
        const QString other = n == "1" ? "2" : "1";
        EXPECT_FALSE(benutzer->fieldByName("BelegSchreiben" + other).asBoolean());
        // Drops the changes, so that the next case starts from the stored record.
        benutzer->cancel();
    }
}

TEST_F(BenutzerRegeln, NoCouplingOutsideEditing) {
    // In browse state the rule must return without writing; it may not open an edit of its own.
    vx::shell::belegRechtGeaendert(*benutzer, "BelegSchreiben3");
    EXPECT_EQ(benutzer->state(), vx::db::State::Browse);
    EXPECT_FALSE(flag("BelegLesen3"));
}

TEST_F(BenutzerRegeln, TheQuickLetterOffersTwoRows) {
    // The four rows are header 1, header 2, footer 1 and footer 2, so kind 3 has "TBSFuss23" in
    // row 3. Kind 13 uses rows 0 and 2 for its two headers, and rows 1 and 3 have no field.
    EXPECT_EQ(tbsFeldDerZeile(13, 0), "TBSKopf113");
    EXPECT_EQ(tbsFeldDerZeile(13, 1), "");
    EXPECT_EQ(tbsFeldDerZeile(13, 2), "TBSKopf213");
    EXPECT_EQ(tbsFeldDerZeile(13, 3), "");
    EXPECT_EQ(tbsFeldDerZeile(3, 3), "TBSFuss23");
    // The way back from field to row. For kind 13 header 2 is found in row 2 instead of 1, and a
    // footer field belongs to no row, which gives -1.
    EXPECT_EQ(vx::shell::tbsZeileDesFelds(13, "TBSKopf213"), 2);
    EXPECT_EQ(vx::shell::tbsZeileDesFelds(3, "TBSKopf23"), 1);
    EXPECT_EQ(vx::shell::tbsZeileDesFelds(13, "TBSFuss113"), -1);
    // The list counts from 0, so index 7 is kind 8.
    EXPECT_EQ(vx::shell::belegArtNamen(true)[7], "Provisions-Gutschrift");
    EXPECT_EQ(vx::shell::belegArtNamen(false)[7], "Gutschrift");
}

TEST(TextbausteinVorwahl, KindOfTheDocumentElseFirstKindOfTheGroup) {
    // Each entry is document kind, group and expected kind. A kind above 0 wins, as in {5, 7}
    // giving 5; with 0 or -1 the group decides, so {0, 5} gives 7 and {-1, 9} gives 12. Group 0
    // ends at kind 1.
    const std::pair<std::pair<int, int>, int> cases[] = {{{5, 7}, 5},   {{0, 1}, 1}, {{0, 4}, 4},
                                                         {{0, 5}, 7},   {{0, 6}, 9}, {{0, 10}, 13},
                                                         {{-1, 9}, 12}, {{0, 0}, 1}};
    for (const auto& [in, kind] : cases)
        EXPECT_EQ(vx::shell::textbausteinVorwahl(in.first, in.second), kind)
            << in.first << "/" << in.second;
}

TEST_F(BenutzerRegeln, TheCheckAsksPerMissingKey) {
    benutzer->edit();
    benutzer->fieldByName("TBSKopf11").setAsString("DA");
    benutzer->fieldByName("TBSKopf13").setAsString("WEG1");
    // Fields are visited kind by kind, headers before footers, so the three questions come in the
    // order WEG1, WEG2, WEG3. "DA" is known and raises none.
    benutzer->fieldByName("TBSKopf23").setAsString("WEG2");
    benutzer->fieldByName("TBSFuss13").setAsString("WEG3");
    const QSet<QString> known{"DA"};
    const auto exists = [&](const QString& k) { return known.contains(k); };

    dialogs.expect(Kind::Confirmation,
                   "Textbaustein \"WEG1\" definiert für\n\"Lieferschein Kopf 1\" nicht gefunden!\n"
                   "Verweis entfernen?",
                   Result::Yes);
    dialogs.expect(Kind::Confirmation,
                   "Textbaustein \"WEG2\" definiert für\n\"Lieferschein Kopf 2\" nicht gefunden!\n"
                   "Verweis entfernen?",
                   Result::No);
    dialogs.expect(Kind::Confirmation,
                   "Textbaustein \"WEG3\" definiert für\n\"Lieferschein Fuss 1\" nicht gefunden!\n"
                   "Verweis entfernen?",
                   Result::Cancel);
    // Yes clears the reference, No keeps it and goes on, Cancel stops and returns the place, here
    // kind 3 and its first footer. An empty result means that the check ran to its end.
    const auto stelle = vx::shell::pruefeTextbausteine(*benutzer, exists, false);
    ASSERT_TRUE(stelle.has_value());
    EXPECT_EQ(stelle->art, 3);
    EXPECT_EQ(stelle->feld, "TBSFuss13");
    EXPECT_TRUE(benutzer->fieldByName("TBSKopf13").isNull());
    EXPECT_EQ(benutzer->fieldByName("TBSKopf23").asString(), "WEG2");
    EXPECT_EQ(benutzer->fieldByName("TBSKopf11").asString(), "DA");

    // Once every key is known the check says so.
    benutzer->fieldByName("TBSKopf23").clear();
    benutzer->fieldByName("TBSFuss13").clear();
    dialogs.expect(Kind::Information, "Alle Textbausteine in der Auswahl vorhanden.");
    EXPECT_FALSE(vx::shell::pruefeTextbausteine(*benutzer, exists, false).has_value());
}

TEST_F(BenutzerRegeln, PasswordResetAsksByNameAndLeavesNoPassword) {
    benutzer->edit();
    benutzer->fieldByName("PasswortHash").setAsString("irgendwas");
    benutzer->post();
    dialogs.expect(Kind::Confirmation, "Passwort des Benutzers \"Meier Hans\" löschen?",
                   Result::No);
    EXPECT_FALSE(vx::shell::passwortZuruecksetzenFragen(*benutzer));
    // After No the old hash must still be there.
    EXPECT_FALSE(vx::core::hasNoPassword(*benutzer));

    dialogs.expect(Kind::Confirmation, "Passwort des Benutzers \"Meier Hans\" löschen?",
                   Result::Yes);
    dialogs.expect(Kind::Information, "Passwort gelöscht.");
    EXPECT_TRUE(vx::shell::passwortZuruecksetzenFragen(*benutzer));
    EXPECT_TRUE(vx::core::hasNoPassword(*benutzer));
    // An employee without a password is let in with whatever text is entered.
    EXPECT_TRUE(vx::core::passwordMatches(*benutzer, "beliebig"));
    EXPECT_EQ(stored(2, "PasswortHash").toString(), "");
}

}  // namespace
