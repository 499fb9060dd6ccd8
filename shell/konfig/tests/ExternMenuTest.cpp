/*
 * Checks the menu of external programs from the settings file to the start of a command. start()
 * writes the file, creates the settings module that reads it and registers the recording menu;
 * LoadExternMenu then fills module and menu, and Extern1Click finds a command by its tag. Entries
 * from the file last, while those of the employee go at log-off. ExternRun replaces the two
 * starter functions, so no program or desktop handler is really launched.
 */
#include "shell/konfig/ExternMenu.h"

#include "core/settings/TDatenModulIni.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <memory>

using vx::shell::ExternStarter;
using vx::test::ScriptedDialogs;
using Kind = vx::ui::MessageKind;

namespace {

const QString kVoll = QStringLiteral("Kein Platz für weitere Einträge im Menüpunkt \"Extern\"!");

class RecordingMenu : public vx::shell::ExternMenuView {
public:
    // The tag is the entry's number counted from 1, the same index under which the module keeps
    // the command.
    void appendItem(const QString& caption, int tag) override { items.append({caption, tag}); }
    // Calling removeLast() on an empty list is an error in Qt, so clearing the menu may not remove
    // more items than were added.
    void removeLastItem() override { items.removeLast(); }
    void setMenuVisible(bool v) override { visible = v; }

    QList<std::pair<QString, int>> items;
    bool visible = false;
};

// Numbers the name and command pairs from 1 to count; 0 gives the section heading alone.
QByteArray externSection(int count) {
    QByteArray s = "[Extern]\n";
    for (int n = 1; n <= count; ++n)
        s += "ExternName" + QByteArray::number(n) + "=Eintrag " + QByteArray::number(n) +
             "\nExternAufruf" + QByteArray::number(n) + "=prog" + QByteArray::number(n) + "\n";
    return s;
}

class ExternMenu : public ::testing::Test {
protected:
    // The registered view points to the member menu, so it is taken back before that member is
    // destroyed.
    ~ExternMenu() override { vx::shell::setExternMenuView(nullptr); }

    // The settings module reads the file at its creation, as at program start.
    void start(const QByteArray& ini) {
        folder.writeFile("Velmarix.ini", ini);
        // The old module has to go first; make_unique alone would create the second while the
        // first still exists. This lets a test call start() repeatedly.
        module.reset();
        module = std::make_unique<TDatenModulIni>();
        vx::shell::setExternMenuView(&menu);
    }

    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;
    RecordingMenu menu;
    std::unique_ptr<TDatenModulIni> module;
};

TEST_F(ExternMenu, AnEntryWithoutItsCommandEndsTheLoading) {
    start(
        "[Extern]\nExternName1=Rechner\nExternAufruf1=calc\nExternName2=Leer\n"
        "ExternName3=Drei\nExternAufruf3=drei\n");
    // Entry 2 has a name but no command, so loading stops there and the complete entry 3 is not
    // reached.
    vx::shell::LoadExternMenu();
    ASSERT_EQ(menu.items.size(), 1);
    EXPECT_EQ(menu.items[0], std::make_pair(QStringLiteral("Rechner"), 1));
    EXPECT_TRUE(menu.visible);
    EXPECT_EQ(module->ExternBefehle[1], "calc");
    // Counts the lasting entries from the file, the part that clearing at log-off leaves in place.
    EXPECT_EQ(module->ExternFest, 1);
}

TEST_F(ExternMenu, ANameMissingForTheFirstEntryLoadsNothing) {
    start("[Extern]\nExternAufruf1=calc\nExternName2=Zwei\nExternAufruf2=zwei\n");
    vx::shell::LoadExternMenu();
    EXPECT_TRUE(menu.items.isEmpty());
    EXPECT_EQ(module->ExternAnzahl, 0);
}

TEST_F(ExternMenu, TheTwentyFirstEntryIsRefused) {
    start(externSection(20));
    vx::shell::LoadExternMenu();
    ASSERT_EQ(menu.items.size(), 20);
    dialogs.expect(Kind::Error, kVoll);
    // The limit is 20. A refused entry leaves both the menu and the module's count unchanged.
    EXPECT_FALSE(vx::shell::AddExternMenuItem("Eigen", "eigen", true));
    EXPECT_EQ(menu.items.size(), 20);
    EXPECT_EQ(module->ExternAnzahl, 20);
}

TEST_F(ExternMenu, TwentyOneEntriesInTheFileStopAfterTheMessage) {
    // Two entries too many but one message: the 21st is refused, and loading ends before the 22nd
    // is tried.
    start(externSection(22));
    dialogs.expect(Kind::Error, kVoll);
    vx::shell::LoadExternMenu();
    EXPECT_EQ(menu.items.size(), 20);
    EXPECT_EQ(dialogs.transcript().size(), 1u);
}

TEST_F(ExternMenu, WithoutTheMainWindowAddingFailsSilently) {
    start(externSection(1));
    // Must follow start(), which registers the menu. No dialog is queued either, as the refusal is
    // to stay silent.
    vx::shell::setExternMenuView(nullptr);
    EXPECT_FALSE(vx::shell::AddExternMenuItem("Eigen", "eigen", true));
    EXPECT_EQ(module->ExternAnzahl, 0);
}

TEST_F(ExternMenu, LogOffRemovesOnlyTheEmployeesEntries) {
    struct Case {
        int fileEntries;
        int ownEntries;
        bool visibleAfter;
    };
    const Case cases[] = {{2, 0, true}, {0, 2, false}, {2, 3, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileEntries << " + " << c.ownEntries);
        // start() replaces the module but not the recorded items, so the menu is emptied and its
        // visibility preset by hand for each case.
        menu.items.clear();
        menu.visible = c.fileEntries + c.ownEntries > 0;
        start(externSection(c.fileEntries));
        vx::shell::LoadExternMenu();
        std::vector<std::pair<QString, QString>> own;
        for (int n = 1; n <= c.ownEntries; ++n)
            own.emplace_back(QStringLiteral("Eigen %1").arg(n), QStringLiteral("eigen"));
        vx::shell::AddUserExternMenuItems(own);
        ASSERT_EQ(menu.items.size(), c.fileEntries + c.ownEntries);

        // Goes back to the entries of the file. With 2 from the file and 3 of his own, items 5, 4
        // and 3 go and the menu stays visible; with none from the file it is hidden.
        vx::shell::ClearExternMenu();
        EXPECT_EQ(menu.items.size(), c.fileEntries);
        EXPECT_EQ(module->ExternAnzahl, c.fileEntries);
        EXPECT_EQ(menu.visible, c.visibleAfter);
        // A new login adds his entries again after the lasting ones.
        vx::shell::AddUserExternMenuItems(own);
        EXPECT_EQ(menu.items.size(), c.fileEntries + c.ownEntries);
        if (c.ownEntries > 0) {
            // Numbering goes on after the lasting entries, so 2 + 3 gives the last one tag 5.
            EXPECT_EQ(menu.items.last().second, c.fileEntries + c.ownEntries);
        }
    }
}

TEST(ExternCommand, SplitsAtTheFirstBar) {
    struct Case {
        const char* command;
        const char* file;
        const char* parameters;
    };
    // Later bars belong to the parameters: "a|b|c" gives "a" and "b|c". A leading bar gives an
    // empty file name, a missing or trailing one empty parameters.
    const Case cases[] = {
        {"a|b|c", "a", "b|c"},
        {"a", "a", ""},
        {"a|", "a", ""},
        {"|x", "", "x"},
        {"C:\\Programme\\x.exe|/p \"d e\"", "C:\\Programme\\x.exe", "/p \"d e\""}};
    for (const Case& c : cases) {
        const auto s = vx::shell::splitExternAufruf(QString::fromUtf8(c.command));
        EXPECT_EQ(s.datei, QString::fromUtf8(c.file)) << c.command;
        EXPECT_EQ(s.parameter, QString::fromUtf8(c.parameters)) << c.command;
    }
}

class ExternRun : public ExternMenu {
protected:
    ExternRun() {
        // Empty settings are enough: the module and the view must exist before an entry can be
        // added.
        start({});
        starter.openUrl = [this](const QUrl& url) {
            urls << url.toString();
            // Read at the time of the call, so a test can switch it to false after the starter is
            // set up.
            return openResult;
        };
        starter.startProgram = [this](const QString& program, const QStringList& args) {
            programs << program;
            arguments = args;
            return true;
        };
    }
    void run(const QString& command) {
        ASSERT_TRUE(vx::shell::AddExternMenuItem("Eintrag", command, false));
        // The entry just added is the last one, so the module's count is its tag.
        vx::shell::Extern1Click(module->ExternAnzahl, starter);
    }

    ExternStarter starter;
    QStringList urls;
    QStringList programs;
    QStringList arguments;
    bool openResult = true;
};

TEST_F(ExternRun, AProgramStartsWithItsParametersAsArgumentsAndNoShell) {
    const QString program = folder.writeFile("bin/werkzeug", "#!/bin/sh\n");
    // Marks the file as executable, so that it is started as a program and not opened as a
    // document.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first bar ends the program name. The quotes keep "zwei Worte" together as one argument,
    // and the second bar and the semicolon arrive as plain text in "a|b;rm", since no shell reads
    // them.
    run(program + "|-x \"zwei Worte\" a|b;rm");
    ASSERT_EQ(programs, QStringList{program});
    EXPECT_EQ(arguments, (QStringList{"-x", "zwei Worte", "a|b;rm"}));
    EXPECT_TRUE(urls.isEmpty());
}

TEST_F(ExternRun, AddressesFoldersAndDocumentsOpenOnTheDesktop) {
    run("www.example.de/seite");
    run("mailto:info@example.de");
    run(folder.path());
    const QString doc = folder.writeFile("Liste.pdf", "%PDF");
    // Parameters are for programs; a document is opened without them.
    run(doc + "|ignoriert");
    EXPECT_EQ(urls, (QStringList{"http://www.example.de/seite", "mailto:info@example.de",
                                 QUrl::fromLocalFile(folder.path()).toString(),
                                 QUrl::fromLocalFile(doc).toString()}));
    EXPECT_TRUE(programs.isEmpty());
}

TEST_F(ExternRun, FailuresShowTheShellText) {
    struct Case {
        QString command;
        QString message;
    };
    // This file exists, so its case gets past the search for the file and fails at opening, where
    // the message names the file's ending.
    const QString doc = folder.writeFile("Notiz.xyz", "x");
    // The first two differ in what is missing, the file or already its folder. A "javascript:"
    // address and an empty command are reported like a missing file.
    const Case cases[] = {
        {folder.filePath("fehlt.txt"), "Datei nicht gefunden!"},
        {folder.filePath("fehlt/datei.txt"), "Verzeichnis nicht gefunden!"},
        {doc, "Mit der Dateiendung \".xyz\" ist keine Anwendung verknüpft!"},
        {"javascript:alert(1)", "Datei nicht gefunden!"},
        {"", "Datei nicht gefunden!"},
    };
    openResult = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        dialogs.expect(Kind::Error, c.message);
        run(c.command);
    }
    EXPECT_TRUE(programs.isEmpty());
    // Nothing for a tag of 0 or below.
    vx::shell::Extern1Click(0, starter);
    // Tags start at 1, so neither call may start anything or show a message.
    vx::shell::Extern1Click(-1, starter);
}

}  // namespace
