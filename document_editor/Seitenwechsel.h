#pragma once

#include <functional>

namespace vx::beleg {

class Kontext;

// The guard on the change between the header page and the other pages of the editor.
class Seitenwechsel {
public:
    explicit Seitenwechsel(Kontext& k) : k_(k) {}

    // Takes over an article number typed into the position; absent: nothing typed.
    std::function<void()> artikelNummerUebernehmen;
    // The date check and the numbering of a document leaving its header; absent: passed.
    std::function<bool()> checkBelegdatum;
    std::function<bool()> assignBelegNummer;

    // A document being edited needs an address before its positions.
    bool CheckAdresseZugewiesen();
    // Whether the page may change, leaving the header page when `vonKopf`.
    bool PageControlChanging(bool vonKopf);

private:
    Kontext& k_;
};

}  // namespace vx::beleg
