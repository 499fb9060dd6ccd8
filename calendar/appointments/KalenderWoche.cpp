/*
 * Computes what the week view draws around its lists: month bars, day headers, holiday marks and
 * pixel rectangles. It is pure calculation on its arguments, with no shared state. The week header
 * yields the number of day columns in the first month, and the layout uses such a number to split
 * the month bar in two. Saturday and Sunday share the sixth column, which shapes both
 * calculations.
 */
#include "calendar/appointments/KalenderWoche.h"

#include <vector>

namespace vx::calendar {

QDate WochenMontag(const QDate& tag) {
    return tag.addDays(1 - tag.dayOfWeek());
}

QString MonatsName(int monat) {
    static const char16_t* const namen[] = {u"Januar",    u"Februar", u"März",     u"April",
                                            u"Mai",       u"Juni",    u"Juli",     u"August",
                                            u"September", u"Oktober", u"November", u"Dezember"};
    if (monat < 1 || monat > 12)
        return {};
    return QString::fromUtf16(namen[monat - 1]);
}

int DayHeaderColour(const QDate& tag, const QDate& heute) {
    if (tag == heute)
        return 0x0000FF;
    return tag < heute ? 0xC0C0C0 : 0x808080;
}

WochenKopf BuildWeekHeader(const QDate& tagDerWoche, const QDate& heute) {
    WochenKopf k;
    k.montag = WochenMontag(tagDerWoche);
    const QDate sonntag = k.montag.addDays(6);
    k.kw = k.montag.weekNumber();
    // Colours follow the parity of the month, so a month keeps its colour whether it comes first
    // or second in a week.
    const bool gerade = k.montag.month() % 2 == 0;
    k.farbeMonat1 = gerade ? 0x008000 : 0x800000;
    k.farbeMonat2 = gerade ? 0x800000 : 0x008000;
    // When Sunday is the 1st, all six columns start in the old month, so one bar is enough.
    // Otherwise a Sunday on the 3rd gives 7 - 3 = 4 columns, Monday to Thursday.
    if (sonntag.month() == k.montag.month() || sonntag.day() == 1)
        k.firstMonthDays = 0;
    else
        k.firstMonthDays = 7 - sonntag.day();
    k.monat1 = MonatsName(k.montag.month()) + u' ' + QString::number(k.montag.year());
    if (k.firstMonthDays > 0)
        k.monat2 = MonatsName(sonntag.month()) + u' ' + QString::number(sonntag.year());
    for (int i = 0; i < 7; ++i) {
        const QDate d = k.montag.addDays(i);
        k.tagNummer[size_t(i)] = d.day();
        k.tagNameFarbe[size_t(i)] = DayHeaderColour(d, heute);
    }
    return k;
}

std::array<bool, 7> MarkHolidays(const QDate& montag, const std::vector<AllgemeinerTag>& tage) {
    std::array<bool, 7> rot{false, false, false, false, false, true, true};
    for (const AllgemeinerTag& t : tage) {
        const qint64 i = montag.daysTo(t.datum);
        if (i < 0 || i >= 5 || t.meldeArt != u"8")
            continue;
        if (t.meldeCode == u"FT")
            rot[size_t(i)] = true;
    }
    return rot;
}

TagesGeometrie LayoutDays(const TagesRahmen& r) {
    TagesGeometrie g;
    g.daysWidth = r.clientWidth - 2 * r.listLeft;
    const int frei = g.daysWidth - 5 * r.columnGap;
    // Rounds to the nearest pixel; Saturday takes what is left. With 604 free pixels the five
    // columns get 101 each and Saturday 99.
    g.dayColumnWidth = frei / 6 + (frei % 6 >= 3 ? 1 : 0);
    const int rest = frei - 5 * g.dayColumnWidth;
    const int h6 = r.list1Height / 3 * 2;
    for (int i = 0; i < 6; ++i) {
        const int x = r.listLeft + i * (g.dayColumnWidth + r.columnGap);
        const int w = i < 5 ? g.dayColumnWidth : rest;
        g.lists[size_t(i)] = QRect(x, r.listTop, w, i < 5 ? r.list1Height : h6);
        g.numbers[size_t(i)] = QRect(x, r.headerTop, r.numberWidth, r.headerHeight);
    }
    const QRect l6 = g.lists[5];
    const int sonntagKopf = l6.bottom() + 1 + r.rowGap;
    g.numbers[6] = QRect(l6.x(), sonntagKopf, r.numberWidth, r.headerHeight);
    // Header and two gaps come off the height, so Sunday's list ends level with Monday's.
    g.lists[6] = QRect(l6.x(), sonntagKopf + r.headerHeight + r.rowGap, l6.width(),
                       r.list1Height - h6 - r.headerHeight - 2 * r.rowGap);
    for (size_t i = 0; i < 7; ++i) {
        const QRect& n = g.numbers[i];
        // Overlaps the number by one pixel and ends flush with the list's right edge.
        g.names[i] =
            QRect(n.x() + n.width() - 1, n.y(), g.lists[i].width() - n.width() + 1, n.height());
        g.column1Width[i] = g.lists[i].width() - r.timeColumnWidth - 2;
    }
    if (r.firstMonthDays > 0) {
        // The bar spans its columns and the gaps between them; the second bar starts one gap later
        // and fills the rest.
        const int w1 = r.firstMonthDays * g.dayColumnWidth + (r.firstMonthDays - 1) * r.columnGap;
        g.bar1 = QRect(r.listLeft, r.barTop, w1, r.barHeight);
        const int x2 = r.listLeft + w1 + r.columnGap;
        g.bar2 = QRect(x2, r.barTop, r.listLeft + g.daysWidth - x2, r.barHeight);
    } else {
        g.bar1 = QRect(r.listLeft, r.barTop, g.daysWidth, r.barHeight);
    }
    return g;
}

}  // namespace vx::calendar
