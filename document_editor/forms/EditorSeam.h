#pragma once

#include "documents/BelegEditorSeam.h"

#include <functional>

class TFormBeleg;

namespace vx::beleg {

// The document editor as the document list sees it.
class EditorSeam : public documents::BelegEditorSeam {
public:
    // `editor` answers the editor window, nullptr while there is none.
    explicit EditorSeam(std::function<TFormBeleg*()> editor) : editor_(std::move(editor)) {}

    // Runs the start key on the editor; absent: F8 edits the current document, F2 starts a new
    // one in the list's group, other keys only show it.
    std::function<void(int startkey)> startTaste;

    void zeigen(QWidget* liste, int startkey) override;
    // F4 on the list's document: the delivery of an order or the invoice of a delivery note.
    bool CreateFolgeBeleg() override;
    void GotoQuellBeleg() override;
    void ShowFolgeBelege() override;
    bool SearchNext() override;
    void SetupForBelegArt(int gruppe) override;

private:
    void vorgabe(TFormBeleg& editor, int gruppe, int startkey);

    std::function<TFormBeleg*()> editor_;
};

}  // namespace vx::beleg
