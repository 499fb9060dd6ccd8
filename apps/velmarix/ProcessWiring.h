#pragma once

#include <memory>

class TDatenModul;

namespace vx::ui {
class Catalogue;
}
namespace vx::calendar::processes {
class TDatenModulVorgang;
}

namespace vx::app {

// The processes of the active client while the returned object lives: their module, made at
// its first need while processes are switched on, the task rules' recomputation of a linked
// process's deadline, and jobs 12 and 121.
std::shared_ptr<void> installProcessWiring(TDatenModul& dm);

// The processes module of the active client, made when missing; nullptr while processes are off,
// no client is open, or its tables cannot be opened (the reason was reported).
calendar::processes::TDatenModulVorgang* installedProcesses();

// The processes window of the active client on the employee's type, or on the process `linkId`
// (> 0) without changing his type; false when it did not open. With `nextModule` it runs as the
// main window's module and leaves there the module asked for next.
bool openProcesses(int linkId, int* nextModule = nullptr);

// Once, at registration: the chosen client's daily deadline check, while processes are on.
void registerProcessParts(ui::Catalogue& c);

}  // namespace vx::app
