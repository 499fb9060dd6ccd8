/*
 * Edits a text by a list of short commands, each a letter followed by its argument. The list is
 * split and run from left to right, every command working on the result of the one before. Errors
 * are reported through the shared engine state, whose Running flag is tested before each command,
 * so changes made before an error remain in the text.
 */
#include "printforms/conditions/ColumnCommands.h"

#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace vx::printforms {

namespace {

std::optional<qint64> number(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

void report(EngineState& engine, const QString& message, const QString& argument,
            const QString& value) {
    FormularError(engine, message, argument + QStringLiteral(" (") + value + u')', true);
}

void fill(EngineState& engine, QString& value, QChar letter, const QString& argument) {
    // The first character of the argument is the filler, even if it is a digit, and the rest is
    // the width: "05" means zeros up to width 5. An empty argument has no width and is reported
    // before the filler is read.
    const std::optional<qint64> width = argument.isEmpty() ? std::nullopt : number(argument.mid(1));
    if (!width) {
        report(engine, QStringLiteral("Fehler bei Ausführung der Spaltenanpassung"), argument,
               value);
        return;
    }
    const int w = clampedWidth(*width);
    const QChar filler = argument.at(0);
    const bool front = letter.toUpper() == u'L';
    if (value.size() >= w) {
        // Only the capital letters shorten. For "1234567", "L05" keeps the right end, "34567", and
        // "R05" the left end, "12345"; "l05" and "r05" leave it whole.
        if (letter.isUpper())
            value = front ? value.right(w) : value.left(w);
        return;
    }
    const QString padding(w - value.size(), filler);
    // "L05" turns "42" into "00042" and "R05" turns it into "42000".
    value = front ? padding + value : value + padding;
}

// "C" and "D": position and count, 1-based; "D," + n takes the last n characters.
void cut(EngineState& engine, QString& value, bool copy, const QString& argument) {
    const qsizetype comma = argument.indexOf(u',');
    if (comma < 0) {
        report(engine,
               copy ? QStringLiteral("Beim Befehl zum Kopieren müssen die Werte für Position und "
                                     "Anzahl durch Komma getrennt werden")
                    : QStringLiteral("Beim Befehl zum Löschen müssen die Werte für Position und "
                                     "Anzahl durch Komma getrennt werden"),
               argument, value);
        return;
    }
    const std::optional<qint64> count = number(argument.mid(comma + 1));
    const QString positionText = argument.left(comma).trimmed();
    // The 0 only lets an empty position of "D" pass the check below; that case returns before the
    // position is used. For "C" an empty position is an error.
    const std::optional<qint64> position =
        positionText.isEmpty() && !copy ? std::optional<qint64>(0) : number(positionText);
    if (!count || !position) {
        report(engine, QStringLiteral("Fehler bei Ausführung der Spaltenanpassung"), argument,
               value);
        return;
    }
    // A negative count becomes 0 and one that is too large becomes the whole length, so the later
    // calls get a count that fits.
    const qint64 n = std::clamp<qint64>(*count, 0, value.size());
    if (!copy && positionText.isEmpty()) {
        value.chop(n);
        return;
    }
    // Nothing lies at such a position: a copy therefore yields an empty text, while a deletion
    // leaves the value as it was.
    if (*position < 1 || *position > value.size()) {
        if (copy)
            value.clear();
        return;
    }
    // On "ABCDEF", "C2,3" gives "BCD", "D2,3" gives "AEF" and "D,2" gives "ABCD".
    if (copy)
        value = value.mid(*position - 1, n);
    else
        value.remove(*position - 1, n);
}

}  // namespace

int clampedWidth(qint64 width) {
    return int(std::clamp<qint64>(width, 0, MaxTextWidth));
}

void ApplyColumnCommand(EngineState& engine, QString& value, const QString& command,
                        QString& markers) {
    // Empty commands come from an empty list or a doubled or trailing ";" and do nothing.
    if (command.isEmpty())
        return;
    const QChar letter = command.at(0);
    const QString argument = command.mid(1);
    // Case matters: only "L" and "R" have small forms, so "u" is reported as an invalid command.
    switch (letter.unicode()) {
        case u'U':
            value = value.toUpper();
            break;
        case u'F':
            value.prepend(argument);
            break;
        case u'B':
            value.append(argument);
            break;
        case u'K':
            // Removes every occurrence of the argument, matching case; a bare "K" changes nothing.
            if (!argument.isEmpty())
                value.remove(argument);
            break;
        case u'C':
        case u'D':
            cut(engine, value, letter == u'C', argument);
            break;
        case u'L':
        case u'R':
        case u'l':
        case u'r':
            fill(engine, value, letter, argument);
            break;
        case u'X':
        case u'+':
            // Markers do not touch the value; they are collected in order for the caller to act
            // on.
            markers += letter;
            break;
        default:
            report(engine, QStringLiteral("Ungültiger Befehl für Spaltenanpassung"), argument,
                   value);
    }
}

QString ApplyColumnCommands(EngineState& engine, QString& value, const QString& commands) {
    QString markers;
    // The split comes first, so an argument cannot contain ";". For "ab", "U;F>;X" gives ">AB" and
    // returns the marker "X".
    const QStringList list = commands.split(u';');
    for (const QString& command : list) {
        if (!engine.Running)
            break;
        ApplyColumnCommand(engine, value, command, markers);
    }
    return markers;
}

}  // namespace vx::printforms
