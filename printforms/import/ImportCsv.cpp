/*
 * Imports a text file into a table by running the form's lines once for each data line. run()
 * first reads the key definition and then checks the whole file, so a refused file leaves the
 * table and earlier log files untouched. After that importLine finds or appends the record,
 * runFormText lets the form fill it and save posts it. The steps share the run object, which
 * carries the key, the current column and the skip flag between this class and the form engine. A
 * line that is not imported does not end the loop; that happens when the engine's Running flag
 * goes false.
 */
#include "printforms/import/ImportCsv.h"

#include "core/tools/TextTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/conditions/ColumnCommands.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vx::printforms {

namespace {

// Import files are UTF-8 when they are valid UTF-8, else Windows-1252.
QString decodeImportText(const QByteArray& bytes) {
    // The bytes are tried as UTF-8 first because Windows-1252 text with umlauts is rarely valid
    // UTF-8, while the reverse test would accept nearly anything.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

// The lines of the file, each with the number of the file line it starts on; a quoted value may
// hold line breaks, so a line whose quotes are still open goes on in the next one. `openAt` is
// the file line of a quote the file leaves open, 0 when every quote is closed.
std::vector<ImportLine> fileLines(const QString& text, QChar quote, int& openAt) {
    // "\r\n" stands first in the pattern, so that it counts as one break and not as two with an
    // empty line between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList physical = text.split(breaks);
    // A break at the end of the file leaves an empty last piece, which is no line of its own.
    if (!physical.isEmpty() && physical.last().isEmpty())
        physical.removeLast();
    std::vector<ImportLine> lines;
    lines.reserve(std::size_t(physical.size()));
    openAt = 0;
    const bool quoted = !quote.isNull() && quote != u' ';
    bool open = false;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        const QString& line = physical.at(i);
        // Appended in place: a quote left open near the top must not copy the rest each time.
        if (open)
            lines.back().text.append(QStringLiteral("\r\n")).append(line);
        else
            lines.push_back({line, int(i) + 1});
        if (quoted && line.count(quote) % 2 != 0)
            open = !open;
    }
    if (open)
        openAt = lines.back().number;
    return lines;
}

// The file line of the first NUL character, 0 when there is none.
int lineOfNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(u'\0'));
    if (at < 0)
        return 0;
    const QStringView before = QStringView(text).left(at);
    return int(before.count(u'\n') + before.count(u'\r') - before.count(u"\r\n")) + 1;
}

// A key as a message shows it: a long one shortened.
QString shownKey(const QString& key) {
    constexpr qsizetype kShown = 40;
    return key.size() > kShown ? key.left(kShown) + QStringLiteral("...") : key;
}

QString withoutTrailingBlanks(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

// The field that holds the key. Tables other than 10 and 20 are found through the address they
// belong to, so their key is the number of that address.
QString keyFieldOf(int tableNumber) {
    switch (tableNumber) {
        case 10:
            return QStringLiteral("ID");
        case 20:
            return QStringLiteral("IDa");
        default:
            return QStringLiteral("AdresseID");
    }
}

// Table 20 has text keys, which stay text even if they are all digits, so that "007" does not
// become 7. For the others a key that is no number is passed on as text.
QVariant keyValue(int tableNumber, const QString& key) {
    if (tableNumber == 20)
        return key;
    bool ok = false;
    const int n = key.toInt(&ok);
    return ok ? QVariant(n) : QVariant(key);
}

}  // namespace

QString importLogPath(const QString& importFile) {
    return importFile + QStringLiteral(".log");
}

QString importProtocolPath(const QString& importFile) {
    return importFile + QStringLiteral(".csv");
}

// The separator goes in front of the field, so the line must already hold its earlier columns. A
// null or blank quote character means no quoting.
QString AppendCsvField(const QString& line, const QString& field, QChar separator, QChar quote) {
    const bool quoted = !quote.isNull() && quote != u' ' && !field.trimmed().isEmpty();
    return line + separator + (quoted ? quote + field + quote : field);
}

// One object serves one import: the counts and the key flags are not reset, so a second run would
// add to the first.
ImportCsv::ImportCsv(ImportRun& run, ImportSetup setup, QStringList formLines, QString tabelle)
    : r_(run),
      setup_(std::move(setup)),
      formLines_(std::move(formLines)),
      tabelle_(std::move(tabelle)) {}

// Does nothing until openFiles has created the log, so it may be called at any time.
void ImportCsv::writeLog(const QString& text) {
    if (logFile_)
        logFile_->write((text + QStringLiteral("\r\n")).toUtf8());
}

void ImportCsv::addSummary(const QString& text) {
    writeLog(text);
    summary_ += QStringLiteral(",\r") + text;
}

// Settles where keys come from. An empty definition leaves the mode at None, and records are then
// appended without a key from the import. N or n starts generated keys, and anything else must
// begin with a column number. It runs before the target is opened, so it may use just the table
// number and the ports.
bool ImportCsv::readKeySpec() {
    EngineState& e = r_.engine;
    const int n = r_.targetNumber;
    const QString kind =
        r_.ports.recordKindName ? r_.ports.recordKindName(n, true) : QString::number(n);
    QString spec = setup_.keySpec.trimmed();
    if (spec.isEmpty())
        return true;
    if (spec.startsWith(u'N') || spec.startsWith(u'n')) {
        if (n == 11 || n == 12)
            return FormularError(e,
                                 QStringLiteral("Für den Import von ") + kind +
                                     QStringLiteral(" muß eine Spalte mit dem Primärschlüssel "
                                                    "angegeben werden!\rDieser kann nicht neu "
                                                    "erzeugt werden"),
                                 {}, true);
        // A capital N also asks for the protocol file, a small n does not.
        protocol_ = spec.startsWith(u'N');
        counter_ = spec.mid(1).trimmed();
        if (n == 20)
            counter_ = counter_.toUpper();
        if (counter_.isEmpty() && n == 20)
            return FormularError(e,
                                 QStringLiteral("Beim fortlaufenden Primärschlüssel in der "
                                                "ersten Zeile des Formulars fehlt der "
                                                "Anfangswert"),
                                 {}, true);
        // An empty start value is allowed where the address number range can stand in for it; the
        // counter then stays empty and importLine sets no key itself.
        if (counter_.isEmpty() && !(r_.ports.addressNumberRange && r_.ports.addressNumberRange()))
            return FormularError(e,
                                 QStringLiteral("In den Einstellungen ist keine Adressnummer für "
                                                "die automatische Vergabe hinterlegt.\rDaher "
                                                "müssen Sie in der ersten Zeile des Formulars "
                                                "einen Anfangswert angeben"),
                                 {}, true);
        keyMode_ = KeyMode::Generated;
        return true;
    }
    for (auto [marker, flag] : {std::pair{QStringLiteral(";A"), &onlyNew_},
                                std::pair{QStringLiteral(";E"), &onlyExisting_}}) {
        // The markers are cut out before the rest is split at the semicolon, so "3;E" becomes
        // column 3 with no column commands.
        const qsizetype at = spec.indexOf(marker, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            *flag = true;
            spec.remove(at, marker.size());
        }
    }
    // Both restrictions at once restrict nothing.
    if (onlyNew_ && onlyExisting_)
        onlyNew_ = onlyExisting_ = false;
    const qsizetype semi = spec.indexOf(u';');
    bool ok = false;
    // Without a semicolon semi is -1, and left(-1) returns the whole text.
    keyColumn_ = spec.left(semi).trimmed().toInt(&ok);
    if (semi >= 0)
        keyCommands_ = spec.mid(semi + 1);
    if (!ok || keyColumn_ < 1)
        return FormularError(e,
                             QStringLiteral("Die Spaltennummer für den Primärschlüssel ist "
                                            "ungültig"),
                             formLines_.value(0), true);
    // This test comes after the two flags have cancelled each other, so tables 11 and 12 also
    // refuse a definition that holds both.
    if ((n == 11 || n == 12) && !onlyNew_)
        return FormularError(e,
                             QStringLiteral("Beim Import von ") + kind +
                                 QStringLiteral(" können nur neue Datensätze importiert "
                                                "werden!\rEs wird auch nicht geprüft, ob ein "
                                                "Datensatz bereits vorhanden ist"),
                             {}, true);
    keyMode_ = KeyMode::Column;
    return true;
}

// Creates the log, and the protocol file if the key definition asked for one. Both overwrite what
// an earlier import of the same file left, which is why run() calls this after its checks.
bool ImportCsv::openFiles() {
    const auto create = [this](const QString& path, const char* message,
                               std::unique_ptr<QIODevice>& out) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The error code is stored before the message is raised, while the file object still
            // exists.
            r_.engine.LineDescription =
                QStringLiteral("IO-Error ") + QString::number(int(file->error()));
            return FormularError(r_.engine, QString::fromUtf8(message), path, true);
        }
        out = std::move(file);
        return true;
    };
    if (!create(importLogPath(setup_.fileName), "Fehler beim Erzeugen der LOG-Datei", logFile_))
        return false;
    return !protocol_ || create(importProtocolPath(setup_.fileName),
                                "Fehler beim Erzeugen der Protokoll-Datei", protocolFile_);
}

bool ImportCsv::run(QIODevice& input) {
    EngineState& e = r_.engine;
    const int n = r_.targetNumber;
    if (!isImportTable(n))
        return FormularError(e, importRefusal(r_, n), {}, true);
    if (!readKeySpec())
        return false;
    r_.target = r_.ports.target ? r_.ports.target(n) : nullptr;
    if (!r_.target)
        return FormularError(e, importRefusal(r_, n), {}, true);
    db::Table& target = *r_.target;
    // The target's filter and index come back however the import ends.
    db::ViewGuard view(target);
    // Existing records are looked up by key, so a filter must not hide any of them.
    target.setFiltered(false);
    target.setIndexName({});
    // The whole file is checked before the first record is written: a file the import
    // cannot read to its end imports nothing.
    const QString text = decodeImportText(input.readAll());
    if (const int nul = lineOfNul(text))
        return FormularError(
            e, QStringLiteral("Die Importdatei enthält in Zeile %1 ein Nullzeichen").arg(nul), {},
            true);
    int openAt = 0;
    const std::vector<ImportLine> lines = fileLines(text, setup_.quote, openAt);
    if (openAt > 0)
        return FormularError(e,
                             QStringLiteral("Das Anführungszeichen in Zeile %1 der Importdatei "
                                            "wird nicht geschlossen")
                                 .arg(openAt),
                             {}, true);
    const std::size_t firstData = std::size_t(std::max(0, setup_.startLine - 1));
    // Keys are checked for the data lines alone, as headings hold column names.
    if (keyMode_ == KeyMode::Column)
        for (std::size_t at = firstData; at < lines.size(); ++at)
            if (!checkKey(lines[at]))
                return false;
    if (!openFiles())
        return false;
    r_.fieldErrorCount = 0;
    r_.askFieldErrors = true;
    r_.log = [this](const QString& line) { writeLog(line); };

    std::size_t at = 0;
    // Heading lines go to the protocol with "Index" as the title of the added key column.
    for (; at < lines.size() && at < firstData; ++at)
        if (protocolFile_)
            protocolFile_->write((AppendCsvField(lines[at].text, QStringLiteral("Index"),
                                                 setup_.separator, setup_.quote) +
                                  QStringLiteral("\r\n"))
                                     .toUtf8());
    // The result of importLine is not used, since a skipped or failed line is no reason to stop.
    for (; at < lines.size() && e.Running; ++at)
        importLine(lines[at].text);

    // Under "only existing", counts_.created holds the new records that were passed over, hence
    // the other verb. With tabelle_ "Adressen", 3 new and 2 changed records read "3 neue Adressen
    // importiert", then "2 vorhandene geändert".
    QString first = QString::number(counts_.created) + QStringLiteral(" neue ") + tabelle_ + u' ' +
                    (onlyExisting_ ? QStringLiteral("ignoriert") : QStringLiteral("importiert"));
    writeLog(first);
    summary_ = first;
    if (keyMode_ == KeyMode::Column) {
        const QString second =
            QString::number(counts_.existing) + QStringLiteral(" vorhandene ") +
            (onlyNew_ ? QStringLiteral("ignoriert") : QStringLiteral("geändert"));
        addSummary(second);
    }
    const std::pair<int, const char*> extra[] = {
        {counts_.skippedNew, " neue übersprungen"},
        {counts_.skippedExisting, " vorhandene übersprungen"},
        {counts_.failed, " Datensätze fehlerhaft"},
        {r_.fieldErrorCount, " Fehler bei der Feldzuweisung"},
    };
    // These counts appear just when they are not 0, unlike the first lines of the summary.
    for (const auto& [count, text] : extra)
        if (count != 0)
            addSummary(QString::number(count) + QString::fromUtf8(text));
    summary_ += u'.';
    ui::showInformation(summary_);
    // The callback holds this object, so it is taken out of the run before the object can go away.
    r_.log = {};
    logFile_.reset();
    protocolFile_.reset();
    return e.Running;
}

// Handles one data line from its key to the posted record. True means the record was saved; false
// covers skipped lines as well as errors, and the counts tell them apart.
bool ImportCsv::importLine(const QString& line) {
    EngineState& e = r_.engine;
    db::Table& target = *r_.target;
    const int n = r_.targetNumber;
    ++counts_.lines;
    if (r_.ports.progress)
        r_.ports.progress(counts_.lines);
    r_.rebuildMatchCode = false;
    state_ = RecordState::None;
    r_.keyText.clear();

    if (keyMode_ == KeyMode::Column) {
        const QString key = keyOf(line);
        // A line without a key counts in lines alone. Running is tested too because a column
        // command may have stopped the run.
        if (key.isEmpty() || !e.Running)
            return false;
        r_.keyText = key;
    } else if (keyMode_ == KeyMode::Generated && !counter_.isEmpty()) {
        // A leading '>' marks a counter that ran past its last value. It is seen when the next
        // line needs a key, so the last valid key is still used.
        if (counter_.startsWith(u'>')) {
            FormularError(e,
                          QStringLiteral("Der höchste Wert für den Primärschlüssel wurde "
                                         "erreicht"),
                          counter_, true);
            return false;
        }
        r_.keyText = counter_;
        // The counter moves on before the record is saved, so a line that fails or is skipped
        // leaves a gap in the keys.
        counter_ = core::IncrementTextAt(counter_, int(counter_.size()));
    }

    r_.recordNew = true;
    const QString keyField = keyFieldOf(n);
    if (n == 11 || n == 12) {
        db::Table* addresses = r_.ports.addressLookup ? r_.ports.addressLookup() : nullptr;
        // The address must exist already; without it the line is dropped and enters none of the
        // result counts.
        if (!addresses || !addresses->locate(QStringLiteral("ID"), {keyValue(10, r_.keyText)}))
            return false;
    } else if (!r_.keyText.isEmpty()) {
        // An empty key skips this lookup and goes straight to a new record.
        if (target.locate(keyField, {keyValue(n, r_.keyText)})) {
            if (r_.ports.debugger && r_.ports.debugMessage)
                r_.ports.debugMessage(QStringLiteral("Primärschlüssel gefunden ") + r_.keyText);
            // A generated key must be unused, because editing the record found would overwrite
            // data that has nothing to do with this line.
            if (keyMode_ == KeyMode::Generated) {
                FormularError(e, QStringLiteral("Datensatz mit diesem Index bereits vorhanden"),
                              r_.keyText, true);
                return false;
            }
            if (onlyNew_) {
                // Counted as existing although nothing changes; the summary then says "ignoriert".
                ++counts_.existing;
                return false;
            }
            target.edit();
            r_.recordNew = false;
            state_ = RecordState::Changed;
        } else if (r_.ports.debugger && r_.ports.debugMessage) {
            r_.ports.debugMessage(QStringLiteral("Primärschlüssel NICHT gefunden: ") + r_.keyText);
        }
    }
    if (r_.recordNew) {
        if (onlyExisting_) {
            ++counts_.created;
            return false;
        }
        target.append();
        state_ = RecordState::New;
        // The key is set before the form's lines run, so they work on a record that already has
        // it.
        if (!r_.keyText.isEmpty())
            target.fieldByName(keyField).setValue(keyValue(n, r_.keyText));
    }

    if (!runFormText(line)) {
        // Drops the half-filled record, so that the next line does not start with this one still
        // open. The state is checked first, as there may be nothing left to cancel.
        if (target.state() == db::State::Edit || target.state() == db::State::Insert)
            target.cancel();
        return false;
    }
    if (n == 10) {
        db::Field& mc = target.fieldByName(QStringLiteral("MatchCode"));
        // Done after the form has run, when the names and the town are filled in. A match code
        // from the file stays unless a rebuild was asked for.
        if ((mc.asString().isEmpty() || r_.rebuildMatchCode) && r_.ports.matchCode)
            mc.setAsString(
                r_.ports.matchCode(target.fieldByName(QStringLiteral("Name1")).asString(),
                                   target.fieldByName(QStringLiteral("Name2")).asString(),
                                   target.fieldByName(QStringLiteral("Ort")).asString()));
    }
    if (!save())
        return false;
    if (protocolFile_) {
        QString key = r_.keyText;
        // Without a key from the import, the field is read after the post, when the record has its
        // final value.
        if (key.isEmpty())
            key = target.fieldByName(keyField).asString();
        protocolFile_->write(
            (AppendCsvField(line, key, setup_.separator, setup_.quote) + QStringLiteral("\r\n"))
                .toUtf8());
    }
    // Counted after the save, so a failed record appears under failed alone.
    if (state_ == RecordState::New)
        ++counts_.created;
    else if (state_ == RecordState::Changed)
        ++counts_.existing;
    return true;
}

QString ImportCsv::keyOf(const QString& line) {
    QString rest = line;
    QString key;
    // Each call cuts one field off the front of rest, and the last one cut is the key: for column
    // 3 of a;b;c;d these are a, b and c.
    for (int i = 0; i < keyColumn_; ++i)
        key = core::CutNextField(rest, setup_.separator, setup_.quote, true);
    key = key.trimmed();
    // In column mode the commands run twice for a data line, once in checkKey and once in
    // importLine, and each time they may stop the engine.
    if (!key.isEmpty() && !keyCommands_.isEmpty())
        ApplyColumnCommands(r_.engine, key, keyCommands_);
    return key;
}

bool ImportCsv::checkKey(const ImportLine& line) {
    EngineState& e = r_.engine;
    const QString key = keyOf(line.text);
    if (!e.Running)
        return false;
    // A line without a key is passed over, as the import does.
    if (key.isEmpty())
        return true;
    const int n = r_.targetNumber;
    bool fits = true;
    // Text keys must fit the field, where a size of 0 or less sets no limit. Other keys must be
    // whole numbers in the int range: "4711" passes, "12a" and "3000000000" do not.
    if (n == 20) {
        const int size = r_.target->fieldByName(keyFieldOf(n)).size();
        fits = size <= 0 || key.size() <= size;
    } else {
        key.toInt(&fits);
    }
    if (fits)
        return true;
    return FormularError(
        e,
        QStringLiteral("Ungültiger Primärschlüssel in Zeile %1 der Importdatei").arg(line.number),
        shownKey(key), true);
}

// Walks through the form's lines for one record. A line starting with {W moves on to the next
// column, and the lines after it work on that column's text. False tells importLine to cancel the
// record.
bool ImportCsv::runFormText(const QString& line) {
    EngineState& e = r_.engine;
    int section = 0;
    r_.skipLine = false;
    r_.fieldText.clear();
    r_.collection.clear();
    QString rest = line;
    try {
        for (qsizetype i = 0; i < formLines_.size() && e.Running; ++i) {
            const QString& formLine = formLines_.at(i);
            if (formLine.startsWith(QStringLiteral("{W"))) {
                ++section;
                r_.collection.clear();
                // Blanks at the end are cut off, those at the start stay part of the value.
                r_.fieldText = withoutTrailingBlanks(
                    core::CutNextField(rest, setup_.separator, setup_.quote, true));
            } else if ((section > 0 || state_ == RecordState::New) && r_.ports.runLine) {
                // Lines before the first {W are section 0 and run for new records alone, so a
                // changed record keeps what they would set. Line numbers passed to the port start
                // at 1.
                e.CurrentArea = section;
                r_.ports.runLine(int(i) + 1, formLine);
            }
            // Tested after every form line, so that the lines after a skip no longer touch the
            // record.
            if (r_.skipLine) {
                if (state_ == RecordState::New)
                    ++counts_.skippedNew;
                else
                    ++counts_.skippedExisting;
                state_ = RecordState::None;
                return false;
            }
        }
    } catch (const std::exception& ex) {
        FormularError(e, QString::fromLocal8Bit(ex.what()) + QStringLiteral("\rFehler beim Import"),
                      {}, true);
        return false;
    }
    return e.Running;
}

// Posts the record and turns a failure into a count and a log entry, so one bad record does not
// end the import unless the user chooses so.
bool ImportCsv::save() {
    db::Table& target = *r_.target;
    QString failure;
    try {
        target.post();
        return true;
    } catch (const db::DbError& ex) {
        failure = ex.message();
    } catch (const std::exception& ex) {
        failure = QString::fromLocal8Bit(ex.what());
    }
    if (target.state() == db::State::Edit || target.state() == db::State::Insert)
        target.cancel();
    ++counts_.failed;
    state_ = RecordState::None;
    writeLog(QStringLiteral("PostError ") + r_.keyText + QStringLiteral(": ") + failure);
    // After "Ignorieren" the question is no longer asked, but failures are still counted and
    // logged.
    if (askSaveErrors_ && r_.ports.choose) {
        const std::optional<int> choice = r_.ports.choose(
            QStringLiteral("FEHLER: ") + failure,
            {QStringLiteral("&Weiter"), QStringLiteral("&Ignorieren"),
             QStringLiteral("&Abbrechen")},
            {QStringLiteral("Speichert den Datensatz nicht, fährt aber mit dem Import fort."),
             QStringLiteral("Speichert den Datensatz nicht, fährt mit dem Import fort und meldet "
                            "keine weiteren Speicherfehler."),
             QStringLiteral("Bricht den Import ab.")},
            0);
        if (choice == 1)
            askSaveErrors_ = false;
        else if (choice != 0)
            r_.engine.Running = false;
    }
    return false;
}

}  // namespace vx::printforms
