/*
 * Reads an employee's import folders and ignored file names from a settings file, writes changes
 * back, and lists the files an import would take. In memory a quick import is one string: an icon
 * digit, the caption, a tab and the folder. The load and save steps join and split it at the tab,
 * and the two refusal checks read it through the small accessors. Loading also records how many
 * items it kept, and saving uses those counts to take out numbers that fell away.
 */
#include "calendar/archive/QuickListen.h"

#include "core/settings/IniFile.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx::calendar {

namespace {

const QString kSection = QStringLiteral("DateiAblage");

// Numbers start at 0, so the first caption is under "QuickLink0"; plain "QuickLink" holds the
// current index.
QString key(const char* name, int i) {
    return QString::fromLatin1(name) + QString::number(i);
}

// Leading spaces are kept here because they can be part of a file name.
QString rightTrimmed(QString s) {
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

}  // namespace

QString userSettingsFile(const QString& programDir, int employee) {
    return QDir(programDir)
        .filePath(QStringLiteral("User") + QString::number(employee) + QStringLiteral(".ini"));
}

QuickListen QuickListen::load(const QString& file) {
    core::IniFile ini;
    ini.load(file);
    QuickListen l;
    l.index = ini.readInt(kSection, QStringLiteral("QuickLink"), 0);
    for (int i = 0;; ++i) {
        const QString caption = ini.readString(kSection, key("QuickLink", i)).trimmed();
        if (caption.isEmpty())
            break;
        // An item without a folder is skipped but does not end the list, so the numbers in the
        // file may have gaps that the list in memory does not.
        QString folder = ini.readString(kSection, key("QuickDir", i)).trimmed();
        if (folder.isEmpty())
            continue;
        if (!folder.endsWith(u'/'))
            folder += u'/';
        l.quick << caption + u'\t' + folder;
    }
    for (int i = 0;; ++i) {
        const QString name = rightTrimmed(ini.readString(kSection, key("Ignore", i)));
        if (name.isEmpty())
            break;
        // Stored in capitals because ScanDateien looks up the capitalised file name with an exact
        // match.
        l.ignore << name.toUpper();
    }
    l.loadedQuick = int(l.quick.size());
    l.loadedIgnore = int(l.ignore.size());
    // A stored 7 with three items becomes 2; with no items the default 0 becomes -1, the mark for
    // no current import.
    if (l.index > l.loadedQuick - 1)
        l.index = l.loadedQuick - 1;
    if (l.index == -1 && !l.quick.isEmpty())
        l.index = 0;
    return l;
}

bool QuickListen::save(const QString& file) const {
    // The index is written on every save, the lists only when their changed flag is set.
    QList<core::IniEdit> edits{{kSection, QStringLiteral("QuickLink"), QString::number(index)}};
    if (quickChanged) {
        for (int i = 0; i < quick.size(); ++i) {
            const qsizetype tab = quick[i].indexOf(u'\t');
            edits.append({kSection, key("QuickLink", i), quick[i].left(tab)});
            edits.append(
                {kSection, key("QuickDir", i), tab < 0 ? QString() : quick[i].mid(tab + 1)});
        }
        // Takes out the old numbers from the new end up to and including loadedQuick: five loaded
        // and three left removes 3, 4 and 5. Otherwise the next load would read on into old items.
        for (int i = int(quick.size()); i <= loadedQuick; ++i) {
            edits.append({kSection, key("QuickLink", i), {}, true});
            edits.append({kSection, key("QuickDir", i), {}, true});
        }
    }
    if (ignoreChanged) {
        for (int i = 0; i < ignore.size(); ++i)
            edits.append({kSection, key("Ignore", i), ignore[i]});
        for (int i = int(ignore.size()); i <= loadedIgnore; ++i)
            edits.append({kSection, key("Ignore", i), {}, true});
    }
    return core::IniFile::update(file, edits);
}

QString quickCaption(const QString& item) {
    const qsizetype tab = item.indexOf(u'\t');
    // Skips the icon digit: in "3Scan" + tab + folder the tab is at 5, so four characters from
    // position 1 give "Scan".
    return item.mid(1, tab < 0 ? -1 : tab - 1);
}

QString quickFolder(const QString& item) {
    const qsizetype tab = item.indexOf(u'\t');
    return tab < 0 ? QString() : item.mid(tab + 1);
}

std::optional<QString> quickNeuVerweigert(const QuickListen& l, const QString& folder) {
    if (l.quick.size() >= kMaxQuickImports)
        return QStringLiteral("Maximal 20 Import-Verzeichnisse zulässig!");
    // Loaded folders end in a slash, so the wanted one gets it too before comparing; "/scan" then
    // matches "/Scan/".
    const QString wanted = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const QString& item : l.quick)
        if (quickFolder(item).toUpper() == wanted.toUpper())
            return QStringLiteral("Der Eintrag \"") + quickCaption(item) +
                   QStringLiteral("\" verweist bereits auf das Verzeichnis\n") + wanted;
    return std::nullopt;
}

std::optional<QString> quickBeschriftungVerweigert(const QuickListen& l, const QString& caption,
                                                   int except) {
    if (caption.trimmed().isEmpty())
        return QStringLiteral("Geben Sie eine Beschriftung für die Schaltfläche ein!");
    // Unlike the folder check, this one is case-sensitive; the default -1 for `except` matches no
    // position, so every item is compared.
    for (int i = 0; i < int(l.quick.size()); ++i)
        if (i != except && quickCaption(l.quick[i]) == caption.trimmed())
            return QStringLiteral("Es existiert bereits ein Eintrag mit der Bezeichnung \"") +
                   caption.trimmed() + QStringLiteral("\"!");
    return std::nullopt;
}

QStringList ScanDateien(const QString& folder, const QStringList& ignore) {
    QStringList files;
    QDir dir(folder);
    // Links, pipes and devices stay out: only regular files are imported.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : entries) {
        // lstat does not follow links, so an entry replaced by a link since the listing is
        // dropped, as is one that has vanished.
        struct stat st {};
        if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (!ignore.contains(info.fileName().toUpper()))
            files << info.filePath();
    }
    return files;
}

QString scanAnzahlText(qsizetype n) {
    return n > 1 ? QString::number(n) +
                       QStringLiteral(" Dateien im Scan-Import-Verzeichnis gefunden!")
                 : QString();
}

}  // namespace vx::calendar
