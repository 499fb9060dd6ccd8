#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace vx::shipping::dpd {

// A sender's range of parcel numbers: digit texts of one length; `next` empty once used up,
// `start` the day the current pass through the range began.
struct SenderRange {
    QString von;
    QString bis;
    QString next;
    QDate start;
};

// The outcome of one draw: a number, or empty with the error to show (empty error: none).
struct NumberDraw {
    QString number;
    QString error;
};

// Days a pass through the range lasts before a used-up range may begin again.
inline constexpr int kRangePassDays = 200;

// Whether von, bis and a set next are digit texts of one length with von <= next <= bis.
bool RangeIsValid(const QString& von, const QString& bis, const QString& next);

// Draws the next number from `range` on `today` and advances it. A `next` that does not fit the
// range counts as used up, so a hand-edited value never runs past `bis`.
NumberDraw DrawPaketNummer(SenderRange& range, const QDate& today);

// Draws through `attempt`, which reads the sender, draws and stores it in one step and gives
// nothing while another workstation holds the record; tries five times with `pause` between.
inline constexpr int kDrawTries = 5;
NumberDraw DrawWithRetries(const std::function<std::optional<NumberDraw>()>& attempt,
                           const std::function<void()>& pause);

QString RangeUsedUpText(const QDate& start);
QString NumberLoadFailedText();

}  // namespace vx::shipping::dpd
