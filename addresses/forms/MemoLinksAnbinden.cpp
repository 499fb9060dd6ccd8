/*
 * Attaches the link handling to a memo, with the right checked through a callback that looks up
 * the data module afresh on each call.
 */
#include "addresses/forms/MemoLinksAnbinden.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/ui/MemoLinkKlick.h"

#include <QPlainTextEdit>

namespace vx::addresses {

void memoLinksAnbinden(QPlainTextEdit& memo) {
    // The filter sits on the viewport because a QPlainTextEdit receives its mouse events there.
    memo.viewport()->installEventFilter(new ui::MemoLinkKlick(&memo, [] {
        TDatenModul* dm = DatenModul();
        return dm && core::MemoLinksErlaubt(dm->TBenutzerLink);
    }));
}

}  // namespace vx::addresses
