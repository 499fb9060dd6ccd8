/*
 * Turns stored working-time numbers into German display text and reads typed text back into such
 * numbers. The kind, a one-digit string, decides whether a record's number counts seconds,
 * minutes, half days or is a flag. The readers answer with a value, with empty and no error, or
 * with empty and the error flag; RecordTimeFromText can also ignore the text. Nothing here keeps
 * state, and h:mm parsing and formatting are left to the core tools.
 */
#include "worktime/WorktimeTexts.h"

#include "core/tools/DateTools.h"

#include <cmath>

namespace vx::worktime {

QString InvalidTimeText() {
    return QStringLiteral("Ungültiger Zeitwert!");
}

namespace {

// Three half days become "1,5" and four become "2": the division is done in floating point and the
// point is then swapped for the German comma.
QString halfDaysText(int halfDays) {
    return QString::number(halfDays / 2.0).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QString RecordTimeText(const QString& meldeArt, const Opt& value, bool zeitVon) {
    if (!value)
        return {};
    if (meldeArt == QLatin1String("4"))
        return core::SecondsToText(*value);
    // Kind "9" shows both fields as minutes, while "6" and "7" do so only for the start field.
    // Their end field yields no text, since RecordZeitText reads it as a plus or minus flag.
    if (meldeArt == QLatin1String("9") ||
        (zeitVon && (meldeArt == QLatin1String("6") || meldeArt == QLatin1String("7"))))
        return core::MinutesToText(*value);
    if (zeitVon && meldeArt == QLatin1String("5"))
        return halfDaysText(*value);
    return {};
}

std::optional<TypedValue> RecordTimeFromText(const QString& meldeArt, const QString& text) {
    if (meldeArt.isEmpty())
        return std::nullopt;
    const QString t = text.trimmed();
    const bool seconds = meldeArt == QLatin1String("4");
    if (seconds || meldeArt == QLatin1String("6") || meldeArt == QLatin1String("7")) {
        // Emptied text clears the field without an error; only text the parser rejects with a
        // negative result raises the flag.
        if (t.isEmpty())
            return TypedValue{};
        const int v = core::TextToMinutes(t, seconds);
        if (v < 0)
            return TypedValue{std::nullopt, true};
        return TypedValue{v, false};
    }
    if (meldeArt == QLatin1String("5")) {
        bool ok = false;
        const double days = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // Unlike the time kinds, unreadable day text clears the field without an error.
        if (t.isEmpty() || !ok)
            return TypedValue{};
        // Whole half days, ties to even like every rounding of values.
        return TypedValue{int(std::nearbyint(days * 2)), false};
    }
    return std::nullopt;
}

QString BalanceText(const Opt& minutes) {
    return minutes ? core::MinutesToText(*minutes) : QString();
}

TypedValue BalanceFromText(const QString& text) {
    const int v = core::TextToMinutes(text.trimmed());
    // The parser's -1 is taken as an empty balance and -2 as unreadable text. Other results pass
    // through as minutes, so there is no general test for negative numbers as in
    // ModelTimeFromText.
    if (v == -1)
        return {};
    if (v == -2)
        return {std::nullopt, true};
    return {v, false};
}

QString ModelTimeText(const Opt& minutes) {
    return minutes ? core::MinutesToText(*minutes) : QString();
}

TypedValue ModelTimeFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const int v = core::TextToMinutes(t);
    // 1440 minutes, 24:00, is still accepted. The search for a minus sign also refuses text whose
    // parsed number would lie within the range.
    if (v < 0 || v > 1440 || t.contains(QLatin1Char('-')))
        return {std::nullopt, true};
    return {v, false};
}

QString FormatBreakWorkedText(bool break1, bool break2) {
    if (break1 && break2)
        return QStringLiteral("beide Pausen gearbeitet");
    if (break1)
        return QStringLiteral("1. Pause gearbeitet");
    if (break2)
        return QStringLiteral("2. Pause gearbeitet");
    return QStringLiteral("keine Pause gearbeitet");
}

QString RecordZeitText(const QString& kind, const Opt& von, const Opt& bis,
                       const QString& codeText) {
    // An empty end field is not equal to 1 and so counts as minus. Only kinds "5", "6" and "7" use
    // the sign.
    const QString sign = bis == 1 ? QStringLiteral("+") : QStringLiteral("-");
    if (kind == QLatin1String("2"))
        return FormatBreakWorkedText(von == 1, bis == 1);
    if (kind == QLatin1String("3"))
        return QStringLiteral("Fehltage ") + halfDaysText(von.value_or(0));
    // Seconds are cut to whole minutes, and a missing end leaves its side blank, so an open
    // attendance ends with " - ".
    if (kind == QLatin1String("4"))
        return (von ? core::MinutesToText(*von / 60) : QString()) + QStringLiteral(" - ") +
               (bis ? core::MinutesToText(*bis / 60) : QString());
    if (kind == QLatin1String("5"))
        return QStringLiteral("Urlaub ") + sign + halfDaysText(von.value_or(0));
    // KindText puts a blank in front, which mid(1) drops; the blank at the end of the name stays.
    // Kind "6" with 90 minutes and end flag 1 gives "Gleitzeit + 1:30".
    if (kind == QLatin1String("6") || kind == QLatin1String("7"))
        return KindText(kind).mid(1) + sign + QLatin1Char(' ') +
               core::MinutesToText(von.value_or(0));
    if (kind == QLatin1String("8"))
        return codeText + QLatin1Char(' ') + halfDaysText(von.value_or(0));
    if (kind == QLatin1String("1") || kind == QLatin1String("9"))
        return KindText(kind).mid(1);
    return {};
}

QString StatusText(const Opt& status) {
    // An empty status becomes -1 and so falls into the default branch.
    switch (status.value_or(-1)) {
        case 0:
            return QStringLiteral("ok");
        case 1:
            return QStringLiteral("prüfen");
        case 2:
            return QStringLiteral("unvollständig");
        default:
            return {};
    }
}

QString KindText(const QString& meldeArt) {
    static const char* const texts[] = {"Eröffnungssatz", "Pause gearbeitet", "Fehltage ",
                                        "Arbeitszeit",    "Urlaub ",          "Gleitzeit ",
                                        "Überstunden ",   "allgemein",        "Abrechnung"};
    // The range check guards the array index: "4" gives index 3, and longer or non-digit text
    // never reaches the array.
    if (meldeArt.size() == 1 && meldeArt.at(0) >= QLatin1Char('1') &&
        meldeArt.at(0) <= QLatin1Char('9'))
        return QLatin1Char(' ') + QString::fromUtf8(texts[meldeArt.at(0).unicode() - '1']);
    return QStringLiteral(" ");
}

QStringList HerkunftZeilen(int herkunft) {
    // The low and the high four bits tell the same four origins.
    static const char* const texts[] = {"vom Computer gesetzt", "vom Computer nicht setzbar",
                                        "vom Mitarbeiter gesetzt", "von Buchhaltung gesetzt"};
    QStringList out;
    // Bits above the eighth are ignored. 0x44 has bits 2 and 6 set, both 2 modulo 4, so "vom
    // Mitarbeiter gesetzt" appears twice.
    for (int bit = 0; bit < 8; ++bit)
        if (herkunft & (1 << bit))
            out << QString::fromUtf8(texts[bit % 4]);
    return out;
}

}  // namespace vx::worktime
