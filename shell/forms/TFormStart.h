#pragma once

#include "platform/ui/Form.h"
#include "shell/StartSequence.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The start window: the progress of the creations while the program builds itself. Without a
// border, it also serves as the About window (then with its OK button).
class TFormStart : public vx::ui::Form, public vx::shell::StartDisplay {
    Q_OBJECT
public:
    explicit TFormStart(QWidget* parent = nullptr);

    // Bar position (above 1000: full), its hint, the status text when one is given; repaints
    // at once, as no event loop runs yet.
    void ShowNextStep(int position, const QString& text);
    void showNextStep(int position, const QString& text) override { ShowNextStep(position, text); }
    // Turns the window into the information box: OK instead of the progress, and the line that
    // says where support requests go.
    void ShowAsInformation(const QString& supportAdresse);

private:
    QLabel* logoName_ = nullptr;
    QLabel* labelStart_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* label2_ = nullptr;
};
