#include "core/tools/DateTools.h"

#include "core/tools/Clock.h"
#include "core/tools/TextScan.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <limits>

namespace vx::core {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

bool inTypedRange(const QDate& date) {
    return date.isValid() && date >= MinTypedDate && date <= MaxDate;
}

QElapsedTimer& startTimer() {
    static QElapsedTimer timer;
    return timer;
}

}  // namespace

const QStringList& MonthNames() {
    static const QStringList names{
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return names;
}

const QStringList& WeekdayNames() {
    static const QStringList names{QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                                   QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                                   QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                                   QStringLiteral("Samstag")};
    return names;
}

QDate FirstDayOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), 1);
}

QDate LastDayOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), date.daysInMonth());
}

int YearOfDate(const QDate& date) {
    return date.year();
}

int MonthOfDate(const QDate& date) {
    return date.month();
}

int DayOfDate(const QDate& date) {
    return date.day();
}

int IsoWeekday(const QDate& date) {
    return date.dayOfWeek();
}

int IsoWeekNumber(const QDate& date) {
    if (!date.isValid() || date < QDate(1899, 12, 31))
        return -1;
    return date.weekNumber();
}

QDate AddDaysAsMonths(int days, const QDate& date) {
    if (!date.isValid())
        return {};
    // Whole months first, both ways; the years follow the months (floor division).
    const int total = date.year() * 12 + (date.month() - 1) + days / 30;
    const int year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int month = total - year * 12 + 1;
    int day = date.day();
    if (month == 2 && day > 29)
        day = 29;
    while (day > 28 && !QDate::isValid(year, month, day))
        --day;
    const QDate moved(year, month, day);
    return moved.isValid() ? moved.addDays(days % 30) : QDate();
}

std::optional<QDate> TextToDate(const QString& input, int mode) {
    QString text = input;
    text.remove(QLatin1Char('^'));
    text = trimBlanks(text);
    if (text.isEmpty())
        return std::nullopt;
    const QDate today = Clock::today();
    const int y0 = today.year();
    const int m0 = today.month();
    const int d0 = today.day();
    text.replace(QLatin1Char(','), QLatin1Char('.'));

    int values[3] = {0, 0, 0};  // day, month, year
    if (text.contains(QLatin1Char('.'))) {
        const QStringList parts = text.split(QLatin1Char('.'));
        const qsizetype dots = parts.size() - 1;
        if (dots > 3)
            return std::nullopt;
        for (qsizetype i = 0; i < dots; ++i) {
            const QString part = trimBlanks(parts[i]);
            if (part.isEmpty())
                continue;
            const auto v = parseDigits(part);
            if (!v)
                return std::nullopt;
            values[i] = *v;
        }
        const QString rest = trimBlanks(parts.last());
        if (!rest.isEmpty()) {
            // Behind a third dot there is nothing left to fill: "1.2.3.4" is no date.
            const auto v = parseDigits(rest);
            if (!v || dots == 3)
                return std::nullopt;
            if (values[dots] == 0)
                values[dots] = *v;
        }
    } else {
        for (int i = 0; i < 3 && i * 2 < text.size(); ++i) {
            const auto v = parseDigits(QStringView(text).mid(i * 2, i == 2 ? 4 : 2));
            if (!v)
                return std::nullopt;
            values[i] = *v;
        }
    }
    int day = values[0];
    int month = values[1];
    int year = values[2];
    if (day == 0)
        return today;

    bool yearMissing = year == 0;
    const bool onlyDay = day > 0 && month == 0;
    int level = 0;
    if (month == 0) {
        month = day > d0 ? m0 - 1 : m0;
        if (month == 0) {
            month = 12;
            year = y0 - 1;
        } else {
            year = y0;
        }
        level = 2;
    } else if (year == 0) {
        year = (month > m0 || (month == m0 && day > d0)) ? y0 - 1 : y0;
        level = 3;
    } else if (year < 100) {
        year += y0 / 100 * 100;
        if (mode == -1) {
            level = 4;
            yearMissing = true;
        }
    }

    // A day the month lacks, typed alone (31 in April): the month moves, backwards on the first
    // try, on a later one forwards for dates ahead.
    const auto encode = [&](int y, int m, bool firstTry) -> QDate {
        for (;;) {
            if (QDate::isValid(y, m, day))
                return QDate(y, m, day);
            if (!(onlyDay && m >= 2 && m <= 11 && day >= 29 && day <= 31))
                return {};
            m += firstTry ? -1 : (mode == 1 ? 1 : -1);
            firstTry = false;
        }
    };
    QDate result = encode(year, month, true);
    if (!result.isValid())
        return std::nullopt;

    if (yearMissing) {
        if (mode == -1 && level == 4 && result > today) {
            result = result.addYears(-100);
        } else if (mode == 0 && (level == 2 || level == 3) && result.daysTo(today) > 50) {
            // addYears keeps a 29.02. as the 28.02. of a common year.
            result = result.addYears(1);
        } else if (mode == 1 && (level == 2 || level == 3) && result < today) {
            if (level == 3) {
                result = result.addYears(1);
            } else {
                const int m = result.month() % 12 + 1;
                result = encode(result.month() == 12 ? result.year() + 1 : result.year(), m, false);
            }
        }
    }
    if (!inTypedRange(result))
        return std::nullopt;
    return result;
}

bool ValidateDateText(const QString& text, std::optional<QDate>& field, int mode) {
    if (text.isEmpty()) {
        const bool changed = field.has_value();
        field.reset();
        return changed;
    }
    const std::optional<QDate> date = TextToDate(text, mode);
    if (!date) {
        ui::showError(QLatin1Char('"') + text + QStringLiteral("\" ist kein gültiges Datum!"));
        const bool changed = field.has_value();
        field.reset();
        return changed;
    }
    if (field == date)
        return false;
    field = date;
    return true;
}

QString DateToYmdText(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString DateToLongText(const QDate& date) {
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + QStringLiteral(". ") + MonthNames().at(date.month() - 1) +
           QLatin1Char(' ') + QString::number(date.year());
}

QString DateRangeToText(const QDate& from, const QDate& to) {
    if (from == to)
        return from.toString(kDateFormat);
    if (from.year() != to.year())
        return from.toString(kDateFormat) + QStringLiteral(" - ") + to.toString(kDateFormat);
    QString head = from.toString(QStringLiteral("dd."));
    if (from.month() != to.month())
        head += from.toString(QStringLiteral("MM."));
    return head + QStringLiteral(" - ") + to.toString(kDateFormat);
}

QString MinutesToText(int minutes) {
    const qint64 v = qAbs(qint64(minutes));
    return (minutes < 0 ? QStringLiteral("-") : QString()) + QString::number(v / 60) +
           QLatin1Char(':') + QStringLiteral("%1").arg(v % 60, 2, 10, QLatin1Char('0'));
}

QString SecondsToText(int seconds) {
    const qint64 v = qAbs(qint64(seconds));
    return (seconds < 0 ? QStringLiteral("-") : QString()) + QString::number(v / 3600) +
           QLatin1Char(':') + QStringLiteral("%1").arg(v / 60 % 60, 2, 10, QLatin1Char('0')) +
           QLatin1Char(':') + QStringLiteral("%1").arg(v % 60, 2, 10, QLatin1Char('0'));
}

int TextToMinutes(const QString& input, bool withSeconds) {
    QString text = trimBlanks(input);
    if (text.isEmpty())
        return -1;
    const qsizetype minus = text.indexOf(QLatin1Char('-'));
    const bool negative = minus >= 0;
    if (negative)
        text.remove(minus, 1);
    const auto part = [](QStringView p, bool emptyIsZero) -> std::optional<int> {
        const QString t = trimBlanks(p);
        if (t.isEmpty() && emptyIsZero)
            return 0;
        return parseDigits(t);
    };
    int result = 0;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const auto v = part(text, false);
        if (!v)
            return -2;
        result = *v;
    } else {
        const QStringView rest = QStringView(text).sliced(colon + 1);
        const qsizetype second = withSeconds ? rest.indexOf(QLatin1Char(':')) : -1;
        const auto h = part(QStringView(text).first(colon), true);
        const auto m = part(second < 0 ? rest : rest.first(second), true);
        const auto s = second < 0 ? std::optional<int>(0) : part(rest.sliced(second + 1), true);
        if (!h || !m || !s)
            return -2;
        const qint64 total =
            withSeconds ? qint64(*h) * 3600 + qint64(*m) * 60 + *s : qint64(*h) * 60 + *m;
        if (total > std::numeric_limits<int>::max())
            return -2;
        result = int(total);
    }
    return negative ? -result : result;
}

double MinutesToDecimalHours(int minutes) {
    return minutes / 60 + (minutes % 60) / 60.0;
}

int TimeToMinutes(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

QString NormalizeTimeText(const QString& input) {
    QString text = input;
    if (text.isEmpty())
        return text;
    const QChar two = QLatin1Char('2');
    if (text.size() == 2 && text[0] > two)
        text += QLatin1Char('0');
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon == 0 || colon == 1) {
        text = QString(2 - colon, QLatin1Char('0')) + text;
    } else if (colon < 0) {
        if (text.size() == 1 ||
            (text.size() == 3 && (text[0] > two || (text[0] == two && text[1] > QLatin1Char('3')))))
            text.prepend(QLatin1Char('0'));
        text.insert(2, QLatin1Char(':'));
    }
    while (text.size() < 5)
        text += QLatin1Char('0');
    return text;
}

QString FormatTageAbstand(int days, bool shortText) {
    if (days < -99)
        return QStringLiteral("Ü");
    if (days < 0)
        return (shortText ? QStringLiteral("Ü") : QStringLiteral("Ü ")) + QString::number(days);
    if (days == 1 && !shortText)
        return QStringLiteral("1 Tag");
    if (days < 35)
        return QString::number(days) + (shortText ? QStringLiteral("T") : QStringLiteral(" Tage"));
    if (days < 180)
        return QString::number(days / 7) +
               (shortText ? QStringLiteral("Wo") : QStringLiteral(" Wo."));
    return QStringLiteral(">");
}

void MarkStartTime() {
    startTimer().start();
}

bool TimeoutElapsed(int seconds, bool processMessages) {
    QElapsedTimer& timer = startTimer();
    if (!timer.isValid())
        timer.start();
    if (timer.elapsed() >= qint64(seconds) * 1000)
        return true;
    QThread::msleep(WaitStep);
    if (processMessages)
        QCoreApplication::processEvents();
    return false;
}

bool NeuePreiseGueltig(bool useClientDate, const QDate& clientDate, const QDate& articleDate,
                       const QDate& reference) {
    const QDate& chosen = useClientDate ? clientDate : articleDate;
    return chosen.isValid() && chosen <= reference;
}

}  // namespace vx::core
