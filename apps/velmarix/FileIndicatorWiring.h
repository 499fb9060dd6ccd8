#pragma once

namespace vx::app {

// After the archive key's file store closed, the calling window's archive button shows whether
// the record now has files: the address list, the article list, the open items, the knowledge
// base, the inventory.
void installFileIndicator();
void removeFileIndicator();

}  // namespace vx::app
