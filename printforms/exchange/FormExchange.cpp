/*
 * Writes one form or text module record to a Windows-1252 text file and reads such a file back
 * into its table. Both directions walk the same list of slots, which fixes the order of the
 * fields, the layout of each and the format number that first carries it. Import loads and checks
 * the whole file in memory, then asks the user about an existing key, and only after that begins
 * an edit or append, which it posts, cancels or leaves open for renaming.
 */
#include "printforms/exchange/FormExchange.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/Switches.h"
#include "core/tools/AnsiTextFile.h"
#include "core/tools/FolderCheck.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <cerrno>
#include <optional>
#include <vector>

namespace vx::printforms {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFormFeed = QString(QChar(12));

// How a field is laid out in the file.
enum class Layout {
    Line,  // one line
    Text,  // its lines, then a line holding the form-feed character
    Rest,  // its lines up to the end of the file
};

// One field at its place in the file. A reader skips the slot without consuming a line when the
// file's format number is below fromFormat.
struct Slot {
    QString field;
    int fromFormat = 1;
    Layout layout = Layout::Line;
};

// The order of the calls is the order in the file, so moving an entry makes existing files read
// into the wrong fields. A new field needs a format number above the present one, and
// kFormatFormular has to rise with it.
std::vector<Slot> formularSlots() {
    std::vector<Slot> s;
    const auto add = [&s](const QString& field, int format = 1, Layout layout = Layout::Line) {
        s.push_back({field, format, layout});
    };
    for (const char* name : {"IDa", "TypID", "Bezeichnung", "SchriftArt", "SchriftGroesse",
                             "RandOben", "RandUnten", "RandLinks", "RandRechts"})
        add(QString::fromLatin1(name));
    // All of Tab1 to Tab20 come first, then TabText1 to TabText20; the two are not interleaved.
    for (const char* prefix : {"Tab", "TabText"})
        for (int i = 1; i <= 20; ++i)
            add(QString::fromLatin1(prefix) + QString::number(i));
    for (const char* name : {"PosDruckenBis", "FussDruckenAb", "PosZusammenhalten", "AbstandRechts",
                             "ZeilenAbstand", "Ausrichtung"})
        add(QString::fromLatin1(name));
    add(QStringLiteral("DirectPrint"), 2);
    add(QStringLiteral("EtikettenVerteilung"), 3);
    // These count from 0 to 9, unlike the Tab fields, and add 40 lines that a file below format 4
    // does not have.
    for (const char* prefix : {"Integer", "Float", "String", "Date"})
        for (int i = 0; i <= 9; ++i)
            add(QString::fromLatin1(prefix) + QString::number(i), 4);
    for (const char* name :
         {"AuswahlFeld1", "Auswahl1", "AuswahlFeld2", "Auswahl2", "DateiAusgabe", "TabellenNummer"})
        add(QString::fromLatin1(name), 4);
    // The texts follow every single-line field, whatever their format. In a format 1 file this
    // text therefore starts right after the Ausrichtung line, in a format 4 file 48 lines later.
    add(QStringLiteral("Formular"), 1, Layout::Text);
    add(QStringLiteral("Initialisierung"), 4, Layout::Text);
    add(QStringLiteral("Unterbereiche"), 4, Layout::Text);
    // Has to stay last: it has no end mark and takes whatever is left of the file.
    add(QStringLiteral("Hilfe"), 1, Layout::Rest);
    return s;
}

// Multilingual sits between the key and the name, so the line after the key is Bezeichnung in a
// format 1 file and Multilingual in a format 2 file.
std::vector<Slot> textbausteinSlots() {
    return {{QStringLiteral("IDa")},
            {QStringLiteral("Multilingual"), 2},
            {QStringLiteral("Bezeichnung")},
            {QStringLiteral("Text"), 1, Layout::Rest}};
}

// A file name in a message, with "&" doubled so the box shows it as one character.
QString shown(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&")) + u'"';
}

void ioError(const QString& path, int number) {
    ui::showError(shown(path) + QStringLiteral("\nIO-Error ") + QString::number(number));
}

// Memo texts are kept with any line break; the file has CR LF.
QString withCrLf(QString text) {
    // CR LF is reduced to LF before lone CRs are handled; otherwise each CR LF would count as two
    // breaks. "a\r\nb\rc\nd" ends up with exactly three CR LF.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(u'\n', kCrLf);
}

// What differs between the two kinds of file, so that writeFile and readFile serve both. The
// format here is used for writing only; reading goes by the number in the file.
struct Kind {
    QString noun;       // "Formular " / "Textbaustein " before the key
    QString extension;  // "frm"
    QString loadError;  // the failure of setting or saving
    int format = 0;     // written in the header
    std::vector<Slot> slots;
};

Kind formularKind() {
    return {QStringLiteral("Formular "), QStringLiteral("frm"),
            QStringLiteral("Fehler beim Laden des Formulares!"), kFormatFormular, formularSlots()};
}

Kind textbausteinKind() {
    return {QStringLiteral("Textbaustein "), QStringLiteral("frt"),
            QStringLiteral("Fehler beim Laden des Textbausteins!"), kFormatTextbaustein,
            textbausteinSlots()};
}

// Writes the record the table stands on. The result has written set only after the file was
// finished; on an earlier return path is filled if the file name had already been formed.
ExportResult writeFile(db::Table& table, const QString& dataFolder, const ExchangeWriter& writer,
                       const Kind& kind) {
    ExportResult result;
    const QString folder = FormsExchangeFolder(dataFolder);
    // The user has already been told when this fails, so the return adds no message of its own.
    if (!core::CheckDirectory(folder, true))
        return result;
    // The key names the file; cleaned, it cannot leave the folder.
    const QString name = core::cleanFileName(table.fieldByName(QStringLiteral("IDa")).asString()) +
                         u'.' + kind.extension;
    const QString path = QDir(folder).filePath(name);
    result.path = path;
    // Compares the folder of the finished path with the intended one. A key that still led
    // elsewhere after cleaning is reported as "IO-Error 2" (ENOENT) before any file is opened.
    if (QFileInfo(path).absoluteDir() != QDir(folder)) {
        ioError(path, ENOENT);
        return result;
    }
    core::AnsiTextFile file;
    // Cleared so that the number shown after a failed open does not stem from an earlier call.
    errno = 0;
    if (!file.open(path)) {
        ioError(path, errno);
        return result;
    }
    // Five header lines: program number, "0", edition, title, format. readFile relies on this
    // count, as it skips the middle three unseen and takes the fifth as the format.
    for (const QString& line :
         {QString::number(kProgrammID), QStringLiteral("0"), QString::number(writer.modus),
          writer.title, QString::number(kind.format)})
        file.writeLine(line);
    for (const Slot& slot : kind.slots) {
        const db::Field& f = table.fieldByName(slot.field);
        // A text gets a line end even if it already finishes with one. "a\r\n" is written as "a"
        // and an empty line, and joining these two on import gives "a\r\n" again; an empty text
        // becomes one empty line and returns empty.
        QString text = slot.layout == Layout::Line ? f.asString() : withCrLf(f.asString()) + kCrLf;
        if (slot.layout == Layout::Line)
            text += kCrLf;
        if (slot.layout == Layout::Text)
            text += kFormFeed + kCrLf;
        // A false result marks the field as having lost characters and the loop goes on, because
        // the remaining fields must still be written for the file to be readable.
        if (!file.write(text))
            result.lostCharacters << slot.field;
    }
    // Taken before finish, so that an error met while writing is shown in preference to one
    // reported by finish.
    const QString failure = file.errorString();
    if (!file.finish(true)) {
        ui::showError((failure.isEmpty() ? file.errorString() : failure) +
                      QStringLiteral("\nFehler beim Schreiben der Datei ") + shown(path) +
                      QStringLiteral("!"));
        return result;
    }
    result.written = true;
    ui::showInformation(QStringLiteral("Formular in ") + shown(path) +
                        QStringLiteral(" exportiert."));
    // Only a warning after the success message: the file stands and written remains true.
    if (!result.lostCharacters.isEmpty())
        ui::showWarning(QStringLiteral("Diese Felder enthalten Zeichen, die die Datei im "
                                       "Zeichensatz Windows-1252 nicht aufnehmen kann; sie "
                                       "stehen dort als \"?\":\n") +
                        result.lostCharacters.join(QStringLiteral(", ")));
    return result;
}

// The lines of a file, each without its line end.
class Lines {
public:
    // Takes the list over by move; the object is a cursor over it, and a copy has a position of
    // its own.
    explicit Lines(QStringList lines) : lines_(std::move(lines)) {}
    bool atEnd() const { return at_ >= lines_.size(); }
    // Past the end this gives an empty string, the same as for an empty line. Callers that must
    // tell the two apart ask atEnd first.
    QString next() { return atEnd() ? QString() : lines_[at_++]; }
    // The number of the line read last, counted from 1.
    int lineNumber() const { return int(at_); }
    // Past a text up to its form-feed line; false when the file ends first.
    bool skipText() {
        while (!atEnd())
            if (next() == kFormFeed)
                return true;
        return false;
    }
    // Up to a form-feed line (dropped) or the end.
    QString text() {
        // The parts are joined without a trailing break, which undoes the line end writeFile put
        // after the text. The end of the file also ends the text, but readFile has ruled that case
        // out through complete.
        QStringList part;
        while (!atEnd()) {
            const QString line = next();
            if (line == kFormFeed)
                break;
            part << line;
        }
        return part.join(kCrLf);
    }

private:
    QStringList lines_;
    qsizetype at_ = 0;
};

// The whole file as lines, or nothing after a message when it cannot be opened. An empty file
// gives one empty line, not an empty list.
std::optional<QStringList> readLines(const QString& path) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // When the system left no error number, the QFile error code is shown in its place.
        ioError(path, errno ? errno : int(file.error()));
        return std::nullopt;
    }
    QStringDecoder decode("windows-1252");
    QString content = decode(file.readAll());
    // Split at LF and freed of a CR afterwards, so files with CR LF and with bare LF read alike.
    QStringList lines = content.split(u'\n');
    // The line end of the last line would yield an extra empty entry: "a\r\nb\r\n" splits into
    // three parts but has two lines. A last line without a line end is kept.
    if (content.endsWith(u'\n'))
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// A number as the file has it: "12,5" as written by a German installation, "12.5" by another.
double fileNumber(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    // The comma decides. "12,5" gives 12.5 and "1.250,5" gives 1250.5 by German rules, while
    // "1.250" has no comma and gives 1.25, so a point alone is never a thousands mark.
    if (t.contains(u','))
        return QLocale(QLocale::German, QLocale::Germany).toDouble(t, ok);
    return QLocale::c().toDouble(t, ok);
}

// The field types whose text setField parses itself, because their decimal sign depends on who
// wrote the file. Other types take the text through setText.
bool isFloat(const db::Field& f) {
    return f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency ||
           f.dataType() == db::FieldType::BCD;
}

void setField(db::Field& f, const QString& text, const QString& loadError) {
    if (!isFloat(f)) {
        f.setText(text);
        return;
    }
    // An empty line clears the field to null; it does not become 0 and is not an error.
    if (text.trimmed().isEmpty()) {
        f.clear();
        return;
    }
    bool ok = false;
    const double value = fileNumber(text, &ok);
    // The exception leaves the field loop of readFile, whose handler cancels the record and shows
    // the message.
    if (!ok)
        throw db::DbError(db::ErrorCode::InvalidValue, loadError, f.fieldName());
    f.setValue(value);
}

// Whether the file holds every section its format has after the key; a file that ends early
// (cut off, a copy that stopped) would leave a form half read.
bool complete(Lines lines, const Kind& kind, int format) {
    // Works on its own copy of the lines, so the caller's position stays just behind the key and
    // the fields can be read from there afterwards. It counts lines and form-feed marks only; the
    // values are judged later.
    for (const Slot& slot : kind.slots) {
        // The key has been read before the call. After it, a format 1 file needs 54 single lines,
        // a format 3 file 56 and a format 4 file 102.
        if (slot.fromFormat > format || slot.field == u"IDa")
            continue;
        switch (slot.layout) {
            case Layout::Line:
                if (lines.atEnd())
                    return false;
                lines.next();
                break;
            case Layout::Text:
                if (!lines.skipText())
                    return false;
                break;
            case Layout::Rest:
                // The last section may be empty or absent, so reaching it is enough.
                return true;
        }
    }
    return true;
}

// The number of the first line holding a NUL character, 0 when none does.
int lineWithNul(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(QChar(u'\0')))
            return int(i) + 1;
    return 0;
}

// Every check on the content of the file comes before the table is touched or a question is asked,
// so a faulty file leaves the record as it was. From append or edit on, a failure is undone by
// cancel. A status of Cancelled is the default and comes without a message.
ImportResult readFile(db::Table& table, const QString& path, const Kind& kind) {
    ImportResult result;
    std::optional<QStringList> content = readLines(path);
    if (!content) {
        result.status = ImportStatus::Failed;
        return result;
    }
    // Done on all lines before any is interpreted, so the message can name the line even if it
    // lies deep in a text.
    if (const int nul = lineWithNul(*content)) {
        ui::showError(QStringLiteral("Die Datei ") + shown(path) +
                      QStringLiteral(" enthält in Zeile %1 ein Nullzeichen!").arg(nul));
        result.status = ImportStatus::Failed;
        return result;
    }
    Lines lines(std::move(*content));
    // Stays 1 when the first line is not a number, as in a file that starts with a title instead
    // of a program number.
    int format = 1;
    const QString first = lines.next();
    bool ok = false;
    const int id = first.trimmed().toInt(&ok);
    if (ok) {
        // A number of 0 or below ends the import as Cancelled without a message.
        if (id <= 0)
            return result;
        if (id != kProgrammID) {
            ui::showError(QStringLiteral("Falsche ProgrammID (") + first + QStringLiteral(")!"));
            result.status = ImportStatus::Failed;
            return result;
        }
        // The lines "0", edition and title are passed over without a check.
        for (int i = 0; i < 3; ++i)
            lines.next();
        const QString formatLine = lines.next();
        format = formatLine.trimmed().toInt(&ok);
        if (!ok) {
            ui::showError(u'\'' + formatLine + QStringLiteral("' ist kein gültiger Integerwert"));
            result.status = ImportStatus::Failed;
            return result;
        }
    }
    // A format-1 file opens with an older program's title line, skipped above.
    if (lines.atEnd()) {
        // Nothing follows the header, so there is no key. An empty file ends here too: its one
        // empty line is taken for the title.
        ui::showError(kind.loadError);
        result.status = ImportStatus::Failed;
        return result;
    }
    // Taken as it stands, without trimming, since it is compared with the stored keys and stored
    // itself.
    result.key = lines.next();
    // A key is never cut to its field: a shorter one would name another form.
    const int keySize = table.fieldByName(QStringLiteral("IDa")).size();
    if (keySize > 0 && result.key.size() > keySize) {
        ui::showError(
            QStringLiteral("Der Schlüssel in Zeile %1 der Datei ").arg(lines.lineNumber()) +
            shown(path) + QStringLiteral(" ist länger als %1 Zeichen!").arg(keySize));
        // The overlong key is not handed on to the caller.
        result.key.clear();
        result.status = ImportStatus::Failed;
        return result;
    }
    if (!complete(lines, kind, format)) {
        ui::showError(QStringLiteral("Die Datei ") + shown(path) +
                      QStringLiteral(" ist unvollständig: sie endet vor ihrem letzten "
                                     "Abschnitt!"));
        result.status = ImportStatus::Failed;
        return result;
    }
    try {
        // Must come before locate, which moves to another record. If it throws, the import ends as
        // Failed with no record begun.
        table.checkBrowseMode();
    } catch (const std::exception&) {
        result.status = ImportStatus::Failed;
        return result;
    }
    bool renamed = false;
    // Leaves the table on the existing record; the edit below works on that record, so nothing in
    // between may move the cursor.
    const bool exists = table.locate(QStringLiteral("IDa"), {result.key});
    if (exists) {
        const ui::DialogResult answer = ui::askWithButtons(
            kind.noun + result.key + QStringLiteral(" bereits vorhanden!"),
            ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
            {QStringLiteral("Überschreiben"), QStringLiteral("Umbenennen"),
             QStringLiteral("Abbrechen")});
        // An answer other than the two buttons, such as closing the box, counts as stopping. No
        // record has been opened yet, so there is nothing to undo.
        if (answer != ui::DialogResult::Yes && answer != ui::DialogResult::No)
            return result;
        renamed = answer == ui::DialogResult::No;
    }
    try {
        if (exists && !renamed)
            table.edit();
        else
            table.append();
        // Reads in the order writeFile wrote. Each slot must take exactly its own lines, also when
        // the value is rejected, or all later fields shift.
        for (const Slot& slot : kind.slots) {
            if (slot.fromFormat > format)
                continue;
            db::Field& f = table.fieldByName(slot.field);
            if (slot.field == u"IDa") {
                // The only slot that takes no line here, as the key was consumed before the
                // question.
                f.setText(result.key);
            } else if (slot.layout == Layout::Text) {
                f.setValue(lines.text());
            } else if (slot.layout == Layout::Rest) {
                // A module's text also ends at a form-feed line; a form's help runs to the end.
                QStringList rest;
                while (!lines.atEnd()) {
                    const QString line = lines.next();
                    if (line == kFormFeed && slot.field == u"Text")
                        break;
                    rest << line;
                }
                f.setValue(rest.join(kCrLf));
            } else if (slot.field == u"TypID") {
                const QString line = lines.next();
                // A type that is not a number is reported and the import goes on. A number outside
                // 1 to 31 is dropped silently. In both cases an overwritten record keeps its type
                // and result.typ stays 0.
                const int typ = line.trimmed().toInt(&ok);
                if (!ok)
                    ui::showError(QStringLiteral("Ungültiger Formulartyp ") + line +
                                  QStringLiteral("!"));
                else if (typ >= 1 && typ <= 31) {
                    f.setAsInteger(typ);
                    result.typ = typ;
                }
            } else if (slot.field == u"Multilingual") {
                // An unreadable value counts as 0 and does not fail the import.
                const int value = lines.next().trimmed().toInt(&ok);
                f.setAsInteger(ok ? value : 0);
            } else {
                setField(f, lines.next(), kind.loadError);
            }
        }
        // Returns before post: the table stays in insert state under a key that already exists,
        // and the caller's user has to change it and save, or cancel.
        if (renamed) {
            result.status = ImportStatus::Renamed;
            return result;
        }
        table.post();
        result.status = ImportStatus::Saved;
    } catch (const std::exception&) {
        // Checked because the exception may come from edit or append itself, when there is no open
        // record to cancel. The cancel comes before the message, so the table is already back when
        // the box shows.
        if (table.state() == db::State::Edit || table.state() == db::State::Insert)
            table.cancel();
        ui::showError(kind.loadError);
        result.status = ImportStatus::Failed;
    }
    return result;
}

// Form texts name files the engine writes and deletes: only the form module's right brings them in.
bool refusedWithoutFormRight() {
    if (core::BenutzerRechte().ModulFormulare)
        return false;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    return true;
}

// True, after a message, when the text module table has an open edit or insert. Export would write
// unsaved values, and import needs the table for a record of its own.
bool refusedWhileEditing(db::Table& formularTBS) {
    if (formularTBS.state() != db::State::Edit && formularTBS.state() != db::State::Insert)
        return false;
    ui::showInformation(QStringLiteral("Sie müssen den aktuellen Textbaustein erst speichern"));
    return true;
}

}  // namespace

QString FormsExchangeFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("Formulare"));
}

ExportResult ExportFormular(db::Table& formulare, const QString& dataFolder,
                            const ExchangeWriter& writer) {
    return writeFile(formulare, dataFolder, writer, formularKind());
}

ExportResult ExportTextbaustein(db::Table& formularTBS, const QString& dataFolder,
                                const ExchangeWriter& writer) {
    if (refusedWhileEditing(formularTBS))
        return {};
    // The order matters: the key field is only looked at once the table is known to be open and to
    // hold a record.
    if (!formularTBS.isOpen() || formularTBS.isEmpty() ||
        formularTBS.fieldByName(QStringLiteral("IDa")).asString().isEmpty()) {
        ui::showError(QStringLiteral("Kein Textbaustein zum Export vorhanden!"));
        return {};
    }
    return writeFile(formularTBS, dataFolder, writer, textbausteinKind());
}

QString ChooseExchangeFile(bool textbaustein, const QString& dataFolder,
                           const QString& programFolder) {
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Open;
    request.caption = textbaustein ? QStringLiteral("Wählen Sie einen Textbaustein aus ...")
                                   : QStringLiteral("Wählen Sie ein Formular aus ...");
    request.filter = textbaustein ? QStringLiteral("Formular-Textbausteine (*.frt)")
                                  : QStringLiteral("Formulare (*.frm)");
    const QString forms = FormsExchangeFolder(dataFolder);
    request.folder = QDir(forms).exists() ? forms : programFolder;
    // Both importers share the folder last chosen in this run.
    request.profile = QStringLiteral("FormularImport");
    // An empty list from the dialog gives an empty string, which the importers take as cancelled.
    return ui::dialogs().chooseFiles(request).value(0);
}

ExchangeWriter ProgramExchangeWriter() {
    return {core::switches().System.Modus, core::programVersionTitle()};
}

ImportResult ImportFormularFile(db::Table& formulare, const QString& path) {
    // Checked here as well as in ImportFormular, because this function can be called directly with
    // a path.
    if (refusedWithoutFormRight())
        return {ImportStatus::Failed, {}, 0};
    return readFile(formulare, path, formularKind());
}

ImportResult ImportTextbausteinFile(db::Table& formularTBS, const QString& path) {
    if (refusedWhileEditing(formularTBS))
        return {ImportStatus::Failed, {}, 0};
    return readFile(formularTBS, path, textbausteinKind());
}

ImportResult ImportFormular(db::Table& formulare, const QString& dataFolder,
                            const QString& programFolder) {
    // Asked before the chooser opens, so a user without the right does not pick a file in vain.
    if (refusedWithoutFormRight())
        return {ImportStatus::Failed, {}, 0};
    const QString path = ChooseExchangeFile(false, dataFolder, programFolder);
    return path.isEmpty() ? ImportResult{} : ImportFormularFile(formulare, path);
}

ImportResult ImportTextbaustein(db::Table& formularTBS, const QString& dataFolder,
                                const QString& programFolder) {
    // An open edit is refused before the chooser appears, and ImportTextbausteinFile asks again
    // after it.
    if (refusedWhileEditing(formularTBS))
        return {ImportStatus::Failed, {}, 0};
    const QString path = ChooseExchangeFile(true, dataFolder, programFolder);
    return path.isEmpty() ? ImportResult{} : ImportTextbausteinFile(formularTBS, path);
}

}  // namespace vx::printforms
