// A settings file read, written back and read again keeps its bytes and every value, and one
// edited key reads back as written while all the others keep theirs.
#include "core/settings/IniFile.h"
#include "fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>
#include <utility>
#include <vector>

using vx::core::IniFile;
using vx::fuzz::require;

namespace {

using Name = std::pair<QString, QString>;

// The section and key names the lines of the file spell, as a reader would look them up.
std::vector<Name> namesIn(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid byte anywhere makes the whole text be decoded again as windows-1252, not just
    // the line it stands in.
    if (utf8.hasError())
        text = QStringDecoder("windows-1252").decode(bytes);
    std::vector<Name> names;
    QString section;
    // The pair "\r\n" is tried first and so counts as one line break.
    for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // "[abc] x" has its bracket at 4 and gives "abc". Without a closing bracket the rest
            // of the line is the name.
            section = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
            // Only the first "=" separates, so "a=b=c" names "a", and a line that begins with "="
            // names nothing. Keys before the first section get an empty section name.
            names.emplace_back(section, line.left(eq).trimmed());
        }
    }
    return names;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString section = QString::fromStdString(input.ConsumeRandomLengthString(12));
    const QString key = QString::fromStdString(input.ConsumeRandomLengthString(12));
    const QString value = QString::fromStdString(input.ConsumeRandomLengthString(24));
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const IniFile first = IniFile::fromBytes(bytes);
    require(first.toBytes() == bytes, "an unchanged file writes back its own bytes");
    const std::vector<Name> names = namesIn(bytes);

    // Edits a copy, as the first reading is needed below to compare the other keys.
    IniFile edited = first;
    if (!edited.setValue(section, key, value)) {
        require(edited.toBytes() == bytes, "a refused edit changes nothing");
        return 0;
    }
    const QByteArray written = edited.toBytes();
    const IniFile again = IniFile::fromBytes(written);
    require(again.toBytes() == written, "a written file reads back as written");

    QString expected = value;
    // Line breaks in a value are expected back as blanks. The pair goes first: "a\r\nb" becomes "a
    // b", while replacing each sign singly would give two blanks.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    expected.replace(u'\r', u' ');
    expected.replace(u'\n', u' ');
    // Printed before the check below aborts, in hex so that control characters can be told apart.
    // A missing value shows as "-", that is 2d, and differs even from an expected empty text.
    if (again.value(section, key) != expected) {
        std::fprintf(
            stderr, "[%s] %s = \"%s\" reads \"%s\" from the bytes %s\n",
            section.toUtf8().toHex().constData(), key.toUtf8().toHex().constData(),
            expected.toUtf8().toHex().constData(),
            again.value(section, key).value_or(QStringLiteral("-")).toUtf8().toHex().constData(),
            written.toHex().constData());
    }
    require(again.value(section, key) == expected, "the edited key reads back as written");
    require(again.value(section.trimmed(), key.trimmed()) == expected,
            "the edited key reads back under its trimmed names");
    for (const auto& [s, k] : names) {
        // Skips the edited key, also where the file spells it in another case or more than once.
        // The rest must keep their values, and a key without one must stay without.
        if (sameName(s, section.trimmed()) && sameName(k, key.trimmed()))
            continue;
        require(again.value(s, k) == first.value(s, k), "every other key keeps its value");
    }
    return 0;
}
