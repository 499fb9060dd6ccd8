/*
 * Keeps the store files of a finished start in a temporary folder and copies them below the root
 * of a later start with an equal key. A process-wide registry finds them by a text made from the
 * key; an entry with an empty folder blocks its key for good. Keeping compares the files after the
 * start with the list taken before it, so the caller has to take that list first. Table folders
 * are held relative to the test folder and become absolute again when copied.
 */
#include "testsupport/client/ClientTemplate.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <memory>

namespace vx::test {

namespace {

// The lock registry of the network control folder and its sessions: each start makes its own.
const QString kLockRegistry = QStringLiteral("Sperren.sqlite");
const QString kLockSessions = QStringLiteral("Sitzungen");

struct Template {
    QString folder;         // empty: the key's start left more than stores
    CreatedTables created;  // with folders relative to the test folder
};

struct Templates {
    std::unique_ptr<QTemporaryDir> folder;
    QHash<QByteArray, Template> byKey;
    int copies = 0;
};

// Made at first use and destroyed when the process ends normally, which also removes the temporary
// folder.
Templates& templates() {
    static Templates t;
    return t;
}

// The switches come last because they may hold line breaks themselves; the parts before them are
// one line each, so different keys give different texts. An open client with the switch A=1 gives
// three lines: client, the ISO day, A=1.
QByteArray keyText(const ClientTemplateKey& key) {
    return (key.clientOpen ? "client\n" : "global\n") + key.day.toString(Qt::ISODate).toLatin1() +
           '\n' + key.systemSwitches;
}

bool isStore(const QString& relative) {
    return QFileInfo(relative).fileName() == db::Database::storeFileName();
}

// What a start leaves beside its stores that the next start makes again by itself.
bool remadeByEveryStart(const QString& root, const QString& relative) {
    const QFileInfo file(relative);
    const QString name = file.fileName();
    // The dash also covers the companion files SQLite puts beside a database, such as -journal,
    // -wal and -shm.
    if (name == kLockRegistry || name.startsWith(kLockRegistry + QLatin1Char('-')))
        return true;
    if (QFileInfo(file.path()).fileName() == kLockSessions && name.endsWith(QStringLiteral(".lck")))
        return true;
    // A journal with content is not passed over and so blocks the key: a copy of the store alone
    // could lack what the journal still has to undo.
    return name == db::Database::storeFileName() + QStringLiteral("-journal") &&
           QFileInfo(QDir(root).filePath(relative)).size() == 0;
}

// QFile::copy neither creates the target's folder nor overwrites an existing target; the latter
// makes the copy fail.
bool copyFile(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

}  // namespace

QStringList filesBelow(const QString& root) {
    QStringList files;
    const QDir base(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << base.relativeFilePath(it.next());
    files.sort();
    return files;
}

std::optional<CreatedTables> copyClientTemplate(const ClientTemplateKey& key, const QString& root) {
    Templates& t = templates();
    // An unknown key gives a default Template, so unknown and blocked keys both arrive with an
    // empty folder and end in nullopt.
    const Template kept = t.byKey.value(keyText(key));
    const QString from = kept.folder;
    const QStringList stores = from.isEmpty() ? QStringList() : filesBelow(from);
    if (stores.isEmpty())
        return std::nullopt;
    for (const QString& store : stores) {
        if (!copyFile(QDir(from).filePath(store), QDir(root).filePath(store))) {
            // Whatever got copied goes again: the start then creates everything itself.
            for (const QString& s : stores)
                QFile::remove(QDir(root).filePath(s));
            return std::nullopt;
        }
    }
    ++t.copies;
    CreatedTables created = kept.created;
    // With the root /tmp/b, the kept folder "data/x" becomes /tmp/b/data/x. The cleaning also
    // drops the "." under which the root itself is kept.
    for (auto& [folder, table] : created)
        folder = QDir::cleanPath(QDir(root).filePath(folder));
    return created;
}

void keepClientTemplate(const ClientTemplateKey& key, const QString& root,
                        const QStringList& before, const CreatedTables& created) {
    Templates& t = templates();
    const QByteArray k = keyText(key);
    if (t.byKey.contains(k))
        return;
    Template kept;
    for (const auto& [folder, table] : created) {
        const QString relative = QDir(root).relativeFilePath(folder);
        // A folder outside the root shows as a path going up, such as ../shared for /tmp/shared
        // seen from /tmp/a, or as an absolute one on another Windows drive. The empty Template
        // then blocks the key.
        if (QDir::isAbsolutePath(relative) || relative.startsWith(QStringLiteral(".."))) {
            t.byKey.insert(k, Template{});
            return;
        }
        kept.created.emplace_back(relative, table);
    }
    QStringList stores;
    for (const QString& file : filesBelow(root)) {
        if (before.contains(file) || remadeByEveryStart(root, file))
            continue;
        if (!isStore(file)) {
            t.byKey.insert(k, Template{});
            return;
        }
        stores << file;
    }
    if (!t.folder)
        t.folder =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vx-client-templates-XXXXXX");
    if (!t.folder->isValid())
        return;
    // Entries are never removed, so the count gives each kept template a folder of its own.
    // Blocked keys count too: after one template and one blocked key the next folder is 2.
    const QString to = QDir(t.folder->path()).filePath(QString::number(t.byKey.size()));
    // Between transactions every committed page of a store is in its file.
    for (const QString& store : stores) {
        if (!copyFile(QDir(root).filePath(store), QDir(to).filePath(store))) {
            QDir(to).removeRecursively();
            return;
        }
    }
    kept.folder = to;
    // Entered only after every store is copied, so a partial copy can never be found under the
    // key.
    t.byKey.insert(k, kept);
}

int clientTemplateCopies() {
    return templates().copies;
}

}  // namespace vx::test
