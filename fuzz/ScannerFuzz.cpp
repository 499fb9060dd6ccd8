// Typed keys under any barcode framing: a finished or refused code empties the buffer, a refusal
// is always told to the user, and a key outside a frame is never swallowed unseen.
#include "fuzz/FuzzCheck.h"
#include "platform/ui/DialogService.h"
#include "shell/search/ScannerInput.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vx::shell;
using vx::fuzz::require;

namespace {

// Counts the boxes instead of showing them.
class CountingDialogs : public vx::ui::DialogService {
public:
    // Answers at once, so no run waits for a user. Only messages are counted, not the input and
    // file requests below.
    vx::ui::DialogResult message(const vx::ui::MessageRequest&) override {
        ++shown;
        return vx::ui::DialogResult::Ok;
    }
    std::optional<QString> input(const vx::ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
    int shown = 0;
};

// Takes at most four bytes and may give an empty text, which is how the inactive scanner gets
// tried.
QString framing(FuzzedDataProvider& input) {
    return QString::fromStdString(input.ConsumeRandomLengthString(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the count runs on from one input to the next. The checks below therefore compare
    // it with its value before the key and not with zero.
    static CountingDialogs dialogs;
    // Must come before the first key, since a refused code shows its message through the installed
    // service. It is taken out again at the end of the run.
    vx::ui::installDialogService(&dialogs);
    FuzzedDataProvider input(data, size);
    ScanSettings settings;
    settings.header = framing(input);
    settings.terminator = framing(input);
    settings.marker = QChar(input.ConsumeIntegralInRange<char16_t>(32, 126));
    settings.zeitGlobal = input.ConsumeBool();
    settings.inventar = input.ConsumeBool();
    settings.activeMandantID = input.ConsumeIntegralInRange(0, 9);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QString keys = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

    ScannerInput scanner;
    scanner.reset(settings);
    require(scanner.active() == (!settings.header.isEmpty() && !settings.terminator.isEmpty()),
            "scanning needs both a prefix and an end");
    // A character beyond U+FFFF arrives as two keys, one for each surrogate.
    for (const QChar c : keys) {
        ScanResult result;
        const int before = dialogs.shown;
        const ScannerInput::Step step = scanner.key(c, result);
        switch (step) {
            case ScannerInput::Step::Ordinary:
                // A key without a character (null) leaves a begun scan as it is.
                require(c.isNull() || scanner.buffer().isEmpty(),
                        "a key that goes on leaves no scan begun");
                break;
            case ScannerInput::Step::Swallowed:
                // The newest key must stand last in the buffer, so nothing typed during a scan is
                // lost or reordered.
                require(scanner.buffer().endsWith(c), "a swallowed key is kept");
                break;
            case ScannerInput::Step::Complete:
                require(scanner.buffer().isEmpty(), "a finished code empties the buffer");
                // Success must be silent: a message here would mean the code was both accepted and
                // complained about.
                require(dialogs.shown == before, "a finished code shows nothing");
                require(scanner.scanMandantID() == settings.activeMandantID,
                        "a finished code belongs to the active client");
                break;
            case ScannerInput::Step::Refused:
                require(scanner.buffer().isEmpty(), "a refused code empties the buffer");
                require(dialogs.shown == before + 1, "a refusal is told once");
                break;
            // The prefix must have been typed in full: with the prefix "AB", "ABx" handed back at
            // x passes, "Ax" would not.
            case ScannerInput::Step::HandedBack:
                require(scanner.buffer().isEmpty() && scanner.handedBack().endsWith(c) &&
                            scanner.handedBack().startsWith(settings.header),
                        "keys handed back are the begun scan's, this one last");
                break;
        }
        // With an empty prefix or end no key may be held back, so each step has to be Ordinary.
        require(scanner.active() || step == ScannerInput::Step::Ordinary,
                "an inactive scanner passes every key on");
    }
    vx::ui::installDialogService(nullptr);
    return 0;
}
