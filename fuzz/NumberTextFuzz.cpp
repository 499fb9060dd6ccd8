// German number texts: scaled integers and dotted numbers read back from their own output, and
// formatting any number read never faults.
#include "core/tools/NumberText.h"
#include "fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <cmath>

using namespace vx::core;
using vx::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int decimals = input.ConsumeIntegralInRange(-1, 6);
    const qint64 integer = input.ConsumeIntegral<qint64>();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

    const qint64 scaled = TextToScaledInt(text, decimals);
    // A text without a minus may give -1 or -2, but nothing lower.
    require(scaled >= -2 || text.trimmed().startsWith(u'-'), "only a minus gives a negative");
    // Counts outside 0 to 4 are read back with 5, so -1 and 6 both become 5 while 3 stays 3.
    const int used = decimals < 0 || decimals > 4 ? 5 : decimals;
    if (scaled >= 0)
        require(TextToScaledInt(ScaledIntToText(scaled, used), used) == scaled,
                "a scaled integer reads back from its text");

    bool ok = false;
    const double number = DottedTextToFloat(text, &ok);
    require(ok || number == 0, "a text that is no number reads as 0");
    if (ok && std::isfinite(number)) {
        // The results are dropped, as these calls need only return. Infinity and NaN are kept out
        // by the condition above.
        FormatNumber(number, decimals, false, true);
        FormatAmount(number, decimals);
        RundeWert(decimals, number);
    }
    // A double holds each integer in this range exactly. Beyond it the comparison would fail
    // without a fault in the text: 2^53 + 1 rounds to 2^53.
    if (integer > -(qint64(1) << 53) && integer < (qint64(1) << 53)) {
        const double back = DottedTextToFloat(IntToDottedText(integer), &ok);
        require(ok && back == double(integer), "a dotted integer reads back");
    }
    return 0;
}
