#pragma once

#include "printforms/forms/FormDesignerServices.h"

namespace vx::printforms {
class FormularTBS;
}

namespace vx::app {

// The designer's reach into the field chooser, the text modules of `store`, the exchange files
// and the import wizard.
printforms::FormDesignerServices formDesignerServices(printforms::FormularTBS* (*store)());

}  // namespace vx::app
