#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::calendar::processes {

class TDatenModulVorgang;

// The process types list, modally and next to `control`, when it may be opened (nullopt when
// not); in take mode the code of the type taken, empty when none was.
std::optional<QString> ShowFormVorgangTypen(TDatenModulVorgang& module, QWidget* control,
                                            bool takeMode);

// The windows of processes in the catalogue: the command "VorgangTypen" (the types list) and
// the picker "VorgangTypAuswaehlen" (the list in take mode), on the module `module` gives.
void registerProcessWindows(ui::Catalogue& c, std::function<TDatenModulVorgang*()> module);

}  // namespace vx::calendar::processes
