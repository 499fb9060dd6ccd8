#include "calendar/archive/EintragVorgaben.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using namespace vx::calendar;

// A missing named mobile folder is offered as "n/a" and refused; an empty dynamic one is the
// static one.
TEST(EintragVorgabenTest, AKindWithoutItsFolderIsOfferedAsMissingAndRefused) {
    QTemporaryDir dir;
    vx::core::DateiAblageIni ini;
    ini.Statisch = dir.path() + u'/';
    ini.Mobil = dir.path() + QStringLiteral("/mobil/");
    const AblageVerfuegbarkeit flags = AblageVerfuegbarkeit::of(ini);
    const struct {
        int ablage;
        const char* titel;
        bool refused;
    } cases[] = {{Statisch, "statisch", false},
                 {Dynamisch, "dynamisch", false},
                 {Mobil, "n/a  (mobil)", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(AblageTitel(c.ablage, flags.verfuegbar(c.ablage)), QString::fromUtf8(c.titel));
        const auto refusal = PruefeAblage(c.ablage, flags);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.ablage;
        if (refusal) {
            EXPECT_EQ(*refusal, QStringLiteral("Das Verzeichniss für die gewählte Ablage "
                                               "existieren nicht!\nWählen Sie eine andere."));
        }
    }
}

TEST(EintragVorgabenTest, ANameOfNoAllowedCharactersIsRefused) {
    QString leer = QStringLiteral("  ");
    EXPECT_EQ(PruefeDateiName(leer), QStringLiteral("Geben Sie einen Dateinamen ein!"));
    QString name = QStringLiteral("Angebot");
    EXPECT_EQ(PruefeDateiName(name), std::nullopt);
    EXPECT_EQ(name, QStringLiteral("Angebot"));
}

// "Rechnung *" puts its front before the entry's description, once per group.
TEST(EintragVorgabenTest, AGroupsDescriptionIsAppliedOnce) {
    EXPECT_EQ(GruppenBeschreibung(QStringLiteral("Rechnung *"), QStringLiteral("Müller")),
              QStringLiteral("Rechnung Müller"));
    EXPECT_EQ(GruppenBeschreibung(QStringLiteral("Vertrag"), QStringLiteral("Müller")),
              QStringLiteral("Vertrag"));
    EXPECT_EQ(GruppenBeschreibung({}, QStringLiteral("Müller")), QStringLiteral("Müller"));

    GruppenVorgabe v;
    v.neuerEintrag();
    EXPECT_TRUE(v.anwenden(QStringLiteral("RE")));
    EXPECT_FALSE(v.anwenden(QStringLiteral("RE")));
    EXPECT_TRUE(v.anwenden(QStringLiteral("VT")));
    v.bearbeiten(QStringLiteral("RE"));
    EXPECT_FALSE(v.anwenden(QStringLiteral("RE")));
}

TEST(EintragVorgabenTest, TheExpiryMenuCountsMonthsAndYears) {
    EXPECT_EQ(AblaufInJahren(QDate(2024, 3, 15), 2), QDate(2026, 3, 15));
    EXPECT_EQ(AblaufInJahren(QDate(2024, 2, 29), 2), QDate(2026, 2, 28));
    EXPECT_EQ(AblaufInMonaten(QDate(2024, 3, 15), 1), QDate(2024, 4, 15));
    EXPECT_EQ(AblaufInMonaten(QDate(2024, 3, 15), 12), QDate(2025, 3, 15));
}

}  // namespace
