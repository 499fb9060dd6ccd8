#pragma once

#include "printforms/forms/DesignerChooser.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The tab-stop chooser of the form designer: one of the form's tab stops, its alignment and an
// offset, or an offset from the last tab stop.
class TDlgTabStop : public vx::printforms::DesignerChooser {
    Q_OBJECT
public:
    // The form's tab-stop names and how many tab stops the designer shows for it.
    struct Quelle {
        std::array<QString, 20> names;
        int count = 20;
    };
    explicit TDlgTabStop(std::function<Quelle()> source, QWidget* parent = nullptr);

    // The next showing fills the list again.
    void markReload() { reload_ = true; }
    bool reloadPending() const { return reload_; }
    void reload() override;

    // Empty with "von letztem Tab-Stop".
    QString nummer() const { return nummer_; }
    int ausrichtung() const;
    int wert() const;
    bool vonLetztem() const;

    QComboBox* ComboBoxTabStop = nullptr;
    QButtonGroup* RadioGroupAusrichtung = nullptr;
    QSpinBox* EditZusatz = nullptr;
    QCheckBox* CheckBoxLetzter = nullptr;

protected:
    void formShow() override;
    void ok() override;

private:
    std::function<Quelle()> source_;
    bool reload_ = true;
    QString nummer_;
};
