#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx::calendar {

struct QuickListen;

// The caption and icon of one quick import: added (`aendern` -1) or the item `aendern` changed.
// Saving refuses an empty caption and one another quick import has; the dialog then stays open.
class TDlgFileLinkQuick : public ui::Form {
    Q_OBJECT

public:
    TDlgFileLinkQuick(const QuickListen& listen, int aendern, QWidget* parent = nullptr);
    ~TDlgFileLinkQuick() override;

    void setBeschriftung(const QString& caption);
    void setIcon(int icon);
    QString beschriftung() const;
    // The first pressed icon, 0 when none is.
    int icon() const;
    // The item the list keeps: icon digit, caption, tab, `folder`.
    QString item(const QString& folder) const;

    void ButtonSpeichernClick();

    QLineEdit* EditBeschriftung = nullptr;
    std::array<QToolButton*, 9> ButtonsIcon{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    const QuickListen& listen_;
    int aendern_;
};

}  // namespace vx::calendar
