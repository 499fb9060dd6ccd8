#include "shipping/dpd/DpdMailPorts.h"

#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdParcelList.h"

namespace vx::shipping::dpd {

DpdMailPorts& dpdMailPorts() {
    static DpdMailPorts ports;
    return ports;
}

bool ShippingMailOffered(const DpdMailPorts& ports) {
    return ports.available && ports.documentAddress && ports.startMail && ports.available();
}

bool SendShippingMail(TDatenModulDPD& dpd, int clientId, const DpdMailPorts& ports) {
    if (!ShippingMailOffered(ports))
        return false;
    const ShippingMailOrder order = ShippingMailOf(dpd, clientId);
    if (!order.error.isEmpty()) {
        ui::showError(order.error);
        return false;
    }
    if (!order.information.isEmpty()) {
        ui::showInformation(order.information);
        return false;
    }
    int address = order.addressId;
    int contact = order.contactId;
    if (order.kind == kMailWithDocument) {
        const auto found = ports.documentAddress(order.groupId, order.documentId);
        if (!found)
            return false;
        address = found->first;
        contact = found->second;
    }
    ports.startMail(order.kind, address, contact);
    return true;
}

}  // namespace vx::shipping::dpd
