#pragma once

#include <functional>

namespace vx::beleg {

class EditorView;
class Kontext;
class TakeOver;

// The code of the deferred command that shows the positions page and focuses the article
// number; the others are the keys' own codes (Qt::Key_F2, Qt::Key_F4, Qt::Key_F8).
constexpr int kTastePositionen = 999;

// What the deferred key command reaches in the editor window.
struct VorgemerkteTasteHooks {
    // Clicks the save button.
    std::function<void()> speichern;
    // Sets the editor up for a document group.
    std::function<void(int gruppe)> einrichten;
    // The positions page's change handler.
    std::function<void()> seitenwechsel;
};

// Runs the key the editor remembered in `taste` and sets it to 0: F2 new document (or save
// while editing), F4 take over the current document, F8 edit it, 999 the positions page.
void VorgemerkteTasteAusfuehren(int& taste, Kontext& kontext, EditorView& view, TakeOver& takeOver,
                                const VorgemerkteTasteHooks& hooks);

}  // namespace vx::beleg
