/*
 * Holds the checks and derivations of an entry dialog as functions free of widgets. A check
 * returns the message to show, or nullopt when the dialog may go on. The rest works out titles,
 * descriptions and expiry dates, and one small class remembers which group was applied last.
 */
#include "calendar/archive/EintragVorgaben.h"

#include "core/records/UtilityRoutines.h"
#include "core/tools/DateTools.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

namespace vx::calendar {

QString AblageTitel(int ablage, bool verfuegbar) {
    const QString name = ablage == Dynamisch ? QStringLiteral("dynamisch")
                         : ablage == Mobil   ? QStringLiteral("mobil")
                                             : QStringLiteral("statisch");
    return verfuegbar ? name : QStringLiteral("n/a  (") + name + u')';
}

std::optional<QString> PruefeAblage(int ablage, const AblageVerfuegbarkeit& flags) {
    if (flags.verfuegbar(ablage))
        return std::nullopt;
    return QStringLiteral(
        "Das Verzeichniss für die gewählte Ablage existieren nicht!\n"
        "Wählen Sie eine andere.");
}

std::optional<QString> PruefeDateiName(QString& name) {
    // The caller's text is replaced by the cleaned name even when the check then refuses it.
    name = core::cleanFileName(name);
    if (!name.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("Geben Sie einen Dateinamen ein!");
}

std::optional<QString> PruefeQuelleFrei(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    if (!info.isFile())
        return std::nullopt;
    // O_NOFOLLOW makes the open fail on a symbolic link. Any failed open, missing read permission
    // included, counts as locked and refuses the move.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    bool locked = fd < 0;
    if (fd >= 0) {
        // A lock of either kind that another program holds says it still works on the file.
        struct flock probe {};
        // Asking for a write lock makes both read and write locks show up as conflicts, and the
        // zero length covers the file to its end. F_GETLK only asks and sets F_UNLCK when nothing
        // stands in the way.
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        locked = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
        if (!locked) {
            // flock locks are a separate kind that the query above need not report. This one is
            // taken without waiting, purely as a test, and given back at once.
            locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (!locked)
                ::flock(fd, LOCK_UN);
        }
        ::close(fd);
    }
    if (!locked)
        return std::nullopt;
    return QStringLiteral(
        "Der Dateizugriff wurde verweigert!\nVielleicht haben Sie diese noch "
        "geöffnet.");
}

QString GruppenBeschreibung(const QString& gruppe, const QString& eintrag) {
    if (gruppe.isEmpty())
        return eintrag;
    if (!gruppe.endsWith(u'*'))
        return gruppe;
    // "Rechnung *" with the entry text "Mai" gives "Rechnung Mai": star and trailing blanks go,
    // then exactly one blank is set.
    QString vorn = gruppe.chopped(1);
    while (vorn.endsWith(u' '))
        vorn.chop(1);
    return vorn + u' ' + eintrag;
}

QDate AblaufInMonaten(const QDate& heute, int monate) {
    // Three months are handed over as 90 days.
    return core::AddDaysAsMonths(30 * monate, heute);
}

QDate AblaufInJahren(const QDate& heute, int jahre) {
    return heute.addYears(jahre);
}

bool GruppenVorgabe::anwenden(const QString& gruppe) {
    // For the groups A, A, B, A the answers are true, false, true, true. An empty group is refused
    // and leaves the remembered one untouched.
    if (gruppe.isEmpty() || gruppe == angewandt_)
        return false;
    angewandt_ = gruppe;
    return true;
}

}  // namespace vx::calendar
