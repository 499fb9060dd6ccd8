#include "platform/os/FileOps.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using vx::os::FakeFileOps;
using vx::os::FileOps;

class FileOpsTest : public ::testing::Test {
protected:
    FileOpsTest() { ops.desktopTrash = false; }
    QString path(const QString& name) const { return tmp.path() + u'/' + name; }
    void write(const QString& name, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) const {
        return QFileInfo(path(name)).exists() || QFileInfo(path(name)).isSymLink();
    }

    QTemporaryDir tmp;
    FakeFileOps ops;
};

// Same size and contents, block by block; a difference in a later block counts, and neither a
// missing file nor a folder is equal to anything.
TEST_F(FileOpsTest, ContentsAreComparedBlockByBlock) {
    const QByteArray big(200 * 1024, 'a');
    QByteArray late = big;
    late[150 * 1024] = 'b';
    write("a", big);
    write("b", big);
    write("c", late);
    write("d", big + "x");
    QDir().mkpath(path("ordner"));
    const struct {
        const char *a, *b;
        bool equal;
    } cases[] = {{"a", "b", true},
                 {"a", "c", false},
                 {"a", "d", false},
                 {"a", "fehlt", false},
                 {"ordner", "ordner", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FileOps::sameContents(path(c.a), path(c.b)), c.equal) << c.a << c.b;
}

// A copy never replaces a target and copies a folder without the links inside it; a link as
// source is refused.
TEST_F(FileOpsTest, CopiesKeepToTheirSourceAndTarget) {
    write("quelle/a.txt", "eins");
    write("quelle/unter/b.txt", "zwei");
    write("geheim.txt", "geheim");
    ASSERT_TRUE(QFile::link(path("geheim.txt"), path("quelle/link.txt")));
    ASSERT_TRUE(ops.copy(path("quelle"), path("ziel")));
    EXPECT_EQ(read("ziel/a.txt"), "eins");
    EXPECT_EQ(read("ziel/unter/b.txt"), "zwei");
    EXPECT_FALSE(exists("ziel/link.txt"));

    write("neu.txt", "neu");
    EXPECT_FALSE(ops.copy(path("neu.txt"), path("ziel/a.txt")));
    EXPECT_EQ(read("ziel/a.txt"), "eins");
    EXPECT_FALSE(ops.copy(path("quelle/link.txt"), path("kopie.txt")));
    EXPECT_FALSE(exists("kopie.txt"));
}

// A move is copy, check, delete: whichever step fails, the source is where it was and no target
// is left.
TEST_F(FileOpsTest, AFailedMoveLeavesTheSource) {
    for (int failAt = 1; failAt <= 2; ++failAt) {
        write("a.txt", "inhalt");
        ops.steps = 0;
        ops.failAt = failAt;
        EXPECT_FALSE(ops.move(path("a.txt"), path("b.txt"))) << failAt;
        EXPECT_EQ(read("a.txt"), "inhalt") << failAt;
        EXPECT_FALSE(exists("b.txt")) << failAt;
    }
    ops.failAt = 0;
    EXPECT_TRUE(ops.move(path("a.txt"), path("b.txt")));
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_EQ(read("b.txt"), "inhalt");
}

// Without the desktop's trash a deleted file goes into the fallback folder, a second one of the
// same name beside it.
TEST_F(FileOpsTest, TrashFallsBackToAFolder) {
    write("a.txt", "eins");
    ASSERT_TRUE(ops.trash(path("a.txt"), path(".papierkorb")));
    write("a.txt", "zwei");
    ASSERT_TRUE(ops.trash(path("a.txt"), path(".papierkorb")));
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_EQ(read(".papierkorb/a.txt"), "eins");
    EXPECT_EQ(read(".papierkorb/a.txt (2)"), "zwei");
    write("c.txt", "drei");
    ops.steps = 0;
    ops.failAt = 1;
    EXPECT_FALSE(ops.trash(path("c.txt"), path(".papierkorb")));
    EXPECT_EQ(read("c.txt"), "drei");
}

// A rename never replaces what is there.
TEST_F(FileOpsTest, RenameKeepsAnExistingTarget) {
    write("a", "a");
    write("b", "b");
    EXPECT_FALSE(ops.rename(path("a"), path("b")));
    EXPECT_EQ(read("b"), "b");
    EXPECT_TRUE(ops.rename(path("a"), path("c")));
    EXPECT_EQ(read("c"), "a");
}

}  // namespace
