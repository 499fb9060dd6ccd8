#pragma once

#include <QString>
#include <optional>

namespace vx::beleg {

// A document addressed by a scanned document barcode.
struct BelegCode {
    int gruppe = 0;
    int nummer = 0;
};

// The document barcode of a scan: "3", with the switch `zeitGlobal` one digit naming the client,
// the group character ("A" for quick letters, else the digit 1 to 9) and the number in decimal
// digits. Read strictly: only digits where digits belong, a number that fits and is not 0.
// Without the document marker, or too short to hold group and number, it is no document code.
struct BelegCodeErgebnis {
    std::optional<BelegCode> code;
    QString fehler;  // the message when there is no code
};
BelegCodeErgebnis BelegCodeLesen(const QString& scan, bool markiert, bool zeitGlobal,
                                 int aktiverMandant);

}  // namespace vx::beleg
