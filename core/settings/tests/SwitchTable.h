#pragma once

#include "core/settings/Switches.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace vx::test {

struct BoolSwitch {
    const char* name;
    bool core::SystemSwitches::*member;
};

// Every on/off switch of section System, so that a test can say which ones must be on and
// check that all the others are off.
inline const std::vector<BoolSwitch>& systemBoolSwitches() {
    using S = core::SystemSwitches;
    static const std::vector<BoolSwitch> table = {
        {"PaarAnrede", &S::PaarAnrede},
        {"Geburtstag", &S::Geburtstag},
        {"KontoPool", &S::KontoPool},
        {"Termine", &S::Termine},
        {"Vertraege", &S::Vertraege},
        {"Leistungen", &S::Leistungen},
        {"Lager", &S::Lager},
        {"MultiLager", &S::MultiLager},
        {"MultiLieferant", &S::MultiLieferant},
        {"Rabatte", &S::Rabatte},
        {"ArtikelLose", &S::ArtikelLose},
        {"ArtikelLosePreis", &S::ArtikelLosePreis},
        {"ArtikelTextPlus", &S::ArtikelTextPlus},
        {"Aufmass", &S::Aufmass},
        {"BlockText", &S::BlockText},
        {"EKVerband", &S::EKVerband},
        {"Versand", &S::Versand},
        {"VersandDPD", &S::VersandDPD},
        {"VersandUPS", &S::VersandUPS},
        {"Objekte", &S::Objekte},
        {"Verteiler", &S::Verteiler},
        {"ProdStufen", &S::ProdStufen},
        {"ArbVorgaenge", &S::ArbVorgaenge},
        {"AufTypen", &S::AufTypen},
        {"Zeiterfassung", &S::Zeiterfassung},
        {"ZeitScan", &S::ZeitScan},
        {"ZeitGlobal", &S::ZeitGlobal},
        {"AnAbMelden", &S::AnAbMelden},
        {"Vorgaenge", &S::Vorgaenge},
        {"TelefonIndex", &S::TelefonIndex},
        {"WebShop", &S::WebShop},
        {"AdresseInfo", &S::AdresseInfo},
        {"Sprachen", &S::Sprachen},
        {"Kassenbuch", &S::Kassenbuch},
        {"Lastschrift", &S::Lastschrift},
        {"Inventar", &S::Inventar},
        {"ArtRes", &S::ArtRes},
    };
    return table;
}

// The names of the switches that are on, sorted and joined by blanks.
inline std::string switchesOn(const core::SystemSwitches& s) {
    QStringList on;
    for (const BoolSwitch& b : systemBoolSwitches()) {
        if (s.*b.member)
            on.append(QString::fromLatin1(b.name));
    }
    on.sort();
    return on.join(u' ').toStdString();
}

// The same form for a list of names written by hand.
inline std::string sortedNames(QStringList names) {
    names.sort();
    return names.join(u' ').toStdString();
}

// The switches a file without any switch key gives.
inline QStringList defaultSwitchesOn() {
    return {"Geburtstag", "Termine", "Leistungen", "Lager", "Verteiler"};
}

}  // namespace vx::test
