#pragma once

#include "accounting/openitems/forms/TFormOffenerPosten.h"

class TFormOffenePosten;

namespace vx::accounting::openitems {

// The list's page "Offener Posten" shows the current open item: its texts and marks follow
// every change of the current item the client's open-item notifications report, from the
// window's first showing on a client's tables.
void detailsAnbinden(TFormOffenePosten& liste, EreignisQuelle ereignisse);

}  // namespace vx::accounting::openitems
