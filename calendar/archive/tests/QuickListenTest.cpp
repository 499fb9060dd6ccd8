#include "calendar/archive/QuickListen.h"
#include "core/settings/IniFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vx::calendar::QuickListen;

class QuickListenTest : public ::testing::Test {
protected:
    void write(const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[DateiAblage]\n" + text);
    }
    QStringList keys() {
        vx::core::IniFile ini;
        ini.load(file);
        QStringList found;
        for (const char* name : {"QuickLink", "QuickDir", "Ignore"})
            for (int i = 0; i <= 6; ++i)
                if (ini.value("DateiAblage", name + QString::number(i)))
                    found << name + QString::number(i);
        return found;
    }
    QTemporaryDir tmp;
    QString file = tmp.path() + "/User7.ini";
};

// The lists end at the first number without a caption or name; a quick import without folder
// is left out, and the index stays inside the list.
TEST_F(QuickListenTest, ListsEndAtTheirFirstGap) {
    write(
        "QuickLink=5\nQuickLink0=Scan\nQuickDir0= /scan \nQuickLink1=Post\nQuickDir1=/post/\n"
        "QuickLink2=Leer\nQuickLink4=Fern\nQuickDir4=/fern\n"
        "Ignore0=thumbs.db  \nIgnore1=desktop.ini\nIgnore3=x\n");
    const QuickListen l = QuickListen::load(file);
    EXPECT_EQ(l.quick, (QStringList{"Scan\t/scan/", "Post\t/post/"}));
    EXPECT_EQ(l.ignore, (QStringList{"THUMBS.DB", "DESKTOP.INI"}));
    EXPECT_EQ(l.index, 1);
    write(
        "QuickLink0=Scan\nQuickDir0=/scan\nQuickLink1=Post\nQuickDir1=/post\n"
        "QuickLink3=Fern\nQuickDir3=/fern\n");
    EXPECT_EQ(QuickListen::load(file).quick.size(), 2);
    EXPECT_EQ(QuickListen::load(tmp.path() + "/fehlt.ini").index, -1);
}

// Two of five quick imports removed: numbers 0 to 2 are written and 3 to 5 taken out.
TEST_F(QuickListenTest, RemovedEntriesLeaveNoKeysBehind) {
    QByteArray text;
    for (int i = 0; i < 5; ++i)
        text += QByteArray("QuickLink%1=Q%1\nQuickDir%1=/q%1\nIgnore%1=I%1\n")
                    .replace("%1", QByteArray::number(i));
    write(text + "QuickLink5=Alt\n");
    QuickListen l = QuickListen::load(file);
    ASSERT_EQ(l.quick.size(), 5);
    l.quick.removeAt(3);
    l.quick.removeAt(1);
    l.quickChanged = true;
    ASSERT_TRUE(l.save(file));
    EXPECT_EQ(keys(),
              (QStringList{"QuickLink0", "QuickLink1", "QuickLink2", "QuickDir0", "QuickDir1",
                           "QuickDir2", "Ignore0", "Ignore1", "Ignore2", "Ignore3", "Ignore4"}));
    const QuickListen back = QuickListen::load(file);
    EXPECT_EQ(back.quick, (QStringList{"Q0\t/q0/", "Q2\t/q2/", "Q4\t/q4/"}));
}

}  // namespace
