#pragma once

namespace vx::ui {

// Help code of the active window; each window sets its own while shown and gives the previous
// one back when it closes. The help page lookup of the main window reads it.
int currentHelpCode();
// Sets the help code and returns the one it replaces.
int exchangeHelpCode(int code);

}  // namespace vx::ui
