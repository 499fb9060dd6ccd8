#pragma once

#include "printforms/PrintDriver.h"
#include "printforms/language/FormState.h"

namespace vx::db {
class Table;
}

namespace vx::printforms {

class FormInterpreter;

// The form record's layout and texts as the interpreter reads them.
FormSettings readFormSettings(db::Table& formulare);

// Lets the driver run its forms through `in`: the run's preparation (load, full reset,
// initialisation, areas), the pieces' resets and areas, and the page feed.
void installInterpreter(DriverHooks& hooks, FormInterpreter& in);

}  // namespace vx::printforms
