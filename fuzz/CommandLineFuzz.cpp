// The start parameters, one per line of the input, parse without fault under every combination
// of the settings they depend on, and parsing is repeatable.
#include "fuzz/FuzzCheck.h"
#include "shell/CommandLine.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vx::shell;
using vx::fuzz::require;

// The input supplies the four switches and the printer name first, and what remains is the
// parameter text. Changing the order of these reads changes what an already saved input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    CommandLineSettings settings;
    settings.ZeitScan = input.ConsumeBool();
    settings.AnAbMelden = input.ConsumeBool();
    settings.ArbVorgaenge = input.ConsumeBool();
    settings.ZeitGlobal = input.ConsumeBool();
    settings.ExportPrinter = QString::fromStdString(input.ConsumeRandomLengthString(16));
    // Has to come last, because it takes all bytes that are left.
    const std::string rest = input.ConsumeRemainingBytesAsString();
    // Invalid UTF-8 turns into replacement characters, and an empty rest still gives a list with
    // one empty parameter.
    const QStringList parameters =
        QString::fromUtf8(rest.data(), qsizetype(rest.size())).split(u'\n');

    const CommandLineResult first = parseCommandLine(parameters, settings);
    // Same arguments again, so state kept between calls would show up as a difference.
    const CommandLineResult second = parseCommandLine(parameters, settings);
    require(first.modes == second.modes && first.messages == second.messages,
            "the same parameters give the same modes and messages");
    for (const StartMessage& m : first.messages)
        require(!m.text.isEmpty(), "every message says something");

    const DebugParameters debug = parseDebugParameters(parameters);
    require(debug.priority >= 0 && debug.priority <= 5, "a priority is 0 to 5");
    return 0;
}
