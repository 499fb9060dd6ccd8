#pragma once

#include "platform/ui/Catalogue.h"

#include <QObject>
#include <memory>

class TFormBeleg;

namespace vx::screens {

// The document editor a case photographs: the one the start made, else a new one from the
// catalogue, kept with its context until this ends.
class BelegEditor {
public:
    BelegEditor();
    BelegEditor(const BelegEditor&) = delete;
    BelegEditor& operator=(const BelegEditor&) = delete;

    // nullptr when neither is there.
    TFormBeleg* get() const { return editor_; }

private:
    ui::WindowContext context_;
    std::unique_ptr<QObject> own_;  // goes before its context
    TFormBeleg* editor_ = nullptr;
};

// An editor of the catalogue opened on a sample document, shown and active.
struct OffenerEditor {
    std::unique_ptr<QObject> object;
    TFormBeleg* editor = nullptr;  // nullptr when it could not be shown
};

// Drops what a case before left in edit, so that each starts from the saved sample.
void bearbeitungVerwerfen();
// Opens the editor on document `id` of `gruppe`; nothing when the document is not there.
OffenerEditor editorAufBeleg(ui::WindowContext& context, int gruppe, int id);
// The document in edit and the editor on its first position.
void erstePositionBearbeiten(TFormBeleg& editor);

}  // namespace vx::screens
