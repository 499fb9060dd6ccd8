#pragma once

#include <QString>
#include <optional>

namespace vx::accounting::payments {

// What an allocation row says it booked.
struct BuchTextDaten {
    // Empty: the amount left the firm; -1/-2 a written-off rest; else the open item.
    std::optional<int> OffenePostenID;
    bool Bankverbindung = false;
    // The document number is named; `gefunden` and `BelegID` are the item's.
    bool mitBeleg = false;
    bool gefunden = false;
    QString BelegID;
};

QString BuchText(const BuchTextDaten& d);

}  // namespace vx::accounting::payments
