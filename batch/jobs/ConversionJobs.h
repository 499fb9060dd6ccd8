#pragma once

class TDatenModul;

namespace vx::batch {

class JobContext;

// Conversions of data kept in the layout of older databases. Both can run again without harm:
// a record that has been converted already is left alone.

// Moves the fax and PDF printers of the employees from the slots 6 and 7 to 8 and 9, and the
// printer slots of the print definitions of every data folder with them. Counter1: employees,
// Counter2: print definition entries.
void DruckerUmtragen(JobContext& job, TDatenModul& dm);

// Replaces every stored password of the old plain form (shorter than 30 characters) by its
// Argon2id hash. Counter1: employees converted.
void PasswoerterUmstellen(JobContext& job, TDatenModul& dm);

}  // namespace vx::batch
