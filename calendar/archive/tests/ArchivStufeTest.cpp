/*
 * Checks how a level is derived from a global number, a per-user value and the administrator flag,
 * and which file link buttons that level leaves shown or enabled. The first test covers the
 * derivation; the others fill a FileLinkLage directly, call fileLinkButtons and compare the
 * returned flags. Fields a test does not set keep their defaults, so changing a default can change
 * what these tests prove.
 */
#include "calendar/archive/ArchivStufe.h"

#include <gtest/gtest.h>

namespace {

using vx::calendar::ArchivStufe;
using vx::calendar::fileLinkButtons;
using vx::calendar::FileLinkLage;

TEST(ArchivStufeTest, TheLevelComesFromTheDigitsAndTheOwnValue) {
    // With 23 an administrator gets the tens digit, 2, and others the units digit, 3. A perUser of
    // 1 moves the administrator to the units digit; 5 with perUser 2 still gives 5, so the own
    // value picks the digit and is not the level itself.
    const struct {
        int global, perUser;
        bool admin;
        int stufe;
    } cases[] = {{23, 0, true, 2}, {23, 0, false, 3}, {23, 1, true, 3}, {5, 0, true, 0},
                 {5, 0, false, 5}, {5, 2, true, 5},   {0, 0, true, 0},  {41, 0, false, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ArchivStufe(c.global, c.perUser, c.admin), c.stufe)
            << c.global << " " << c.perUser << " " << c.admin;
}

// Level 2 hides the export and shows the archive button; level 3 deletes by archiving.
TEST(ArchivStufeTest, TheLevelShowsExportAndArchive) {
    const struct {
        int stufe;
        bool exportShown, archivShown, archives, wartung;
    } cases[] = {{0, true, false, false, true},   {1, true, true, false, true},
                 {2, false, true, false, false},  {3, true, false, true, false},
                 {4, false, false, false, false}, {7, false, true, false, false}};
    for (const auto& c : cases) {
        FileLinkLage l;
        l.stufe = c.stufe;
        // Needed for exportEnabled to follow exportShown, as a record without entries has its
        // export disabled.
        l.eintraege = true;
        const auto b = fileLinkButtons(l);
        EXPECT_EQ(b.exportShown, c.exportShown) << c.stufe;
        EXPECT_EQ(b.exportEnabled, c.exportShown) << c.stufe;
        EXPECT_EQ(b.archivShown, c.archivShown) << c.stufe;
        EXPECT_EQ(b.deleteArchives, c.archives) << c.stufe;
        EXPECT_EQ(b.wartungEnabled, c.wartung) << c.stufe;
        // The administrator flag overrides the level here: levels 2, 3, 4 and 7 expect maintenance
        // off above and on now.
        l.administrator = true;
        EXPECT_TRUE(fileLinkButtons(l).wartungEnabled) << c.stufe;
    }
}

// A record without links offers nothing to work on; the overview no import, moving or take-over.
TEST(ArchivStufeTest, WithoutEntriesAndInTheOverviewTheButtonsRest) {
    FileLinkLage leer;
    leer.gemerkt = true;
    const auto b = fileLinkButtons(leer);
    for (bool on : {b.exportEnabled, b.runEnabled, b.geheZuEnabled, b.editEnabled, b.upEnabled,
                    b.downEnabled, b.deleteEnabled, b.archivEnabled})
        EXPECT_FALSE(on);
    EXPECT_TRUE(b.importEnabled);
    EXPECT_TRUE(b.linkShown);

    // The copy keeps gemerkt set, so linkShown turning false below is not for want of a remembered
    // entry.
    FileLinkLage overview = leer;
    overview.mode = 2;
    overview.eintraege = true;
    const auto o = fileLinkButtons(overview);
    EXPECT_FALSE(o.importEnabled);
    EXPECT_FALSE(o.upDownShown);
    EXPECT_FALSE(o.upEnabled);
    EXPECT_FALSE(o.linkShown);
    EXPECT_TRUE(o.geheZuEnabled);
    EXPECT_TRUE(o.runEnabled);
}

// From level 5 only one's own rows are deletable; a read-only employee changes nothing.
TEST(ArchivStufeTest, OwnRowsFromLevelFiveAndNothingForReadOnly) {
    FileLinkLage l;
    l.stufe = 5;
    l.eintraege = true;
    l.benutzer = 3;
    l.erfasstVon = 4;
    EXPECT_FALSE(fileLinkButtons(l).deleteEnabled);
    l.erfasstVon = 3;
    EXPECT_TRUE(fileLinkButtons(l).deleteEnabled);
    // Same foreign row as the refused one above (recorded by 4, user 3); only the level differs.
    l.stufe = 1;
    l.erfasstVon = 4;
    EXPECT_TRUE(fileLinkButtons(l).deleteEnabled);
    EXPECT_TRUE(fileLinkButtons(l).archivEnabled);

    // Set together with administrator to show that read-only wins over it, while running and
    // exporting stay possible.
    l.nurLesen = true;
    l.administrator = true;
    l.gemerkt = true;
    const auto b = fileLinkButtons(l);
    for (bool on : {b.importEnabled, b.editEnabled, b.upEnabled, b.deleteEnabled, b.archivEnabled,
                    b.wartungEnabled, b.linkShown})
        EXPECT_FALSE(on);
    EXPECT_TRUE(b.runEnabled);
    EXPECT_TRUE(b.exportEnabled);
}

}  // namespace
