/*
 * Reads and changes INI files while leaving untouched lines byte for byte as they were. parse()
 * splits the bytes into lines, each with its raw bytes, decoded text and line end, and classify()
 * marks sections and keys; lookups then search these lines through findKey(). Setters change lines
 * in memory only, and save() writes them out. update() does loading, editing and saving under one
 * lock file and is what the static write functions use. error_ keeps the reason for the last
 * failure.
 */
#include "core/settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace vx::core {

namespace {

// The UTF-8 byte order mark. It is three bytes long, which is the 3 that parse() and
// readsBackInItsEncoding() cut off.
constexpr char kBom[] = "\xEF\xBB\xBF";

// How a reader takes the bytes after the byte order mark: UTF-8 when they are, else Windows-1252.
IniFile::Encoding encodingOf(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end is an error, not a character still to come.
    QStringDecoder probe(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder knows about errors only after decoding, so the text is produced and thrown away.
    // Plain ASCII bytes count as UTF-8.
    const QString probed = probe.decode(bytes);
    Q_UNUSED(probed);
    return probe.hasError() ? IniFile::Encoding::Windows1252 : IniFile::Encoding::Utf8;
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// The length check keeps a lone quote character from being both the opening and the closing one.
// Both ends must be the same kind of quote.
bool isQuoted(const QString& text) {
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

// Takes off one pair only, so a value that formatValue() wrapped because it had quotes of its own
// gets those back.
QString unquote(const QString& text) {
    return isQuoted(text) ? text.mid(1, text.size() - 2) : text;
}

// A value that would not read back as written (surrounding blanks or quotes) is quoted; line
// breaks would start a new line of the file and become blanks.
QString formatValue(QString value) {
    // The pair is replaced first so that it becomes one blank, not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    // value() trims and then unquotes, and this undoes both. The value "x" with its quotes is
    // written as ""x"" and read back as "x"; a value with a leading blank keeps it inside the
    // quotes.
    if (value != value.trimmed() || isQuoted(value))
        return u'"' + value + u'"';
    return value;
}

// `wanted` as a caller spells it: the file's names are read trimmed, so it is compared trimmed.
bool sameName(const QString& name, const QString& wanted) {
    return name.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

}  // namespace

bool IniFile::load(const QString& path) {
    *this = IniFile();
    QFile file(path);
    // A missing file is a success with no lines and existed_ still false, so reads give their
    // defaults and a later save creates the file.
    if (!file.exists())
        return true;
    existed_ = true;
    // A path that exists but cannot be read is a failure. Treating it as empty would let update()
    // replace its content with just the new entries.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                     .arg(path, QFileInfo(path).isDir() ? QStringLiteral("ein Verzeichnis")
                                                        : file.errorString());
        return false;
    }
    parse(file.readAll());
    return true;
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    ini.existed_ = true;
    ini.parse(bytes);
    return ini;
}

// Adds to lines_ and expects it to be empty: load() resets the object first and fromBytes() starts
// with a new one.
void IniFile::parse(const QByteArray& input) {
    QByteArray bytes = input;
    bom_ = bytes.startsWith(kBom);
    if (bom_)
        bytes.remove(0, 3);

    // Judged on the whole content without the mark. The result stays with the object, and changed
    // lines are written in the same encoding.
    encoding_ = encodingOf(bytes);
    QStringDecoder decoder = encoding_ == Encoding::Utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                                         : QStringDecoder("windows-1252");

    // CR and LF never occur inside a character in either encoding, so the bytes split into lines
    // first and each line is decoded on its own.
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && bytes[i] != '\r' && bytes[i] != '\n')
            ++i;
        Line line;
        line.raw = bytes.mid(start, i - start);
        if (i < n) {
            // "\r\n" counts as one line end, a single CR or LF as one too. For "a=1\r\nb=2" the
            // first line ends at 3, its end is two bytes long and the next line starts at 5.
            const bool crlf = bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n';
            line.end = bytes.mid(i, crlf ? 2 : 1);
        }
        line.text = decoder.decode(line.raw);
        classify(line);
        lines_.push_back(std::move(line));
        // The line has been moved into the vector, so its end is read from there.
        start = i + (lines_.back().end.size());
        if (lines_.back().end.isEmpty())
            break;
    }
}

// Sets kind and name from the text alone, so it also serves for newly built lines and for trying
// out names.
void IniFile::classify(Line& line) {
    const QString trimmed = line.text.trimmed();
    line.kind = LineKind::Other;
    line.name.clear();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = LineKind::Section;
        // Without a closing bracket the rest of the line is the name: "[A" and "[A] x" both give
        // A.
        line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return;
    }
    const qsizetype eq = trimmed.indexOf(u'=');
    // A line that starts with "=" has no name and stays Other. There is no special case for a
    // leading semicolon: ";a=1" is a key named ";a", which a search for "a" does not match.
    if (eq > 0) {
        const QString key = trimmed.left(eq).trimmed();
        if (!key.isEmpty()) {
            line.kind = LineKind::Key;
            line.name = key;
        }
    }
}

// Tests names by building the lines they would give and classifying them. A section "a]b" would
// come back as "a", a key "a=b" as "a", and a key starting with "[" as a section, so all three are
// refused. An empty key is refused too, an empty section name is not.
bool IniFile::namesReadBack(const QString& section, const QString& key) {
    if (hasLineBreak(section) || hasLineBreak(key))
        return false;
    Line sectionLine;
    sectionLine.text = u'[' + section + u']';
    classify(sectionLine);
    Line keyLine;
    keyLine.text = key + u'=';
    classify(keyLine);
    return sectionLine.name == section.trimmed() && keyLine.kind == LineKind::Key &&
           keyLine.name == key.trimmed();
}

QByteArray IniFile::toBytes() const {
    QByteArray out;
    if (bom_)
        out += kBom;
    for (const Line& line : lines_) {
        // Only changed lines are encoded again; the others go out as the bytes that were read,
        // even those that did not decode well.
        out += line.changed ? encodeLine(line.text) : line.raw;
        out += line.end;
    }
    return out;
}

// Returns the first match in file order, or -1. A section that appears twice is searched in both
// places, and keys above the first section are never found.
int IniFile::findKey(const QString& section, const QString& key) const {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == LineKind::Key && sameName(line.name, key))
            return int(i);
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int i = findKey(section, key);
    if (i < 0)
        return std::nullopt;
    const QString& text = lines_[size_t(i)].text;
    // Cuts at the first "=", so "a=b=c" has the value "b=c".
    return unquote(text.mid(text.indexOf(u'=') + 1).trimmed());
}

bool IniFile::hasSection(const QString& section) const {
    for (const Line& line : lines_) {
        if (line.kind == LineKind::Section && sameName(line.name, section))
            return true;
    }
    return false;
}

// The default stands in only for a missing key; a key with nothing after "=" gives an empty
// string.
QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

int IniFile::readInt(const QString& section, const QString& key, int def) const {
    const std::optional<QString> v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const int n = v->toInt(&ok, 10);
    // Text that is not entirely a decimal number, such as "12x", gives the default, as does a
    // number too large for int.
    return ok ? n : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    const std::optional<QString> v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const int n = v->toInt(&ok, 10);
    // Any number other than 0 is true. Words such as "true" are not numbers and give the default.
    return ok ? n != 0 : def;
}

QDate IniFile::readDate(const QString& section, const QString& key, const QDate& def) const {
    const std::optional<QString> v = value(section, key);
    if (!v)
        return def;
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate d = QDate::fromString(*v, format);
        if (d.isValid())
            return d;
    }
    const QDate iso = QDate::fromString(*v, Qt::ISODate);
    return iso.isValid() ? iso : def;
}

// New lines take the first line end found in the file; a file without any gets "\n".
QByteArray IniFile::newLineEnd() const {
    for (const Line& line : lines_) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return QByteArrayLiteral("\n");
}

QByteArray IniFile::encodeLine(const QString& text) const {
    if (encoding_ == Encoding::Utf8)
        return text.toUtf8();
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

// Tests the whole text in one go and looks at single characters only after a failure, to name them
// in the message.
bool IniFile::encodable(const QString& text, const QString& section, const QString& key) {
    if (encoding_ != Encoding::Windows1252)
        return true;
    QStringEncoder whole("windows-1252");
    const QByteArray encoded = whole.encode(text);
    Q_UNUSED(encoded);
    if (!whole.hasError())
        return true;
    // The file keeps its encoding: what it cannot hold is refused and named, never replaced.
    QString refused;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two QChars. They are tested together, as half
        // a pair could not be encoded on its own.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        QStringEncoder encoder("windows-1252");
        const QByteArray probed = encoder.encode(ch);
        Q_UNUSED(probed);
        if (encoder.hasError() && !refused.contains(ch))
            refused += ch;
        i += n - 1;
    }
    error_ = QStringLiteral(
                 "Die Einstellungsdatei ist in Windows-1252 geschrieben und kann die "
                 "Zeichen \"%1\" von [%2] %3 nicht aufnehmen.")
                 .arg(refused, section, key);
    return false;
}

// Guards against a change that would flip the encoding guess on the next load. Say one line holds
// the byte FC and another C3 A4: removing the first leaves bytes that are valid UTF-8, and the two
// characters of C3 A4 would then be read as one.
bool IniFile::readsBackInItsEncoding(const QString& section, const QString& key) {
    if (encoding_ != Encoding::Windows1252)
        return true;
    QByteArray bytes = toBytes();
    if (bom_)
        bytes.remove(0, 3);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return true;  // the same text in either encoding
    if (encodingOf(bytes) == Encoding::Windows1252)
        return true;
    // Without the lines only Windows-1252 can read, the file would be taken for UTF-8 and the
    // letters of its other lines would change.
    error_ = QStringLiteral(
                 "Die Einstellungsdatei ist in Windows-1252 geschrieben und würde nach der "
                 "Änderung von [%1] %2 als UTF-8 gelesen; ihre übrigen Einträge würden sich "
                 "ändern.")
                 .arg(section, key);
    return false;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // A copy of all lines, because whether the change is acceptable shows only on the finished
    // content. On refusal the old lines come back.
    std::vector<Line> before = lines_;
    if (!changeValue(section, key, value))
        return false;
    if (!readsBackInItsEncoding(section, key)) {
        lines_ = std::move(before);
        return false;
    }
    return true;
}

bool IniFile::changeValue(const QString& section, const QString& key, const QString& value) {
    if (!namesReadBack(section, key)) {
        error_ = QStringLiteral("Ungültiger Name in der Einstellungsdatei: [%1] %2")
                     .arg(section.simplified(), key.simplified());
        return false;
    }
    const QString formatted = formatValue(value);
    const int found = findKey(section, key);
    if (found >= 0) {
        Line& line = lines_[size_t(found)];
        // Keeps the indentation and the spelling of the key as they are in the file. Blanks after
        // "=" are lost: "  Key = old" becomes "  Key =new".
        const QString text = line.text.left(line.text.indexOf(u'=') + 1) + formatted;
        if (!encodable(text, section, key))
            return false;
        line.text = text;
        line.changed = true;
        return true;
    }
    const bool newSection = !hasSection(section);
    // Checked before any line is touched. The section name is included only when its header has to
    // be written as well.
    if (!encodable(key + u'=' + formatted + (newSection ? section : QString()), section, key))
        return false;

    Line keyLine;
    keyLine.text = key + u'=' + formatted;
    keyLine.end = newLineEnd();
    keyLine.changed = true;
    classify(keyLine);

    // The key goes after the last non-blank line of the first section of that name.
    size_t insertAt = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Section || !sameName(lines_[i].name, section))
            continue;
        // Starts at the header, so in an empty section the key goes right below it. With [A], x=1,
        // a blank line and [B], last is 1 and the key is inserted at 2, leaving the blank line
        // before [B].
        size_t last = i;
        for (size_t j = i + 1; j < lines_.size() && lines_[j].kind != LineKind::Section; ++j) {
            if (!lines_[j].text.trimmed().isEmpty())
                last = j;
        }
        insertAt = last + 1;
        break;
    }

    std::vector<Line> added;
    // insertAt is also the end of the file when the section exists and is the last one; newSection
    // keeps a second header from being added then.
    if (insertAt == lines_.size() && newSection) {
        Line sectionLine;
        sectionLine.text = u'[' + section + u']';
        sectionLine.end = keyLine.end;
        sectionLine.changed = true;
        classify(sectionLine);
        added.push_back(std::move(sectionLine));
    }
    added.push_back(std::move(keyLine));
    // A last line without a line end would otherwise run into the new one: "x=1" and "y=2" would
    // become "x=1y=2".
    if (insertAt > 0 && lines_[insertAt - 1].end.isEmpty())
        lines_[insertAt - 1].end = added.front().end;
    lines_.insert(lines_.begin() + qsizetype(insertAt), std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    return true;
}

bool IniFile::setInt(const QString& section, const QString& key, int value) {
    return setValue(section, key, QString::number(value));
}

bool IniFile::setBool(const QString& section, const QString& key, bool value) {
    return setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::setDate(const QString& section, const QString& key, const QDate& value) {
    // An invalid date gives an empty text, which readDate() later answers with its default.
    return setValue(section, key, value.toString(QStringLiteral("dd.MM.yyyy")));
}

// QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves the
// old file in place. A writer passed in must return the number of bytes written.
bool IniFile::save(const QString& path, const Writer& writer) {
    const QByteArray bytes = toBytes();
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else {
        const qint64 written = writer ? writer(file, bytes) : file.write(bytes);
        // A short write is a failure too: the file must never be renamed into place cut off.
        if (written != bytes.size()) {
            reason = written < 0 ? file.errorString()
                                 : QStringLiteral("nur %1 von %2 Bytes geschrieben")
                                       .arg(written)
                                       .arg(bytes.size());
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        }
    }
    if (reason.isEmpty())
        return true;
    error_ = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, reason);
    return false;
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    // False means either that the key was not there or that removing it was refused. Clearing the
    // error first lets update() tell the two apart.
    error_.clear();
    std::vector<Line> before = lines_;
    bool found = false;
    // Removes repeated keys as well, since findKey() would otherwise find the next one and the
    // entry would still have a value.
    for (int i = findKey(section, key); i >= 0; i = findKey(section, key)) {
        lines_.erase(lines_.begin() + i);
        found = true;
    }
    if (found && !readsBackInItsEncoding(section, key)) {
        lines_ = std::move(before);
        return false;
    }
    return found;
}

bool IniFile::update(const QString& path, const QList<IniEdit>& edits, QString* error,
                     int lockWaitMs, const Writer& writer) {
    // Held until the function returns, so loading, editing and saving form one step for others
    // that use the same lock file.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs)) {
        if (error) {
            *error = lock.error() == QLockFile::LockFailedError
                         ? QStringLiteral("Die Datei %1 ist von einem anderen Programm gesperrt.")
                               .arg(path)
                         : QStringLiteral("Die Datei %1 kann nicht gesperrt werden.").arg(path);
        }
        return false;
    }
    IniFile ini;
    bool ok = ini.load(path);
    // Edits apply in order and in memory. The first failure ends the loop and nothing is saved, so
    // the file gets all edits or none. An empty list still saves, which creates a missing file.
    for (qsizetype i = 0; ok && i < edits.size(); ++i) {
        const IniEdit& e = edits[i];
        // A key that was not there is no error; one that cannot go is.
        ok = e.remove ? ini.removeKey(e.section, e.key) || ini.error_.isEmpty()
                      : ini.setValue(e.section, e.key, e.value);
        if (!ok)
            ini.error_ =
                QStringLiteral("Die Datei %1 wurde nicht geändert: %2").arg(path, ini.error_);
    }
    if (ok)
        ok = ini.save(path, writer);
    if (!ok && error)
        *error = ini.errorString();
    return ok;
}

bool IniFile::writeString(const QString& path, const QString& section, const QString& key,
                          const QString& value, QString* error) {
    return update(path, {{section, key, value}}, error);
}

bool IniFile::writeInt(const QString& path, const QString& section, const QString& key, int value,
                       QString* error) {
    return update(path, {{section, key, QString::number(value)}}, error);
}

bool IniFile::writeBool(const QString& path, const QString& section, const QString& key, bool value,
                        QString* error) {
    // The same 1 and 0 that setBool() writes, which readBool() turns back.
    return update(path, {{section, key, value ? QStringLiteral("1") : QStringLiteral("0")}}, error);
}

bool IniFile::writeDate(const QString& path, const QString& section, const QString& key,
                        const QDate& value, QString* error) {
    return update(path, {{section, key, value.toString(QStringLiteral("dd.MM.yyyy"))}}, error);
}

}  // namespace vx::core
