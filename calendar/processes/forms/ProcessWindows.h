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

// The processes window, modally, on the type `aktuellerTyp` (the type it showed last is left
// there) and, when `linkId` > 0, on that process. Without any type the types list is offered
// first ("Sie haben noch keinen Vorgangstyp angelegt!"); false when still none exists or the
// window may not be opened. With `nextModule` the window runs as the main window's module and
// leaves there the module asked for next (0 none).
bool OpenVorgaengeForm(TDatenModulVorgang& module, QString& aktuellerTyp, int linkId,
                       QWidget* parent, int* nextModule = nullptr);

// The windows of processes in the catalogue: the command "VorgangTypen" (the types list) and
// the picker "VorgangTypAuswaehlen" (the list in take mode), on the module `module` gives.
void registerProcessWindows(ui::Catalogue& c, std::function<TDatenModulVorgang*()> module);

}  // namespace vx::calendar::processes
