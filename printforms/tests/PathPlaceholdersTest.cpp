/*
 * Checks how ExpandPathPlaceholders turns a name such as %D\kunden.txt into a path below the
 * folder given for that letter, or refuses it. A refusal shows up in three places: no value is
 * returned, an error dialog quotes the name as written, and EngineState::Running is cleared. A
 * successful call leaves Running set and expects no dialog.
 */
#include "printforms/channel/PathPlaceholders.h"
#include "printforms/engine/EngineState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::ui::MessageKind;

namespace {

struct PathCase {
    const char* name;
    const char* expected;  // relative to the temporary folder; nullptr: refused
    const char* message;
};

}  // namespace

TEST(PathPlaceholdersTest, PlaceholdersStayInsideTheirFolders) {
    QTemporaryDir root;
    const QString r = root.path();
    // By the expected paths, these values serve %A, %b, %D, %P and %R in this order. The %D value
    // ends in a slash, yet %D\kunden.txt and %Dkunden.txt must both give one slash before the
    // name.
    PlaceholderFolders f{r + "/Daten/1", r + "/Daten/2", r + "/Daten/", r + "/Programm",
                         r + "/Daten/3"};
    QDir(r).mkpath("Daten");
    const char* const invalid = "Ungültiger Platzhalter!";
    // What counts is where the path ends: %R\..\3\k.csv leaves Daten/3 and comes back, so it
    // passes, while %A\..\2\k.csv is refused although Daten/2 is itself a placeholder folder.
    const PathCase cases[] = {
        {"%D\\kunden.txt", "/Daten/kunden.txt", nullptr},
        {"%Dkunden.txt", "/Daten/kunden.txt", nullptr},
        {"%A\\Import\\kunden.txt", "/Daten/1/Import/kunden.txt", nullptr},
        {"%b/k.csv", "/Daten/2/k.csv", nullptr},
        {"%P\\Import\\k.csv", "/Programm/Import/k.csv", nullptr},
        {"%R\\..\\3\\k.csv", "/Daten/3/k.csv", nullptr},
        {"%Q\\k.csv", nullptr, invalid},
        {"%D", "/Daten", nullptr},
        {"k%", nullptr, invalid},
        // A placeholder's value never leads outside its folder.
        {"%D\\..\\..\\etc\\passwd", nullptr, invalid},
        {"%A\\..\\2\\k.csv", nullptr, invalid},
    };
    for (const PathCase& c : cases) {
        vx::test::ScriptedDialogs dialogs;
        EngineState e;
        e.Running = true;
        if (c.message)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message) + "\r\"" +
                                                   QString::fromUtf8(c.name) + "\"");
        const std::optional<QString> out = ExpandPathPlaceholders(QString::fromUtf8(c.name), f, e);
        if (c.expected) {
            ASSERT_TRUE(out) << c.name;
            EXPECT_EQ(*out, QDir::cleanPath(r + QString::fromUtf8(c.expected))) << c.name;
        } else {
            EXPECT_FALSE(out) << c.name;
        }
        EXPECT_EQ(e.Running, c.expected != nullptr) << c.name;
    }
}

TEST(PathPlaceholdersTest, ANameWithoutPlaceholdersIsKeptAndAPercentInAFolderIsRefused) {
    vx::test::ScriptedDialogs dialogs;
    EngineState e;
    e.Running = true;
    EXPECT_EQ(ExpandPathPlaceholders("/daten/import/kunden.txt", {}, e),
              QStringLiteral("/daten/import/kunden.txt"));
    PlaceholderFolders f;
    // The value itself holds a percent sign, so the expanded path would seem to contain another
    // placeholder; this case has its own message.
    f.data = "/daten/50%";
    dialogs.expect(MessageKind::Error,
                   "Ergebnis für Platzhalter enthält wiederum Platzhalter!\r\"%D\\k.txt\"");
    EXPECT_FALSE(ExpandPathPlaceholders("%D\\k.txt", f, e));
    EXPECT_FALSE(e.Running);
}

// By its text Daten/Link/k.csv lies inside Daten, but the link leads to Geheim/k.csv; comparing
// path text alone would let it through.
TEST(PathPlaceholdersTest, ALinkOutOfTheFolderIsRefused) {
    QTemporaryDir root;
    const QString r = root.path();
    QDir(r).mkpath("Daten");
    QDir(r).mkpath("Geheim");
    QFile(r + "/Geheim/k.csv").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(r + "/Geheim", r + "/Daten/Link"));
    PlaceholderFolders f;
    f.data = r + "/Daten";
    vx::test::ScriptedDialogs dialogs;
    EngineState e;
    e.Running = true;
    dialogs.expect(MessageKind::Error, "Ungültiger Platzhalter!\r\"%D\\Link\\k.csv\"");
    EXPECT_FALSE(ExpandPathPlaceholders("%D\\Link\\k.csv", f, e));
}
