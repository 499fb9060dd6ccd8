#pragma once

namespace vx::app {

// After the archive key's file store closed, the calling window's archive button shows whether
// the record now has files: the task dialog, the address list, the article list, the document
// list, the incoming invoices, the open items, the knowledge base, the processes, the inventory.
void installFileIndicator();
void removeFileIndicator();

}  // namespace vx::app
