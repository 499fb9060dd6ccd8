#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vx::db {

enum class FilterOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// A value as the filter text writes it, before the field's type gives it a meaning.
struct FilterLiteral {
    enum class Kind { Null, Boolean, Number, Text, Date, Time, DateTime };
    Kind kind = Kind::Null;
    // Number, Date, Time: as written ("-1", "1,5", "01.02.2024", "9:30"); DateTime: date, one
    // blank, time; Text: the quoted text with each doubled quote read as one.
    QString text;
    bool boolean = false;  // Boolean
};

// One node of a parsed filter text. And/Or hold two or more operands, Not exactly one;
// Compare holds a field (as written), an operator and a literal.
struct FilterNode {
    enum class Kind { And, Or, Not, Compare };
    Kind kind = Kind::Compare;
    std::vector<FilterNode> operands;
    QString field;
    FilterOp op = FilterOp::Equal;
    FilterLiteral value;
};

// Parses a filter text:
//   expr := and { OR and }      and := not { AND not }      not := NOT not | primary
//   primary := '(' expr ')' | field op value
//   op := = | <> | < | > | <= | >=
//   value := number | 'text' | Null | wahr | falsch | true | false | d.m.yyyy [h:nn[:ss]] |
//   h:nn[:ss]
// Keywords and field names are read without case. A blank text gives no tree. Brackets and
// "not" nest at most 16 deep.
// Throws DbError(FilterSyntax) naming the position of the first fault.
std::optional<FilterNode> parseFilter(const QString& text);

}  // namespace vx::db
