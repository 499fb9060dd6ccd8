#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shell::tasks {

// The desk on the main window and the notices after login, as commands the main window runs.
void registerTasks(ui::Catalogue& c);

}  // namespace vx::shell::tasks
