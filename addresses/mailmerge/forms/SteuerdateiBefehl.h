#pragma once

#include "addresses/mailmerge/SteuerdateiExport.h"

#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
}  // namespace vx::batch

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// "Steuerdatei generieren" of the address list: the options dialog, the save dialog, the run of
// the control-file job over the listed addresses and the summary.
class SteuerdateiBefehl {
public:
    SteuerdateiBefehl(TDatenModul& dm, batch::BatchRunner& runner);

    void Steuerdateigenerieren1Click();
    // The job's body, for the runner's registration.
    void lauf(batch::JobContext& job);

private:
    TDatenModul& dm_;
    batch::BatchRunner& runner_;
    SteuerdateiExport export_;
};

// The control-file job of `befehl` on `registry`.
bool registerSteuerdateiJob(batch::ActionRegistry& registry, SteuerdateiBefehl& befehl);
void removeSteuerdateiJob(batch::ActionRegistry& registry);
// The list's item "Steuerdatei generieren": runs the command `befehl` answers, when there is one.
void registerSteuerdateiCommand(ui::Catalogue& catalogue,
                                std::function<SteuerdateiBefehl*()> befehl);

}  // namespace vx::addresses
