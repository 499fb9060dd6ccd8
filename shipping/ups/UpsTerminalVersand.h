#pragma once

#include "shipping/ups/UpsVersandPorts.h"

#include <QDateTime>
#include <QString>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::ups {

// What a shipment capture needs of the scanner terminal it runs in; the terminal window
// implements it.
class TerminalPort {
public:
    virtual ~TerminalPort() = default;
    // The terminal's timer and the flag that keeps its own work still while a capture runs.
    virtual bool timerAktiv() const = 0;
    virtual void setTimerAktiv(bool on) = 0;
    virtual bool busy() const = 0;
    virtual void setBusy(bool on) = 0;
    // After `ms` the timer imports the carrier's return file without dialogs.
    virtual void startReturnImportCountdown(int ms) = 0;
    // The address-information check before a shipment; false when the user declined.
    virtual bool adressInfoPruefen(int adresseId) = 0;
    // The client's own country key and the two-letter code of a country key.
    virtual QString ownLandIDa() const = 0;
    virtual QString landISOCode(const QString& landIDa) const = 0;
};

// The question before another shipment of a document shipped `count` times, the last at
// `last`; empty when it was never shipped.
QString UpsEarlierShipmentsQuestion(int count, const QDateTime& last);

// The document's weight as the first parcel's whole kilograms: 2.5 gives "3", 2.0 gives "2".
QString UpsDocumentWeight(double kg);

// Postcode and town of an address block's last line: leading blanks off, up to the first blank.
std::pair<QString, QString> SplitZeile6(const QString& zeile6);

// An address block of a document or of its document address.
struct UpsAddressBlock {
    int adresseId = 0, ansprechpartnerId = 0, ansprechpartnerZeile = 0;
    QString zeile2, zeile3, zeile4, zeile5, zeile6, landIDa, landText;
};

// The recipient of the block: name, contact line, address lines (with `strasseVersand` the
// street moved to the third line), postcode and town.
UpsShipment UpsRecipientOfBlock(const UpsAddressBlock& block, bool strasseVersand);

// The UPS capture of the document `beleg` stands on: earlier shipments asked about, the
// recipient filled from its address block, the shipment dialog through the program's port, the
// shipment noted as a print job and the return import started 30 seconds later. The terminal's
// timer and busy flag are back as they were on every path. Whether a shipment was exported.
bool CaptureUPSVersand(TDatenModul& dm, TerminalPort& terminal, db::Table& beleg);

}  // namespace vx::shipping::ups
