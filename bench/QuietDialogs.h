#pragma once

#include "platform/ui/DialogService.h"

namespace vx::bench {

// Answers every box of a measured run with its OK button and counts them; nothing is shown.
// Installed for its lifetime.
class QuietDialogs final : public ui::DialogService {
public:
    QuietDialogs() : previous_(ui::installDialogService(this)) {}
    ~QuietDialogs() override { ui::installDialogService(previous_); }
    QuietDialogs(const QuietDialogs&) = delete;
    QuietDialogs& operator=(const QuietDialogs&) = delete;
    ui::DialogResult message(const ui::MessageRequest&) override {
        ++shown;
        return ui::DialogResult::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }
    int shown = 0;

private:
    ui::DialogService* previous_;
};

}  // namespace vx::bench
