#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace vx::core {

// The open end of date ranges.
inline const QDate MaxDate{3999, 12, 31};
// The earliest date a user may type.
inline const QDate MinTypedDate{1900, 1, 1};

// Januar … Dezember (index 0 = January).
const QStringList& MonthNames();
// Sonntag … Samstag (index 0 = Sunday).
const QStringList& WeekdayNames();

QDate FirstDayOfMonth(const QDate& date);
QDate LastDayOfMonth(const QDate& date);
int YearOfDate(const QDate& date);
int MonthOfDate(const QDate& date);
int DayOfDate(const QDate& date);
// Monday 1 … Sunday 7.
int IsoWeekday(const QDate& date);
// ISO 8601 week; -1 for a date before 31.12.1899 or an invalid date.
int IsoWeekNumber(const QDate& date);

// Adds days counting 30 days as one month: the month moves by days / 30, the day is kept as far
// as the month has it, then the remaining days are added. Negative counts move back the same way.
QDate AddDaysAsMonths(int days, const QDate& date);

// Completes a typed date (see the modes below) relative to Clock::today(); nullopt when the text is
// no date or the date lies outside 01.01.1900 … 31.12.3999.
// Mode -1: birthdays (a two-digit year after today is of the previous century).
// Mode 0: a date without year more than 50 days back is taken one year later.
// Mode 1: dates ahead (a date without year before today moves ahead).
// Mode 2: no adjustment.
std::optional<QDate> TextToDate(const QString& text, int mode = 0);

// Sets `field` from typed text: an empty text clears it; an invalid text shows
// "\"<text>\" ist kein gültiges Datum!" and clears it. Returns true when the value changed.
bool ValidateDateText(const QString& text, std::optional<QDate>& field, int mode = 0);

// yyyyMMdd.
// Whether new prices apply on `reference`: the client's date when `useClientDate`, else the
// article's; an empty date never applies.
bool NeuePreiseGueltig(bool useClientDate, const QDate& clientDate, const QDate& articleDate,
                       const QDate& reference);
QString DateToYmdText(const QDate& date);
// "5. März 2024".
QString DateToLongText(const QDate& date);
// "05. - 12.03.2024", "28.02. - 03.03.2024", "30.12.2023 - 02.01.2024".
QString DateRangeToText(const QDate& from, const QDate& to);
// "h:mm"; negative values with a leading "-".
QString MinutesToText(int minutes);
// "h:mm:ss"; negative values with a leading "-".
QString SecondsToText(int seconds);
// Minutes (or seconds) of "h:mm" ("h:mm:ss"); -1 for an empty text, -2 for a text that is no
// number.
int TextToMinutes(const QString& text, bool withSeconds = false);
double MinutesToDecimalHours(int minutes);
int TimeToMinutes(const QTime& time);
// Completes short time entries to "hh:mm": 8 → 08:00, 830 → 08:30, 35 → 03:50. Entries without
// a sensible completion (99 → 09:90) are left for the caller's time check.
QString NormalizeTimeText(const QString& text);

// Days until a date as a short list text: overdue "Ü-5" / "Ü -5" (below -99 only "Ü"),
// "1 Tag", "12T" / "12 Tage", weeks "5Wo" / "5 Wo." from 35 days, ">" from 180 days.
QString FormatTageAbstand(int days, bool shortText);

// Waiting with a time-out: MarkStartTime remembers the moment, TimeoutElapsed tells whether the
// seconds have passed since (elapsed time, so a wait across midnight ends too). While not, it
// sleeps WaitStep milliseconds and, when asked, lets pending events be processed.
inline constexpr int WaitStep = 100;
void MarkStartTime();
bool TimeoutElapsed(int seconds, bool processMessages);

}  // namespace vx::core
