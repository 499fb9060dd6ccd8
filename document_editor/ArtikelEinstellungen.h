#pragma once

#include <optional>

class TDatenModul;

namespace vx::beleg {

// What taking an article into a position reads from the switches, the settings file and the
// client, held in one place so that tests can set it.
struct ArtikelEinstellungen {
    bool Sorvanta = false;
    bool AufTypen = false;
    bool Rabatte = false;
    bool MultiLager = false;
    bool MultiLieferant = false;
    bool Sprachen = false;
    bool BlockText = false;
    bool ArtNeuNrSilent = false;
    bool ArtikelReservierung = false;
    bool ArtikelNrAendern = false;
    bool SucheEANCode = false;
    bool EKNettoVerwenden = false;
    // Empty: ask each time; true: show the discount in the position; false: offset it.
    std::optional<bool> RabattInPosition;
    bool FibuKontenIndividuell = false;  // with accounting interface 3
    int NachKommaPreis = 2;
    int NachKommaRabatt = 3;
    int NachKommaMenge = 2;

    // The values of the running program for the client `dm` has active.
    static ArtikelEinstellungen ausProgramm(TDatenModul& dm);
};

}  // namespace vx::beleg
