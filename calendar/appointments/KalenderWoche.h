#pragma once

#include <QDate>
#include <QRect>
#include <QString>
#include <array>

namespace vx::calendar {

// The heads of one shown week: week number, the month bars and the day headers. Colours are
// 0xRRGGBB.
struct WochenKopf {
    QDate montag;
    int kw = 0;
    // Day columns of the first month when the week spans two months, else 0 (one bar).
    int firstMonthDays = 0;
    QString monat1, monat2;
    int farbeMonat1 = 0, farbeMonat2 = 0;
    std::array<int, 7> tagNummer{};
    std::array<int, 7> tagNameFarbe{};
};

// The Monday of the week of `tag`.
QDate WochenMontag(const QDate& tag);
// "Januar" … "Dezember".
QString MonatsName(int monat);
// Blue for today, silver for a day before it, grey for a day after it.
int DayHeaderColour(const QDate& tag, const QDate& heute);
WochenKopf BuildWeekHeader(const QDate& tagDerWoche, const QDate& heute);

// A general working-time record as the holiday marks read it.
struct AllgemeinerTag {
    QDate datum;
    QString meldeArt;
    QString meldeCode;
};
// The day-number headers drawn red: public holidays ("FT") among the general records ("8") of
// Monday to Friday, and always Saturday and Sunday.
std::array<bool, 7> MarkHolidays(const QDate& montag, const std::vector<AllgemeinerTag>& tage);

// What the day columns are laid out from: the client panel and the design measures.
struct TagesRahmen {
    int clientWidth = 0;
    int listLeft = 0, listTop = 0, list1Height = 0;
    int headerTop = 0, headerHeight = 0, numberWidth = 0;
    int barTop = 0, barHeight = 0;
    int columnGap = 0, rowGap = 0;
    int timeColumnWidth = 0;
    int firstMonthDays = 0;
};

struct TagesGeometrie {
    int daysWidth = 0, dayColumnWidth = 0;
    std::array<QRect, 7> lists, numbers, names;
    std::array<int, 7> column1Width{};
    QRect bar1, bar2;  // bar2 empty with one month
};

// Five equal columns Monday to Friday, the remainder for Saturday over Sunday.
TagesGeometrie LayoutDays(const TagesRahmen& r);

}  // namespace vx::calendar
