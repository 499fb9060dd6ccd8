/*
 * Checks the German wording and small lookups for document groups, kinds and statuses, and the
 * choice of an output option per group. The lookups take plain integers, but some answers also
 * depend on the edition, which arrives through process-wide switches. Tests that need a given
 * edition therefore write a settings file into a temporary folder and construct TDatenModulIni on
 * it before asking for any text. Negative group numbers stand for the contract form of a group,
 * and numbers outside the known range give empty texts.
 */
#include "documents/BelegTexte.h"

#include "core/settings/IniValues.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::documents;

namespace {

// The settings file with `modus` as the edition, read for the test's lifetime.
struct Edition {
    explicit Edition(const char* modus) {
        // The edition is pasted in as text, so "4" yields a file ending in "Modus=4". The file has
        // to exist before the next line constructs the reader.
        program.writeFile(QStringLiteral("Velmarix.ini"),
                          QByteArray("[System]\nLeistungen=0\nModus=") + modus + "\n");
        ini = std::make_unique<TDatenModulIni>();
    }
    // Declared before ini, so the folder exists before the constructor body writes to it and is
    // removed only after the reader has been destroyed.
    vx::test::TempProgramFolder program;
    std::unique_ptr<TDatenModulIni> ini;
};

}  // namespace

TEST(BelegTexte, GroupNamesInTheNominativeAndTheDative) {
    vx::test::TempProgramFolder program;
    program.writeFile(QStringLiteral("Velmarix.ini"), "[System]\nModus=1\n");
    TDatenModulIni ini;
    struct Case {
        int gruppe;
        const char* nominativ;
        const char* dativ;
    };
    // Group 0 gives a single space, while 11 and -11 give an empty string, so the two must not be
    // treated alike. A contract takes the name of its positive group: -3 reads like 3, dative
    // included.
    const Case cases[] = {
        {0, " ", " "},
        {1, "Angebote", "Angebote"},
        {2, "Aufträge", "Aufträgen"},
        {3, "Lieferscheine", "Lieferscheinen"},
        {4, "Rechnungen", "Rechnungen"},
        {5, "Gutschriften", "Gutschriften"},
        {6, "Preisanfragen", "Preisanfragen"},
        {7, "Bestellungen", "Bestellungen"},
        {8, "Stornierungen", "Stornierungen"},
        {9, "Wareneingänge", "Wareneingängen"},
        {10, "Schnell-Briefe", "Schnell-Briefe"},
        {-4, "Rechnungen", "Rechnungen"},  // an invoice contract
        {-3, "Lieferscheine", "Lieferscheinen"},
        {11, "", ""},
        {-11, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BelegArtName(c.gruppe, false), QString::fromUtf8(c.nominativ)) << c.gruppe;
        EXPECT_EQ(BelegArtName(c.gruppe, true), QString::fromUtf8(c.dativ)) << c.gruppe;
    }
}

TEST(BelegTexte, TheOrderEditionNamesItsQuickLettersItsOwnWay) {
    vx::test::TempProgramFolder program;
    program.writeFile(QStringLiteral("Velmarix.ini"), "[System]\nModus=2\n");
    TDatenModulIni ini;
    // Stops here if the edition did not take effect, because the names below would then fail for a
    // misleading reason.
    ASSERT_TRUE(vx::core::switches().EditionAuftrag);
    // This edition uses one form for both cases and for the contract too; group 2 keeps its usual
    // nominative.
    EXPECT_EQ(BelegArtName(10, false), "Schnell-Briefen");
    EXPECT_EQ(BelegArtName(-10, true), "Schnell-Briefen");
    EXPECT_EQ(BelegArtName(2, false), "Aufträge");
}

TEST(BelegTexte, GroupLettersAndSingularNames) {
    Edition edition("1");
    EXPECT_EQ(BelegArtBuchstabe(0), " ");
    EXPECT_EQ(BelegArtBuchstabe(1), "A");
    EXPECT_EQ(BelegArtBuchstabe(4), "R");
    EXPECT_EQ(BelegArtBuchstabe(10), "I");
    // A contract's letter is the group's letter with a V in front: 4 is "R", so -4 is "VR".
    EXPECT_EQ(BelegArtBuchstabe(-4), "VR");
    EXPECT_EQ(BelegArtBuchstabe(11), "");
    EXPECT_EQ(BelegGruppeName(9), "Wareneingang");
    EXPECT_EQ(BelegGruppeName(-2), "Auftrag");
}

TEST(BelegTexte, KindsWithTheirGroups) {
    struct Case {
        int art;
        const char* name;
        int gruppe;
        bool vertrag;
    };
    // Kinds and groups are numbered separately: kinds 5 and 6 both belong to group 4, and kind 9
    // to group 6. Numbers outside the known kinds, here 0 and 14, give an empty name, group 0 and
    // no contract.
    const Case cases[] = {
        {1, "Angebot", 1, true},
        {5, "Lieferschein & Rechnung", 4, true},
        {6, "Barverkaufsrechnung", 4, true},
        {7, "Rechnungskorrektur", 5, true},
        {9, "Preisanfrage", 6, false},
        {10, "Bestellung", 7, true},
        {11, "Stornierung", 8, false},
        {12, "Wareneingangs-Lieferschein", 9, false},
        {13, "Schnell-Brief", 10, false},
        {0, "", 0, false},
        {14, "", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BelegArtIDName(c.art), QString::fromUtf8(c.name)) << c.art;
        EXPECT_EQ(BelegArtIDGruppe(c.art), c.gruppe) << c.art;
        EXPECT_EQ(VertragsArtErlaubt(c.art), c.vertrag) << c.art;
    }
}

TEST(BelegTexte, StatusTextsWithTheOrdersOwnAndTheEditions) {
    struct Case {
        const char* modus;
        int gruppe, status;
        const char* lang;
        const char* kurz;
    };
    // The long and the short text do not fail together: status 14 has a long text but the short
    // placeholder, 16 has a placeholder in both, and 21 is empty in both.
    const Case cases[] = {
        {"1", 4, 0, "", ""},
        {"1", 4, 1, "erfasst", "erfasst"},
        {"1", 4, 3, "aktiv", "aktiv"},
        {"1", 4, 5, "gebucht Einzelrechnung", "geb ER"},
        {"1", 4, 9, "gebucht Lager & OP", "geb L&OP"},
        {"1", 4, 13, "übernommen", "übernom"},
        {"1", 4, 14, "Rechnungs-Ausgangsbuch Druck", "- ? -"},
        {"1", 4, 16, " - unbekannt - ", "- ? -"},
        {"1", 4, 20, "storniert", "storno"},
        {"1", 4, 21, "", ""},
        {"1", 2, 3, "aktiv manuell", "aktiv m"},
        {"1", 2, 4, "aktiv automatisch", "aktiv a"},
        {"4", 2, 3, "aktiv", "aktiv"},  // the screen-printing edition
        {"4", 2, 4, "aktiv automatisch", "aktiv a"},
        {"1", -2, 3, "aktiv", ""},  // contracts show no short status
    };
    for (const Case& c : cases) {
        // Built anew for each row, so that the switches match that row's edition before either
        // text is asked for.
        Edition edition(c.modus);
        EXPECT_EQ(BelegStatusText(c.gruppe, c.status), QString::fromUtf8(c.lang))
            << c.gruppe << "/" << c.status << " edition " << c.modus;
        EXPECT_EQ(AktivStatusText(c.gruppe, c.status), QString::fromUtf8(c.kurz))
            << c.gruppe << "/" << c.status << " edition " << c.modus;
    }
}

TEST(BelegTexte, TheOutputOfAGroupIsTheEmployeesChoiceElseTheSettingsFiles) {
    vx::core::UserOptionen mitarbeiter;
    vx::core::BelegeIni belege;
    belege.Ausgabe[4] = 3;
    belege.Ausgabe[5] = 7;  // outside 1-3
    mitarbeiter.BelegeAusgabe[1] = 2;
    // The employee's value comes first, then the settings file's. Group 5 finds only 7, which is
    // out of range, and group 2 finds nothing, so both fall back to 1.
    EXPECT_EQ(GetBelegArtOption(1, mitarbeiter, belege), 2);
    EXPECT_EQ(GetBelegArtOption(4, mitarbeiter, belege), 3);
    EXPECT_EQ(GetBelegArtOption(5, mitarbeiter, belege), 1);
    EXPECT_EQ(GetBelegArtOption(2, mitarbeiter, belege), 1);
    // The employee's 1 now beats the file's 3, so an explicit 1 counts as a choice and not as
    // unset.
    mitarbeiter.BelegeAusgabe[4] = 1;
    EXPECT_EQ(GetBelegArtOption(4, mitarbeiter, belege), 1);
}
