#pragma once

namespace vx::bench {

// The editor's document search, on a program folder of its own with the client open.
void registerEditorSearchCases();
// Builds that folder and its documents.
void prepareEditorSearchData();

}  // namespace vx::bench
