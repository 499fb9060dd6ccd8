#pragma once

#include <QString>

namespace vx::core {

// A name text is a comma list of up to four parts: surname, first name, title, addition.
// ";" inside a part stands for a comma.

// The placeholder character of salutation templates.
inline constexpr QChar PlaceholderChar = QLatin1Char('#');
// Suffix of a counted word (" Aufgabe" + suffix), indexed by whether the count exceeds 1.
inline const QString PluralSuffix[2] = {QString(), QStringLiteral("n")};

// Part 1 … 4 of a name text, trimmed, ";" turned into ","; a missing part is empty.
QString NameListPart(const QString& text, int part);
inline QString NameListPart1(const QString& text) {
    return NameListPart(text, 1);
}
inline QString NameListPart2(const QString& text) {
    return NameListPart(text, 2);
}
inline QString NameListPart3(const QString& text) {
    return NameListPart(text, 3);
}
inline QString NameListPart4(const QString& text) {
    return NameListPart(text, 4);
}

// The parts joined by one blank for display; with exactly four parts the addition goes first.
QString JoinNameList(const QString& text);

// Replaces #N, #V, #T and #Z of a template by the surname, first name, title and addition; an
// empty part leaves no double blank behind, any other letter after "#" only vanishes.
QString FillNamePlaceholders(const QString& nameText, const QString& templateText);

// The 12-character match code of an address: four characters each of Name1, the town and
// (with VornameInMatchCode) the first name, upper case. With `ask`, a change of a block the old
// code had filled is confirmed with "MatchCode ändern"; No keeps `old`.
QString BuildMatchCode(const QString& name1, const QString& name2, const QString& ort, bool ask,
                       const QString& old);

}  // namespace vx::core
