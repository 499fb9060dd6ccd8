#pragma once

namespace vx::app {

// After the archive key's file store closed, the calling window's archive button shows whether
// the record now has files: the knowledge base, the inventory and the open items.
void installFileIndicator();
void removeFileIndicator();

}  // namespace vx::app
