#pragma once

#include "documents/contracts/Vertragsjob.h"

#include <functional>

class TFormBeleg;

namespace vx::documents {
class DocumentModule;
}

namespace vx::beleg {

// The contracts run through the editor of the run: the take-over of a contract into a new
// document of its kind, its number, the copy of its positions and the print and booking
// chosen for the run. A position that cannot be copied fails the document, so that the run
// leaves no partial one behind.
class VertragsEditorFenster final : public documents::VertragsEditor {
public:
    // `editor` gives the editor to work through; empty: the editor the start created.
    explicit VertragsEditorFenster(documents::DocumentModule& module,
                                   std::function<TFormBeleg*()> editor = {});

    // Whether there is an editor to work through.
    bool vorhanden() const;

    void TakeOverBeleg(int art) override;
    bool AssignBelegNummer() override;
    void CopyPosition() override;
    void PrintAfterSave(int modus) override;

private:
    TFormBeleg& editor() const;

    documents::DocumentModule& module_;
    std::function<TFormBeleg*()> editor_;
};

}  // namespace vx::beleg
