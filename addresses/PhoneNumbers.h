#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// Owner kinds of TelefonIndex (its TableNr).
enum TelefonBesitzer {
    TelefonMitarbeiter = 1,
    TelefonAdresse = 10,
    TelefonAnsprechpartner = 11,
    TelefonZusatzadresse = 12
};

// The phone text of an owner's record: one line per filled phone field of its kind, in the
// order of the kind, each the kind-of-number digit followed by the number as dial digits
// (letters as keypad digits, `vorwahlLand` the home country code); lines are separated by CR.
// A field that reduces to no digits gives no line; an unknown kind gives an empty text.
QString SammleTelefonNummern(int kind, const std::function<QString(const QString&)>& fieldText,
                             const QString& vorwahlLand);
// The same for the record the table stands on, with the home country code of the switches.
QString SammleTelefonNummern(db::Table& record, int kind);

}  // namespace vx::addresses
