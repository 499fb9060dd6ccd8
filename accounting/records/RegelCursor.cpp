/*
 * Builds a separate cursor that applies the same record rules as the given one.
 */
#include "accounting/records/RegelCursor.h"

#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::records {

std::unique_ptr<db::Table> regelCursor(const db::Table& like) {
    std::unique_ptr<db::Table> own = printforms::ownCursor(like);
    own->onNewRecord = like.onNewRecord;
    own->beforePost = like.beforePost;
    // Other handlers chained after posting stay with the original cursor.
    own->afterPost = like.afterPost.only(kNachSpeichernRegel);
    return own;
}

}  // namespace vx::accounting::records
