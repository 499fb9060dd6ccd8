#pragma once

#include <QString>

namespace vx::shipping::webshop {

// Cuts the text up to the first ";" and the ";" itself off `line` and returns it trimmed of
// blanks; there is no quoting in the shop's files.
QString NextImportField(QString& line);

// The line with its first "&amp;" (only the first) shortened to "&", as the shop writes it.
QString ShortenFirstAmpersand(QString line);

// How a name field of the shop is corrected.
enum class NameCase { GivenName = 1, FamilyName = 2, Street = 3, Town = 4, SecondLine = 5 };

// A name typed in lower case gets capitals at its word starts (particles such as "von " and
// "der " stay small; a street stops at its first digit); a name starting with two capitals and
// a small letter ("MÜller") gets its second letter small, except in a second name line.
QString CorrectNameCase(const QString& text, NameCase mode);

}  // namespace vx::shipping::webshop
