#pragma once

#include <functional>

namespace vx::addresses {
class AdressInfoPruefung;
}

namespace vx::beleg {

class AdresseInBeleg;
class BelegAusgabe;
struct TakeOverHooks;

// The notes of an address the editor shows before it acts on it: when the address is taken
// into a document or a document is taken over (the creation moment) and when a document is
// output (the print moment), each for the document's group. Cancelling a note abandons that
// action. `pruefung` gives the check of the run; while it gives none every action goes on.
void AdressInfoHakenSetzen(AdresseInBeleg& adresse, TakeOverHooks& takeOver, BelegAusgabe& ausgabe,
                           std::function<addresses::AdressInfoPruefung*()> pruefung);

}  // namespace vx::beleg
