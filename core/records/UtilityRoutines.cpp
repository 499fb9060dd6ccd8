/*
 * Holds the document copy view, the file-archive copy and the text cleaners for file names and
 * postcodes. The view has no separate flag for a reservation: an open table means it is taken, and
 * DoneBelegCopy frees it by closing. DateiAblageKopieren cleans the record's names, builds source
 * and target paths, checks the target with insideFolder and then passes them to copyFile or
 * copyFolder.
 */
#include "core/records/UtilityRoutines.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vx::core {

namespace {

bool insideFolder(const QString& folder, const QString& path) {
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps a sibling with the same beginning out: for root /a/b the path /a/bc/x
    // does not match, while /a/b/x does.
    return target.startsWith(root + QLatin1Char('/')) && target != root;
}

bool copyFile(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile())
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    // QFile::copy refuses to write over an existing file, so the old target has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

bool copyFolder(const QString& source, const QString& target) {
    if (!QFileInfo(source).isDir() || !QDir().mkpath(target))
        return false;
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Rebuilds the layout below the target: source /s with the entry /s/x/y.txt and target /t
        // gives /t/x/y.txt.
        const QString to = QDir(target).filePath(from.relativeFilePath(path));
        if (it.fileInfo().isSymLink())
            continue;  // never follow a link out of the archive
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(to))
                return false;
        } else if (!copyFile(path, to)) {
            // The first failure ends the walk; what was copied up to then stays in the target.
            return false;
        }
    }
    return true;
}

}  // namespace

BelegCopyView::BelegCopyView(db::Database& db)
    : table_(std::make_unique<db::Table>(db, QStringLiteral("TBelegeCopy"))) {}

BelegCopyView::~BelegCopyView() = default;

bool BelegCopyView::InitBelegCopy(const db::Table& belegeLink) {
    // An open table belongs to an earlier reservation, so it is refused here and not re-pointed
    // under its user.
    if (table_->isOpen()) {
        ReportError(QStringLiteral("BelegCopy"), QStringLiteral("Init"),
                    QStringLiteral("Datenquelle für Belegkopie bereits in Verwendung!"));
        return false;
    }
    table_->setFolder(belegeLink.folder());
    table_->setTableName(belegeLink.tableName());
    try {
        table_->open();
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("BelegCopy"), QStringLiteral("Init"), e.message(), false,
                    e.detail());
        return false;
    }
    return true;
}

void BelegCopyView::DoneBelegCopy() {
    if (!table_->isOpen())
        return;
    table_->cancelRange();
    table_->setIndexName(QString());
    table_->close();
}

// Example: "..\a:b..txt" loses the backslash and colon, becomes ".ab.txt" when double dots shrink,
// and ends as "ab.txt". A name of only dots and blanks comes out empty, so callers need a
// fallback.
QString cleanFileName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            continue;
        out.append(c);
    }
    // One pass is not enough for longer runs: "...." becomes ".." and only the second pass leaves
    // ".".
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("."));
    int from = 0, to = int(out.size());
    while (from < to && (out[from] == QLatin1Char('.') || out[from].isSpace()))
        ++from;
    while (to > from && (out[to - 1] == QLatin1Char('.') || out[to - 1].isSpace()))
        --to;
    return out.mid(from, to - from);
}

bool DateiAblageKopieren(db::Table& t, const AblageOrte& orte, const QString& targetFolder,
                         bool nameByNumber, bool overwrite) {
    if (!orte.root || !orte.subfolderName || !orte.fileBaseName || t.isEmpty())
        return false;
    const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
    const int verzeichnis = t.fieldByName(QStringLiteral("Verzeichnis")).asInteger();
    const QString extension =
        cleanFileName(t.fieldByName(QStringLiteral("DateiErweiterung")).asString());
    const QString name = cleanFileName(t.fieldByName(QStringLiteral("DateiName")).asString());

    QString source = QDir(QDir(orte.root(t.fieldByName(QStringLiteral("Ablage")).asInteger()))
                              .filePath(orte.subfolderName(id)))
                         .filePath(orte.fileBaseName(id));
    // Verzeichnis 1 marks a folder, whose stored name has no extension; only entries with 0 get
    // one on the source side.
    if (verzeichnis == 0 && !extension.isEmpty())
        source += QLatin1Char('.') + extension;

    QString targetName;
    if (verzeichnis != 1) {
        // The number also stands in when cleaning left no name. With ID 42, name "Plan" and
        // extension "pdf" the target is "42.pdf" by number, else "Plan.pdf". Folder entries ignore
        // nameByNumber.
        targetName = nameByNumber || name.isEmpty() ? QString::number(id) : name;
        if (!extension.isEmpty())
            targetName += QLatin1Char('.') + extension;
    } else if (name.isEmpty()) {
        targetName = QStringLiteral("Velmarix") + QString::number(id);
    } else {
        targetName = name;
        if (!extension.isEmpty())
            targetName += QLatin1Char('.') + extension;
    }
    const QString target = QDir(targetFolder).absoluteFilePath(targetName);
    if (!insideFolder(targetFolder, target))
        return false;
    // An existing target counts as success, and the source is not even looked at.
    if (!overwrite && QFileInfo::exists(target))
        return true;
    return verzeichnis == 1 ? copyFolder(source, target) : copyFile(source, target);
}

QString PlzBereinigen(const QString& plz) {
    static const QString umlauts = QStringLiteral("ÄÖÜäöüß");
    auto allowed = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || umlauts.contains(c);
    };
    QString s = plz;
    // Removing a character pulls the next one into the same position, hence the inner loop.
    // "D-10115" becomes "D10115" and is cut to "D1011"; a shorter postcode simply stays shorter.
    for (int pos = 0; pos < 5; ++pos)
        while (pos < s.size() && !allowed(s[pos]))
            s.remove(pos, 1);
    return s.left(5);
}

}  // namespace vx::core
