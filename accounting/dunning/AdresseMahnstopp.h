#pragma once

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}
namespace vx::accounting::records {
class OPRegeln;
}

namespace vx::accounting::dunning {

// Carries an address's dunning stop into its open receivables (the job of one address in the
// runner) and shows them anew; a job that did not complete is reported.
void SetAdresseMahnstopp(TDatenModul& dm, records::OPRegeln& regeln, batch::BatchRunner& runner,
                         int adresseId);

}  // namespace vx::accounting::dunning
