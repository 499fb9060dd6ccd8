#pragma once

#include <QString>
#include <QVariantList>
#include <span>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::shipping::dpd {

// The senders a shipment can go out with: "IDa - Bezeichnung" in key order, at most ten.
struct SenderEntry {
    QString ida;
    QString text;
};
struct SenderChoice {
    std::vector<SenderEntry> entries;
    int preselected = 0;   // the entry chosen at the start
    bool tooMany = false;  // more senders than entries: the rest was left out
};
inline constexpr int kMaxSenders = 10;
QString TooManySendersText();

// Whether a sender's client list ("1, 3,7") holds the client `clientId`.
bool ClientListHolds(const QString& mandanten, int clientId);
// The senders of `senders` (in key order) with the last one whose client list holds the active
// client preselected, else the first; `clientId` 0: no client is active.
SenderChoice ChooseSenders(db::Table& senders, int clientId);

// The orders the address list can be sorted by, with how a search text becomes a key.
enum class SearchKind { Text, Number, CountryPostcode };
struct AddressSort {
    const char* entry;
    const char* index;
    SearchKind kind;
};
std::span<const AddressSort> AddressSorts();

// "D-80331": country "D", postcode "80331"; the country is the leading text up to the first
// digit without "-", in upper case, or `clientCountry` when there is none.
struct CountryPostcode {
    QString country;
    QString postcode;
};
CountryPostcode SplitCountryPostcode(const QString& text, const QString& clientCountry);
// The key a search text gives under a sort order.
QVariantList AddressSearchKey(const AddressSort& sort, const QString& text,
                              const QString& clientCountry);

}  // namespace vx::shipping::dpd
