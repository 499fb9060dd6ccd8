#pragma once

#include "accounting/records/OPCodes.h"

#include <QDate>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::accounting::openitems {

// The accounting-export commands of the open-items list.
class FibuBefehle {
public:
    // The date dialog of the payments export preset with a date: the date and whether older
    // years go too; nullopt cancelled.
    using DatumWahl = std::function<std::optional<std::pair<QDate, bool>>(const QDate& vorgabe)>;

    FibuBefehle(TDatenModul& dm, DatumWahl datumWahl, batch::BatchRunner* runner = nullptr);

    // Payables: their export (job 48). Receivables: after the check of cancelled exported
    // payments, the date and the question, the payments export (job 124).
    void FibuExport1Click(records::OPArt art);

    // True when no cancelled payment waits for its protocol (export mark 2); else says so.
    bool CheckFibuStornoProtokoll();

    // The last date of the payments export, the dialog's next preset (today at first).
    QDate FibuBisDatum() const { return bis_; }

private:
    batch::BatchRunner& runner() const;

    TDatenModul& dm_;
    DatumWahl datumWahl_;
    batch::BatchRunner* runner_;
    QDate bis_;
};

}  // namespace vx::accounting::openitems
