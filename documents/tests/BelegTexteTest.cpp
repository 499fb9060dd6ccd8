#include "documents/BelegTexte.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using vx::documents::BelegArtName;

TEST(BelegTexte, GroupNamesInTheNominativeAndTheDative) {
    vx::test::TempProgramFolder program;
    program.writeFile(QStringLiteral("Velmarix.ini"), "[System]\nModus=1\n");
    TDatenModulIni ini;
    struct Case {
        int gruppe;
        const char* nominativ;
        const char* dativ;
    };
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
    ASSERT_TRUE(vx::core::switches().EditionAuftrag);
    EXPECT_EQ(BelegArtName(10, false), "Schnell-Briefen");
    EXPECT_EQ(BelegArtName(-10, true), "Schnell-Briefen");
    EXPECT_EQ(BelegArtName(2, false), "Aufträge");
}
