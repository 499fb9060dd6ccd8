/*
 * Builds the text lines of an info panel for the entry the module's table currently stands on. The
 * table supplies name and kind, the disk supplies size, times and type, and the links follow in
 * either case. When the stored item is missing, its path and a notice take the place of the file
 * details.
 */
#include "calendar/archive/EintragInfo.h"

#include "calendar/archive/TDatenModulFileLink.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>

namespace vx::calendar {

namespace {

QString zeit(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy - hh:mm")) : QString();
}

QString zeile(const QString& name, const QString& wert) {
    return name + u'\t' + wert;
}

qint64 ordnerGroesse(const QString& folder) {
    qint64 sum = 0;
    // Links are not followed: the size is that of the folder's own files.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        sum += it.fileInfo().size();
    }
    return sum;
}

}  // namespace

QString InfoGroesse(qint64 bytes) {
    QString digits = QString::number(bytes);
    // Each pass steps over the groups and dots already set. For 1234567 the first gives
    // "1234.567", the second "1.234.567", and the third stops because 9 characters are not more
    // than 11. From 13 digits on the front group grows longer than three.
    for (int n = 1; n <= 3 && digits.size() > 3 * n + n - 1; ++n)
        digits.insert(digits.size() - (3 * n + n - 1), u'.');
    return digits;
}

QStringList EintragInfo(TDatenModulFileLink& modul,
                        const std::function<QString(const core::RecordContext&)>& linkText) {
    db::Table& a = modul.TDateiAblage();
    QStringList lines;
    // With no current entry the panel gets no lines at all, not even the link heading.
    if (a.isEmpty())
        return lines;
    const int id = a.fieldByName(QStringLiteral("ID")).asInteger();
    const bool folder = a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() == 1;
    QString name = a.fieldByName(QStringLiteral("DateiName")).asString();
    const QString ext = a.fieldByName(QStringLiteral("DateiErweiterung")).asString();
    // "Brief" with extension "pdf" shows as "Brief.pdf"; a folder never gets an extension.
    if (!folder && !ext.isEmpty())
        name += u'.' + ext;
    const QString path = modul.storedPathOf(a);
    QFileInfo info(path);
    info.setCaching(false);
    // The kind has to match: a file lying where a folder is expected counts as missing.
    const bool there = folder ? info.isDir() : info.isFile();
    if (!there) {
        lines << path
              << (folder ? QStringLiteral("Verzeichnis nicht gefunden!")
                         : QStringLiteral("Datei nicht gefunden!"));
    } else {
        lines << zeile(QStringLiteral("ID"), QString::number(id))
              << zeile(QStringLiteral("Name"), name)
              << zeile(QStringLiteral("Größe"),
                       InfoGroesse(folder ? ordnerGroesse(path) : info.size()))
              << zeile(QStringLiteral("Zeit"), zeit(info.lastModified())) << QString();
        if (folder) {
            lines << zeile(QStringLiteral("Dateityp"), QStringLiteral("Verzeichnis"));
        } else {
            lines << zeile(QStringLiteral("Dateityp"),
                           QMimeDatabase().mimeTypeForFile(info).comment());
            // The owner can be empty where the system cannot name one; the line is then left out.
            if (!info.owner().isEmpty())
                lines << zeile(QStringLiteral("Besitzer"), info.owner());
            lines << zeile(QStringLiteral("Zugriff"), zeit(info.lastRead()))
                  << zeile(QStringLiteral("Änderung"), zeit(info.lastModified()));
        }
    }
    lines << QString();
    // Only the first link carries the label. Later lines start with the tab, so their texts stay
    // in the value column.
    bool first = true;
    for (const core::RecordContext& l : modul.EntryLinks(id)) {
        lines << zeile(first ? QStringLiteral("Verknüpfung") : QString(), linkText(l));
        first = false;
    }
    return lines;
}

}  // namespace vx::calendar
