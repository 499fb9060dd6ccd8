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

// Reads a barcode scanner that types like a keyboard: the keys of a framed code are collected
// and kept from the edits; a complete code becomes the scan result.
class ScannerInput {
public:
    enum class Step {
        Ordinary,   // not part of a scan: the key goes on as typed
        Swallowed,  // taken into the buffer
        Complete,   // a code was read: close with the record-key result
        Refused,    // a code was read but refused (message shown): stay open
        HandedBack  // the keys taken since the prefix (this one too) were no code: handedBack()
                    // gives them to the caller as typed
    };
    // The longest code a scanner sends after the prefix (a mark and a type character included).
    static constexpr qsizetype kLongestCode = 100;

    // Clears the buffer; scanning is active only when the client has both a prefix and an end.
    void reset(const ScanSettings& settings);
    bool active() const { return active_; }
    QString buffer() const { return buffer_; }
    QString handedBack() const { return handedBack_; }
    int scanMandantID() const { return scanMandantID_; }

    // One typed character; fills `result` when a code is complete.
    Step key(QChar c, ScanResult& result);

private:
    Step complete(QString code, ScanResult& result);

    ScanSettings settings_;
    bool active_ = false;
    QString buffer_;
    QString handedBack_;
    int scanMandantID_ = 0;
};

// The record kind of a type character after the marker; 0 for an unknown one.
int scanKindOf(QChar type, bool inventar);

}  // namespace vx::shell
