#pragma once

#include <QString>

namespace vx::shell {

// What the lists need of the active client's settings and the employee's workstation settings.
// The client settings load fills it; until then no accounting interface is assumed.
struct ListenEinstellungen {
    int FiBuSchnittstelle = 0;
    bool FibuKontenIndividuell = false;
    // Purchase-price display of the employee: 0 plain, 1 coded, 2 or more off.
    int EKPreisModus = 0;
    // Lot filter of the articles subsystem: "J" done lots, else available ones.
    QString LosFilter = QStringLiteral("N");
    // The client whose articles (and their language texts) are in use.
    int ArtikelMandantID = 0;
    // The projects list's address for new projects (-1: none).
    int ProjektAdresseID = -1;
    // Caption prefix of the address and article lists.
    QString MandantCaption;
};
ListenEinstellungen& listenEinstellungen();

}  // namespace vx::shell
