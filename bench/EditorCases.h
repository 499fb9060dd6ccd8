#pragma once

namespace vx::bench {

// The document editor's cases, on a program folder of their own with the client open.
void registerEditorCases();
// Builds that folder and its documents.
void prepareEditorData();

}  // namespace vx::bench
