#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A free text of several lines under a headline; OK closes with 1, "Abbrechen" and Esc with 3.
class TDlgText : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgText(QWidget* parent = nullptr);

    // Mode 1 asks for the optional reason of a cancellation; every call empties the text.
    static void SetStornoMode(TDlgText& dlg, int mode);
    int mode() const { return mode_; }

    QLabel* PanelHeadline = nullptr;
    QPlainTextEdit* MemoText = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

    void reject() override;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    int mode_ = 0;
};
