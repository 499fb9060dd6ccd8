#pragma once

#include "platform/ui/DialogService.h"

#include <QHash>

class QWidget;

namespace vx::ui {

// The window implementation of the dialog service: message boxes, input boxes, file choosers.
class QtDialogService final : public DialogService {
public:
    DialogResult message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QStringList chooseFiles(const FileRequest& request) override;
    void timedMessage(const MessageRequest& request, int milliseconds) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;

private:
    QHash<QString, QString> lastFolders_;  // by profile
};

}  // namespace vx::ui
