#pragma once

#include "shell/search/ScannerInput.h"

#include <QChar>
#include <QString>

namespace vx::documents {

// The scanner filter of the entry fields: a scanner typing like a keyboard frames its code with
// the client's prefix and terminator; the framing never reaches the control and the code comes
// back whole. The buffer is shared by every control, so a scan may start in one field and end
// in another.
class ScannerEingabe {
public:
    enum class Schritt {
        Durch,        // the key goes on to the control as typed
        Verschluckt,  // the key was taken; the caller must not act on it
        Fertig        // the key completed a scan (and was taken)
    };
    static constexpr int kPufferGrenze = 100;

    // Takes the framing; a changed one clears the buffer.
    void setRahmen(const shell::ScanSettings& rahmen);
    bool aktiv() const { return !rahmen_.header.isEmpty() && !rahmen_.terminator.isEmpty(); }

    // One typed key. `expected`: null accepts no code letter into the control, a blank any,
    // another character only that one. On Fertig, `marked` and `code` hold the scan (a code
    // letter stays as the code's first character). `key` becomes null when it is taken.
    Schritt ScannerEingabePruefen(QChar& key, QChar expected, bool& marked, QString& code);

    QString ScanPuffer;
    QChar ScanKennung;

private:
    void vergessen();

    shell::ScanSettings rahmen_;
};

// The framing of the active client; a blank mark character counts as "#".
shell::ScanSettings mandantScanRahmen();

}  // namespace vx::documents
