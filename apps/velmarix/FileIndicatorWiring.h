#pragma once

namespace vx::db {
class Table;
}

namespace vx::app {

// After the archive key's file store closed, the calling window's archive button shows whether
// the record now has files: the task dialog, the address list, the article list, the document
// list, the incoming invoices, the open items, the knowledge base, the processes, the inventory.
void installFileIndicator();
// Whether the record of `kind` a window's cursor stands on has archived files.
bool recordHasFiles(int kind, db::Table& record);
void removeFileIndicator();

}  // namespace vx::app
