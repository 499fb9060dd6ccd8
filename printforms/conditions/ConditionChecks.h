#pragma once

#include <QString>

namespace vx::printforms {

struct EngineState;
struct FormState;

// At the end of an area (or an import): blocks still open stop the run with the area named.
void CheckOpenConditionBlocks(FormState& state, int area);

// A closing brace with none open, or braces still open at the end of `text`, stops the run.
// False after such a report; nothing is checked once the run has stopped.
bool CheckFunctionBraces(EngineState& engine, int openBraces, bool atEnd, const QString& text);

}  // namespace vx::printforms
