#pragma once

#include "platform/ui/Form.h"

class QPlainTextEdit;

// A read-only help text (the print forms fill it with a form's help).
class TDlgHilfe : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgHilfe(QWidget* parent = nullptr);

    void setText(const QString& text);

protected:
    bool formKeyPress(QChar& c) override;

private:
    QPlainTextEdit* memo_ = nullptr;
};

// Shows `text` in the help dialog.
void ShowHilfe(const QString& text, QWidget* parent = nullptr);
