/*
 * Checks the rules behind the data of an archive entry: which storage kinds are offered or
 * refused, which file names pass, how a group's text shapes the description, how expiry dates are
 * counted and how the default descriptions are stored. Most tests hand plain values to free
 * functions and compare the answers. Two depend on the order of their steps: the group test, whose
 * object remembers earlier calls, and the last one, which keeps changing a single ini file in a
 * temporary folder.
 */
#include "calendar/archive/EintragVorgaben.h"

#include "calendar/archive/BeschreibungsVorgaben.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vx::calendar;

// A missing named mobile folder is offered as "n/a" and refused; an empty dynamic one is the
// static one.
TEST(EintragVorgabenTest, AKindWithoutItsFolderIsOfferedAsMissingAndRefused) {
    QTemporaryDir dir;
    vx::core::DateiAblageIni ini;
    ini.Statisch = dir.path() + u'/';
    // The path is only named, not created, so the mobile kind counts as missing, while the static
    // one points at the temporary folder that does exist. Dynamisch stays unset.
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
    // The name is compared again after the check, because an allowed name has to come through it
    // unchanged.
    EXPECT_EQ(name, QStringLiteral("Angebot"));
}

// "Rechnung *" puts its front before the entry's description, once per group.
TEST(EintragVorgabenTest, AGroupsDescriptionIsAppliedOnce) {
    EXPECT_EQ(GruppenBeschreibung(QStringLiteral("Rechnung *"), QStringLiteral("Müller")),
              QStringLiteral("Rechnung Müller"));
    // Without a star the group's text replaces the entry's own description entirely; an empty
    // group text, as in the next case, leaves it alone.
    EXPECT_EQ(GruppenBeschreibung(QStringLiteral("Vertrag"), QStringLiteral("Müller")),
              QStringLiteral("Vertrag"));
    EXPECT_EQ(GruppenBeschreibung({}, QStringLiteral("Müller")), QStringLiteral("Müller"));

    GruppenVorgabe v;
    v.neuerEintrag();
    EXPECT_TRUE(v.anwenden(QStringLiteral("RE")));
    EXPECT_FALSE(v.anwenden(QStringLiteral("RE")));
    EXPECT_TRUE(v.anwenden(QStringLiteral("VT")));
    // bearbeiten takes RE as the group already applied, so choosing it again answers false and the
    // description of an existing entry is not overwritten.
    v.bearbeiten(QStringLiteral("RE"));
    EXPECT_FALSE(v.anwenden(QStringLiteral("RE")));
}

TEST(EintragVorgabenTest, TheExpiryMenuCountsMonthsAndYears) {
    EXPECT_EQ(AblaufInJahren(QDate(2024, 3, 15), 2), QDate(2026, 3, 15));
    // 2026 has no 29 February, so the date falls back to the 28th instead of running into March.
    EXPECT_EQ(AblaufInJahren(QDate(2024, 2, 29), 2), QDate(2026, 2, 28));
    EXPECT_EQ(AblaufInMonaten(QDate(2024, 3, 15), 1), QDate(2024, 4, 15));
    EXPECT_EQ(AblaufInMonaten(QDate(2024, 3, 15), 12), QDate(2025, 3, 15));
}

}  // namespace

namespace {

// An unreadable file also gives an empty string, which would satisfy a check that something is
// absent; the caller therefore looks for expected lines too.
QString lies(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// The default descriptions: read to the first empty key with "-" passed over, sorted, written
// back under "0" on without gaps; a removal drops the old "count" key, and a text that is not
// listed is told.
TEST(EintragVorgabenTest, DefaultDescriptionsAreKeptInTheEmployeesFile) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("benutzer.ini"));
    {
        // The inner block destroys the file object, which flushes and closes it before the list is
        // read.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Key 1 is passed over as "-", and the absent key 3 ends the reading, so "verloren" under
        // 4 is not reached.
        f.write("[DateiAblage]\ncount=3\n0=Rechnung\n1=-\n2=angebot\n4=verloren\n");
    }
    // Sorting ignores case: by character code "Rechnung" would come before "angebot".
    EXPECT_EQ(LadeBeschreibungen(datei),
              (QStringList{QStringLiteral("angebot"), QStringLiteral("Rechnung")}));
    // The cases run in order on the same file, so each danach is the starting list of the next
    // case; reordering them breaks the expectations.
    const struct {
        bool aufnehmen;
        const char* text;
        VorgabeAenderung ergebnis;
        QStringList danach;
    } faelle[] = {
        {true,
         "Lieferschein",
         VorgabeAenderung::Geaendert,
         {"angebot", "Lieferschein", "Rechnung"}},
        {true, "Rechnung", VorgabeAenderung::Vorhanden, {"angebot", "Lieferschein", "Rechnung"}},
        {false, "Mahnung", VorgabeAenderung::NichtInListe, {"angebot", "Lieferschein", "Rechnung"}},
        {false, "angebot", VorgabeAenderung::Geaendert, {"Lieferschein", "Rechnung"}},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(
            c.aufnehmen ? BeschreibungAufnehmen(datei, text) : BeschreibungEntfernen(datei, text),
            c.ergebnis);
        EXPECT_EQ(LadeBeschreibungen(datei), c.danach);
    }
    const QString inhalt = lies(datei);
    EXPECT_FALSE(inhalt.contains(QStringLiteral("count"))) << qPrintable(inhalt);
    EXPECT_TRUE(inhalt.contains(QStringLiteral("0=Lieferschein"))) << qPrintable(inhalt);
    EXPECT_TRUE(inhalt.contains(QStringLiteral("1=Rechnung"))) << qPrintable(inhalt);
    // Before the removal three texts filled keys 0 to 2. A leftover "2=Rechnung" would be read as
    // a third entry and list that text twice.
    EXPECT_FALSE(inhalt.contains(QStringLiteral("2="))) << qPrintable(inhalt);
}
