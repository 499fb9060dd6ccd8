/*
 * Derives a payable's list colour from its status, release code and dates, returning at the first
 * match.
 */
#include "accounting/payables/ERStatusFarbe.h"

namespace vx::accounting::payables {

using openitems::OPStatusFarbe;

OPStatusFarbe ERStatusFarbe(const openitems::OPStatusDaten& op, const QDate& heute) {
    if (op.Status != u"O")
        return OPStatusFarbe::Keine;
    if (op.Freigabe == 1)
        return OPStatusFarbe::Aqua;
    if (op.Freigabe == 2)
        return OPStatusFarbe::Grau;
    if (!op.Valuta.isValid() || op.Aktion == 6)
        return OPStatusFarbe::Blau;
    // With net date 30 June and discount until 10 June, 10 June gives Limone, 11 June Gruen, and
    // 30 June already Rot or Fuchsia.
    if (op.NettoDatum.isValid() && heute < op.NettoDatum) {
        const bool skonto = op.SkontoTage != 0 && op.SkontoDatum.isValid();
        return !skonto || heute <= op.SkontoDatum ? OPStatusFarbe::Limone : OPStatusFarbe::Gruen;
    }
    return op.Bankeinzug > 0 ? OPStatusFarbe::Rot : OPStatusFarbe::Fuchsia;
}

}  // namespace vx::accounting::payables
