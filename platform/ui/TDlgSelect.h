#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;

namespace vx::ui {

// What the shared three-choice dialog shows: a headline, an info line below it (none when
// empty), up to three buttons with an explanation beside each, the help number (help code
// 50000 + number while shown) and the button that has the focus (2 or 3; any other value the
// first).
struct SelectRequest {
    QString headline;
    QStringList buttons;
    QStringList texts;
    int helpNumber = 0;
    int focused = 1;
    QString info = {};
};

// The shared three-choice dialog: Yes, No and Abort for the three buttons (Esc presses the
// third, the first is the default button), Cancel when it is closed. The label of the button
// with the focus is bold. What a use set (info line, help number, focused button) goes when it
// closes, so the next use starts as designed.
class TDlgSelect : public Form {
    Q_OBJECT
public:
    explicit TDlgSelect(QWidget* parent = nullptr);

    void prepare(const SelectRequest& request);
    // The height as designed, without the info line.
    int designHeight() const { return designHeight_; }

    QLabel* PanelHeadline = nullptr;
    QLabel* StaticTextInfo = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    void formShow() override;
    void hideEvent(QHideEvent* event) override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markFocused(int button);

    int focused_ = 1;
    int designHeight_ = 0;
};

// Whether the dialog may be shown now: it is not showing already.
bool selectDialogFree();
// Shows the dialog for `request` modally (the program's one instance when it made it): Yes, No
// or Abort for the buttons, Cancel when closed, and None when the dialog may not be opened now
// (it is already open).
DialogResult selectChoice(const SelectRequest& request, QWidget* parent = nullptr);
// The same as the index of the button pressed (0-2); nothing when closed or not opened.
std::optional<int> selectChoiceIndex(const SelectRequest& request, QWidget* parent = nullptr);

}  // namespace vx::ui
