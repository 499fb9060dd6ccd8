#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace vx::core {

// The stored form of block texts, shared by the article codec and the print engine: lines of
// a restriction part, the separator and the line's text; the restriction part's first character
// is the marker whose bits 0 to 6 name the print classes 1 to 7 the line prints in.

inline constexpr char16_t kRestrictionSeparator = 0x02;

// The lines of a text: a break is CR LF, CR or LF; a final break adds no empty line, so an
// empty text has none.
QStringList splitLines(const QString& text);

// The marker byte (128 to 255) a character stands for: U+0080 to U+00FF, or the character
// that byte became when the text was read as Windows-1252 (0x84 as U+201E); -1 for any other.
int markerByte(QChar c);

// The marker of a stored line; -1 for a line that counts as unmarked: no separator, an empty
// restriction part, or one that does not start with a marker.
int lineMarker(const QString& line);

// Whether a line of `marker` prints in print class `klasse`; class 0 prints no marked line.
bool markerPrints(int marker, int klasse);

}  // namespace vx::core
