#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::core {

// The lines the filter editors of the lists write ("und Name = 'Meier'"), before they become a
// filter text of the engine's grammar.

// The operators in the order of the editors' items; the last two take no value.
enum FilterLineOperator {
    LineGleich,
    LineUngleich,
    LineKleiner,
    LineGroesser,
    LineKleinerGleich,
    LineGroesserGleich,
    LineIstLeer,
    LineIstNichtLeer,
    LineOperatorCount
};

// The operator as a line writes it ("=" … "ist nicht leer"); empty for an unknown one.
QString filterLineOperatorText(int op);
// The comparison operator a symbol names ("=" … ">="), -1 for any other text.
int filterLineOperatorIndex(const QString& symbol);

// A value written into a filter text in single quotes, each quote doubled.
QString filterQuoted(const QString& value);

// One condition of an editor.
struct FilterLineCondition {
    QString feld;
    db::FieldType typ = db::FieldType::String;
    int op = LineGleich;
    // The value written as it stands (already quoted) for a field chosen from a list.
    std::optional<QString> listValue;
    QString text;    // the edit text of a plain field
    int jaNein = 2;  // "Ja", "Nein", "Undefiniert" of a plain yes/no field
};

// One line; nullopt after the box "Ungültiger Operator für einen Ja/Nein-Typ!". `connector`
// ("und", "oder") is written when not empty.
std::optional<QString> buildFilterLine(const FilterLineCondition& c, const QString& connector);

// Removes line `index`; a first line that remains loses its connector.
void removeFilterLine(QStringList& lines, int index);

// A line without its connector, taken apart at its blanks.
struct FilterLineParts {
    QString feld;
    QString symbol;  // the operator, for "ist leer" and "ist nicht leer" their first word
    QString wert;
    bool leer = false;       // "ist leer"
    bool nichtLeer = false;  // "ist nicht leer"
    bool complete = false;   // a field name followed by a blank
};
FilterLineParts splitFilterLine(const QString& line);

// The line's term of a filter text: "ist leer" as =Null, "ist nicht leer" as NOT …=Null, else
// field, symbol and value; in a float field the grammar reads a decimal comma only quoted.
QString filterLineTerm(const FilterLineParts& p, bool floatField);

}  // namespace vx::core
