#pragma once

#include "documents/forms/TFormBelege.h"

namespace vx::ui {
class Catalogue;
}

namespace vx::documents {

// The document list: its window in the catalogue, its creation at the start, the documents
// module of the main window, the routine `BelegWaehlen` and its release at the end.
// `archivStand` tells the list's archive button whether a document has files.
void registerDocumentList(ui::Catalogue& catalogue, TFormBelege::ArchivStand archivStand = {});

// The single list of the run; nullptr before the start created it.
TFormBelege* formBelege();

}  // namespace vx::documents
