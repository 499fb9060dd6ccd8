#pragma once

#include "accounting/fibu/FibuSatzKontext.h"
#include "accounting/fibu/VarialSatzBauer.h"

#include <functional>

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::exports {

class ExportRun;
class PendingExportFile;

// The Varial records of the document the context holds: the main record, and for a document
// divided by rates, accounts or discounts its split lines per (sales account, rate) over the
// positions and its discount lines, into the booking file; a tax record into the split file.
class VarialBelegExport {
public:
    // `split` opens the run's split file on first use and gives it, null when it cannot be
    // made (its tax records are then dropped).
    VarialBelegExport(batch::JobContext& job, fibu::FibuSatzKontext& kontext,
                      PendingExportFile& buchungen, std::function<PendingExportFile*()> split);

    // False (the job stopped) when a record could not be built.
    bool ExportVarialBeleg();

private:
    bool schreiben(int art, int mwSt, int konto, double betrag, double prozent, double& rest);
    void WriteVarialSplitGruppe(int konto, int mwSt, double summe, int positionId, double& rest);

    batch::JobContext& job_;
    fibu::FibuSatzKontext& k_;
    fibu::VarialSatzBauer bauer_;
    PendingExportFile& buchungen_;
    std::function<PendingExportFile*()> split_;
};

// The split file "XXSEQISA" of a run in its export folder, opened (replacing an older one) on
// the first call. An I/O error is reported once, the file taken out of the run again; the run
// then goes on without it (null).
struct VarialSplitDatei {
    PendingExportFile* datei = nullptr;
    bool versucht = false;
};
PendingExportFile* CreateVarialSplit(VarialSplitDatei& split, ExportRun& run,
                                     const fibu::FibuLauf& lauf);

}  // namespace vx::accounting::exports
