#pragma once

#include "worktime/terminal/ScanCollector.h"

#include <QString>

namespace vx::worktime {

// What a scan's payload says before it is dispatched by kind.
struct ScanInhalt {
    enum class Folge {
        Verarbeiten,  // dispatch by kind
        Ignorieren,   // a number not above 0: nothing happens, no message
        Fehler,       // show `meldung` and end the scan
    };
    Folge folge = Folge::Verarbeiten;
    QString meldung;
    qint32 nummer = 0;
    // Documents and positions: the document group; with the global time recording the client
    // the scan names (0 when its character is no digit), else -1.
    qint16 gruppe = 0;
    int mandant = -1;
    // Positions: the barcode after "P", 0 without one.
    qint32 barcode = 0;
};

// Reads the payload of `scan`: the client digit (with `zeitGlobal`), the group ("A" is 10) and
// the position barcode of documents and positions, and the number of every kind above 0. A
// number beyond 32 bits is a conversion error like any other.
ScanInhalt ScanLesen(const Scan& scan, bool zeitGlobal);

// A decimal 32-bit number, optionally signed; false for anything else.
bool ScanZahl(const QString& text, qint32& zahl);

}  // namespace vx::worktime
