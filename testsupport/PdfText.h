#pragma once

#include <QString>

namespace vx::test {

// The text of a PDF in the order of its page: the words as the tool `pdftotext` places them
// (-bbox), gathered into lines by their height on the page and each line read from left to right.
// The tool's own text output guesses columns and reading order from the glyphs' widths, so it
// changes with the fonts a machine has; the words' places follow the form alone.
// Words of a line are joined by a space, lines by '\n', pages by '\f'. Empty when the tool fails.
QString pdfPageText(const QString& tool, const QString& pdf);

}  // namespace vx::test
