#pragma once

#include <QDir>

namespace vx::screens {

// Opens the editor on an active order of the sample database, presses F4, answers its question
// with Yes and saves the editor with the result message over it as "TFormBeleg-Lieferung.png".
bool photographDelivery(const QDir& out, int settleMs);

}  // namespace vx::screens
