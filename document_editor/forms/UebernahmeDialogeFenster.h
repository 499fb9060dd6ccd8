#pragma once

#include "document_editor/UebernahmeDialoge.h"

namespace vx::beleg {

// The take-over dialogs as windows, each shown modally when asked.
UebernahmeDialoge uebernahmeDialogeFenster();

}  // namespace vx::beleg
