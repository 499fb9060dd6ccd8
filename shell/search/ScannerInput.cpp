/*
 * Separates barcode scans from hand typing in one stream of characters. After reset(), key()
 * matches the header, gathers the code up to the terminator and passes it to complete(), which
 * splits it into kind, text and client number. The returned Step tells the caller whether to let
 * the key through, hold it back, give held text back or act on a code.
 */
#include "shell/search/ScannerInput.h"

#include "platform/ui/DialogService.h"

#include <utility>

namespace vx::shell {

int scanKindOf(QChar type, bool inventar) {
    switch (type.unicode()) {
        case '1':
            return 10;
        case '2':
            return 20;
        case '3':
            return 30;
        case '4':
            return 40;
        case '5':
            return 54;
        case '6':
            return 6;
        case '8':
            return 8;
        case '9':
            return 31;
        case 'I':
            return inventar ? 110 : 0;
        default:
            return 0;
    }
}

void ScannerInput::reset(const ScanSettings& settings) {
    settings_ = settings;
    active_ = !settings.header.isEmpty() && !settings.terminator.isEmpty();
    buffer_.clear();
    handedBack_.clear();
    scanMandantID_ = settings.activeMandantID;
    lastKeyMs_ = -1;
}

ScannerInput::Step ScannerInput::key(QChar c, ScanResult& result, qint64 timeMs) {
    if (!active_ || c.isNull())
        return Step::Ordinary;
    // An unknown time stamp on either side counts as no pause, so it can't end a run. A gap of 100
    // ms still belongs to the scan, 101 ms doesn't.
    const qint64 pause = timeMs >= 0 && lastKeyMs_ >= 0 ? timeMs - lastKeyMs_ : 0;
    lastKeyMs_ = timeMs;
    if (!buffer_.isEmpty() && pause > kScanKeyPauseMs) {
        // Typed by hand: what was taken goes back, and this key starts afresh.
        QString typed = std::exchange(buffer_, QString());
        // The buffer is empty by now, so this call can't enter the pause branch again. If the key
        // opens a new header it stays in the buffer; otherwise it joins the text given back.
        if (key(c, result, timeMs) == Step::Ordinary)
            typed += c;
        handedBack_ = typed;
        return Step::HandedBack;
    }
    const QString& header = settings_.header;
    if (buffer_.size() < header.size() && header.at(buffer_.size()) != c) {
        buffer_.clear();
        return Step::Ordinary;
    }
    buffer_ += c;
    if (buffer_.size() > header.size() && buffer_.endsWith(settings_.terminator)) {
        QString code = buffer_.mid(header.size());
        code.chop(settings_.terminator.size());
        return complete(code, result);
    }
    // Longer than any code with its end: typed (or pasted) text that began like a scan.
    if (buffer_.size() >= header.size() + kLongestCode + settings_.terminator.size()) {
        handedBack_ = std::exchange(buffer_, QString());
        return Step::HandedBack;
    }
    return Step::Swallowed;
}

ScannerInput::Step ScannerInput::complete(QString code, ScanResult& result) {
    // With the marker #, the code #1500 gives kind 10 and text 500, and so does #^1500. A code
    // without the marker, or shorter than three characters, is kept whole as kind 100.
    if (code.size() > 2 && code.front() == settings_.marker) {
        if (code.at(1) == QLatin1Char('^'))
            code.remove(1, 1);
        result.ScanKind = code.size() > 1 ? scanKindOf(code.at(1), settings_.inventar) : 0;
        code.remove(0, 2);
    } else {
        result.ScanKind = 100;
    }
    result.ScanText = code;
    buffer_.clear();
    scanMandantID_ = settings_.activeMandantID;

    // With client 2 active, #3212345 gives kind 30, client 2 and text 12345; #3312345 names client
    // 3 and is refused.
    if (settings_.zeitGlobal && (result.ScanKind == 30 || result.ScanKind == 31)) {
        const QChar first = result.ScanText.isEmpty() ? QChar() : result.ScanText.front();
        scanMandantID_ =
            (first >= QLatin1Char('0') && first <= QLatin1Char('9')) ? first.digitValue() : 0;
        result.ScanText.remove(0, 1);
        if (scanMandantID_ == 0) {
            vx::ui::showError(QStringLiteral("Mandantennummer in Scan fehlt!"));
            return Step::Refused;
        }
        if (scanMandantID_ != settings_.activeMandantID) {
            vx::ui::showError(QStringLiteral("Dieser Beleg gehört zu einem anderen Mandanten!"));
            result.ScanKind = 0;
            result.ScanText.clear();
            return Step::Refused;
        }
    }
    return Step::Complete;
}

}  // namespace vx::shell
