#pragma once

#include <QString>

namespace vx::printforms {

struct EngineState;

// The error report of a run. A stopping report shows the text and ends the run; another one
// asks "Abbrechen ?" and ends it on Yes. Nothing unwinds: the run's loops end at their next
// test of Running. Returns whether the run goes on.
bool FormularError(EngineState& state, const QString& message, const QString& context, bool stop);

// The text of a report: message + "!", the context in double quotes, the line description.
QString formularErrorText(const EngineState& state, const QString& message, const QString& context);

}  // namespace vx::printforms
