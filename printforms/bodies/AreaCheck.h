#pragma once

#include <QString>

namespace vx::printforms {

// The message a body of form type `typ` gives for a form of `areas` areas, empty when the
// form has the areas the body prints. Types without a rule pass.
QString areaCheckMessage(int typ, int areas, bool sorvanta);

}  // namespace vx::printforms
