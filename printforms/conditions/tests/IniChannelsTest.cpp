/*
 * Stores and reads form variables through FormCalculator::IniVariable, using real INI files in a
 * temporary directory. Channel 1 goes to Formulare.ini and channel 2 to a file named after the
 * form, until setFile, setFolder or setSection redirect a channel. The fixture sets up folder and
 * form name before each test. Written values are checked both through the channel and by reading
 * the file directly.
 */
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/tests/ConditionFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::test;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class IniChannelsTest : public ConditionFixture {
protected:
    // This does not create the folder; the first write does.
    IniChannelsTest() { calc.ini().setUp(folder(), QStringLiteral("RECH")); }

    // A folder below the root, so that a file escaping from it would turn up in the root.
    QString folder() const { return root.filePath(QStringLiteral("Formulare")); }
    QString fileText(const QString& name) const {
        QFile f(QDir(folder()).filePath(name));
        // A file that cannot be opened yields an empty text, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString ini(int channel, const QString& key, const QString& value = {}, bool write = false) {
        return calc.IniVariable(state, channel, key, value, write);
    }

    // Declared before calc, so the directory is removed only after the calculator is gone.
    QTemporaryDir root;
    FormCalculator calc;
};

}  // namespace

TEST_F(IniChannelsTest, BothChannelsWriteAndReadBackInTheFormsFolder) {
    EXPECT_EQ(ini(2, QStringLiteral("Zaehler"), QStringLiteral("7"), true), "7");
    EXPECT_EQ(ini(1, QStringLiteral("Zaehler"), QStringLiteral("alle"), true), "alle");
    // Keys are found regardless of case.
    EXPECT_EQ(ini(2, QStringLiteral("zaehler")), "7");
    EXPECT_EQ(ini(1, QStringLiteral("Zaehler")), "alle");
    // Asking is off at the start, so an unknown key reads as empty without a dialog.
    EXPECT_EQ(ini(2, QStringLiteral("Fehlt")), "");
    EXPECT_EQ(fileText(QStringLiteral("RECH.ini")).trimmed(), "[Formular]\nZaehler=7");
    EXPECT_EQ(fileText(QStringLiteral("Formulare.ini")).trimmed(), "[Formular]\nZaehler=alle");
    EXPECT_TRUE(engine.Running);
}

TEST_F(IniChannelsTest, AnEmptyValueAsksWhenAskingIsOn) {
    // Creates the folder and the file, so the questions below are about the key alone.
    ini(2, QStringLiteral("Da"), QStringLiteral("1"), true);
    const QString path =
        QDir::toNativeSeparators(QDir(folder()).filePath(QStringLiteral("RECH.ini")));
    const QString question = QStringLiteral("Variable \"Nix\" im Bereich [Formular] in \"") + path +
                             QStringLiteral("\" nicht gefunden oder leer!\nFortfahren?");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    // A leading "+" turns asking on for this one access and is not part of the key: the question
    // names "Nix".
    EXPECT_EQ(ini(2, QStringLiteral("+Nix")), "");
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(ini(2, QStringLiteral("Nix")), "");  // the sign held for that access only
    // A sign without a key switches asking for good. After that "-Nix" holds it back for one
    // access, and "+Da" asks nothing because a value is there.
    EXPECT_EQ(ini(2, QStringLiteral("+")), "");
    EXPECT_TRUE(calc.ini().asking());
    EXPECT_EQ(ini(2, QStringLiteral("-Nix")), "");
    EXPECT_EQ(ini(2, QStringLiteral("+Da")), "1");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    EXPECT_EQ(ini(2, QStringLiteral("Nix")), "");
    EXPECT_FALSE(engine.Running);
}

TEST_F(IniChannelsTest, KeysThatWouldNotReadBackAreRefused) {
    // An equals sign would end the key early, a bracket could pass for a section line, and a line
    // break would tear the entry in two.
    for (const char* key : {"a=b", "[x", "x]", "a\nb", "a\r\nb"}) {
        SCOPED_TRACE(key);
        engine.Running = true;
        dialogs.expect(MessageKind::Error,
                       "Fehler bei der Zuweisung!\n\"" + QString::fromUtf8(key) + '"');
        ini(2, QString::fromUtf8(key), QStringLiteral("1"), true);
        EXPECT_FALSE(engine.Running);
    }
    // The keys are refused before writing, so not even an empty file is left behind.
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("RECH.ini"))));
}

TEST_F(IniChannelsTest, LineBreaksInValuesAreWrittenAsBars) {
    // "\r\n" counts as one break, so three bars come out, not four. The call returns the text as
    // written, not as passed in.
    EXPECT_EQ(ini(2, QStringLiteral("Text"), QStringLiteral("a\r\nb\nc\rd"), true), "a|b|c|d");
    EXPECT_EQ(fileText(QStringLiteral("RECH.ini")).trimmed(), "[Formular]\nText=a|b|c|d");
    calc.ini().ReleaseFormularIniFile();
    EXPECT_EQ(ini(2, QStringLiteral("Text")), "a|b|c|d");
}

TEST_F(IniChannelsTest, AFileNameFromTheFormStaysInsideItsFolder) {
    // The parent steps and the extra folder must not lead out: one INI file appears in the forms
    // folder and none in the root.
    calc.ini().setFile(2, QStringLiteral("../../x/Zahl"));
    ini(2, QStringLiteral("Wert"), QStringLiteral("1"), true);
    const QStringList inside = QDir(folder()).entryList(QDir::Files);
    ASSERT_EQ(inside.size(), 1);
    EXPECT_TRUE(inside.first().endsWith(QStringLiteral(".ini")));
    EXPECT_FALSE(inside.first().contains(QStringLiteral("..")));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList());

    const QString other = root.filePath(QStringLiteral("Andere"));
    // A closing backslash on the folder is accepted and does not become part of the file name.
    calc.ini().setFolder(2, other + QStringLiteral("\\"));
    calc.ini().setFile(2, QStringLiteral("Eigen"));
    calc.ini().setSection(2, QStringLiteral("Werte"));
    ini(2, QStringLiteral("Wert"), QStringLiteral("2"), true);
    QFile f(QDir(other).filePath(QStringLiteral("Eigen.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), "[Werte]\nWert=2");
}

TEST_F(IniChannelsTest, AReadFromAMissingFolderIsEmpty) {
    dialogs.expect(MessageKind::Error,
                   "Verzeichnis nicht vorhanden!\n\"" + QDir::toNativeSeparators(folder()) + '"');
    EXPECT_EQ(ini(1, QStringLiteral("Zaehler")), "");
    // Only writing creates the folder. A read reports that it does not exist, returns an empty
    // text and lets the run go on, unlike a refused key.
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(engine.Running);
}
