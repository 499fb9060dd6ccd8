#pragma once

class TDatenModul;

namespace vx::batch {

class JobContext;

// The rebuilds of the address search indexes. Each first removes what it is about to write
// again, so it can be run any number of times, and counts the records indexed in Counter1.
// They stop between two records once JobOk is cleared; what was indexed so far stays.

// The word index of every address of the active client, from Name1 + " " + Name2.
void AdressenSuchindexErstellen(JobContext& job, TDatenModul& dm);
// The phone index in four steps: employees (client 0), then the addresses, contact persons and
// additional addresses of the client that owns the active client's addresses. Entries of
// other clients stay as they are.
void TelefonIndexErstellen(JobContext& job, TDatenModul& dm);

}  // namespace vx::batch
