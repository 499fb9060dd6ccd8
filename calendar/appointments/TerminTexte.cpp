/*
 * Converts appointment values into the forms in which they are stored or shown: typed times, date
 * texts, row colours and the reminder state of an info. Each result depends on the arguments
 * alone, with the current day or moment passed in by the caller. The save rules of TerminRegeln
 * use the time, weekday and info functions, and the reminder menu of TerminSchritte uses
 * ErinnerungVoraus().
 */
#include "calendar/appointments/TerminTexte.h"

#include <array>

namespace vx::calendar {

namespace {

const std::array<const char*, 7> kTage = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                          "Donnerstag", "Freitag", "Samstag"};

QString tagesName(const QDate& d) {
    return QString::fromLatin1(kTage[size_t(d.dayOfWeek() % 7)]);
}

// The ISO week can belong to the neighbouring year: 29.12.2025 is in week 1. The texts built from
// it show no year.
int isoWoche(const QDate& d) {
    return d.weekNumber();
}

}  // namespace

QString NormalizeTimeText(const QString& typed) {
    QString s = typed;
    // "93" cannot start with a two-digit hour, so it becomes "930" and the next step reads it as
    // 9:30. "14" stays as it is.
    if (s.size() == 2 && s[0] > u'2')
        s += u'0';
    if (s.size() > 2 && !s.contains(u':')) {
        // Three digits whose first two exceed 23 have a one-digit hour: "245" becomes "0245" and
        // then "02:45". "145" keeps 14 as its hour, becomes "14:5" and is padded to "14:50".
        if (s.size() == 3 && (s[0] > u'2' || (s[0] == u'2' && s[1] > u'3')))
            s.prepend(u'0');
        s.insert(2, u':');
        if (s.size() < 5)
            s += u'0';
    }
    return s;
}

int DarkenColour(int colour, bool whiteToo) {
    const int c = colour & 0xFFFFFF;
    // White is settled first, because the loop leaves channels of 0xFF alone and could not darken
    // it.
    if (c == 0xFFFFFF)
        return whiteToo ? 0xEFEFEF : c;
    int out = 0;
    for (int shift : {0, 8, 16}) {
        // 0xCCFFCC becomes 0xACFFAC; a channel below 0x20 stops at 0 and does not borrow from its
        // neighbour.
        int channel = (c >> shift) & 0xFF;
        if (channel != 0xFF)
            channel = qMax(0, channel - 0x20);
        out |= channel << shift;
    }
    return out;
}

int TerminFarbe(int nummer) {
    // #CCCCFF, #CCFFCC, #FFD4C4, #FFFFCC, #FFCCFF, #CCFFFF with red in the low byte.
    static const std::array<int, 6> farben = {0xFFCCCC, 0xCCFFCC, 0xC4D4FF,
                                              0xCCFFFF, 0xFFCCFF, 0xFFFFCC};
    if (nummer < 1 || nummer > 6)
        return 0xFFFFFF;
    return farben[size_t(nummer - 1)];
}

Erinnerung ErinnerungVoraus(const QDateTime& now, int minutes) {
    const QDateTime at = now.addSecs(qint64(minutes) * 60);
    // The seconds are dropped, and the date follows past midnight: 23:45:50 plus 30 minutes is
    // 0:15 on the next day.
    return {at.date(), QTime(at.time().hour(), at.time().minute())};
}

// The save rules treat a reminder as due only at state 1, so only infos with status X or Y can
// raise one.
int InfoErinnern(const QString& status) {
    if (status == u"X" || status == u"Y")
        return 1;
    if (status == u"U")
        return 2;
    if (status == u"C")
        return 3;
    if (status == u"O" || status == u"E")
        return 4;
    return 9;
}

QString DatumGridTermine(const QDate& datum, bool kalenderwoche) {
    if (!datum.isValid())
        return {};
    if (kalenderwoche)
        return QStringLiteral("      KW ") + QString::number(isoWoche(datum));
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + tagesName(datum).left(2);
}

ZeilenFarben TerminUebersichtFarben(const QString& terminKontakt, const QString& status,
                                    const QDate& datum, const QDate& heute, bool selected) {
    if (terminKontakt != u"T" || status != u"O" || !datum.isValid())
        return {};
    // Here red is in the high byte, the reverse of TerminFarbe().
    const int frueher = 0xFF0000, heuteFarbe = selected ? 0xFFFF00 : 0x0000FF,
              spaeter = selected ? 0x00FF00 : 0x008000;
    const int farbe = datum < heute ? frueher : datum == heute ? heuteFarbe : spaeter;
    if (selected)
        return {0x000000, farbe};
    return {farbe, -1};
}

QString DatumGridShow(const QDate& datum, bool kalenderwoche) {
    if (!datum.isValid())
        return {};
    if (kalenderwoche)
        return QStringLiteral("   KW ") + QString::number(isoWoche(datum));
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ") +
           tagesName(datum).left(2).toUpper();
}

QDate WochentagDerWoche(const QDate& datum, int set) {
    // The shift can go backwards: a Friday with `set` 1 goes back four days to the Monday of the
    // same week.
    return datum.addDays(qint64(set) - datum.dayOfWeek());
}

}  // namespace vx::calendar
