/*
 * Makes one callback for each moment and hangs it on the address, take-over and output objects,
 * which ask it before they act; a false result stops the action.
 */
#include "document_editor/AdressInfoHaken.h"

#include "addresses/infos/AdressInfoPruefung.h"
#include "document_editor/AdresseInBeleg.h"
#include "document_editor/AusgabeBeleg.h"
#include "document_editor/TakeOver.h"

namespace vx::beleg {

namespace {

// The moments of the notes the editor raises.
constexpr int kAnlage = 0;
constexpr int kDruck = 1;

}  // namespace

void AdressInfoHakenSetzen(AdresseInBeleg& adresse, TakeOverHooks& takeOver, BelegAusgabe& ausgabe,
                           std::function<addresses::AdressInfoPruefung*()> pruefung) {
    const auto zumMoment = [pruefung = std::move(pruefung)](int moment) {
        return [pruefung, moment](int adresseId, int gruppe) {
            // The provider is asked at each call, not at wiring, so the check may appear later;
            // without one the action goes on.
            addresses::AdressInfoPruefung* p = pruefung ? pruefung() : nullptr;
            return !p || p->AdressInfoPruefen(adresseId, moment, gruppe);
        };
    };
    adresse.adressInfoPruefen = zumMoment(kAnlage);
    takeOver.adressInfoPruefen = zumMoment(kAnlage);
    ausgabe.adressInfoPruefen = zumMoment(kDruck);
}

}  // namespace vx::beleg
