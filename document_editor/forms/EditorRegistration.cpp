#include "document_editor/forms/EditorRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "platform/ui/Catalogue.h"

namespace vx::beleg {

void registerDocumentEditor(ui::Catalogue& c,
                            std::function<documents::DocumentModule*()> installed) {
    c.addWindow({QStringLiteral("TFormBeleg"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [installed](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     documents::DocumentModule* module = installed ? installed() : nullptr;
                     // Rules of its own go after the window; they take their handlers with them.
                     if (!module) {
                         module = context.keep(
                             std::make_unique<documents::DocumentModule>(*DatenModul()));
                         module->install();
                     }
                     return std::make_unique<TFormBeleg>(*module);
                 }});
}

}  // namespace vx::beleg
