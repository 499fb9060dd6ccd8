#pragma once

#include "shell/konfig/Arbeitsplatz.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace vx::addresses {

// The serial line a modem is dialled through.
class DialLine {
public:
    virtual ~DialLine() = default;
    // Opens the device for writing only.
    virtual bool open(const QString& device) = 0;
    // Queues of 256 bytes, the line settings and write time-outs of a second.
    virtual bool setUp(int rate, bool parity, int dataBits, int stopBits) = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
};

// The line over the machine's serial port.
std::unique_ptr<DialLine> serialDialLine();

// Dials one number: the phone number, or the mobile number when the phone number is empty,
// or the one the user picks when both are given. Only the number's digits reach the modem, after
// the modem command and the outside-line digits; the own area code in front is left out. The
// device comes from the workstation's port list by its DialPort number; the telephony service
// (5 and 6) does not exist here and refuses every call. Does nothing while dialling is not set
// up.
void DialNumber(const shell::DialSettings& settings, const QString& phone, const QString& mobile,
                const QString& name, DialLine& line, const QList<shell::DialPortEntry>& ports,
                const QString& countryCode = QStringLiteral("49"));

// The digits that would be dialled for `number` (empty: nothing to dial).
QString dialDigits(const shell::DialSettings& settings, const QString& number,
                   const QString& countryCode);

}  // namespace vx::addresses
