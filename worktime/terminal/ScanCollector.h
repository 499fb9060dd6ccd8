#pragma once

#include <QChar>
#include <QString>

namespace vx::worktime {

// One complete scan: its kind code and its payload without framing and kind marker.
struct Scan {
    qint16 ScanArt = 0;
    QString ScanDaten;
};

// The kind of a typed scan by the character after the marker; 0 for an unknown one. Letters are
// read without case; the tool letter counts only with the inventory switched on.
qint16 ScanArtZeichen(QChar c, bool inventar);

// True when the scan may be handled with nobody signed on: the employee card, a tool and the
// commands 21 and 30.
bool ScanOhneAnmeldung(const Scan& scan);

// Turns the key presses of a scanner that types like a keyboard into scans framed by a header
// and a terminator. A key that breaks the header is handed back unchanged.
class ScanCollector {
public:
    // Past this many characters a buffer without terminator is dropped as an invalid scan, so a
    // lost terminator cannot swallow every later key.
    static constexpr int kMaxPuffer = 100;

    enum class Ergebnis {
        Weitergeben,  // an ordinary key press
        Verschluckt,  // part of a scan still being typed
        Fertig,       // the scan is complete: see scan()
        Ungueltig,    // the buffer overran: "Ungültiger Scan! (1)"
    };

    ScanCollector(QString header, QString terminator, QChar marker, bool inventar = false);

    Ergebnis feed(QChar key);
    const Scan& scan() const { return scan_; }
    const QString& puffer() const { return puffer_; }
    void clear() { puffer_.clear(); }

private:
    QString header_, terminator_;
    QChar marker_;
    bool inventar_;
    QString puffer_;
    Scan scan_;
};

}  // namespace vx::worktime
