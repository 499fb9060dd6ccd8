#include "document_editor/forms/EditorRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "platform/ui/Catalogue.h"

namespace vx::beleg {

void registerDocumentEditor(ui::Catalogue& c,
                            std::function<documents::DocumentModule*()> installed) {
    // Rules of its own stay for the rest of the run: the tables keep links into them.
    auto eigene = std::make_shared<std::unique_ptr<documents::DocumentModule>>();
    c.addWindow({QStringLiteral("TFormBeleg"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [installed, eigene](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     documents::DocumentModule* module = installed ? installed() : nullptr;
                     if (!module) {
                         if (!*eigene) {
                             *eigene = std::make_unique<documents::DocumentModule>(*DatenModul());
                             (*eigene)->install();
                         }
                         module = eigene->get();
                     }
                     return std::make_unique<TFormBeleg>(*module);
                 }});
}

}  // namespace vx::beleg
