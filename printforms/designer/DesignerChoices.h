#pragma once

#include "printforms/FormularFilter.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vx::db {
class Table;
}

// The lists of the designer's tab-stop and variable choosers and what their entries give.
namespace vx::printforms::designer {

// The named tab stops among the form's first `count` ("3 - Preis"); a name equal to its own
// number counts as none. Empty when the form names none.
QStringList tabStopEintraege(const std::array<QString, 20>& tabTexts, int count);
// The bare numbers 1 .. count, offered when the form names no tab stop.
QStringList tabStopNummern(int count);
// The tab stop's number of an entry: its first two characters without blanks.
QString tabStopNummer(const QString& entry);

// The names a form gives its variables.
struct VariablenNamen {
    std::array<QString, 10> integer, floats, strings, dates;
    std::array<QString, 2> auswahl;
    std::array<QString, 5> manuell;  // captions of the manual label fields
};
VariablenNamen variablenNamen(db::Table& form);
// "i.0 - Anzahl" and so on, in the order integer, float, text, date, selection, manual field.
QStringList variablenEintraege(const VariablenNamen& namen);
// The reference name of an entry: "i.0 - Anzahl" gives "i.Anzahl".
QString variablenName(const QString& entry);

// The tab-stop names `TabText1` .. `TabText20` of `form`.
std::array<QString, 20> tabTexte(db::Table& form);

// Whether the designer's list filter holds any criterion.
bool filterGesetzt(const DesignerFilter& filter);

inline const char* const kKeineTabulatoren =
    "Im aktuellen Formular sind keine Tabulatoren-Bezeichner eingetragen!";
inline const char* const kKeineVariablen =
    "Im aktuellen Formular sind keine Variablen-Bezeichner eingetragen!";

}  // namespace vx::printforms::designer
