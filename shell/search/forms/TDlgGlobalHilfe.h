#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QTextEdit;

// The built-in key map, reopened during the run where the user left it.
class TDlgGlobalHilfe : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgGlobalHilfe(QWidget* parent = nullptr);

    // The first visible line of the text.
    int firstVisibleLine() const;
    void scrollToLine(int line);

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    QTextEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Shows the global help modally.
void GlobalHilfe(QWidget* parent = nullptr);
