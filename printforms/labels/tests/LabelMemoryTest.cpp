/*
 * Runs the remembering of label choices against a real ini file in a temporary folder: propose,
 * choose, write the edits, load again and propose once more. The last test needs no file and looks
 * at the edits themselves. Each test has its own folder, so no stored choice leaks into another.
 */
#include "printforms/labels/LabelMemory.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace vx::printforms;
using vx::core::IniFile;

namespace {

// The proposal after the choice was remembered in a user file of its own.
EtikettenVorschlag rememberAndPropose(const QString& path, const QString& purpose, int mode,
                                      EtikettenVorschlag chosen, const QString& preset = {}) {
    IniFile before;
    before.load(path);
    const EtikettenVorschlag proposed = etikettenVorschlag(before, purpose, mode, preset);
    // The proposal has to come from the state before the write, since only differences from it
    // become edits.
    const auto edits = etikettenErinnern(purpose, mode, proposed, chosen, !preset.isEmpty());
    if (!edits.isEmpty()) {
        EXPECT_TRUE(IniFile::update(path, edits));
    }
    IniFile after;
    after.load(path);
    // Proposes without the preset, which would otherwise hide the form that is really stored.
    return etikettenVorschlag(after, purpose, mode, {});
}

}  // namespace

TEST(LabelMemoryTest, AListPrintedWithAFormOnASlotIsProposedAgainForItsPurpose) {
    vx::test::TempProgramFolder folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("User1.ini"));
    const EtikettenVorschlag again = rememberAndPropose(path, "AdrListe", 0, {"X", 3});
    EXPECT_EQ(again.form, "X");
    EXPECT_EQ(again.slot, 3);
    // Lists share their slot; another purpose keeps its own form.
    IniFile ini;
    ini.load(path);
    // Slot 3 was stored under the common list key, so a purpose never used before gets it too,
    // though its form is still empty.
    EXPECT_EQ(etikettenVorschlag(ini, "ArtListe", 0, {}).slot, 3);
    EXPECT_EQ(etikettenVorschlag(ini, "ArtListe", 0, {}).form, "");
    // Forms keep a slot per purpose, labels none.
    EXPECT_EQ(etikettenVorschlag(ini, "AdrListe", 1, {}).slot, -1);
    const EtikettenVorschlag form = rememberAndPropose(path, "Brief", 1, {"B", 2});
    EXPECT_EQ(form.slot, 2);
    const EtikettenVorschlag labels = rememberAndPropose(path, "Etik", 2, {"E", 4});
    EXPECT_EQ(labels.form, "E");
    // The chosen slot 4 is dropped while the form "E" of the same choice is kept.
    EXPECT_EQ(labels.slot, -1);
    ini.load(path);
    // Neither the form's slot 2 nor the label's slot 4 may reach the entry of the lists.
    EXPECT_EQ(ini.readInt("Drucker", "Liste", -1), 3);
    EXPECT_FALSE(ini.value("Drucker", "Etik"));
}

TEST(LabelMemoryTest, APresetFormIsProposedButNeverRemembered) {
    vx::test::TempProgramFolder folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("User1.ini"));
    // Stores a choice first, so that the preset run below has something it could overwrite.
    rememberAndPropose(path, "AdrListe", 0, {"X", 3});
    IniFile ini;
    ini.load(path);
    EXPECT_EQ(etikettenVorschlag(ini, "AdrListe", 0, "VORGABE").form, "VORGABE");
    const EtikettenVorschlag after =
        rememberAndPropose(path, "AdrListe", 0, {"VORGABE", 5}, "VORGABE");
    EXPECT_EQ(after.form, "X");
    // The preset holds back the slot as well: 5 was chosen, 3 stays.
    EXPECT_EQ(after.slot, 3);
}

TEST(LabelMemoryTest, OnlyWhatChangedIsWritten) {
    const auto edits = etikettenErinnern("P", 0, {"X", 3}, {"X", 3}, false);
    EXPECT_TRUE(edits.isEmpty());
    // Only the slot differs, so one edit results, keyed by the common list entry and not by the
    // purpose "P".
    const auto slot = etikettenErinnern("P", 0, {"X", 3}, {"X", 1}, false);
    ASSERT_EQ(slot.size(), 1);
    EXPECT_EQ(slot[0].section, "Drucker");
    EXPECT_EQ(slot[0].key, "Liste");
    EXPECT_EQ(slot[0].value, "1");
}
