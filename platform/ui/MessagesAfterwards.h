#pragma once

#include "platform/ui/DialogService.h"

#include <vector>

namespace vx::ui {

// While it lives, boxes that only tell (one OK button) are kept and shown when it ends, in their
// order; questions are asked at once. Work that must not show a box inside its transaction
// declares it before the transaction, so the boxes follow the commit or rollback.
class MessagesAfterwards : public DialogService {
public:
    MessagesAfterwards();
    ~MessagesAfterwards() override;
    MessagesAfterwards(const MessagesAfterwards&) = delete;
    MessagesAfterwards& operator=(const MessagesAfterwards&) = delete;

    DialogResult message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QStringList chooseFiles(const FileRequest& request) override;
    void timedMessage(const MessageRequest& request, int milliseconds) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;

    // Drops what was kept: the work runs again and says it all again.
    void forget() { kept_.clear(); }

private:
    DialogService* previous_;
    std::vector<MessageRequest> kept_;
};

}  // namespace vx::ui
