#pragma once

#include "accounting/records/OPCodes.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::accounting::openitems {

// What the incoming-invoice journal asks of the user and the print engine.
struct EingangsbuchDienste {
    // The date dialog preset with `vorgabe`; nullopt cancelled.
    std::function<std::optional<QDate>(const QDate& vorgabe)> datum;
    // The print dialog of form type `typ` proposing `vorgabe`: the form chosen for printing (the
    // runner's printer slot set), nullopt when nothing was sent to print.
    std::function<std::optional<QString>(int typ, const QString& vorgabe)> formularWahl;
    // Whether the form exists; found, the form table stands on it for the print job.
    std::function<bool(const QString& formular)> formularVorhanden;
    // The print dialog given up after the journal, printed or not.
    std::function<void()> freigeben;
};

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

    // The payables list's journal: the payables released and not yet in the journal, dated up to
    // the chosen day, printed (again while the user says the print is not right) and, once
    // confirmed, booked into the journal under the client's booking lock.
    void RechnungsEingangsbuch1Click();
    void setEingangsbuchDienste(EingangsbuchDienste dienste) { eingangsbuch_ = std::move(dienste); }

    // The last date of the payments export or the journal, the dialogs' next preset (today at
    // first).
    QDate FibuBisDatum() const { return bis_; }

private:
    batch::BatchRunner& runner() const;
    // Runs `job` under `titel` with `param`; whether it completed.
    bool laufen(int job, const QString& titel, qint32 param = 0);

    TDatenModul& dm_;
    DatumWahl datumWahl_;
    batch::BatchRunner* runner_;
    EingangsbuchDienste eingangsbuch_;
    QDate bis_;
};

}  // namespace vx::accounting::openitems
