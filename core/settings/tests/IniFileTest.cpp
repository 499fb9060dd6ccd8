/*
 * Pins down how IniFile decodes, looks up, edits and saves ini text. The read tests share a
 * fixture that loads typed.ini afresh for each test, and the load tests mostly build their input
 * from bytes in memory. The write tests work on a file in a temporary folder and compare raw bytes
 * afterwards, because the spelling, order, line ends and encoding of untouched lines have to
 * survive an edit. Failure cases check two things together: the call reports a reason, and the old
 * file is still there byte for byte.
 */
#include "core/settings/IniFile.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

using vx::core::IniEdit;
using vx::core::IniFile;
using vx::test::fileBytes;

namespace {

// VX_SETTINGS_FIXTURES must be a string literal, because it is joined with "/" at compile time.
QString fixture(const char* name) {
    return QStringLiteral(VX_SETTINGS_FIXTURES "/") + QLatin1String(name);
}

// Builds expected file bytes from UTF-8 source text. Each code point becomes the byte of the same
// number, so "ü" (U+00FC) gives FC, and only the euro sign is mapped specially. That holds for
// ASCII and U+00A0 to U+00FF; another character would be cut to its low byte and give a wrong
// expectation.
QByteArray cp1252(const char* utf8) {
    QString s = QString::fromUtf8(utf8);
    QByteArray out;
    for (QChar c : s)
        out += char(c.unicode() == 0x20AC ? 0x80 : c.unicode());
    return out;
}

class IniFileRead : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so a missing fixture shows as
    // one load failure and not as a row of wrong values.
    void SetUp() override { ASSERT_TRUE(ini.load(fixture("typed.ini"))); }
    IniFile ini;
};

TEST_F(IniFileRead, TextValuesAreTrimmedUnquotedAndOtherwiseLiteral) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The path contains "\n" and "\t" as backslash plus letter, which must not turn into a line
    // feed or a tab. A semicolon inside a value starts no comment, only the first "=" splits a
    // line, and one pair of quotes is removed only when both ends have it. Section and key are
    // found in any case.
    const Case cases[] = {
        {"Pfade", "Tabelle", "C:\\Daten\\neu\\tabelle"},
        {"Pfade", "Liste", "a;b,c ; kein Kommentar"},
        {"Pfade", "Blanks", "  mit Blanks  "},
        {"Pfade", "Einfach", "x"},
        {"Pfade", "Halb", "\"offen"},
        {"Pfade", "Doppelt", "\"x\""},
        {"Pfade", "Gleich", "a=b"},
        {"Adressen", "Beruf", "Gärtner"},
        {"ADRESSEN", "ort", "Grün"},
        {"System", "Leer", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        EXPECT_EQ(ini.readString(c.section, c.key, QStringLiteral("default")),
                  QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Windows1252);
    // An absent key or section gives the default, whereas the key "Leer" above is present and
    // gives its empty text even though a default was passed.
    EXPECT_EQ(ini.readString("System", "Fehlt", "default"), "default");
    EXPECT_EQ(ini.readString("Fehlt", "Modus", "default"), "default");
}

TEST_F(IniFileRead, NumbersAndBooleansFallBackToTheDefaultWhenNotNumeric) {
    struct Case {
        const char* key;
        int def;
        int expectedInt;
        bool expectedBoolWithDefaultFalse;
        bool expectedBoolWithDefaultTrue;
    };
    // The two bool columns show who decided: where they differ, the default did; where both are
    // true, a nonzero number did, and -7 counts as true too. "Zahl2x" is rejected as a whole and
    // no leading digits are taken from it. An empty value counts as not numeric, so unlike a text
    // read it gives the default, here 8.
    const Case cases[] = {
        // A hand-written "true" is not a number: the default decides.
        {"Lager", 0, 0, false, true},
        {"Protokoll", 0, 0, false, true},
        // Blanks are dropped, the first of two spellings of a key wins.
        {"Modus", 0, 2, true, true},
        {"MODUS", 0, 2, true, true},
        {"Zahl2x", 5, 5, false, true},
        {"Minus", 0, -7, true, true},
        {"Plus", 0, 3, true, true},
        {"Leer", 8, 8, false, true},
        {"Fehlt", 8, 8, false, true},
        // A second section of the same name is searched too.
        {"Zweit", 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readInt("System", c.key, c.def), c.expectedInt);
        EXPECT_EQ(ini.readBool("System", c.key, false), c.expectedBoolWithDefaultFalse);
        EXPECT_EQ(ini.readBool("System", c.key, true), c.expectedBoolWithDefaultTrue);
    }
}

TEST_F(IniFileRead, DatesInGermanOrIsoFormElseTheDefault) {
    // This default differs from the date the valid keys hold, so a fallback cannot be mistaken for
    // a parsed value. A malformed date and a missing key both end here.
    const QDate def(1899, 12, 31);
    EXPECT_EQ(ini.readDate("Pfade", "Datum", def), QDate(2024, 3, 5));
    EXPECT_EQ(ini.readDate("Pfade", "DatumKurz", def), QDate(2024, 3, 5));
    EXPECT_EQ(ini.readDate("Pfade", "DatumIso", def), QDate(2024, 3, 5));
    EXPECT_EQ(ini.readDate("Pfade", "DatumFalsch", def), def);
    EXPECT_EQ(ini.readDate("Pfade", "Fehlt", def), def);
}

TEST(IniFileLoad, Utf8IsTakenWhenValidWithOrWithoutBom) {
    // C3 BC is a valid UTF-8 pair for "ü", which settles the encoding without a byte order mark.
    const IniFile plain = IniFile::fromBytes("[A]\r\nOrt=Gr\xC3\xBCn\r\n");
    EXPECT_EQ(plain.encoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(plain.readString("a", "ort"), QString::fromUtf8("Grün"));
    // The mark has to be dropped before parsing, since it stands directly in front of "[A]" and
    // the section must still be found. The last line has no line end and counts all the same.
    const IniFile bom = IniFile::fromBytes("\xEF\xBB\xBF[A]\nOrt=Gr\xC3\xBCn");
    EXPECT_EQ(bom.readString("A", "Ort"), QString::fromUtf8("Grün"));
    // Keys outside any section are not found.
    EXPECT_FALSE(IniFile::fromBytes("Modus=4\n[A]\n").value("A", "Modus").has_value());
}

TEST(IniFileLoad, ASequenceCutOffAtTheEndIsWindows1252) {
    // C3 opens a two-byte UTF-8 sequence whose second byte is missing, so the text is not valid
    // UTF-8. In Windows-1252 the same byte is "Ã".
    const IniFile cut = IniFile::fromBytes("[A]\nOrt=Gr\xC3");
    EXPECT_EQ(cut.encoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(cut.readString("A", "Ort"), QString::fromUtf8("GrÃ"));
    // A key added later is written in the same encoding and reads back.
    IniFile edited = cut;
    // The last line gets its missing line end before the new key is added. The lone C3 is then
    // followed by a line feed, which is still invalid as UTF-8, so the result is read as
    // Windows-1252 again.
    ASSERT_TRUE(edited.setValue("A", "Name", QString::fromUtf8("Müller")));
    EXPECT_EQ(edited.toBytes(), "[A]\nOrt=Gr\xC3\nName=M\xFCller\n");
    EXPECT_EQ(IniFile::fromBytes(edited.toBytes()).readString("A", "Name"),
              QString::fromUtf8("Müller"));
}

TEST(IniFileLoad, MissingFileIsEmptyAndUnreadableFileFails) {
    vx::test::TempProgramFolder folder;
    IniFile ini;
    // A missing file counts as a successful load with no keys; existed() is what tells it from a
    // file that was found.
    EXPECT_TRUE(ini.load(folder.filePath("fehlt.ini")));
    EXPECT_FALSE(ini.existed());
    EXPECT_EQ(ini.readInt("System", "Modus", 7), 7);

    // A folder of that name exists but cannot be opened as a file, which gives the unreadable case
    // without changing permissions.
    QDir().mkpath(folder.filePath("Ordner.ini"));
    EXPECT_FALSE(ini.load(folder.filePath("Ordner.ini")));
    EXPECT_FALSE(ini.errorString().isEmpty());
}

// Each case writes one key into a file and gives the exact bytes expected afterwards.
struct WriteCase {
    const char* name;
    QByteArray before;  // empty: no file
    // Only when this is set is `before` written to disk; otherwise update() has to create the file
    // itself.
    bool fileExists;
    IniEdit edit;
    QByteArray after;
};

TEST(IniFileWrite, OneKeyChangesOnlyItsLineOrIsAdded) {
    // Comments, blank lines, CRLF and the blanks around "Modus" are there to show up any byte that
    // an edit changes beyond its own line.
    const QByteArray cpFile = cp1252(
        "; Kopf\r\n[System]\r\n Modus = 2 \r\nLager=1\r\n\r\n[Adressen]\r\nOrt=Grün\r\n"
        "Beruf=x\r\n\r\n; Ende\r\n");
    // An existing line is kept up to and including its "=" and replaced after it: " Modus = 2 "
    // becomes " Modus =4", with the file's spelling of the key and not the caller's. Added lines
    // use the file's own line end, or LF when there is no file. A run of line breaks in a value
    // becomes one blank. A value with blanks at its ends is wrapped in an extra pair of quotes,
    // because reading trims the value and removes one pair.
    const WriteCase cases[] = {
        {"existing key, other case",
         cpFile,
         true,
         {"SYSTEM", "modus", "4"},
         cp1252("; Kopf\r\n[System]\r\n Modus =4\r\nLager=1\r\n\r\n[Adressen]\r\nOrt=Grün\r\n"
                "Beruf=x\r\n\r\n; Ende\r\n")},
        {"new key goes to the end of its section, before the blank line",
         cpFile,
         true,
         {"System", "Init", "1"},
         cp1252("; Kopf\r\n[System]\r\n Modus = 2 \r\nLager=1\r\nInit=1\r\n\r\n[Adressen]\r\n"
                "Ort=Grün\r\nBeruf=x\r\n\r\n; Ende\r\n")},
        {"value in Windows-1252",
         cpFile,
         true,
         {"Adressen", "Beruf", "Bäcker"},
         cp1252("; Kopf\r\n[System]\r\n Modus = 2 \r\nLager=1\r\n\r\n[Adressen]\r\nOrt=Grün\r\n"
                "Beruf=Bäcker\r\n\r\n; Ende\r\n")},
        {"new section at the end",
         cpFile,
         true,
         {"Rundung", "Runden", "1"},
         cpFile + "[Rundung]\r\nRunden=1\r\n"},
        {"last line without an end", "[A]\nX=1", true, {"A", "Y", "2"}, "[A]\nX=1\nY=2\n"},
        {"missing file", {}, false, {"System", "Init", "1"}, "[System]\nInit=1\n"},
        {"character outside Windows-1252 in a UTF-8 file",
         "[Adressen]\nOrt=Grün\n",
         true,
         {"Adressen", "Beruf", "Koch ☺"},
         "[Adressen]\nOrt=Grün\nBeruf=Koch ☺\n"},
        {"byte order mark and LF kept",
         "\xEF\xBB\xBF[A]\nX=1\n",
         true,
         {"a", "x", "ü"},
         "\xEF\xBB\xBF[A]\nX=\xC3\xBC\n"},
        {"line breaks cannot start a new key",
         "[A]\nX=1\n",
         true,
         {"A", "X", "a\r\n[System]\nModus=4"},
         "[A]\nX=a [System] Modus=4\n"},
        {"blanks around the names find the key they name",
         "[A]\nX=1\n",
         true,
         {" a ", " x ", "2"},
         "[A]\nX=2\n"},
        {"blanks around a new key's name find it again",
         "[A]\nX=1\n",
         true,
         {"A", " Y", "2"},
         "[A]\nX=1\n Y=2\n"},
        {"surrounding blanks and quotes survive",
         "[A]\n",
         true,
         {"A", "X", " \"q\" "},
         "[A]\nX=\" \"q\" \"\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::TempProgramFolder folder;
        const QString path = folder.filePath("Velmarix.ini");
        if (c.fileExists)
            folder.writeFile("Velmarix.ini", c.before);
        QString error;
        ASSERT_TRUE(IniFile::update(path, {c.edit}, &error)) << error.toStdString();
        EXPECT_EQ(fileBytes(path), c.after);
        // The lock file must be gone after a successful write too.
        EXPECT_FALSE(QFile::exists(path + ".lock"));

        IniFile back;
        ASSERT_TRUE(back.load(path));
        // Reads back with the names exactly as the edit gave them, blanks included. The expected
        // value gets the same folding of line breaks as the written one, on a copy because
        // replace() works in place; for values without line breaks it changes nothing.
        EXPECT_EQ(back.readString(c.edit.section, c.edit.key),
                  QString(c.edit.value).replace(QRegularExpression("[\r\n]+"), " "));
    }
}

TEST(IniFileWrite, TypedWritesReadBack) {
    vx::test::TempProgramFolder folder;
    const QString path = folder.filePath("Velmarix.ini");
    // No file exists yet, so this first call creates both it and the section. Each later call is
    // an update of its own and adds its key at the end of [System], which gives the order compared
    // below.
    ASSERT_TRUE(IniFile::writeBool(path, "System", "Init", true));
    ASSERT_TRUE(IniFile::writeInt(path, "System", "FormularFontSize", -12));
    ASSERT_TRUE(IniFile::writeDate(path, "System", "KasseDatum", QDate(2024, 1, 9)));
    ASSERT_TRUE(IniFile::writeString(path, "System", "FormularFont", "DejaVu Sans"));
    // Fixes the stored forms: a bool as 1, a date as two-digit day, two-digit month and year with
    // dots.
    EXPECT_EQ(fileBytes(path),
              "[System]\nInit=1\nFormularFontSize=-12\nKasseDatum=09.01.2024\n"
              "FormularFont=DejaVu Sans\n");
}

TEST(IniFileWrite, BatchWritesEveryKeyOnce) {
    vx::test::TempProgramFolder folder;
    const QString path = folder.writeFile("Velmarix.ini", "[System]\r\nModus=1\r\n");
    // The edits alternate between sections on purpose of the check: "Lager" still joins [System]
    // although [Drucker] was created before it, and "Name2" lands behind "Name1" in the section
    // this same batch added.
    ASSERT_TRUE(IniFile::update(path, {{"System", "Modus", "2"},
                                       {"Drucker", "Name1", "Laser"},
                                       {"System", "Lager", "0"},
                                       {"Drucker", "Name2", "Etiketten"}}));
    EXPECT_EQ(fileBytes(path),
              "[System]\r\nModus=2\r\nLager=0\r\n[Drucker]\r\nName1=Laser\r\nName2=Etiketten\r\n");
}

// Every line of the key goes, only in its own section; the other lines keep their bytes.
TEST(IniFileWrite, ARemovedKeyLeavesItsSectionAndOnlyIt) {
    vx::test::TempProgramFolder folder;
    const QString path =
        folder.writeFile("Velmarix.ini", "[Liste]\r\nx0=a\r\nX1 = b\r\nx1=c\n[Andere]\r\nx1=d\r\n");
    // The fourth member of an edit marks a removal. "X1 = b" and "x1=c" both go, as the key is
    // matched without regard to case, and removing the absent "x9" does not fail the batch.
    ASSERT_TRUE(IniFile::update(
        path, {{"Liste", "x0", "A"}, {"liste", "x1", {}, true}, {"Liste", "x9", {}, true}}));
    EXPECT_EQ(fileBytes(path), "[Liste]\r\nx0=A\r\n[Andere]\r\nx1=d\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // Returns false because no line of that key is left in the section.
    EXPECT_FALSE(ini.removeKey("Liste", "x1"));
    EXPECT_EQ(ini.readString("Andere", "x1"), QStringLiteral("d"));
}

TEST(IniFileWrite, ALockHeldElsewhereStopsTheWriteAndLeavesTheFile) {
    vx::test::TempProgramFolder folder;
    const QString path = folder.writeFile("Velmarix.ini", "[System]\nModus=1\n");
    // Uses the same name as update() does for its lock, the ini path plus ".lock", and so plays
    // the part of a second program that is writing.
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.lock());
    QString error;
    EXPECT_FALSE(IniFile::update(path, {{"System", "Modus", "4"}}, &error, 0));
    EXPECT_TRUE(error.contains("gesperrt"));
    EXPECT_EQ(fileBytes(path), "[System]\nModus=1\n");
    other.unlock();
    // The same call succeeds once the lock is released, which shows that the lock alone stopped
    // the first one.
    EXPECT_TRUE(IniFile::update(path, {{"System", "Modus", "4"}}, &error, 0));
    EXPECT_EQ(fileBytes(path), "[System]\nModus=4\n");
}

// Every refused write leaves the file byte for byte and says why.
struct RefusedCase {
    const char* name;
    IniEdit edit;
    const char* reason;  // part of the error text
};

TEST(IniFileWrite, WhatCannotBeWrittenAsGivenIsRefusedAndLeavesTheFile) {
    const QByteArray before = cp1252("[System]\r\nModus=1\r\n[Adressen]\r\nOrt=Grün\r\n");
    // Each bad name would read back as something else: "Modus=4;" would split at its "=", "A]B"
    // would end at the bracket, and a key "[Belege]" would be taken for a section header. For
    // characters the encoding lacks, the message lists just those; the emoji takes two QChars but
    // must appear as one whole character, next to the second one.
    const RefusedCase cases[] = {
        {"line break in a key", {"System", "X\r\n[System]\r\nModus", "4"}, "Ungültiger Name"},
        {"line feed in a section", {"Neu\nModus=4", "X", "1"}, "Ungültiger Name"},
        {"equals sign in a key", {"System", "Modus=4;", "1"}, "Ungültiger Name"},
        {"bracket ends a section early", {"A]B", "X", "1"}, "Ungültiger Name"},
        {"key that reads as a section", {"System", "[Belege]", "1"}, "Ungültiger Name"},
        {"empty key", {"System", "", "1"}, "Ungültiger Name"},
        {"character outside Windows-1252", {"Adressen", "Beruf", "Koch ☺"}, "\"☺\""},
        {"surrogate pair outside Windows-1252", {"Adressen", "Ort", "Bad 😀 und ☺"}, "\"😀☺\""},
        {"new section name outside Windows-1252", {"Büro☺", "X", "1"}, "\"☺\""},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::TempProgramFolder folder;
        const QString path = folder.writeFile("Velmarix.ini", before);
        QString error;
        // The first edit is valid and comes before the refused one, so an unchanged file proves
        // that a batch is written completely or not at all.
        EXPECT_FALSE(IniFile::update(path, {{"System", "Lager", "0"}, c.edit}, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_FALSE(QFile::exists(path + ".lock"));
    }
}

// A Windows-1252 file whose only non-UTF-8 bytes are in the line changed would be read as UTF-8
// afterwards, and the letters of its other lines would change: such a change is refused.
TEST(IniFileWrite, AChangeThatWouldMakeTheFileReadAsUtf8IsRefused) {
    // "Büro" in Windows-1252; the bytes of "Ã¼" in Windows-1252 are those of "ü" in UTF-8.
    const QByteArray before =
        "[Belege]\r\nDrucker=Laser B\xFCro\r\n[Adressen]\r\nName=M\xC3\xBCller\r\n";
    struct Case {
        const char* name;
        IniEdit edit;
        bool refused;
        const char* after;  // the file afterwards, when the change is taken
    };
    // FC can never occur in valid UTF-8, so that one byte keeps the file Windows-1252. Without it
    // only C3 BC would remain, a valid UTF-8 pair, and the name would change from "MÃ¼ller" to
    // "Müller" at the next load. The last two cases keep an FC in the file and are accepted; their
    // new letters are stored as single bytes, "ö" as F6.
    const Case cases[] = {
        {"new value without the Windows-1252 letter", {"Belege", "Drucker", "Laser"}, true, ""},
        {"key taken out", {"Belege", "Drucker", {}, true}, true, ""},
        {"another key written",
         {"Adressen", "Ort", "K\xC3\xB6ln"},  // "Köln"
         false,
         "[Belege]\r\nDrucker=Laser "
         "B\xFCro\r\n[Adressen]\r\nName=M\xC3\xBCller\r\nOrt=K\xF6ln\r\n"},
        {"the Windows-1252 letter kept",
         {"Belege", "Drucker", "B\xC3\xBCro 2"},  // "Büro 2"
         false,
         "[Belege]\r\nDrucker=B\xFCro 2\r\n[Adressen]\r\nName=M\xC3\xBCller\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::TempProgramFolder folder;
        const QString path = folder.writeFile("Velmarix.ini", before);
        QString error;
        EXPECT_EQ(IniFile::update(path, {c.edit}, &error), !c.refused);
        if (c.refused) {
            EXPECT_TRUE(error.contains("als UTF-8 gelesen")) << error.toStdString();
            EXPECT_EQ(fileBytes(path), before);
            // A refused case has no expected content in `after`, so the checks below do not apply
            // to it.
            continue;
        }
        EXPECT_EQ(fileBytes(path), QByteArray(c.after));
        IniFile again;
        ASSERT_TRUE(again.load(path));
        EXPECT_EQ(again.encoding(), IniFile::Encoding::Windows1252);
        // The untouched name still reads as the two characters "Ã¼", the same as before the edit.
        EXPECT_EQ(again.value("Adressen", "Name"), QString::fromUtf8("MÃ¼ller"));
    }
    // Nothing non-ASCII left: the text reads the same in either encoding.
    IniFile plain = IniFile::fromBytes("[Adressen]\r\nOrt=Gr\xFCn\r\n");
    EXPECT_TRUE(plain.setValue("Adressen", "Ort", "Berlin"));
    EXPECT_EQ(plain.toBytes(), "[Adressen]\r\nOrt=Berlin\r\n");
}

TEST(IniFileWrite, AShortOrFailedWriteKeepsTheOldFileAndReportsIt) {
    struct Case {
        const char* name;
        // Stands in for the step that puts the bytes on the device and returns how many were
        // written, or -1 on an error, as QIODevice::write does.
        IniFile::Writer writer;
        const char* reason;
    };
    // The new content is 36 bytes: 17 from the old file, 9 for "[Belege]" and 10 for "Text=lang",
    // line ends included. Half of that is the 18 in the message. A count that is too small is
    // reported with both numbers, while -1 gives a different text.
    const Case cases[] = {
        {"short write",
         [](QIODevice& d, const QByteArray& b) { return d.write(b.left(b.size() / 2)); },
         "nur 18 von 36 Bytes"},
        {"nothing written", [](QIODevice&, const QByteArray&) { return qint64(0); }, "nur 0 von"},
        {"write error", [](QIODevice&, const QByteArray&) { return qint64(-1); }, "kann nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::TempProgramFolder folder;
        const QString path = folder.writeFile("Velmarix.ini", "[System]\nModus=1\n");
        QString error;
        EXPECT_FALSE(IniFile::update(path, {{"Belege", "Text", "lang"}}, &error, 0, c.writer));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_EQ(fileBytes(path), "[System]\nModus=1\n");
        // Hidden files are listed as well, so a leftover temporary or lock file would show up
        // here.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Velmarix.ini"});
    }
    vx::test::TempProgramFolder folder;
    const QString path = folder.writeFile("Velmarix.ini", "[System]\nModus=1\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    ASSERT_TRUE(ini.setValue("Belege", "Text", "lang"));
    // Counterpart to the failures above: a writer that passes on everything and returns the full
    // count lets save() replace the file. It also covers the path by load(), setValue() and save()
    // in place of update().
    EXPECT_TRUE(ini.save(path, [](QIODevice& d, const QByteArray& b) { return d.write(b); }));
    EXPECT_EQ(fileBytes(path), "[System]\nModus=1\n[Belege]\nText=lang\n");
}

}  // namespace
