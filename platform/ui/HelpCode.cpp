/*
 * Keeps one help code for the whole process, 0 until a window exchanges it.
 */
#include "platform/ui/HelpCode.h"

#include <utility>

namespace vx::ui {

namespace {
int& helpCode() {
    static int code = 0;
    return code;
}
}  // namespace

int currentHelpCode() {
    return helpCode();
}

int exchangeHelpCode(int code) {
    return std::exchange(helpCode(), code);
}

}  // namespace vx::ui
