/*
 * Hands the current parcel's shipping mail to functions registered in one shared object.
 * SendShippingMail builds the order, stops at its error or information text, and completes a mail
 * with document from that document's address before starting it.
 */
#include "shipping/dpd/DpdMailPorts.h"

#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdParcelList.h"

namespace vx::shipping::dpd {

DpdMailPorts& dpdMailPorts() {
    static DpdMailPorts ports;
    return ports;
}

bool ShippingMailOffered(const DpdMailPorts& ports) {
    // The members are tested before the call, because calling an empty std::function throws.
    return ports.available && ports.documentAddress && ports.startMail && ports.available();
}

bool SendShippingMail(TDatenModulDPD& dpd, int clientId, const DpdMailPorts& ports,
                      bool switchList) {
    if (!ShippingMailOffered(ports))
        return false;
    ShippingMailOrder order = ShippingMailOf(dpd, clientId);
    if (!order.error.isEmpty()) {
        ui::showError(order.error);
        return false;
    }
    if (!order.information.isEmpty()) {
        ui::showInformation(order.information);
        return false;
    }
    if (order.kind == kMailWithDocument) {
        // Without a document no mail starts; the order's address and contact are replaced only
        // here.
        const auto found = ports.documentAddress(order.groupId, order.documentId, switchList);
        if (!found)
            return false;
        order.addressId = found->first;
        order.contactId = found->second;
    }
    ports.startMail(order);
    return true;
}

}  // namespace vx::shipping::dpd
