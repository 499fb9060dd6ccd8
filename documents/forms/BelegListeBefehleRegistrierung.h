#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::documents {

class DocumentModule;
struct GutschriftDienste;

// The document list's commands on status and kind, with the services of the documents module
// `installed` names. A command whose dialog or job is not there is not registered, so its item
// stays disabled.
void registerListCommands(ui::Catalogue& catalogue, std::function<DocumentModule*()> installed);

// The credit note from an invoice; `editor` gives it the dialog and the numbering of the
// editor, and leaves them empty when the editor is not there (the command then does nothing).
void registerCreditNoteCommand(ui::Catalogue& catalogue, std::function<DocumentModule*()> installed,
                               std::function<void(DocumentModule&, GutschriftDienste&)> editor);

}  // namespace vx::documents
