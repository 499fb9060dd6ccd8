/*
 * Draws parcel numbers from a sender's range, held as digit text. DrawPaketNummer hands out the
 * next number and moves the given SenderRange on, starting over once a used-up range has waited
 * long enough; saving the range is left to the caller. DrawWithRetries repeats an attempt that
 * gave no result.
 */
#include "shipping/dpd/DpdNumberRange.h"

#include "core/tools/TextTools.h"

namespace vx::shipping::dpd {

namespace {

bool isDigitText(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Equal-length digit texts order as their numbers.
bool fitsRange(const QString& value, const QString& von, const QString& bis) {
    // The lengths must match, since as text "9" comes after "10".
    return isDigitText(value) && value.size() == von.size() && von <= value && value <= bis;
}

QString increased(const QString& number) {
    return core::IncrementTextAt(number, int(number.size()));
}

}  // namespace

bool RangeIsValid(const QString& von, const QString& bis, const QString& next) {
    if (!isDigitText(von) || !isDigitText(bis) || von.size() != bis.size() || von > bis)
        return false;
    return next.isEmpty() || fitsRange(next, von, bis);
}

QString RangeUsedUpText(const QDate& start) {
    return QStringLiteral("Sie haben den Ihren zugewiesenen Nummernkreis am ") +
           start.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(
               " begonnen und bereits ausgeschöpft!\rLassen Sie sich von Ihrem Depot "
               "einen größeren Nummernkreis zuweisen!");
}

QString NumberLoadFailedText() {
    return QStringLiteral(
        "Fehler beim Laden der Paketnummer!\rÜberprüfen Sie die Einstellungen des DPD-Mandanten!");
}

NumberDraw DrawPaketNummer(SenderRange& range, const QDate& today) {
    // `next` is left out of this check: an empty or unfitting one leads to a fresh start below.
    if (!RangeIsValid(range.von, range.bis, QString()))
        return {QString(), NumberLoadFailedText()};
    if (!fitsRange(range.next, range.von, range.bis)) {
        // The last day of the wait still refuses. A range without a valid start date begins at
        // once.
        if (range.start.isValid() && today <= range.start.addDays(kRangePassDays))
            return {QString(), RangeUsedUpText(range.start)};
        const QString number = range.von;
        range.next = number == range.bis ? QString() : increased(number);
        range.start = today;
        return {number, QString()};
    }
    const QString number = range.next;
    // With bis "102", drawing "102" empties `next`, which the following draw takes as used up.
    range.next = number == range.bis ? QString() : increased(number);
    return {number, QString()};
}

NumberDraw DrawWithRetries(const std::function<std::optional<NumberDraw>()>& attempt,
                           const std::function<void()>& pause) {
    for (int i = 0; i < kDrawTries; ++i) {
        if (i > 0)
            pause();
        // A draw that carries a message is a result too and ends the tries; the pause comes only
        // between tries.
        if (std::optional<NumberDraw> draw = attempt())
            return *draw;
    }
    return {QString(), NumberLoadFailedText()};
}

}  // namespace vx::shipping::dpd
