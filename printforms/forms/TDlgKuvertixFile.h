#pragma once

#include "platform/ui/Form.h"

class QListWidget;
class QPlainTextEdit;

// The files of one mail job: choosing an entry shows its text.
class TDlgKuvertixFile : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgKuvertixFile(QWidget* parent = nullptr);

    // Lists the files of job `id` below `mailFolder`.
    void fill(const QString& mailFolder, int id);

    QListWidget* ListBoxFiles = nullptr;
    QPlainTextEdit* Memo = nullptr;

private:
    QString folder_;
};
