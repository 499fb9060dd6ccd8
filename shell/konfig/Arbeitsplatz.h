#pragma once

#include <QList>
#include <QString>

class QSettings;

namespace vx::core {
struct FensterPositionen;
}

namespace vx::shell {

// The dialling values of this workstation. DialPort: 0 none, 1 to 4 and 7 on the serial ports
// of dialPorts(), 5 the telephony service. The member initialisers hold until they are read.
struct DialSettings {
    int DialPort = 1;
    int DialRate = 9600;
    bool DialParity = false;
    int DialDataBits = 8;
    int DialStopBits = 1;
    QString DialCode = QStringLiteral("AT&V");
    QString DialLine = QStringLiteral("0");
    QString DialPredial;
    bool DialReplace = false;
    bool DialSetup = false;
};

// Reads the values of section "Dial" of the user registry; dialling counts as set up only with
// a stored port above 0.
void LoadDialSettings(QSettings& registry, DialSettings& d);
// Writes them, only when dialling is set up.
void SaveDialSettings(QSettings& registry, const DialSettings& d);

// One serial port of this machine and the DialPort number that chooses it.
struct DialPortEntry {
    int dialPort = 0;
    QString device;
};
// The serial ports below `devFolder` (ttyUSB*, then ttyACM*, then ttyS*, each in number order):
// the first four take DialPort 1 to 4, further ones 7, 8 and on (5 and 6 are the telephony
// service).
QList<DialPortEntry> dialPorts(const QString& devFolder = QStringLiteral("/dev"));
// The TAPI entry of the workstation's port list.
constexpr int kDialPortTapi = 5;

// What the workstation dialog hands over on OK.
struct ArbeitsplatzEingabe {
    int preisAnzeige = 0;
    bool reminder = false;
    bool wizard = false;
    int dialPort = -1;  // -1: no port chosen
    QString rate, dataBits, stopBits;
    bool parity = false;
    QString code, line, predial;
    bool replace = false;
};

// Takes the input into the workstation values: the reminder only with `termine`; with a port
// the serial values too, where each number that is not a whole number is reported and left
// as it was. True when nothing failed (dialling is then set up with a port, off without one).
bool arbeitsplatzUebernehmen(const ArbeitsplatzEingabe& e, bool termine,
                             core::FensterPositionen& fp, DialSettings& dial);

}  // namespace vx::shell
