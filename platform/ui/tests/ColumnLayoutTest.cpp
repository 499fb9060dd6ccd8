#include "platform/ui/ColumnLayout.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace vx::ui;

namespace {
QStringList names(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

GridLayout sample() {
    return {{"Name1", 180, true, ColumnAlignment::Left, "Name", ColumnAlignment::Center},
            {"Umsatz", 90, false, ColumnAlignment::Right, "Umsatz €", ColumnAlignment::Right},
            {"Ort", 120, true, ColumnAlignment::Center, "Ort; Größe=1", ColumnAlignment::Left}};
}
}  // namespace

TEST(ColumnLayout, CandidatesFollowTheScreenClass) {
    vx::test::TempProgramFolder folder;
    EXPECT_EQ(names(layoutCandidates({"AdrCols"}, 1)),
              (QStringList{"AdrCols1.conf", "AdrCols0.conf"}));
    EXPECT_EQ(names(layoutCandidates({"AdrCols"}, 0)), QStringList{"AdrCols0.conf"});
    EXPECT_EQ(
        names(layoutCandidates({"VorColsANG", "VorCols"}, 1)),
        (QStringList{"VorColsANG1.conf", "VorColsANG0.conf", "VorCols1.conf", "VorCols0.conf"}));
    EXPECT_EQ(names(layoutCandidates({"VorColsANG", "VorCols"}, 0)),
              (QStringList{"VorColsANG0.conf", "VorCols0.conf"}));
    EXPECT_EQ(layoutSavePath("BelCols", 1), folder.filePath("BelCols1.conf"));
}

TEST(ColumnLayout, SavedLayoutsComeBackAndOverwriteTheOldFile) {
    vx::test::TempProgramFolder folder;
    const QString path = layoutSavePath("ArtCols", 0);
    GridLayout wide = sample();
    ColumnLayout extra;
    extra.fieldName = "Extra";
    wide << extra;
    ASSERT_TRUE(saveGridLayout(path, wide));
    ASSERT_TRUE(saveGridLayout(path, sample()));
    const auto back = loadGridLayout(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample());
    EXPECT_FALSE(loadGridLayout(folder.filePath("Fehlt0.conf")));
}

TEST(ColumnLayout, LoaderTakesTheFirstExistingFileAndSkipsAnEqualOne) {
    vx::test::TempProgramFolder folder;
    const QStringList at120 = layoutCandidates({"VorColsANG", "VorCols"}, 1);
    GridLayoutLoader loader;
    EXPECT_FALSE(loader.loadFirst(at120));  // no file: the grid keeps its columns

    GridLayout standard = sample();
    standard.removeLast();
    ASSERT_TRUE(saveGridLayout(layoutSavePath("VorCols", 0), standard));
    auto first = loader.loadFirst(at120);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, standard);
    EXPECT_EQ(QFileInfo(loader.lastLoadedPath()).fileName(), "VorCols0.conf");
    // the same file again is not loaded again
    EXPECT_FALSE(loader.loadFirst(at120));

    ASSERT_TRUE(saveGridLayout(layoutSavePath("VorColsANG", 1), sample()));
    auto own = loader.loadFirst(at120);
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, sample());
    // at 96 dpi the "1" file of the type is never read
    GridLayoutLoader other;
    auto at96 = other.loadFirst(layoutCandidates({"VorColsANG", "VorCols"}, 0));
    ASSERT_TRUE(at96);
    EXPECT_EQ(*at96, standard);
}
