#pragma once

#include "printforms/designer/DesignerChoices.h"
#include "printforms/forms/DesignerChooser.h"

#include <functional>

class QListWidget;

// The variable chooser of the form designer: the names the form gives its variables, filled on
// the first showing and afterwards on F5 only.
class TDlgVarName : public vx::printforms::DesignerChooser {
    Q_OBJECT
public:
    explicit TDlgVarName(std::function<vx::printforms::designer::VariablenNamen()> source,
                         QWidget* parent = nullptr);

    void reload() override;
    // Type letter, "." and name.
    QString name() const { return name_; }

    QListWidget* ListBoxVarNames = nullptr;

protected:
    void formShow() override;
    void ok() override;

private:
    std::function<vx::printforms::designer::VariablenNamen()> source_;
    bool reload_ = true;
    QString name_;
};
