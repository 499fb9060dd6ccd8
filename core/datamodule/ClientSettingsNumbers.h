#pragma once

#include "core/clientsettings/ClientSettingsContext.h"

namespace vx::core {

class NumberRanges;

// What the client settings load asks of the number ranges: the next number of a range, read
// without drawing it, for a client the load names rather than the one the counters point at.
class ClientSettingsNumbers : public ClientSettingsServices {
public:
    explicit ClientSettingsNumbers(NumberRanges& ranges) : ranges_(ranges) {}

    qint64 naechsteNummer(Nummernkreis kreis, int mandantId) override;

private:
    NumberRanges& ranges_;
};

}  // namespace vx::core
