#pragma once

#include "platform/ui/Dialling.h"

#include <QList>
#include <QString>

class TDatenModul;

namespace vx::beleg {

// The numbers the dial key offers for an address, one of its contact persons and the persons a
// couple's `welche` names (0 both, 1 the first, 2 the second, anything else: not a couple's
// choice); the headline names the address's owner.
struct TelefonWahl {
    QString titel;
    QList<ui::PhoneEntry> nummern;
};

// Nothing to offer (no address of that number): empty numbers and headline.
TelefonWahl BelegTelefonNummern(TDatenModul& dm, int adresseId, int ansprechpartnerId, int welche);

}  // namespace vx::beleg
