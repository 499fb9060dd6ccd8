#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QVBoxLayout;

namespace vx::printforms {

// A chooser of the form designer: "Einfügen", "Abbrechen" and a reload button below its list;
// Enter and F2 without Shift, Ctrl or Alt confirm, F5 reloads.
class DesignerChooser : public ui::Form {
    Q_OBJECT
public:
    DesignerChooser(const QString& className, QWidget* parent);

    virtual void reload() = 0;

    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonReload = nullptr;

protected:
    // The button row at the end of `main`.
    void addButtons(QVBoxLayout* main, const QString& reloadCaption);
    virtual void ok() = 0;
    bool formKeyDown(QKeyEvent& event) override;
};

}  // namespace vx::printforms
