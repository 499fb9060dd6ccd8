#pragma once

#include "core/settings/IniValues.h"

#include <QString>
#include <optional>

namespace vx::calendar {

// Storage kinds of an entry.
enum AblageArt : int { Statisch = 1, Dynamisch = 2, Mobil = 3, Archiv = 4 };

// The root folder of a storage kind: 2 dynamic, 3 mobile, 4 archive, any other static.
QString GetAblageRoot(const core::DateiAblageIni& ini, int ablage);
// The two name parts of entry `n`: n div 1000 with at least three digits, and n mod 1000 with
// three ("004", "711"; 1,000,005 gives "1000" and "005").
QString GetSubfolderName(qint64 n);
QString GetFileBaseName(qint64 n);
// An extension as it may stand in a stored name: no separators, control characters or "..".
QString cleanExtension(const QString& extension);

// Where one entry's file or folder lies: its root, the subfolder and the full path.
struct StoredPath {
    QString root;       // with a trailing "/"
    QString subfolder;  // root + subfolder name
    QString path;       // subfolder + "/" + base name [+ "." + extension]
};
// The path of entry `n` under `root`; a folder entry has no extension.
StoredPath storedPath(const QString& root, qint64 n, bool folder, const QString& extension);
StoredPath storedPath(const core::DateiAblageIni& ini, int ablage, qint64 n, bool folder,
                      const QString& extension);

// Whether `p` may be written, moved or deleted: its root exists, the canonical subfolder lies
// inside the canonical root, and neither the subfolder nor the stored entry is a symbolic link
// (a missing subfolder or entry passes). Otherwise "Unzulässiger Pfad in der Datei-Ablage: " +
// the path is shown and logged.
bool pathAllowed(const StoredPath& p);

// Where a deletion parks the stored file or folder of `p` until the entry's rows are gone:
// ".loeschen/" of its root, below the same subfolder and stored name ("004/711.pdf").
QString parkedPath(const StoredPath& p);
// The entry number a parked `subfolder` and `fileName` stand for; nothing for other names.
std::optional<qint64> parkedEntry(const QString& subfolder, const QString& fileName);

}  // namespace vx::calendar
