#pragma once

#include "core/tools/FilterLine.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

class KeywordRules;

// The operator items "gleich" … "ist nicht leer" of the filter page.
enum AddressFilterOperator {
    OpGleich,
    OpUngleich,
    OpKleiner,
    OpGroesser,
    OpKleinerGleich,
    OpGroesserGleich,
    OpIstLeer,
    OpIstNichtLeer,
    AddressFilterOperatorCount
};
static_assert(int(OpIstNichtLeer) == int(core::LineIstNichtLeer));

// The value kind of an address field: 0 a plain value, 1-12, 14, 15 a key chosen from a master
// list, 13 the price tier. The identifiers 1 and 2 are lists only while their switches are on.
int AddressValueKind(const QString& fieldName, bool kennung1L, bool kennung2L);
// The input-list kind a value kind's lookup list shows (0: not an input list).
int inputListKind(int valueKind);

// One condition of the filter page.
struct AddressFilterCondition {
    QString feld;
    db::FieldType typ = db::FieldType::String;
    int kind = 0;
    int op = OpGleich;
    QString text;                // the edit text (kind 0)
    int jaNein = 2;              // "Ja", "Nein", "Undefiniert" of a yes/no field
    std::optional<QString> key;  // the chosen row's key of a lookup list; none chosen
    int preisStaffel = 0;        // the tier's item index (kind 13)
};

using core::filterQuoted;

// One filter line; nullopt after "Ungültiger Operator für einen Ja/Nein-Typ!". `connector`
// ("und", "oder") is written when not empty.
std::optional<QString> BuildFilterLine(const AddressFilterCondition& c, const QString& connector);

using core::removeFilterLine;

// The filter expression of the lines, each line after the first joined by AND when it begins
// with "und", else by OR.
QString FilterExpression(const QStringList& lines, const db::Table& adressen);

// Applies the lines and the keyword to the address table: the expression is read by the
// engine's grammar against the address fields first; a line it cannot read shows the error and
// changes nothing (false). The filter is on when there is an expression or a keyword.
bool ApplyFilterList(TDatenModul& dm, KeywordRules& keywords, const QStringList& lines,
                     int keyword);

}  // namespace vx::addresses
