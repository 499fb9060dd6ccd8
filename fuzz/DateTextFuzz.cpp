// Typed dates and times in every completion mode: a date found lies in the typed range, and
// a time text the minutes reader takes reads back from its own output.
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vx::core;
using vx::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Today moves over the whole typed range, so the completions near its ends run too.
    const QDate today =
        MinTypedDate.addDays(input.ConsumeIntegralInRange<qint64>(0, MinTypedDate.daysTo(MaxDate)));
    const FixedClock clock(today);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

    for (const int mode : {-1, 0, 1, 2}) {
        if (const std::optional<QDate> d = TextToDate(text, mode)) {
            require(d->isValid() && *d >= MinTypedDate && *d <= MaxDate,
                    "a typed date lies in 1900 ... 3999");
            require(TextToDate(d->toString(QStringLiteral("dd.MM.yyyy")), 2) == d,
                    "a found date reads back from its full text");
        }
    }
    for (const bool withSeconds : {false, true}) {
        const int n = TextToMinutes(text, withSeconds);
        // -1 and -2 are the empty text and no number; a minus gives negative durations.
        require(n >= -2 || text.contains(u'-'), "below -2 only with a minus");
        if (n >= 0 || n < -2) {
            const QString back = withSeconds ? SecondsToText(n) : MinutesToText(n);
            require(TextToMinutes(back, withSeconds) == n, "a duration reads back from its text");
        }
    }
    NormalizeTimeText(text);
    return 0;
}
