#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

// One booking step that yields one status: the writes of its services, the document's head and
// positions and the journal rows go into one transaction, and the status moves from the one the
// step was prepared for to its new one only if nobody moved it meanwhile (compare-and-set on the
// re-read record). Questions and messages stay outside: the caller asks before, and the step shows
// a service's message after the rollback.
class BuchungsSchritt {
public:
    // Writes of the step on the document head in edit; false with the message rolls back.
    using Schreiben = std::function<bool(db::Table& kopf, QString& fehler)>;

    BuchungsSchritt(TDatenModul& dm, int gruppe, int id) : dm_(dm), gruppe_(gruppe), id_(id) {}

    // True when committed. False after a rollback: a service's refusal (shown), a failed write
    // (reported), or a status another process changed (silent, as the record check refuses).
    bool ausfuehren(int erwartet, int neu, const Schreiben& schreiben);
    // Writes that move no status (a pending turnover, its reversal), one transaction.
    bool ausfuehren(const Schreiben& schreiben);

private:
    bool lauf(int erwartet, int neu, const Schreiben& schreiben, bool status);
    bool versuch(int erwartet, int neu, const Schreiben& schreiben, bool status,
                 std::optional<DatensatzGesperrt>& gesperrt);

    TDatenModul& dm_;
    int gruppe_, id_;
};

}  // namespace vx::documents
