#pragma once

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
    // The document list switched to the document's group with the document located: its address
    // and contact; nothing after the message when the document is missing.
    std::function<std::optional<std::pair<int, int>>(int groupId, int documentId)> documentAddress;
    // Starts the direct mail of `kind` (2 with a document, 3 without) for the address and contact.
    std::function<void(int kind, int addressId, int contactId)> startMail;
};

// The ports every parcel list starts with; the program's assembly fills them.
DpdMailPorts& dpdMailPorts();

// Whether the shipping mail can be offered through `ports`.
bool ShippingMailOffered(const DpdMailPorts& ports);

// The shipping mail of the current parcel for the active client `clientId`, after the message
// that refuses it; whether a mail was started.
bool SendShippingMail(TDatenModulDPD& dpd, int clientId, const DpdMailPorts& ports);

}  // namespace vx::shipping::dpd
