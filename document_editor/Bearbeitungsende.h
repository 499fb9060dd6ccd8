#pragma once

#include <functional>

namespace vx::beleg {

class EditorView;
class Kontext;

// The end of editing a document (closing, Esc, the cancel button): saves, discards or keeps
// the editing after asking.
class Bearbeitungsende {
public:
    Bearbeitungsende(Kontext& k, EditorView& view) : k_(k), view_(view) {}

    // A pending entry in a key field is finished first; absent: none is pending.
    std::function<void()> commitKeyFieldEdit;
    // The save button; false when saving was cancelled. Absent: the head is posted.
    std::function<bool()> speichern;

    // Whether the editing may end.
    bool BearbeitungBeenden();

private:
    void verwerfen();
    void positionAbbrechen();

    Kontext& k_;
    EditorView& view_;
};

}  // namespace vx::beleg
