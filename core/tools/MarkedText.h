#pragma once

#include <QChar>
#include <QString>

namespace vx::core {

// Multi-variant texts of articles and documents: a line "^" + letter starts a block that belongs
// to one document kind, a line "^" alone ends it. Lines end with CR LF, CR or LF; results are
// joined with CR LF.

// The text on one line, cut to maxLen (maxLen below 1: not cut).
QString TextToOneLine(const QString& text, int maxLen, bool firstLine = false);

// Filters the marked blocks: blocks of the letters in `drop` go, the markers of the letters in
// `strip` are taken out of the lines they stand on; `all` takes every marker out. Reads
// ToolsGlobals::ArtikelTextPlus.
QString FilterMarkedTextLines(const QString& text, const QString& drop, const QString& strip,
                              bool all = false);

// One variant of a text: "1" … "9" its line of that number, "0" the unmarked lines, a letter the
// lines of its blocks.
QString PickTextVariant(const QString& text, QChar variant);

}  // namespace vx::core
