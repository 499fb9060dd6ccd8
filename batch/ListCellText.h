#pragma once

#include <QString>
#include <optional>

namespace vx::batch {

// A cell text of the runner's and the reports' list views, read for drawing: a leading
// character of code 5 means "draw without clipping"; a text with the character of code 1 has a
// decimal colour number (blue-green-red, as stored) before it. The digits stay in the text, only
// the marker characters are removed.
struct ListCellText {
    QString text;
    bool unclipped = false;
    std::optional<quint32> colour;
};

ListCellText parseListCellText(const QString& raw);

}  // namespace vx::batch
