#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace vx::printforms {

struct EngineState;

// A colour of the form language without its command letter: empty is black, "$r,g,b" numeric,
// else one of the 18 palette names in any case. nullopt after the stopping report.
std::optional<QColor> ParseColour(EngineState& engine, const QString& text);

// A colour number as the forms give it: red in the lowest byte, then green, then blue.
QColor colourFromNumber(qint64 number);

}  // namespace vx::printforms
