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

    // One typed key at `zeitMs` (the key event's time stamp; negative: unknown). `expected`:
    // null accepts no code letter into the control, a blank any, another character only that
    // one. On Fertig, `marked` and `code` hold the scan (a code letter stays as the code's first
    // character). `key` becomes null when it is taken.
    // A run that turns out to be no scan (the buffer full, or a longer pause than a scanner
    // makes before this key) is given back before this key is looked at: see zurueck().
    Schritt ScannerEingabePruefen(QChar& key, QChar expected, bool& marked, QString& code,
                                  qint64 zeitMs = -1);

    // What the last call gave back: the keys of a run that was no scan, in the order typed,
    // and how many of them (the last ones passed) reached the control already. The caller puts
    // the run in place of those, before it lets the key of the call through.
    struct Zurueck {
        QString tasten;
        qsizetype schonDurch = 0;
    };
    const Zurueck& zurueck() const { return zurueck_; }

    QString ScanPuffer;
    QChar ScanKennung;

private:
    void vergessen();
    void zurueckgeben();

    shell::ScanSettings rahmen_;
    qsizetype durch_ = 0;  // keys of the buffer that reached the control
    qint64 letzteTasteMs_ = -1;
    Zurueck zurueck_;
};

// The framing of the active client; a blank mark character counts as "#".
shell::ScanSettings mandantScanRahmen();

}  // namespace vx::documents
