/*
 * Builds a small tree with a sibling folder, an outside file and two links, then runs a table of
 * paths through pathInside().
 */
#include "platform/os/PathInside.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(PathInside, ResolvesDotsAndLinksBeforeComparing) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString base = tmp.path();
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("daten/sub")));
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("daten2")));
    QFile outside(base + QStringLiteral("/geheim.txt"));
    // The link's target must exist: a dangling link has no canonical path, and the text check
    // alone would accept daten/link.txt.
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), base + QStringLiteral("/daten/link.txt")));
    // Here the folder itself is reached through a link, which must not count against paths below
    // it.
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/daten"), base + QStringLiteral("/zu-daten")));
    const QString daten = base + QStringLiteral("/daten");

    // No neu.txt is ever created, so those cases rest on the text check. "/daten/../geheim.txt"
    // already fails there, as it cleans to "/geheim.txt" beside the folder.
    const struct {
        QString path;
        QString folder;
        bool inside;
    } cases[] = {
        {daten + QStringLiteral("/sub/neu.txt"), daten, true},
        {daten, daten, true},
        {daten + QStringLiteral("/sub/../neu.txt"), daten + u'/', true},
        {daten + QStringLiteral("/../geheim.txt"), daten, false},
        {base + QStringLiteral("/daten2/x.txt"), daten, false},  // a name that only starts alike
        {daten + QStringLiteral("/link.txt"), daten, false},     // a link leading out
        {base + QStringLiteral("/zu-daten/sub/neu.txt"), base + QStringLiteral("/zu-daten"), true},
        {daten + QStringLiteral("/x.txt"), QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::os::pathInside(c.path, c.folder), c.inside) << qPrintable(c.path);
}

}  // namespace
