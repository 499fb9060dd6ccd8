/*
 * Splits the first marked line of a description into kind, caption and argument. The text after
 * the marker runs to the line end and is cut at its first two semicolons, so the argument itself
 * may hold further ones. Without a marker the result is empty and of kind None.
 */
#include "calendar/tasks/InternalLink.h"

#include <QRegularExpression>

namespace vx::calendar::tasks {

InternalLinkText InternerLinkText(const QString& beschreibung, bool caption) {
    static const QString kMarker = QStringLiteral("{@}");
    InternalLinkText out;
    const qsizetype at = beschreibung.indexOf(kMarker);
    if (at < 0)
        return out;
    QString line = beschreibung.mid(at + kMarker.size());
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (end >= 0)
        line.truncate(end);
    // Trimming comes before the letter is taken, so "{@} b;x;y" still yields 'B'.
    line = line.trimmed();
    const QChar letter = line.isEmpty() ? QChar() : line.at(0).toUpper();
    const qsizetype first = line.indexOf(u';');
    const QString rest = first < 0 ? QString() : line.mid(first + 1);
    const qsizetype second = rest.indexOf(u';');
    const QString argument = second < 0 ? QString() : rest.mid(second + 1).trimmed();
    if (caption) {
        // An empty caption falls back to a default by kind: "P; ;Liste" has the blank caption
        // trimmed away and gives "Drucke Liste".
        out.text = second < 0 ? QString() : rest.left(second).trimmed();
        if (out.text.isEmpty()) {
            if (letter == u'B')
                out.text = QStringLiteral("Link im Browser öffnen");
            else if (letter == u'P')
                out.text = QStringLiteral("Drucke ") + argument;
            else if (letter == u'R')
                out.text = QStringLiteral("Programm Ausführen");
            else
                out.text = QStringLiteral("- unbekannt -");
        } else if (out.text == u"A") {
            // A caption of exactly "A" shows the argument instead.
            out.text = argument;
        }
    } else {
        out.text = argument;
    }
    out.kind = letter == u'B'   ? InternalLinkKind::Browser
               : letter == u'R' ? InternalLinkKind::Program
               : letter == u'P' ? InternalLinkKind::Print
                                : InternalLinkKind::None;
    return out;
}

}  // namespace vx::calendar::tasks
