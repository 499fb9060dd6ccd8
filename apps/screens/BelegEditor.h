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

}  // namespace vx::screens
