/*
 * Computes the derived values of a task record from its raw ones: status group, texts, sort keys
 * and change marks. The status group is the base for most of them, so it has to be determined from
 * the status first. The functions keep no state and report an unknown kind or group with a neutral
 * result.
 */
#include "calendar/tasks/TaskFields.h"

#include "core/tools/DateTools.h"

namespace vx::calendar::tasks {

int StatusGruppeOf(int status) {
    if (status < 10)
        return 1;
    if (status < 100)
        return 2;
    // 200 is the one value from 100 up that does not count as done: 99 gives group 2, 100 and 201
    // give 8.
    if (status == 200)
        return 9;
    return 8;
}

int StatusGruppeAWOf(int statusGruppe, int art) {
    return art == 3 ? statusGruppe + 10 : statusGruppe;
}

QString StatusText(int statusGruppe, int art) {
    const bool ereignis = art == 2;
    switch (statusGruppe) {
        case 1:
            return QStringLiteral("in Vorbereitung");
        case 2:
            return ereignis ? QStringLiteral("wartend") : QStringLiteral("aktiv");
        case 8:
            return ereignis ? QStringLiteral("eingetreten") : QStringLiteral("erledigt");
        case 9:
            return QStringLiteral("storniert");
        default:
            return QStringLiteral("- unbekannt -");
    }
}

QString ArtLetter(int art) {
    static const char* const letters[] = {"G", "A", "E", "W", "N"};
    if (art < 0 || art > 4)
        return {};
    return QString::fromLatin1(letters[art]);
}

QDateTime InvertedDate(const QDateTime& moment) {
    static const QDate kDayZero(1899, 12, 30);
    const QDate day = moment.isValid() ? moment.date() : kDayZero;
    const int ms = moment.isValid() ? moment.time().msecsSinceStartOfDay() : 0;
    const qint64 days = day.daysTo(core::MaxDate);
    // Whole days back from the latest date, and the part of the day still to go.
    if (ms == 0)
        return QDateTime(kDayZero.addDays(days), QTime(0, 0));
    // A moment at 06:00, five days before the latest date, becomes day zero plus 4 days at 18:00.
    return QDateTime(kDayZero.addDays(days - 1), QTime::fromMSecsSinceStartOfDay(86400000 - ms));
}

QDateTime DeadlineIndexOf(const DeadlineParts& p) {
    if (p.statusGruppe < 7) {
        const QDate d = p.datum.isValid()      ? p.datum
                        : p.deadline.isValid() ? p.deadline
                                               : core::MaxDate;
        return QDateTime(d, QTime(0, 0));
    }
    // Events are ordered by their own date even when closed; other kinds use it only if no
    // completion moment is stored. With neither, the empty moment gives a late key and sorts
    // behind the dated entries.
    const bool byDatum = p.art == 2 || !p.statusDatum.isValid();
    return InvertedDate(byDatum
                            ? (p.datum.isValid() ? QDateTime(p.datum, QTime(0, 0)) : QDateTime())
                            : p.statusDatum);
}

TimerButtonState TimerButtonFor(int statusGruppe, bool running) {
    const bool active = statusGruppe == 2;
    return {active, active && running};
}

std::optional<int> UpdateBitsOf(const UpdateInput& in) {
    // The marks are cleared when the entry is closed or when the responsible employee saves it
    // himself, unless a positive `system` marks the save.
    if (in.statusGruppe > 5 || (in.now.benutzerId == in.currentUser && in.system <= 0))
        return std::nullopt;
    // Earlier marks are kept and new ones added: a stored 1 and a changed deadline give 3.
    // Starting from 0 would lose changes not yet seen.
    int bits = in.stored.value_or(0);
    if (in.now.benutzerId != in.before.benutzerId)
        bits |= 1;
    if (in.now.deadline != in.before.deadline)
        bits |= 2;
    if (in.now.datum != in.before.datum)
        bits |= 4;
    if (in.now.dauerSoll != in.before.dauerSoll)
        bits |= 8;
    if (bits > 0)
        return bits;
    return std::nullopt;
}

}  // namespace vx::calendar::tasks
