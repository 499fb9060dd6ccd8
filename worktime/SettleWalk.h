#pragma once

#include "worktime/DruckWerte.h"
#include "worktime/SettleData.h"

#include <QStringList>
#include <functional>

namespace vx::worktime {

// What the settlement reads: one employee's records in walking order (date, kind, start
// ascending), the general records (employee 0), the rules, contracts and models.
struct SettleInput {
    std::vector<WorkRecord> records;
    std::vector<WorkRecord> general;
    std::vector<RoundingRule> rules;
    std::vector<Contract> contracts;
    std::vector<TimeModel> models;
    std::vector<Limits> limits;
    std::vector<SurchargeModel> surcharges;
    std::vector<ReportCode> codes;
    // Stored balances of each record, parallel to `records` (start values of a run).
    std::vector<Balances> stored;
    bool urlaubsKredit = false;
    bool pausenStempeln = false;

    QDate abDatum;
    // Settlement date of a booking run; invalid: recompute only.
    QDate abrDatum;
    bool buchen = false;
    // Prints the time sheet of `abrMonat`/`abrJahr` up to the settlement on `abrDatum`.
    bool drucken = false;
    // Pending recompute date (invalid: none).
    QDate neuBerechnenAb;
    // Month being settled (booking) or printed.
    int abrMonat = 0;
    int abrJahr = 0;
};

enum class Verrechnung {
    StandardNachGrenzen,
    GrenzenIgnorieren,
    GleitzeitAusbezahlen,
    UeberstundenAufGleitzeit,
    KeineAenderung
};

struct BookingChoice {
    Verrechnung art = Verrechnung::StandardNachGrenzen;
    int minutes = 0;
};

// Where a booking run stops to ask: the balances at the settlement date.
struct BookingPoint {
    QDate datum;
    int gleitZeit = 0;
    int ueberStunden = 0;
    bool datensaetzeFehlen = false;
};

// The settlement record a booking writes.
struct SettlementRecord {
    QDate datum;
    Opt zeitVon;
    Opt zeitBis;
    Balances balances;
};

struct SettleAbort {
    QDate day;
    QString text;
    // "<dd.mm.yyyy>: <text>.\rBuchen nicht möglich!"
    QString message() const;
};

struct RecordBalances {
    std::size_t index = 0;
    Balances balances;
};

struct SettleResult {
    // New balances of the records the walk reached, in walking order.
    std::vector<RecordBalances> balances;
    std::optional<SettlementRecord> settlement;
    std::optional<SettleAbort> abort;
    bool datensaetzeFehlen = false;
    bool settled = false;
};

// The questions of a booking run, asked while the walk stands at the booking point.
struct SettleDialogs {
    // An error message (a missing day, a booking problem).
    std::function<void(const QString&)> error;
    // The booking choice; nullopt books nothing. Asks first whether to book despite missing
    // records when the point says so.
    std::function<std::optional<BookingChoice>(const BookingPoint&)> decide;
    // Prints one line of the time sheet with these values; false once the print stopped, after
    // which no further lines of records are produced. Absent: lines are produced unprinted.
    std::function<bool(const DruckWerte&)> print = {};
};

// Walks the records day by day from the start date and returns their new balances, the
// settlement record of a booking run, or where and why the run stopped. Writes nothing.
SettleResult SettleWalk(const SettleInput& in, const SettleDialogs& dialogs = {});

// "dd.MM.yyyy".
QString DayText(const QDate& day);

}  // namespace vx::worktime
