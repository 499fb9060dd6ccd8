#pragma once

#include "shell/search/ScanResult.h"

#include <QChar>
#include <QString>

namespace vx::shell {

// The client's barcode framing and the switches a scan depends on.
struct ScanSettings {
    QString header;      // prefix text
    QString terminator;  // end text
    QChar marker = QLatin1Char('#');
    bool zeitGlobal = false;  // a document code carries the client digit first
    bool inventar = false;    // "I" marks an inventory item
    int activeMandantID = 0;
};

// The longest pause between two keys of one scan, in milliseconds: a scanner types faster than
// anyone can; a run with a longer pause was typed.
inline constexpr qint64 kScanKeyPauseMs = 100;

// Reads a barcode scanner that types like a keyboard: the keys of a framed code are collected
// and kept from the edits; a complete code becomes the scan result.
class ScannerInput {
public:
    enum class Step {
        Ordinary,   // not part of a scan: the key goes on as typed
        Swallowed,  // taken into the buffer
        Complete,   // a code was read: close with the record-key result
        Refused,    // a code was read but refused (message shown): stay open
        HandedBack  // the keys taken since the prefix were no code: handedBack() gives them
                    // to the caller as typed (this one too, unless it begins a new scan)
    };
    // The longest code a scanner sends after the prefix (a mark and a type character included).
    static constexpr qsizetype kLongestCode = 100;

    // Clears the buffer; scanning is active only when the client has both a prefix and an end.
    void reset(const ScanSettings& settings);
    bool active() const { return active_; }
    QString buffer() const { return buffer_; }
    QString handedBack() const { return handedBack_; }
    int scanMandantID() const { return scanMandantID_; }

    // One typed character at `timeMs` (the key event's time stamp; negative: unknown); fills
    // `result` when a code is complete. A key after a longer pause than a scanner makes ends
    // the run before it as typed.
    Step key(QChar c, ScanResult& result, qint64 timeMs = -1);

private:
    Step complete(QString code, ScanResult& result);

    ScanSettings settings_;
    bool active_ = false;
    QString buffer_;
    QString handedBack_;
    int scanMandantID_ = 0;
    qint64 lastKeyMs_ = -1;
};

// The record kind of a type character after the marker; 0 for an unknown one.
int scanKindOf(QChar type, bool inventar);

}  // namespace vx::shell
