/*
 * Copies the settings of price finding out of the ini values and the client into one plain struct,
 * and decides from it whether a gross-to-net conversion is announced.
 */
#include "articles/pricing/PreisfindungEinstellungen.h"

#include "core/clientsettings/MandantEinstellungen.h"
#include "core/settings/IniValues.h"

namespace vx::articles {

PreisfindungEinstellungen PreisfindungEinstellungen::from(const core::IniValues& ini,
                                                          const core::MandantEinstellungen& m,
                                                          bool terminalModus) {
    PreisfindungEinstellungen e;
    e.Staffel = ini.Artikel.Staffel;
    e.StaffelRabatt = ini.Artikel.StaffelRabatt;
    e.BNUmrechnungMelden = ini.Belege.BNUmrechnungMelden;
    e.Baugruppe = ini.Belege.Baugruppe;
    e.NachKommaPreis = m.NachKommaPreis;
    e.NeuePreiseAb = m.NeuePreiseAb;
    e.TerminalModus = terminalModus;
    return e;
}

// 1 announces main positions, 0 also the others while Baugruppe is below 2; other values of
// BNUmrechnungMelden announce nothing.
bool UmrechnungMelden(const PreisfindungEinstellungen& e, bool isMainPosition) {
    if (e.BNUmrechnungMelden == 1)
        return isMainPosition;
    if (e.BNUmrechnungMelden == 0)
        return isMainPosition || e.Baugruppe < 2;
    return false;
}

}  // namespace vx::articles
