/*
 * Derives a store's name from the two folder paths alone, so it can be computed again at any time
 * and gives the same result.
 */
#include "platform/db/postgres/PgStoreName.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QDir>

namespace vx::db {

QString pgStoreName(const QString& mainFolder, const QString& folder) {
    const QString clean = Database::cleanFolder(folder);
    QString rel = QDir(Database::cleanFolder(mainFolder)).relativeFilePath(clean);
    // The main folder itself ends up as "vx"; a folder outside it keeps its full path.
    if (rel == u".")
        rel.clear();
    else if (rel.startsWith(QLatin1String("..")))
        rel = clean;
    QString name = (QStringLiteral("vx/") + rel).toLower();
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    // A long path keeps its end and a hash of the whole.
    if (name.toUtf8().size() > 63) {
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
        QString tail = name.right(40);
        // Counts bytes, not characters: 16 of hash and 40 umlauts make 96, so the tail shrinks to
        // 21 umlauts.
        while ((hash + tail).toUtf8().size() > 59)
            tail.remove(0, 1);
        name = QStringLiteral("vx/") + hash + tail;
    }
    return name;
}

}  // namespace vx::db
