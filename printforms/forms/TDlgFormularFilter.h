#pragma once

#include "platform/ui/Form.h"
#include "printforms/FormularFilter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

// The criteria of the form designer's list filter. "Filter aktualisieren" (F2) stores them and
// closes with OK; "Filter zurücksetzen" only resets the controls.
class TDlgFormularFilter : public vx::ui::Form {
    Q_OBJECT
public:
    // `tables`: the designer's table entries with the record-kind numbers behind them.
    TDlgFormularFilter(vx::printforms::DesignerFilter& filter, const QStringList& tables,
                       const QList<int>& tableNumbers, int activeClient, QWidget* parent = nullptr);

    QButtonGroup* RadioGroupAktiv = nullptr;
    QButtonGroup* RadioGroupPrintExport = nullptr;
    QCheckBox* CheckBoxTyp = nullptr;
    QComboBox* ComboBoxTyp = nullptr;
    QCheckBox* CheckBoxTabelle = nullptr;
    QComboBox* ComboBoxTable = nullptr;
    QCheckBox* CheckBoxMandant = nullptr;
    QPushButton* ButtonFilter = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonReset = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void store();
    void reset();
    void follow();

    vx::printforms::DesignerFilter& filter_;
    QList<int> numbers_;
};
