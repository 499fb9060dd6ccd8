#include "calendar/archive/QuickListen.h"
#include "core/settings/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// A scan takes only the folder's regular files that are not on the blacklist, and says how
// many there are when more than one.
TEST(ScanDateien, RegularFilesNotOnTheBlacklistAreTaken) {
    QTemporaryDir tmp;
    for (const char* name : {"s1.pdf", "s2.pdf", "s3.pdf", "s4.pdf", "Thumbs.db"}) {
        QFile f(tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/unter"));
    ASSERT_TRUE(QFile::link(tmp.path() + "/s1.pdf", tmp.path() + "/verweis.pdf"));
    ASSERT_EQ(mkfifo((tmp.path() + "/rohr").toLocal8Bit().constData(), 0600), 0);
    QStringList found = vx::calendar::ScanDateien(tmp.path(), {"THUMBS.DB"});
    for (QString& f : found)
        f = QFileInfo(f).fileName();
    found.sort();
    EXPECT_EQ(found, (QStringList{"s1.pdf", "s2.pdf", "s3.pdf", "s4.pdf"}));
    EXPECT_EQ(vx::calendar::scanAnzahlText(found.size()),
              "4 Dateien im Scan-Import-Verzeichnis gefunden!");
    EXPECT_EQ(vx::calendar::scanAnzahlText(1), "");
}

// A quick import is refused past 20, for a folder another one has (in any case), and with a
// caption another one has or none; the item being changed may keep its own caption.
TEST(QuickImporte, FolderAndCaptionAreUnique) {
    QuickListen l;
    l.quick << "0Scan\t/srv/scan/"
            << "3Post\t/srv/post/";
    const struct {
        const char* folder;
        std::optional<QString> refusal;
    } folders[] = {
        {"/srv/neu", std::nullopt},
        {"/SRV/Scan", "Der Eintrag \"Scan\" verweist bereits auf das Verzeichnis\n/SRV/Scan/"},
    };
    for (const auto& c : folders)
        EXPECT_EQ(vx::calendar::quickNeuVerweigert(l, c.folder), c.refusal) << c.folder;
    const struct {
        const char* caption;
        int except;
        std::optional<QString> refusal;
    } captions[] = {
        {"Scan", -1, "Es existiert bereits ein Eintrag mit der Bezeichnung \"Scan\"!"},
        {" Scan ", 1, "Es existiert bereits ein Eintrag mit der Bezeichnung \"Scan\"!"},
        {"Scan", 0, std::nullopt},
        {"scan", -1, std::nullopt},
        {"  ", -1, "Geben Sie eine Beschriftung für die Schaltfläche ein!"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(vx::calendar::quickBeschriftungVerweigert(l, c.caption, c.except), c.refusal)
            << c.caption;
    while (l.quick.size() < 20)
        l.quick << "0Q" + QString::number(l.quick.size()) + "\t/q" +
                       QString::number(l.quick.size()) + "/";
    EXPECT_EQ(vx::calendar::quickNeuVerweigert(l, "/srv/neu"),
              "Maximal 20 Import-Verzeichnisse zulässig!");
}

}  // namespace
