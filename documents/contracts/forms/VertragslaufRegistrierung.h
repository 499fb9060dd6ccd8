#pragma once

#include <functional>

class QWidget;

namespace vx::batch {
class BatchRunner;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::documents {

class DocumentModule;

// What the contracts run reaches beyond the documents.
struct VertragslaufDienste {
    std::function<DocumentModule*()> module;
    // Puts the document editor into document (1) or contract (2) mode.
    std::function<void(int modus)> editorBelegModus;
    // nullptr: the program's runner.
    batch::BatchRunner* runner = nullptr;
};

// The main window's "Verträge ausführen": the run dialog, then the contracts job over every
// contract due up to the chosen date. The dialog opens only while the job is registered and
// the runner is free.
void registerContractsRun(ui::Catalogue& catalogue, VertragslaufDienste dienste);

// The address list's "Verträge ausführen": the same run over the contracts of the current
// address that its page shows, without first asking which are due.
void vertraegeFuerAdresseAusfuehren(QWidget* origin, const VertragslaufDienste& dienste);

}  // namespace vx::documents
