#pragma once

#include "accounting/records/OPCodes.h"
#include "platform/ui/DialogService.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::batch {
class BatchRunner;
}

namespace vx::accounting::openitems {

// What the incoming-invoice journal and the protocol of payments cancelled after their export
// ask of the user, the print engine and the payments list.
struct FibuDruckDienste {
    // The journal's date dialog preset with `vorgabe`; nullopt cancelled.
    std::function<std::optional<QDate>(const QDate& vorgabe)> datum;
    // The print dialog of form type `typ` proposing `vorgabe`: the form chosen for printing (the
    // runner's printer slot set), nullopt when nothing was sent to print.
    std::function<std::optional<QString>(int typ, const QString& vorgabe)> formularWahl;
    // Whether the form exists; found, the form table stands on it for the print job.
    std::function<bool(const QString& formular)> formularVorhanden;
    // The print dialog given up after the print, done or not.
    std::function<void()> freigeben;
    // The payments list rests (true) while the protocol shows the cancelled payments, and
    // shows the current item's payments again (false).
    std::function<void(bool ruhen)> zahlungenRuhen;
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

    // Sets the whole accounting export of the shown kind back (payments and settlements by
    // job 125, payables by job 49) after two questions; refused at once without the right to
    // edit employees.
    void FibuExportstornieren1Click(records::OPArt art);

    // True when no payment or settlement cancelled after its export (mark 2) waits for its
    // protocol, or when the protocol was printed now (again while the user says the print is
    // not right) and booked once confirmed; false while the runner is busy or else.
    bool CheckFibuStornoProtokoll();

    // The payables list's journal: the payables released and not yet in the journal, dated up to
    // the chosen day, printed (again while the user says the print is not right) and, once
    // confirmed, booked into the journal under the client's booking lock.
    void RechnungsEingangsbuch1Click();
    void setDruckDienste(FibuDruckDienste dienste) { druck_ = std::move(dienste); }

    // The last date of the payments export or the journal, kept on the data module for the
    // next run of any window (today at first).
    QDate FibuBisDatum() const;

private:
    batch::BatchRunner& runner() const;
    // The client's name as a box shows it.
    QString mandantName() const;
    // Runs `job` under `titel` with `param`; whether it completed.
    bool laufen(int job, const QString& titel, qint32 param = 0);
    // The print-and-book loop: the form of type `typ` chosen in the print dialog and found, under
    // the booking lock `sperre` printed by job `druck` under `titel` (`vorDruck` before each
    // print) until the user confirms the print with Yes, which runs `buchen` under the lock, or
    // gives up (Cancel, or a print that stopped). The print dialog is given up at the end.
    void druckenUndBuchen(int typ, const QString& vorgabe, int sperre, int druck,
                          const QString& titel, const QString& frage,
                          const std::function<void()>& vorDruck,
                          const std::function<void()>& buchen);
    // Job 47 on the journal's day `bis` until it completes or the user gives up; whether it
    // booked.
    bool eingangsbuchBuchen(db::Table& op, const QDate& bis);

    TDatenModul& dm_;
    DatumWahl datumWahl_;
    batch::BatchRunner* runner_;
    FibuDruckDienste druck_;
};

}  // namespace vx::accounting::openitems
