#pragma once

#include <QString>

namespace vx::printforms {

// The message a body of form type `typ` gives for a form of `areas` areas, empty when the
// form has the areas the body prints. Types without a rule pass. `pseudoAktion`: the web-shop
// article export carries the three areas of the pseudo article.
QString areaCheckMessage(int typ, int areas, bool sorvanta, bool pseudoAktion = false);

}  // namespace vx::printforms
