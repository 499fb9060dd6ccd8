/*
 * Runs whole CSV imports against the client's tables and checks records, summaries, dialogs and
 * the files written beside the import. The fixture connects the ports of one ImportRun to the
 * tables and to a tiny line interpreter; import() joins lines into bytes, and importBytes() builds
 * the setup and runs ImportCsv over a buffer. Expected dialogs are registered before the run, and
 * tables, log and protocol are read back after it. The engine and the run live as long as a test,
 * so tests with several cases set engine.Running again for each one.
 */
#include "platform/db/Table.h"
#include "printforms/engine/EngineState.h"
#include "printforms/import/ImportCsv.h"
#include "testsupport/client/ClientFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

struct Address {
    int id;
    const char* name1;
};

// An import into the open client's tables; the form's lines are run by a small stand-in for
// the interpreter: "{Q}" skips the line, "{MC}" rebuilds the match code and "T.Field=value"
// is an import assignment.
class ImportCsvTest : public vx::test::ClientFixture {
protected:
    ImportCsvTest() : run(engine) {
        engine.Running = true;
        engine.ImportMode = true;
        run.ports.target = [this](int n) -> Table* {
            // Any number other than 20 and 10 yields the contacts table, so an unsupported number
            // such as 30 has to be refused by the import itself.
            Table* t = n == 20 ? dm->TArtikel : n == 10 ? dm->TAdressen : dm->TAnsprechpartner;
            if (!t->isOpen())
                t->open();
            return t;
        };
        run.ports.addressLookup = [this] { return dm->TAdressen; };
        // Table 11 has a real name and the others a numbered one; the refusal message expected for
        // table 30 relies on "Tabelle 30".
        run.ports.recordKindName = [](int n, bool) {
            return n == 11 ? QStringLiteral("Ansprechpartner")
                           : QStringLiteral("Tabelle %1").arg(n);
        };
        run.ports.runLine = [this](int, const QString& line) {
            if (line == u"{Q}") {
                run.skipLine = true;
            } else if (line == u"{Q?}") {
                // Skips by content, so a single form can skip some lines of a file and import
                // others.
                run.skipLine = run.fieldText == u"weg";
            } else if (const qsizetype dot = line.indexOf(u'.'); dot > 0) {
                // The "=" is searched only after the dot, and the rest of the line is the value:
                // "10.Name1=@" splits into 10, "Name1" and "@". Lines without a dot, such as "{W",
                // do nothing here.
                const qsizetype eq = line.indexOf(u'=', dot);
                ApplyImportField(run, line.left(dot).toInt(), line.mid(dot + 1, eq - dot - 1),
                                 line.mid(eq + 1));
            }
        };
        run.ports.reportError = [this](const QString&, const QString&, const QString& text) {
            reported << text;
        };
        // The input comes from a buffer; this path in the program directory is where the tests
        // look for the log and the protocol.
        file = QDir(program.path()).filePath(QStringLiteral("kunden.txt"));
    }

    void addresses(std::initializer_list<Address> list) {
        for (const Address& a : list)
            vx::test::addPlain(*dm->TAdressen, {{"ID", a.id}, {"Name1", a.name1}});
        if (!dm->TAdressen->isOpen())
            dm->TAdressen->open();
        dm->TAdressen->refresh();
    }
    // "-" stands for a missing record, which keeps it apart from a record whose name is empty.
    QString name1(int id) {
        Table& a = *dm->TAdressen;
        return a.locate("ID", {id}) ? a.fieldByName("Name1").asString() : QStringLiteral("-");
    }
    // Runs the import of `lines` with the key definition and the form's lines.
    bool import(int target, const QString& keySpec, const QStringList& form,
                const QStringList& lines, int startLine = 1) {
        // Joining puts no line end after the last line, so these imports also cover a file that
        // stops without one.
        return importBytes(target, keySpec, form, lines.join(QStringLiteral("\r\n")).toUtf8(),
                           startLine);
    }
    // The same over the file's bytes as they stand.
    bool importBytes(int target, const QString& keySpec, const QStringList& form, QByteArray bytes,
                     int startLine = 1) {
        run.targetNumber = target;
        ImportSetup setup;
        setup.fileName = file;
        setup.separator = u';';
        setup.quote = u'"';
        setup.startLine = startLine;
        setup.keySpec = keySpec;
        QBuffer input(&bytes);
        input.open(QIODevice::ReadOnly);
        ImportCsv csv(run, setup, form,
                      target == 20 ? QStringLiteral("Artikel") : QStringLiteral("Adressen"));
        const bool ok = csv.run(input);
        // Fetched after the run and kept in the fixture, since the ImportCsv object ends with this
        // function.
        summary = csv.summary();
        return ok;
    }
    QString fileText(const QString& path) {
        QFile f(path);
        // An unreadable file gives "-", so a comparison with expected content fails visibly
        // instead of matching an empty file.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("-");
    }

    // Declared before run, which holds a reference to it: members are built in this order and
    // destroyed in reverse, so the engine outlives the run.
    vx::printforms::EngineState engine;
    ImportRun run;
    QString file;
    QString summary;
    QStringList reported;
};

// The assignment follows the second "{W" and therefore takes the second column: "a;Neu;5001" puts
// "Neu" into Name1.
const QStringList kNameForm{"{W", "{W", "10.Name1=@", "{W"};

}  // namespace

TEST_F(ImportCsvTest, KeyColumnsDecideWhatIsCreatedChangedOrIgnored) {
    struct Case {
        const char* what;
        const char* keySpec;
        QStringList lines;
        const char* summary;
        const char* name5001;
        const char* name5002;
    };
    // In the key definition, 3 is the key column, A admits new records and E existing ones;
    // neither or both admit both. With 5001 present and 5002 absent, "3;A" creates 5002 and
    // ignores 5001, while "3;E" changes 5001 and ignores 5002. Lines whose key is empty or blank
    // appear in neither count.
    const Case cases[] = {
        {"only new",
         "3;A",
         {"a;Neu;5001", "b;Neu2;5002"},
         "1 neue Adressen importiert,\r1 vorhandene ignoriert.",
         "Alt",
         "Neu2"},
        {"only existing",
         "3;E",
         {"a;Neu;5001", "b;Neu2;5002"},
         "1 neue Adressen ignoriert,\r1 vorhandene geändert.",
         "Neu",
         "-"},
        {"both",
         "3",
         {"a;Neu;5001", "b;Neu2;5002"},
         "1 neue Adressen importiert,\r1 vorhandene geändert.",
         "Neu",
         "Neu2"},
        {"both markers are both",
         "3;A;E",
         {"a;Neu;5001", "b;Neu2;5002"},
         "1 neue Adressen importiert,\r1 vorhandene geändert.",
         "Neu",
         "Neu2"},
        {"an empty key is skipped uncounted",
         "3",
         {"a;Neu;", "b;Neu2;  ", "c;Neu3;5002"},
         "1 neue Adressen importiert,\r0 vorhandene geändert.",
         "Alt",
         "Neu3"},
        {"quoted fields keep their separators",
         "3",
         {"a;\"Neu; GmbH\";\"5002\""},
         "1 neue Adressen importiert,\r0 vorhandene geändert.",
         "Alt",
         "Neu; GmbH"},
    };
    for (const Case& c : cases) {
        Table& a = *dm->TAdressen;
        // Each case must start with 5002 absent and 5001 named "Alt". The tables carry over from
        // one case to the next, so the record an earlier case created is removed first.
        if (a.isOpen() && a.locate("ID", {5002}))
            a.deleteRecord();
        if (!a.isOpen() || !a.locate("ID", {5001}))
            addresses({{5001, "Alt"}});
        // An earlier case may have renamed 5001 to "Neu"; without this reset a case that must
        // leave the record alone could not be told from one that changed it.
        if (a.locate("ID", {5001})) {
            a.edit();
            a.fieldByName("Name1").setValue("Alt");
            a.post();
        }
        // The same text is expected twice: as the information dialog and, after the run, as the
        // importer's summary.
        dialogs.expect(MessageKind::Information, QString::fromUtf8(c.summary));
        engine.Running = true;
        EXPECT_TRUE(import(10, c.keySpec, kNameForm, c.lines)) << c.what;
        EXPECT_EQ(summary, QString::fromUtf8(c.summary)) << c.what;
        EXPECT_EQ(name1(5001), QString::fromUtf8(c.name5001)) << c.what;
        EXPECT_EQ(name1(5002), QString::fromUtf8(c.name5002)) << c.what;
        // Nothing pending means that the announced dialog really appeared.
        EXPECT_EQ(dialogs.pending(), 0) << c.what;
    }
}

TEST_F(ImportCsvTest, GeneratedArticleNumbersCountUpAndWriteTheProtocol) {
    dialogs.expect(MessageKind::Information, "2 neue Artikel importiert.");
    EXPECT_TRUE(
        import(20, "N1000", {"{W", "20.Bezeichnung=@"}, {"Kopf;Zeile", "Schraube", "Mutter"}, 2));
    Table& art = *dm->TArtikel;
    ASSERT_TRUE(art.locate("IDa", {"1000"}));
    EXPECT_EQ(art.fieldByName("Bezeichnung").asString(), "Schraube");
    ASSERT_TRUE(art.locate("IDa", {"1001"}));
    EXPECT_EQ(art.fieldByName("Bezeichnung").asString(), "Mutter");
    EXPECT_EQ(importLogPath(file), file + ".log");
    EXPECT_TRUE(QFile::exists(QDir(program.path()).filePath("kunden.txt.log")));
    // The protocol repeats the file with one more column: the heading line, though not imported,
    // gets "Index" and every imported line its generated key.
    EXPECT_EQ(fileText(QDir(program.path()).filePath("kunden.txt.csv")),
              "Kopf;Zeile;\"Index\"\r\nSchraube;\"1000\"\r\nMutter;\"1001\"\r\n");
}

// Starting at 9, "A" gets the only number available and "B" stops the run. The import returns
// false, yet the article already written is still reported in the summary, and no protocol file is
// left.
TEST_F(ImportCsvTest, TheHighestGeneratedNumberStopsTheImport) {
    dialogs.expect(MessageKind::Error,
                   "Der höchste Wert für den Primärschlüssel wurde erreicht!\n\">\"");
    dialogs.expect(MessageKind::Information, "1 neue Artikel importiert.");
    EXPECT_FALSE(import(20, "n9", {"{W", "20.Bezeichnung=@"}, {"A", "B", "C"}));
    EXPECT_FALSE(QFile::exists(importProtocolPath(file)));
}

TEST_F(ImportCsvTest, KeyDefinitionsThatCannotWorkAreRefusedBeforeTheFileIsRead) {
    struct Case {
        int target;
        const char* keySpec;
        const char* message;
    };
    // The cases are bound to their table: contacts need a key column and the marker for new
    // records, articles need a start value after "N", and addresses need one here because the
    // fixture connects no addressNumberRange port. "x;A" fails since its column is no number.
    const Case cases[] = {
        {11, "3",
         "Beim Import von Ansprechpartner können nur neue Datensätze importiert werden!\rEs "
         "wird auch nicht geprüft, ob ein Datensatz bereits vorhanden ist!"},
        {11, "N",
         "Für den Import von Ansprechpartner muß eine Spalte mit dem Primärschlüssel "
         "angegeben werden!\rDieser kann nicht neu erzeugt werden!"},
        {20, "N",
         "Beim fortlaufenden Primärschlüssel in der ersten Zeile des Formulars fehlt "
         "der Anfangswert!"},
        {10, "N",
         "In den Einstellungen ist keine Adressnummer für die automatische Vergabe "
         "hinterlegt.\rDaher müssen Sie in der ersten Zeile des Formulars einen "
         "Anfangswert angeben!"},
        {10, "x;A", "Die Spaltennummer für den Primärschlüssel ist ungültig!\n\"{W\""},
        {30, "3",
         "Für Tabelle \"Tabelle 30\" kann in dieser Programmversion kein Import "
         "durchgeführt werden!"},
    };
    for (const Case& c : cases) {
        engine.Running = true;
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        EXPECT_FALSE(import(c.target, c.keySpec, kNameForm, {"a;b;5001"})) << c.keySpec;
        // A missing log shows that the refusal came before the import opened its files.
        EXPECT_FALSE(QFile::exists(importLogPath(file))) << c.keySpec;
        EXPECT_EQ(dialogs.pending(), 0) << c.keySpec;
    }
}

TEST_F(ImportCsvTest, FieldAssignmentsByTheirValueText) {
    struct Case {
        const char* what;
        QStringList form;
        const char* field;
        QVariant before;
        QVariant after;
        bool stops;
    };
    // "stops" marks the values that halt the engine; in those cases "after" equals "before",
    // because a refused value must not touch the field.
    const Case cases[] = {
        {"a yes word", {"10.GeburtstagMelden=ja"}, "GeburtstagMelden", false, true, false},
        {"a quoted no word",
         {"10.GeburtstagMelden='Nein'"},
         "GeburtstagMelden",
         true,
         false,
         false},
        {"no Boolean word",
         {"10.GeburtstagMelden=vielleicht"},
         "GeburtstagMelden",
         true,
         true,
         true},
        {"an empty value clears", {"10.Name2="}, "Name2", "alt", QVariant(), false},
        {"the key of a new record", {"10.Name2=$N"}, "Name2", "alt", "1", false},
        {"a memo appends a line", {"10.Notizen=@+"}, "Notizen", "alt", "alt\r\nneu", false},
        {"an empty memo appends without a break",
         {"10.Notizen=@+"},
         "Notizen",
         QVariant(),
         "neu",
         false},
        {"an empty source leaves the field", {"10.Name2=#"}, "Name2", "alt", "alt", false},
        {"an empty source with X clears", {"10.Name2=#X"}, "Name2", "alt", QVariant(), false},
        {"a faulty modifier stops", {"10.Name2=@Q"}, "Name2", "alt", "alt", true},
    };
    for (const Case& c : cases) {
        engine.Running = true;
        engine.LineDescription.clear();
        Table& a = *dm->TAdressen;
        if (!a.isOpen())
            a.open();
        // Every case works on an appended record that is never posted; the cancel at the end of
        // the loop discards it.
        a.append();
        a.fieldByName("ID").setValue(7001);
        a.fieldByName(c.field).setValue(c.before);
        run.target = &a;
        // Makes "$N" yield "1". Below, "@" reads "neu" and "#" reads an empty collection, which
        // the two cases with an empty source depend on.
        run.recordNew = true;
        run.fieldText = QStringLiteral("neu");
        run.collection.clear();
        // Matches only the beginning, because the Boolean word and the faulty modifier end in
        // different messages.
        if (c.stops)
            dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Ungültig"));
        for (const QString& line : c.form)
            run.ports.runLine(1, line);
        EXPECT_EQ(a.fieldByName(c.field).value(), c.after) << c.what;
        EXPECT_EQ(engine.Running, !c.stops) << c.what;
        EXPECT_EQ(dialogs.pending(), 0) << c.what;
        a.cancel();
    }
}

// Each of the two lines tries to write "Bestand" and causes one report, but the rest of the line
// is still imported. The summary mentions no field errors, since a protected field does not count
// as one.
TEST_F(ImportCsvTest, StockFieldsAreNeverImportedAndReportedPerLine) {
    dialogs.expect(MessageKind::Information, "2 neue Artikel importiert,\r0 vorhandene geändert.");
    EXPECT_TRUE(
        import(20, "1", {"{W", "20.Bestand=#5", "{W", "20.Bezeichnung=@"}, {"A1;Eins", "A2;Zwei"}));
    EXPECT_EQ(reported.size(), 2);
    EXPECT_EQ(reported.value(0),
              "Das Feld \"Bestand\" kann über einen Import nicht verändert werden!");
    ASSERT_TRUE(dm->TArtikel->locate("IDa", {"A2"}));
    EXPECT_EQ(dm->TArtikel->fieldByName("Bestand").asFloat(), 0.0);
}

TEST_F(ImportCsvTest, RefusedFieldValuesAreCountedAndLoggedAlsoAfterIgnore) {
    int asked = 0;
    // Setting choose alone is enough to be asked, because the missing mayChoose port counts as
    // permission.
    run.ports.choose = [&](const QString& headline, const QStringList& buttons, const QStringList&,
                           int help) -> std::optional<int> {
        ++asked;
        EXPECT_TRUE(headline.startsWith("1: ")) << headline.toStdString();
        EXPECT_EQ(buttons.value(1), "&Ignorieren");
        EXPECT_EQ(help, 8);
        // Index 1 is "&Ignorieren": the first refusal asks, the second no longer does, so asked
        // ends at 1 while the summary and the log both show 2.
        return 1;
    };
    dialogs.expect(MessageKind::Information,
                   "2 neue Artikel importiert,\r0 vorhandene geändert,\r2 Fehler bei der "
                   "Feldzuweisung.");
    // "abc" and "xyz" are refused for "Produktion", yet both articles are created, as a refused
    // field does not reject its record.
    EXPECT_TRUE(import(20, "1", {"{W", "{W", "20.Produktion=@"}, {"1;abc", "2;xyz"}));
    EXPECT_EQ(asked, 1);
    const QString log = fileText(importLogPath(file));
    EXPECT_EQ(log.count("FieldError "), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("FieldError 2: ")) << log.toStdString();
}

// Skipped lines are counted apart from imported ones and split by whether their key exists: 5001
// is a skipped existing record, 5003 a skipped new one, and only 5004 is created.
TEST_F(ImportCsvTest, SkippedLinesAreCountedAsNew) {
    addresses({{5001, "Alt"}});
    dialogs.expect(MessageKind::Information,
                   "1 neue Adressen importiert,\r0 vorhandene geändert,\r1 neue "
                   "übersprungen,\r1 vorhandene übersprungen.");
    // "{Q?}" stands in the first column's section and so tests the first column, "weg" or "da".
    EXPECT_TRUE(import(10, "3", {"{W", "{Q?}", "{W", "10.Name1=@", "{W"},
                       {"weg;X;5001", "weg;Y;5003", "da;Z;5004"}));
    EXPECT_EQ(name1(5001), "Alt");
    EXPECT_EQ(name1(5003), "-");
    EXPECT_EQ(name1(5004), "Z");
}

TEST(ImportFilesTest, FilesBesideTheImportAndJoinedFields) {
    EXPECT_EQ(importLogPath("/d/kunden.txt"), "/d/kunden.txt.log");
    EXPECT_EQ(importProtocolPath("/d/kunden.txt"), "/d/kunden.txt.csv");
    // The appended text is quoted, except when it is only a blank or when the quote character is
    // null.
    EXPECT_EQ(AppendCsvField("a", "b", u';', u'"'), "a;\"b\"");
    EXPECT_EQ(AppendCsvField("a", " ", u';', u'"'), "a; ");
    EXPECT_EQ(AppendCsvField("a", "b", u'\t', QChar()), "a\tb");
}

// A file the import cannot read to its end imports nothing and says in which line it fails;
// bytes that are not UTF-8 are read as Windows-1252.
TEST_F(ImportCsvTest, AFaultyFileImportsNothingAndNamesItsLine) {
    QByteArray many = "6001;Erste\r\n6002;\"Offen\r\n";
    for (int i = 3; i <= 100000; ++i)
        many += QByteArray::number(6000 + i) + ";Name\r\n";
    // A key of 5 MB checks that the message stays readable: it shows 40 characters followed by
    // "...".
    const QByteArray longKey(5 * 1024 * 1024, '7');
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;  // nullptr: imported
    };
    // A null message marks the one case that must succeed. The array with the NUL byte needs its
    // explicit length, as a plain C string would end at that byte.
    const Case cases[] = {
        {"open quote in one line", "6001;\"M\xc3\xbcller",
         "^Das Anführungszeichen in Zeile 1 der Importdatei wird nicht geschlossen!"},
        {"open quote in 100000 lines", many,
         "^Das Anführungszeichen in Zeile 2 der Importdatei wird nicht geschlossen!"},
        {"file cut in half", "6001;A\r\n6002;B\r\n6003;\"Hal",
         "^Das Anführungszeichen in Zeile 3 der Importdatei wird nicht geschlossen!"},
        {"bad key in line 3 of 5", "6001;A\r\n6002;B\r\nx3;C\r\n6004;D\r\n6005;E",
         "^Ungültiger Primärschlüssel in Zeile 3 der Importdatei!\n\"x3\""},
        {"5 MB key", "6001;A\r\n" + longKey + ";B",
         "^Ungültiger Primärschlüssel in Zeile 2 der Importdatei!\n\"7{40}\\.\\.\\.\""},
        {"NUL byte", QByteArray("6001;A\r\n6002;B\0C\r\n", 17),
         "^Die Importdatei enthält in Zeile 2 ein Nullzeichen!"},
        {"not UTF-8", "6001;M\xfcller", nullptr},
    };
    const QStringList form{"{W", "{W", "10.Name1=@", "{W"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.Running = true;
        // A log left by an earlier run would spoil the check below that a refused file writes
        // none.
        QFile::remove(importLogPath(file));
        if (c.message)
            dialogs.expectMatch(MessageKind::Error,
                                QRegularExpression(QString::fromUtf8(c.message)));
        else
            dialogs.expect(MessageKind::Information,
                           "1 neue Adressen importiert,\r0 vorhandene geändert.");
        EXPECT_EQ(importBytes(10, "1", form, c.bytes), !c.message);
        EXPECT_EQ(dialogs.pending(), 0);
        if (c.message) {
            EXPECT_EQ(name1(6001), QStringLiteral("-")) << "nothing imported";
            EXPECT_FALSE(QFile::exists(importLogPath(file)));
        } else {
            EXPECT_EQ(name1(6001), QStringLiteral("Müller"));
        }
    }
}
