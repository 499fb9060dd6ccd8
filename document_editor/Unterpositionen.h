#pragma once

namespace vx::beleg {

class Kontext;
struct ArtikelEinstellungen;

// The element positions of a set position: deleted through the detached totals cursor, with
// the reservations of a delivery document released first.
class Unterpositionen {
public:
    Unterpositionen(Kontext& k, const ArtikelEinstellungen& e) : k_(k), e_(e) {}

    // Deletes the elements of the current position of TBelegPositionen; true when there were
    // any.
    bool DeleteUnterpositionen();

private:
    Kontext& k_;
    const ArtikelEinstellungen& e_;
};

}  // namespace vx::beleg
