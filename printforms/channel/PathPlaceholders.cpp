/*
 * Replaces two-character placeholders in a file name by folders, one per loop pass, and then
 * checks the result against the first folder used. Refusals go through one helper that shows the
 * error, clears Running in the shared engine state and yields nullopt. Running is also read on
 * entry, so a run that is already stopped gets nullopt without a message.
 */
#include "printforms/channel/PathPlaceholders.h"

#include "platform/os/PathInside.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/EngineState.h"

#include <QDir>

namespace vx::printforms {

namespace {

bool isSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

std::optional<QString> folderOf(QChar letter, const PlaceholderFolders& f) {
    switch (letter.toUpper().unicode()) {
        case 'A':
            return f.address;
        case 'B':
            return f.ownDatabase;
        case 'D':
            return f.data;
        case 'P':
            return f.program;
        case 'R':
            return f.article;
        default:
            return std::nullopt;
    }
}

// Returning nullopt_t lets a caller report, stop the run and return its empty result in one
// statement.
std::nullopt_t refuse(const QString& message, const QString& name, EngineState& engine) {
    ui::showError(message + QStringLiteral("\r\"") + name + u'"');
    engine.Running = false;
    return std::nullopt;
}

}  // namespace

std::optional<QString> ExpandPathPlaceholders(const QString& name, const PlaceholderFolders& f,
                                              EngineState& engine) {
    QString result = name;
    QString root;
    while (engine.Running && result.contains(u'%')) {
        const qsizetype at = result.indexOf(u'%');
        const std::optional<QString> folder =
            at + 1 < result.size() ? folderOf(result.at(at + 1), f) : std::nullopt;
        if (!folder)
            return refuse(QStringLiteral("Ungültiger Platzhalter!"), name, engine);
        // A folder with its own "%" would be expanded again on the next pass, possibly without
        // end. Since it is refused, every pass takes one "%" away and the loop must finish.
        if (folder->contains(u'%'))
            return refuse(QStringLiteral("Ergebnis für Platzhalter enthält wiederum Platzhalter!"),
                          name, engine);
        const QString clean = QDir::cleanPath(*folder);
        if (root.isEmpty())
            root = clean;
        // The folder ends with its separator; one right after the placeholder is not doubled.
        QString replacement = clean + u'/';
        // With "C:/data" for D, "%Dx.txt" and "%D\x.txt" both end as "C:/data/x.txt": the added
        // separator is dropped when the name brings its own.
        if (at + 2 < result.size() && isSeparator(result.at(at + 2)))
            replacement.chop(1);
        result.replace(at, 2, replacement);
    }
    if (!engine.Running)
        return std::nullopt;
    result.replace(u'\\', u'/');
    if (root.isEmpty())
        return result;
    // The ".." steps have to be folded before the comparison: "C:/data/../x" begins with the
    // folder as text but resolves to "C:/x".
    const QString resolved = QDir::cleanPath(result);
    if (!os::pathInside(resolved, root))
        return refuse(QStringLiteral("Ungültiger Platzhalter!"), name, engine);
    return resolved;
}

}  // namespace vx::printforms
