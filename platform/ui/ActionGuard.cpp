/*
 * Runs an action and reports by its return value whether it finished, showing database and
 * standard errors in a box and staying quiet on a refusal.
 */
#include "platform/ui/ActionGuard.h"

#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"

namespace vx::ui {

bool guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const vx::db::Aborted&) {
        // The rule has shown its box already.
    } catch (const vx::db::DbError& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace vx::ui
