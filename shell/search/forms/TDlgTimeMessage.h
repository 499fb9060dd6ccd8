#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QTimer;

// An error message that closes itself two seconds after each showing.
class TDlgTimeMessage : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgTimeMessage(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QTimer* timer() const { return timer_; }

protected:
    void formShow() override;
    void formClose() override;

private:
    QLabel* label_ = nullptr;
    QTimer* timer_ = nullptr;
};

// Shows `text` in the self-closing error message.
void ShowTimeMessage(const QString& text, QWidget* parent = nullptr);
