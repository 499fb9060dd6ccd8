#pragma once

#include "platform/ui/Form.h"
#include "printforms/designer/DesignerChoices.h"

#include <functional>

class QListWidget;
class QPushButton;

// The variable chooser of the form designer: the names the form gives its variables, filled on
// the first showing and afterwards on F5 only.
class TDlgVarName : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgVarName(std::function<vx::printforms::designer::VariablenNamen()> source,
                         QWidget* parent = nullptr);

    void reload();
    // Type letter, "." and name.
    QString name() const { return name_; }

    QListWidget* ListBoxVarNames = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonReload = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void ok();

    std::function<vx::printforms::designer::VariablenNamen()> source_;
    bool reload_ = true;
    QString name_;
};
