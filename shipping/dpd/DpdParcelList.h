#pragma once

#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::shipping::dpd {

class TDatenModulDPD;

// What the parcel list shows: one sender's parcels of a day (mode 1), a client's parcels of an
// address (mode 2) or of a document (mode 3).
struct PaketRange {
    int mode = 1;
    QString sender;
    QDate day;
    int client = 0, address = 0, group = 0, document = 0;
};
// Puts the parcel table on the index and range of `range`'s mode, at its first parcel.
void ApplyPaketRange(db::Table& parcels, const PaketRange& range);

// Cancels a printed or imported parcel, or reactivates a cancelled one, after the user's word;
// saved at once. Whether the parcel changed.
bool TogglePaketStorno(TDatenModulDPD& dpd);

// At most this many labels go out before the user is asked for the next ones.
inline constexpr int kLabelBatch = 10;

// Prints the labels of the imported, unprinted parcels in the parcel table's range, in index
// order and in batches; the number of labels printed.
int PrintUnprintedLabels(TDatenModulDPD& dpd);

// Where tracking goes: the address to open, and the number to put on the clipboard when the
// address has no place for it.
struct TrackingTarget {
    QUrl url;
    QString clipboard;
};
// The tracking address `link` ("@" stands for the parcel number) for parcel `nummer`; nothing
// for an address that is not http or https.
std::optional<TrackingTarget> TrackingOf(const QString& link, const QString& nummer);

// What the shipping mail of the current parcel does: a refusal, a mail without a document
// (kind 3, the parcel's address) or one of the parcel's document (kind 2).
struct ShippingMailOrder {
    QString error;
    QString information;
    int kind = 0;
    int addressId = 0;
    int contactId = 0;
    int groupId = 0;
    int documentId = 0;
};
inline constexpr int kMailWithDocument = 2;
inline constexpr int kMailWithoutDocument = 3;
ShippingMailOrder ShippingMailOf(TDatenModulDPD& dpd, int clientId);

}  // namespace vx::shipping::dpd
