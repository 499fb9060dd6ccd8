#pragma once

#include <QString>

namespace vx::printforms {

struct EngineState;

// Applies the ";"-separated column commands to `value` in order while the run goes on and
// returns the markers met ("X": clear the field when empty, "+": append to the field). A
// faulty command stops the run.
QString ApplyColumnCommands(EngineState& engine, QString& value, const QString& commands);

// One command: its letter and its argument.
void ApplyColumnCommand(EngineState& engine, QString& value, const QString& command,
                        QString& markers);

// Widths and counts of text functions are kept in this range: no giant allocation.
inline constexpr int MaxTextWidth = 4096;
int clampedWidth(qint64 width);

}  // namespace vx::printforms
