#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;

namespace vx::ui {

// What the shared three-choice dialog shows: a headline, up to three buttons with an
// explanation beside each, the help number (help code 50000 + number while shown) and the
// button that has the focus (2 or 3; any other value the first).
struct SelectRequest {
    QString headline;
    QStringList buttons;
    QStringList texts;
    int helpNumber = 0;
    int focused = 1;
};

// The shared three-choice dialog: Yes, No and Abort for the three buttons (Esc presses the
// third, the first is the default button), Cancel when it is closed.
class TDlgSelect : public Form {
    Q_OBJECT
public:
    explicit TDlgSelect(QWidget* parent = nullptr);

    void prepare(const SelectRequest& request);

    QLabel* PanelHeadline = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    int focused_ = 1;
};

// Shows the dialog for `request` modally: Yes, No or Abort for the buttons, Cancel when closed,
// and None when the dialog may not be opened now (it is already open).
DialogResult selectChoice(const SelectRequest& request, QWidget* parent = nullptr);
// The same as the index of the button pressed (0-2); nothing when closed or not opened.
std::optional<int> selectChoiceIndex(const SelectRequest& request, QWidget* parent = nullptr);

}  // namespace vx::ui
