#pragma once

namespace vx::bench {

// The editor's article take-over, on a program folder of its own with the client open.
void registerEditorSetCases();
// Builds that folder, its articles and its document.
void prepareEditorSetData();

}  // namespace vx::bench
