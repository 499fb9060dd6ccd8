#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::shipping::dpd {

class TDatenModulDPD;

// A refused "&Drucken": the message and the field (or "Service", the service box) to go to.
struct CaptureRefusal {
    QString message;
    QString focus;
};

inline const QString kServiceFocus = QStringLiteral("Service");

// The checks of "&Drucken" on the parcel being edited, in their order, after the chosen service
// was set; nothing when the parcel may be saved.
std::optional<CaptureRefusal> CheckCapture(TDatenModulDPD& dpd, const QString& serviceCode);

// "&Drucken": sets the service, checks, and saves the parcel (its number is drawn then). False,
// after the message, while the parcel stays in editing; `focus` names where the user goes.
bool SaveCapture(TDatenModulDPD& dpd, const QString& serviceCode, QString* focus = nullptr);

// Appends the following parcel of the saved current one: every stored field but its key and
// number, unprinted, one parcel further. False when the copy failed.
bool AppendFollowUpParcel(db::Table& parcels);

// The fields a following parcel of a shipment keeps from the first one, read-only.
const QStringList& FollowUpLockedFields();

// The shipment capture: the routing check, a new parcel shown through `showDialog` (true once
// the dialog saved it), its label, then a copy for every further parcel of the shipment. The
// number of parcels saved.
int CaptureParcels(TDatenModulDPD& dpd, const std::function<bool()>& showDialog);

// An address as the capture takes it over.
struct CaptureAddress {
    int id = 0;
    QString name1, name2, strasse, plz, ort, landIDa;
};

// The DPD country mapped to the system's country key `landIDa`; nothing when none is.
std::optional<QString> DpdCountryOf(TDatenModulDPD& dpd, const QString& landIDa);
QString CountryNotMappedText(const QString& landIDa);

// Takes `a` into the parcel being edited; an unmapped country key clears the country after its
// message, an address without one leaves it.
void TakeCaptureAddress(TDatenModulDPD& dpd, const CaptureAddress& a);

// The attention line of a chosen contact: the client's text before contact names, the
// salutation and the name with its parts joined by blanks.
QString ContactAttentionLine(const QString& textVorAnsprechpartner, const QString& anrede,
                             const QString& name);

// What the capture needs of other subsystems; the program fills it. Empty members: no check.
struct DpdCapturePorts {
    // The address's notes for capturing a shipment; false when the user cancelled one.
    std::function<bool(int adresseId)> adressInfoPruefen;
};
DpdCapturePorts& dpdCapturePorts();

// Whether the address may be taken into a parcel: its notes for a shipment let it pass.
bool CaptureAddressPasses(int adresseId, const DpdCapturePorts& ports);

// Takes contact `contactId` into the parcel being edited: its number, the attention line and the
// phone (the contact's, else the address's first, else none). False, with the parcel unchanged,
// when the parcel has no address or the contact is none of its address's.
bool TakeCaptureContact(TDatenModulDPD& dpd, int contactId);

}  // namespace vx::shipping::dpd
