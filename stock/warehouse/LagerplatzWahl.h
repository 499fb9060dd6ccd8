#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::stock {

class TDatenModulLager;

// A place as stored: the warehouse code and the three padded parts.
struct LagerPlatzKey {
    QString ort, regal, boden, platz;
};

// What the width dialog answers for a free shelf level: the width W of each new place in mm
// and the number N of places (1 to 8).
struct PlatzTeilung {
    int breite = 0;
    int anzahl = 1;
};

// The windows a place choice opens, filled by the forms that offer it; an empty one is a
// window the user closed without taking anything.
struct LagerFenster {
    // The warehouse list in choose mode: the code taken, empty when closed without taking.
    std::function<QString()> lagerOrtWaehlen;
    // The places of the current warehouse in choose mode (`mitBestand`: the warehouse keeps
    // stock): true when the user took the place the module's place table stands on.
    std::function<bool(bool mitBestand)> lagerPlatzWaehlen;
    // The width dialog over a free level of `frei` mm; nullopt when cancelled, and absent when
    // it cannot be opened (the level is then taken whole).
    std::function<std::optional<PlatzTeilung>(int frei)> platzBreite;
    // The Kanban stocking dialog on the new assignment row; true when closed with OK.
    std::function<bool()> kanbanBevorratung;
};

// Lets the user choose a place: the remembered warehouse again, else the warehouse list, then
// its places; a cancelled place list forgets the warehouse and asks for one again. The chosen
// place is kept in the module; nullopt when the user ended without one.
std::optional<LagerPlatzKey> ChooseLagerPlatz(TDatenModulLager& m, const LagerFenster& fenster);

// Moves the module's current assignment row to a place the user chooses, after asking.
bool ChangeLagerPlatz(TDatenModulLager& m, const LagerFenster& fenster);

// Puts the article onto a place the user chooses; a free shelf level is divided by the width
// dialog into lettered places of that width, the article lying at the place "A" (or at the
// unlettered one when only one is made). All of it is saved together or not at all.
bool AssignLagerPlatz(TDatenModulLager& m, const LagerFenster& fenster, const QString& artikel);

// Removes the module's current assignment row after "Aktuelle Lagerzuweisung löschen?" is
// answered Yes and "Nicht noch einmal anders überlegt?" No; a row holding stock stays.
bool LagerplatzZuweisungEntfernen(TDatenModulLager& m);

// The next free place number on the shelf level of the module's current place: the highest
// number among its places (digits only) + 1.
QString NextPlatzNumber(TDatenModulLager& m);

}  // namespace vx::stock
