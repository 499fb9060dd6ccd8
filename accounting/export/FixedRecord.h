#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vx::accounting::exports {

// One field of a fixed-width record: its 1-based position, its width and how its value is laid
// out. N: right, '0'-filled, blanks as '0', rightmost digits kept, empty gives blanks. T: left,
// blank-filled, first characters kept, empty gives "*". D: the date as yymmdd. Blank: blanks.
// Literal: the value as it is, which must have exactly the width.
struct FixedField {
    enum class Kind { N, T, D, Blank, Literal };
    FixedField(int p, int w, Kind k, QString v = {}, QDate d = {})
        : pos(p), width(w), kind(k), value(std::move(v)), date(d) {}
    int pos = 1;
    int width = 0;
    Kind kind = Kind::Blank;
    QString value;
    QDate date;
};

// A record built from its fields as data. The fields must follow one another without gap or
// overlap and end at `length`; a layout that breaks this is a programming fault and throws
// std::logic_error, so no record of a wrong length ever reaches a file.
QString FixedRecord(int length, std::initializer_list<FixedField> fields);
QString FixedRecord(int length, const std::vector<FixedField>& fields);

}  // namespace vx::accounting::exports
