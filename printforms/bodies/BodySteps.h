#pragma once

#include "platform/db/Table.h"
#include "printforms/FormBody.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/RunState.h"

#include <QString>
#include <functional>

namespace vx::printforms {

// The steps every body is made of.
using AreaPrinter = std::function<void(BodyContext&, int area)>;

int fieldNumber(db::Table& t, const char* name);
double fieldFloat(db::Table& t, const char* name);
QString fieldText(db::Table& t, const char* name);

// A table this program part does not have: the run stops as a binding of it would.
void missingDataSource(BodyContext& c, int tableNumber);
// False after the message when the form lacks areas the body prints.
bool checkAreas(BodyContext& c, bool pseudoAktion = false);
// The record counter, the position number and the body's counters and sums back to 0.
void countersToZero(BodyContext& c);
// Prints an area while the run goes on.
void printArea(BodyContext& c, const AreaPrinter& print, int area);
// The last page: the cursor down to the footer and the last area.
void closeRun(BodyContext& c, const AreaPrinter& print);

// Walks `t` from its first record while the run goes on; StopLoop ends the walk.
template <typename Step>
void loopOver(BodyContext& c, db::Table& t, Step step) {
    t.first();
    while (c.engine.Running && !t.eof()) {
        step();
        if (c.run.StopLoop) {
            t.last();
            break;
        }
        t.next();
    }
}

}  // namespace vx::printforms
