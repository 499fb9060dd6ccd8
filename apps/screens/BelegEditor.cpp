#include "apps/screens/BelegEditor.h"

#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"

namespace vx::screens {

BelegEditor::BelegEditor() : editor_(beleg::formBeleg()) {
    if (editor_)
        return;
    if (const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"))) {
        own_ = w->create(context_);
        editor_ = qobject_cast<TFormBeleg*>(own_.get());
    }
}

}  // namespace vx::screens
