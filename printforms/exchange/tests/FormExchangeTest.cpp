/*
 * Tests export and import of forms against a real form table and files in the exchange folder,
 * with scripted answers for the dialogs. Most tests store a record with addForm or build a file
 * from header and body, run the import and compare the status, the table state and the stored
 * fields. Expected messages are registered before the call that shows them. The tests change one
 * record at a time and delete it within loops, so that the next case starts without that key.
 */
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "printforms/exchange/FormExchange.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVariant>
#include <functional>

using vx::db::State;
using vx::db::Table;
using vx::printforms::ExchangeWriter;
using vx::printforms::ImportStatus;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFF = QString(QChar(12));

// Holds the helpers for one form table. The right to the form module is a shared setting, so the
// constructor grants it and the destructor takes it away again for other tests.
class FormExchangeTest : public vx::test::ClientFixture {
protected:
    FormExchangeTest() {
        vx::core::BenutzerRechte().ModulFormulare = true;
        if (!t().isOpen())
            t().open();
    }
    ~FormExchangeTest() override { vx::core::BenutzerRechte().ModulFormulare = false; }

    Table& t() { return *dm->TFormulare; }
    vx::db::Field& f(const QString& name) { return t().fieldByName(name); }
    QString folder() const { return QDir(dm->Datenpfad).filePath(QStringLiteral("Formulare")); }
    QString fileOf(const QString& key) const {
        return QDir(folder()).filePath(key + QStringLiteral(".frm"));
    }
    // Has to be called before exportCurrent. The key is escaped because it goes into a regular
    // expression, and the pattern leaves the folder part open.
    void expectExported(const QString& key) {
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Formular in \".*") +
                                               QRegularExpression::escape(key) +
                                               QStringLiteral("\\.frm\" exportiert\\.$")));
    }
    // Stores a form of type 3 under the key and leaves the table on it. The optional callback sets
    // further fields while the record is still open, before post.
    void addForm(const QString& key, const std::function<void()>& fill = {}) {
        t().append();
        f(QStringLiteral("IDa")).setValue(key);
        f(QStringLiteral("TypID")).setValue(3);
        if (fill)
            fill();
        t().post();
    }
    // Exports the record the table stands on; the 2 is what the third header line must show.
    vx::printforms::ExportResult exportCurrent() {
        return vx::printforms::ExportFormular(t(), dm->Datenpfad, ExchangeWriter{2, "Velmarix"});
    }
    // A form file written by hand: the header (or `first` alone), then `body`.
    QString writeFile(const QString& name, const QStringList& header, const QStringList& body) {
        // Creates the exchange folder if needed, so a test can write a file without exporting
        // first.
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Each line gets CR LF, the last one included, as in an exported file.
        file.write(((header + body).join(kCrLf) + kCrLf).toLatin1());
        return path;
    }
    // The body of a file in `format` for key `key`, with lines replaced by index.
    static QStringList body(int format, const QString& key, const QString& typ = "3") {
        // Builds the lines in the order of the slots, starting with the key. Fields that a lower
        // format lacks are left out, not written empty, since the reader counts lines.
        QStringList b{key, typ, QStringLiteral("Hand"), QStringLiteral("Arial"), "10"};
        // Four margins and Tab1 to Tab20, followed by the twenty TabText values below.
        for (int i = 0; i < 4 + 20; ++i)
            b << "5";
        for (int i = 0; i < 20; ++i)
            b << QStringLiteral("T%1").arg(i + 1);
        b << "50"
          << "20"
          << "1"
          << "3"
          << "1"
          << "0";
        if (format >= 2)
            b << "1";
        if (format >= 3)
            b << "1";
        if (format >= 4) {
            // Integer, Float, String and Date, ten of each in this order, so String0 is "v20".
            for (int i = 0; i < 40; ++i)
                b << QStringLiteral("v%1").arg(i);
            b << "a1"
              << "x;y"
              << "a2"
              << "z"
              << "0"
              << "30";
        }
        // The form text, closed by its own form-feed line.
        b << QStringLiteral("{W1}") << kFF;
        if (format >= 4)
            b << QStringLiteral("init") << kFF << QStringLiteral("unter") << kFF;
        // The help text contains a form-feed line on purpose: it runs to the end of the file, and
        // the mark must survive as part of it.
        b << QStringLiteral("h1") << kFF << QStringLiteral("h2");
        return b;
    }
    static QStringList header(int format) {
        return {"1", "0", "1", "Velmarix", QString::number(format)};
    }
};

// Each value goes out and comes back as the stored record had it.
TEST_F(FormExchangeTest, RecordToFileToRecordKeepsEveryKindOfValue) {
    struct Case {
        const char* field;
        QVariant value;
    };
    // Covers the layouts and their edges: empty texts, texts that end in a line break or hold an
    // empty line, characters of Windows-1252 outside ASCII, decimals, and fields that came with
    // formats 2, 3 and 4.
    const Case cases[] = {
        {"Initialisierung", QString()},
        {"Formular", QString()},
        {"Formular", QStringLiteral("{W1}\r\nZeile 2\r\n")},
        {"Unterbereiche", QStringLiteral("a\r\n\r\nb")},
        {"Hilfe", QStringLiteral("Hilfe\r\n")},
        {"Hilfe", QStringLiteral("eins\r\nzwei")},
        {"Bezeichnung", QStringLiteral("Größe & Maß € „x“")},
        {"RandOben", 12.5},
        {"Tab20", 0.25},
        {"DirectPrint", 1},
        {"EtikettenVerteilung", 1},
        {"String9", QStringLiteral("Name")},
        {"Auswahl2", QStringLiteral("a;b;c")},
        {"TabellenNummer", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.field, c.value.toString()).toStdString());
        const QString field = QString::fromLatin1(c.field);
        addForm(QStringLiteral("RT"), [&] { f(field).setValue(c.value); });
        expectExported(QStringLiteral("RT"));
        ASSERT_TRUE(exportCurrent().written);
        // Removed so that the import finds no such key and appends without a question; what is
        // read afterwards can only come from the file.
        t().deleteRecord();
        const auto r = vx::printforms::ImportFormularFile(t(), fileOf(QStringLiteral("RT")));
        ASSERT_EQ(r.status, ImportStatus::Saved);
        ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("RT")}));
        // Numbers are compared as numbers, because their text depends on the decimal sign in use.
        if (c.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(f(field).asFloat(), c.value.toDouble());
        else
            EXPECT_EQ(f(field).asString(), c.value.toString());
        // The type lies near the start of the file and Hilfe at its end, so together with the
        // tested field this shows that the lines stayed in step.
        EXPECT_EQ(f(QStringLiteral("TypID")).asInteger(), 3);
        t().deleteRecord();
    }
}

TEST_F(FormExchangeTest, TheFileHasTheHeaderCrLfAndCommaDecimals) {
    addForm(QStringLiteral("K1"), [&] {
        f(QStringLiteral("RandOben")).setValue(12.5);
        // Stored with a bare LF; the file must have CR LF in its place.
        f(QStringLiteral("Formular")).setValue(QStringLiteral("x\ny"));
    });
    expectExported(QStringLiteral("K1"));
    exportCurrent();
    QFile file(fileOf(QStringLiteral("K1")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Header with format 4, then the key and the type 3 that addForm sets.
    EXPECT_TRUE(bytes.startsWith("1\r\n0\r\n2\r\nVelmarix\r\n4\r\nK1\r\n3\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n12,5\r\n"));
    // The text, its line end, then the form-feed line that closes it.
    EXPECT_TRUE(bytes.contains("\r\nx\r\ny\r\n\x0c\r\n"));
    // An empty line in the file is CR LF twice, which has a CR between the two LFs. Two adjacent
    // LFs would mean that a line end was written without its CR.
    EXPECT_FALSE(bytes.contains("\n\n"));
}

TEST_F(FormExchangeTest, ALoneFormFeedLineInTheTextEndsItThere) {
    // The stored text is "a", a form-feed line and "b". In the file that line looks just like the
    // end mark, so the texts after it move on by one field.
    addForm(QStringLiteral("FF"),
            [&] { f(QStringLiteral("Formular")).setValue(QStringLiteral("a\r\n\x0c\r\nb")); });
    expectExported(QStringLiteral("FF"));
    exportCurrent();
    t().deleteRecord();
    ASSERT_EQ(vx::printforms::ImportFormularFile(t(), fileOf(QStringLiteral("FF"))).status,
              ImportStatus::Saved);
    ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("FF")}));
    EXPECT_EQ(f(QStringLiteral("Formular")).asString(), QStringLiteral("a"));
    // What followed the mark is read as the next text, up to the mark that writeFile added after
    // "b".
    EXPECT_EQ(f(QStringLiteral("Initialisierung")).asString(), QStringLiteral("b"));
}

TEST_F(FormExchangeTest, AFormat3FileLeavesTheLaterFieldsAlone) {
    // The values a format 3 file cannot carry are set beforehand, so that an overwrite which
    // touched them would show.
    addForm(QStringLiteral("F3"), [&] {
        f(QStringLiteral("String0")).setValue(QStringLiteral("alt"));
        f(QStringLiteral("Initialisierung")).setValue(QStringLiteral("init alt"));
        f(QStringLiteral("TabellenNummer")).setValue(10);
    });
    const QString path = writeFile("f3.frm", header(3), body(3, "F3"));
    // The key exists already, so the import asks; Yes is the button for overwriting.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Formular F3 bereits vorhanden!"),
                   DialogResult::Yes);
    ASSERT_EQ(vx::printforms::ImportFormularFile(t(), path).status, ImportStatus::Saved);
    ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("F3")}));
    // Formats 2 and 3 brought these two fields, so a format 3 file sets them.
    EXPECT_EQ(f(QStringLiteral("DirectPrint")).asInteger(), 1);
    EXPECT_EQ(f(QStringLiteral("EtikettenVerteilung")).asInteger(), 1);
    // From here on the fields belong to format 4 and keep what addForm stored.
    EXPECT_EQ(f(QStringLiteral("String0")).asString(), QStringLiteral("alt"));
    EXPECT_EQ(f(QStringLiteral("Initialisierung")).asString(), QStringLiteral("init alt"));
    EXPECT_EQ(f(QStringLiteral("TabellenNummer")).asInteger(), 10);
    EXPECT_EQ(f(QStringLiteral("Formular")).asString(), QStringLiteral("{W1}"));
    // The form-feed line within the help is kept and not taken as its end.
    EXPECT_EQ(f(QStringLiteral("Hilfe")).asString(), QStringLiteral("h1\r\n\x0c\r\nh2"));
    EXPECT_EQ(f(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Hand"));
    ASSERT_FALSE(dialogs.transcript().empty());
    // The order of the captions matters, because they stand for Yes, No and Cancel in turn.
    EXPECT_EQ(dialogs.transcript().back().buttonTexts,
              (QStringList{"Überschreiben", "Umbenennen", "Abbrechen"}));
}

TEST_F(FormExchangeTest, TheFirstLineDecidesTheFormatOrRefuses) {
    struct Case {
        const char* name;
        QStringList header;
        const char* error;  // nullptr: none
        ImportStatus status;
        int directPrint;  // -1: no record
    };
    // A foreign program number and an unreadable format fail with a message, a 0 stops without
    // one, and a title line alone is read as format 1.
    const Case cases[] = {
        {"programm2",
         {"2", "0", "1", "x", "4"},
         "Falsche ProgrammID (2)!",
         ImportStatus::Failed,
         -1},
        {"null", {"0", "0", "1", "x", "4"}, nullptr, ImportStatus::Cancelled, -1},
        {"format",
         {"1", "0", "1", "x", "vier"},
         "'vier' ist kein gültiger Integerwert",
         ImportStatus::Failed,
         -1},
        {"titel", {"Velmarix Version 4.2"}, nullptr, ImportStatus::Saved, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A header of one line is the title of a format 1 file, so the body must have the shape of
        // that format too.
        const int format = c.header.size() == 1 ? 1 : 4;
        const QString path =
            writeFile(QString::fromLatin1(c.name) + ".frm", c.header, body(format, "NEU"));
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        EXPECT_EQ(vx::printforms::ImportFormularFile(t(), path).status, c.status);
        const bool found = t().locate(QStringLiteral("IDa"), {QStringLiteral("NEU")});
        // A record may exist only in the case that was saved; the refused files must not have left
        // one behind.
        EXPECT_EQ(found, c.directPrint >= 0);
        if (found) {
            // Format 1 carries no DirectPrint: the line after the layout fields is the text.
            EXPECT_TRUE(f(QStringLiteral("DirectPrint")).isNull());
            EXPECT_EQ(f(QStringLiteral("Formular")).asString(), QStringLiteral("{W1}"));
            t().deleteRecord();
        }
    }
}

TEST_F(FormExchangeTest, ATypeOutsideTheListKeepsTheTypeLettersAreReported) {
    struct Case {
        const char* typ;
        const char* error;
        int expected;
    };
    // 7 lies in the range from 1 to 31 and is taken. 32 is just past it and is dropped without a
    // message, and "ab" is reported; both leave the stored 3.
    const Case cases[] = {
        {"7", nullptr, 7}, {"32", nullptr, 3}, {"ab", "Ungültiger Formulartyp ab!", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        addForm(QStringLiteral("TY"));
        const QString path = writeFile("typ.frm", header(4), body(4, "TY", c.typ));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Formular TY bereits vorhanden!"),
                       DialogResult::Yes);
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        const auto r = vx::printforms::ImportFormularFile(t(), path);
        EXPECT_EQ(r.status, ImportStatus::Saved);  // the import goes on
        // typ tells the caller about a type taken from the file, so it stays 0 when the record
        // kept its own.
        EXPECT_EQ(r.typ, c.expected == 7 ? 7 : 0);
        ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("TY")}));
        EXPECT_EQ(f(QStringLiteral("TypID")).asInteger(), c.expected);
        // The line after the type still went to its own field, so the rejected value was consumed.
        EXPECT_EQ(f(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Hand"));
        t().deleteRecord();
    }
}

TEST_F(FormExchangeTest, NumbersReadWithEitherDecimalPoint) {
    struct Case {
        const char* text;
        double expected;
    };
    // "1.250" shows that a point is read as a decimal sign and not as a thousands mark when there
    // is no comma.
    const Case cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"1.250", 1.25}, {"7", 7.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList b = body(4, "NR");
        b[5] = QString::fromLatin1(c.text);  // RandOben
        const QString path = writeFile("nr.frm", header(4), b);
        // No dialog is expected, as the record of the previous round has been deleted.
        ASSERT_EQ(vx::printforms::ImportFormularFile(t(), path).status, ImportStatus::Saved);
        ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("NR")}));
        EXPECT_DOUBLE_EQ(f(QStringLiteral("RandOben")).asFloat(), c.expected);
        t().deleteRecord();
    }
}

TEST_F(FormExchangeTest, AnUnreadableValueCancelsTheRecord) {
    QStringList b = body(4, "BAD");
    b[4] = QStringLiteral("zehn");  // SchriftGroesse
    const QString path = writeFile("bad.frm", header(4), b);
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler beim Laden des Formulares!"));
    // The key is new, so the record had already been appended when the bad value came up. Browse
    // state and the missing key below show that it was cancelled.
    EXPECT_EQ(vx::printforms::ImportFormularFile(t(), path).status, ImportStatus::Failed);
    EXPECT_EQ(t().state(), State::Browse);
    EXPECT_FALSE(t().locate(QStringLiteral("IDa"), {QStringLiteral("BAD")}));
}

TEST_F(FormExchangeTest, AnExistingKeyIsOverwrittenRenamedOrLeft) {
    struct Case {
        DialogResult answer;
        ImportStatus status;
        State state;
        const char* bezeichnung;  // of the record under the key afterwards
    };
    // One row for each button: overwriting changes the stored name, while renaming and stopping
    // leave "Alt" in place.
    const Case cases[] = {
        {DialogResult::Yes, ImportStatus::Saved, State::Browse, "Hand"},
        {DialogResult::No, ImportStatus::Renamed, State::Insert, "Alt"},
        {DialogResult::Cancel, ImportStatus::Cancelled, State::Browse, "Alt"},
    };
    const QString path = writeFile("dup.frm", header(4), body(4, "DUP"));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The record is made anew each round, since the last step of the loop deletes it.
        addForm(QStringLiteral("DUP"),
                [&] { f(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Alt")); });
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Formular DUP bereits vorhanden!"),
                       c.answer);
        EXPECT_EQ(vx::printforms::ImportFormularFile(t(), path).status, c.status);
        EXPECT_EQ(t().state(), c.state);
        if (c.state == State::Insert) {
            // The new record waits with the file's values for a key of its own.
            EXPECT_EQ(f(QStringLiteral("IDa")).asString(), QStringLiteral("DUP"));
            EXPECT_EQ(f(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Hand"));
            // Drops the unsaved record, so that locate and deleteRecord below work on the stored
            // one.
            t().cancel();
        }
        ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("DUP")}));
        EXPECT_EQ(f(QStringLiteral("Bezeichnung")).asString(), QString::fromLatin1(c.bezeichnung));
        t().deleteRecord();
    }
}

TEST_F(FormExchangeTest, CharactersOutsideTheCodePageAreReportedAndTheNameStaysInTheFolder) {
    // The path part must vanish from the file name, and Ł is a letter Windows-1252 does not have.
    // In "Łódź" it has no place for Ł and ź either, but it does have ó.
    addForm(QStringLiteral("../Ł"), [&] {
        f(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Łódź"));
        f(QStringLiteral("Hilfe")).setValue(QStringLiteral("ok"));
    });
    expectExported(QStringLiteral("Ł"));
    // IDa is optional in the pattern because it depends on what the table keeps of the key. The
    // end anchor makes sure that no field after Bezeichnung is named.
    dialogs.expectMatch(MessageKind::Warning,
                        QRegularExpression(QStringLiteral("\n(IDa, )?Bezeichnung$")));
    const auto r = exportCurrent();
    ASSERT_TRUE(r.written);
    EXPECT_TRUE(r.lostCharacters.contains(QStringLiteral("Bezeichnung")));
    EXPECT_FALSE(r.lostCharacters.contains(QStringLiteral("Hilfe")));
    // The file lies directly in the exchange folder although the key began with "../".
    EXPECT_EQ(QFileInfo(r.path).absolutePath(), QFileInfo(folder()).absoluteFilePath());
    // The file name keeps the Ł, which only the content of the file cannot hold.
    EXPECT_EQ(QFileInfo(r.path).fileName(), QStringLiteral("Ł.frm"));
}

TEST_F(FormExchangeTest, ImportNeedsTheFormRight) {
    // Takes back the right that the fixture granted.
    vx::core::BenutzerRechte().ModulFormulare = false;
    const QString path = writeFile("recht.frm", header(4), body(4, "R"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_EQ(vx::printforms::ImportFormularFile(t(), path).status, ImportStatus::Failed);
    EXPECT_FALSE(t().locate(QStringLiteral("IDa"), {QStringLiteral("R")}));
    // Refused before any file is asked for.
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    // No file choice has been scripted here, so the refusal has to come before the chooser.
    EXPECT_EQ(vx::printforms::ImportFormular(t(), dm->Datenpfad, dm->programDir()).status,
              ImportStatus::Failed);
    vx::core::BenutzerRechte().ModulFormulare = true;
    // Answers the chooser with the file written above; the key is still free, so no question
    // follows.
    dialogs.expectFiles({path});
    EXPECT_EQ(vx::printforms::ImportFormular(t(), dm->Datenpfad, dm->programDir()).status,
              ImportStatus::Saved);
    // The chooser offers the exchange folder, which the file written above made.
    const auto& shown = dialogs.transcript().back();
    EXPECT_EQ(shown.caption, QStringLiteral("Wählen Sie ein Formular aus ..."));
    // An import that succeeds shows no message, so the last dialog recorded is the chooser itself.
    EXPECT_EQ(shown.text, folder());
}

}  // namespace

namespace {

TEST_F(FormExchangeTest, FilesThatCannotBeOpenedOrFoldersThatCannotBeMadeChangeNothing) {
    // A path that does not exist; the message carries the system's number 2 for it.
    const QString missing = QDir(dm->Datenpfad).filePath(QStringLiteral("fehlt.frm"));
    dialogs.expect(MessageKind::Error,
                   u'"' + QDir::toNativeSeparators(missing) + QStringLiteral("\"\nIO-Error 2"));
    EXPECT_EQ(vx::printforms::ImportFormularFile(t(), missing).status, ImportStatus::Failed);

    // A file where the folder should be: nothing is written.
    const QString blocked = QDir(dm->Datenpfad).filePath(QStringLiteral("block&"));
    QDir().mkpath(blocked);
    // A plain file named like the exchange folder makes creating that folder impossible.
    QFile file(QDir(blocked).filePath(QStringLiteral("Formulare")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    addForm(QStringLiteral("X"));
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("^Verzeichnis konnte nicht angelegt werden!\n")));
    // The default writer is enough, since the export stops before the header is written.
    EXPECT_FALSE(vx::printforms::ExportFormular(t(), blocked, {}).written);
}

}  // namespace

// A file that cannot be read whole changes nothing and says why; nothing is asked first.
TEST_F(FormExchangeTest, AFaultyFileIsRefusedAndTheFormStays) {
    addForm(QStringLiteral("CUT"), [&] { f(QStringLiteral("Bezeichnung")).setValue("alt"); });
    // The intact file as bytes. The cases cut or alter it, and the end of the test writes it back
    // unchanged.
    const QByteArray whole = ((header(4) + body(4, "CUT")).join(kCrLf) + kCrLf).toLatin1();
    // Cut within the line values, inside the form text, and before the last text's end.
    const qsizetype formText = whole.indexOf("{W1}");
    const qsizetype lastText = whole.indexOf("unter");
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut in half", whole.left(whole.size() / 2), "ist unvollständig"},
        {"cut in the form text", whole.left(formText + 3), "ist unvollständig"},
        {"cut before the last text ends", whole.left(lastText + 5), "ist unvollständig"},
        {"NUL byte", QByteArray(whole).replace("Hand", QByteArray("Ha\0d", 4)),
         "enthält in Zeile 8 ein Nullzeichen!"},
        {"5 MB key",
         ((header(4) + body(4, QString(5 * 1024 * 1024, u'K'))).join(kCrLf) + kCrLf).toLatin1(),
         "^Der Schlüssel in Zeile 6 der Datei .* ist länger als \\d+ Zeichen!$"},
    };
    QDir().mkpath(folder());
    const QString path = QDir(folder()).filePath(QStringLiteral("kaputt.frm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // Only the error is scripted. The key exists in the table, so a question about overwriting
        // would come unannounced.
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QString::fromUtf8(c.message)));
        EXPECT_EQ(vx::printforms::ImportFormularFile(t(), path).status, ImportStatus::Failed);
        // Nothing pending means that the expected message did appear.
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(t().state(), State::Browse);
        // Read again from the table, so that the checks below see the stored record.
        t().refresh();
        ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("CUT")}));
        EXPECT_EQ(f(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("alt"));
        EXPECT_EQ(f(QStringLiteral("TypID")).asInteger(), 3);
    }
    // The whole file still reads.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole);
    file.close();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Formular CUT bereits vorhanden!"),
                   DialogResult::Yes);
    EXPECT_EQ(vx::printforms::ImportFormularFile(t(), path).status, ImportStatus::Saved);
    // Read without a new locate, as the import leaves the table on the record it saved.
    EXPECT_EQ(f(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Hand"));
}
