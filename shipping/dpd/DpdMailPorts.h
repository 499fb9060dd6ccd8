#pragma once

#include "shipping/dpd/DpdParcelList.h"

#include <functional>
#include <optional>
#include <utility>

namespace vx::shipping::dpd {

class TDatenModulDPD;

// What the parcel list's shipping mail needs of the mail hand-off; the program fills it. Empty
// members: no shipping mail, its button stays hidden.
struct DpdMailPorts {
    // Whether shipping mails are offered (the mail option is on).
    std::function<bool()> available;
    // The document's address and contact, with the document list switched to the document's
    // group and the document located when `switchList`; nothing after the message when the
    // document is missing.
    std::function<std::optional<std::pair<int, int>>(int groupId, int documentId, bool switchList)>
        documentAddress;
    // Starts the direct mail of `order.kind` (2 with the document, 3 without) for its address and
    // contact.
    std::function<void(const ShippingMailOrder& order)> startMail;
};

// The ports every parcel list starts with; the program's assembly fills them.
DpdMailPorts& dpdMailPorts();

// Whether the shipping mail can be offered through `ports`.
bool ShippingMailOffered(const DpdMailPorts& ports);

// The shipping mail of the current parcel for the active client `clientId`, after the message
// that refuses it; whether a mail was started. The list of one address leaves the document list
// as it is (`switchList` false).
bool SendShippingMail(TDatenModulDPD& dpd, int clientId, const DpdMailPorts& ports,
                      bool switchList = true);

}  // namespace vx::shipping::dpd
