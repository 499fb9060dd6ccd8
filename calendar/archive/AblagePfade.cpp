/*
 * Turns an entry number into the place of its stored file and back, and decides whether that place
 * may be touched. storedPath joins root, subfolder and file name; parkedPath mirrors the result
 * below the deletion folder, and parkedEntry recovers the number from such names. The functions
 * only compute text, except pathAllowed, which looks at the disk and reports a refusal.
 */
#include "calendar/archive/AblagePfade.h"

#include "core/tools/ErrorReport.h"
#include "core/tools/TextTools.h"
#include "platform/os/PathInside.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vx::calendar {

namespace {

// An empty root stays empty. With a slash added it would become the root of the file system and
// pass as a set folder.
QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool isLink(const QString& path) {
    QFileInfo info(path);
    // Without caching the answer reflects the disk at the moment of the call.
    info.setCaching(false);
    return info.isSymLink();
}

}  // namespace

QString GetAblageRoot(const core::DateiAblageIni& ini, int ablage) {
    switch (ablage) {
        case Dynamisch:
            return ini.Dynamisch;
        case Mobil:
            return ini.Mobil;
        case Archiv:
            return ini.Archiv;
        default:
            return ini.Statisch;
    }
}

QString GetSubfolderName(qint64 n) {
    return QString::number(n / 1000).rightJustified(3, u'0');
}

// Together with the subfolder name this is reversible: 4711 gives "004" and "711", and parkedEntry
// computes 4 * 1000 + 711.
QString GetFileBaseName(qint64 n) {
    return QString::number(n % 1000).rightJustified(3, u'0');
}

QString cleanExtension(const QString& extension) {
    QString e;
    for (const QChar c : extension)
        if (c.unicode() >= 0x20 && c != u'/' && c != u'\\')
            e += c;
    e = core::KeepAllowedChars(e);
    // Comes last, since dropping a character can bring two dots together: "a./.b" first becomes
    // "a..b" and then "ab".
    while (e.contains(QLatin1String("..")))
        e.replace(QLatin1String(".."), QString());
    return e;
}

StoredPath storedPath(const QString& root, qint64 n, bool folder, const QString& extension) {
    StoredPath p;
    p.root = withSlash(root);
    p.subfolder = p.root + GetSubfolderName(n);
    p.path = p.subfolder + u'/' + GetFileBaseName(n);
    // An extension that is empty after cleaning adds no dot, so the name ends with the three
    // digits.
    const QString ext = folder ? QString() : cleanExtension(extension);
    if (!ext.isEmpty())
        p.path += u'.' + ext;
    return p;
}

StoredPath storedPath(const core::DateiAblageIni& ini, int ablage, qint64 n, bool folder,
                      const QString& extension) {
    return storedPath(GetAblageRoot(ini, ablage), n, folder, extension);
}

QString parkedPath(const StoredPath& p) {
    // Relies on `subfolder` beginning with `root`, as storedPath builds it; cutting off the root's
    // length leaves "004".
    return p.root + QStringLiteral(".loeschen/") + p.subfolder.mid(p.root.size()) + u'/' +
           QFileInfo(p.path).fileName();
}

std::optional<qint64> parkedEntry(const QString& subfolder, const QString& fileName) {
    // At most nine digits, so the multiplication by 1000 below stays far inside qint64.
    static const QRegularExpression sub(QStringLiteral("^[0-9]{3,9}$"));
    static const QRegularExpression base(QStringLiteral("^([0-9]{3})(\\..*)?$"));
    const QRegularExpressionMatch m = base.match(fileName);
    if (!sub.match(subfolder).hasMatch() || !m.hasMatch())
        return std::nullopt;
    return subfolder.toLongLong() * 1000 + m.captured(1).toLongLong();
}

bool pathAllowed(const StoredPath& p) {
    const QFileInfo root(p.root);
    // An empty root is ruled out first. Both the entry and its subfolder are tested, because a
    // link in either place could lead out of the root.
    const bool ok = !p.root.isEmpty() && root.isDir() && !isLink(p.subfolder) && !isLink(p.path) &&
                    os::pathInside(p.path, p.root) && os::pathInside(p.subfolder, p.root);
    if (!ok) {
        const QString text = QStringLiteral("Unzulässiger Pfad in der Datei-Ablage: ") + p.path;
        core::ReportError(QStringLiteral("DateiAblage.Pfad"), p.root, text);
    }
    return ok;
}

}  // namespace vx::calendar
