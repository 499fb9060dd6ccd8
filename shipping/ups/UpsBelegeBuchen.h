#pragma once

#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch
namespace vx::db {
class Table;
}

namespace vx::shipping::ups {

// The runner's job that books the documents of the client's unbooked UPS parcels.
inline constexpr int kUpsBelegeBuchenJob = 94;

// What the booking job needs of the documents; the program fills it. Empty: the job is not
// offered.
struct UpsBuchungPorts {
    // The document list on the document's group, TBelege on the document; false when missing.
    std::function<bool(int gruppe, int belegId)> belegFinden;
    // Books the document TBelege stands on, without questions.
    std::function<void()> belegBuchen;
    // The mail rules of a booked shipment (event 6) for the document TBelege stands on.
    std::function<void(int adresse, int kontakt, int gruppe, int belegId)> versandMail;
};
UpsBuchungPorts& upsBuchungPorts();

// The job over `pakete` (the UPS parcels): each unbooked parcel of the active client has its
// document booked and is marked booked; counters 1 and 2 count the documents booked and those
// booked before. The parcels are on the client's date order again afterwards.
void UpsBelegeBuchen(batch::JobContext& job, TDatenModul& dm, db::Table& pakete,
                     const UpsBuchungPorts& ports);

// Registers the job; the UPS module lives for each run.
bool RegisterUpsJobs(batch::ActionRegistry& registry, std::function<TDatenModul*()> dm);

}  // namespace vx::shipping::ups
