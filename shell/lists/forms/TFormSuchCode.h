#pragma once

#include "shell/lists/forms/ListUnits.h"

class QLabel;
class QToolButton;

namespace vx::ui {
class DbEdit;
}

// The search codes, one level at a time; taking gives the full code of the chosen record.
class TFormSuchCode : public vx::shell::TextKeyListForm<TFormSuchCode> {
    Q_OBJECT

public:
    explicit TFormSuchCode(QWidget* parent = nullptr);
    ~TFormSuchCode() override;

    // One level down into the current record's sub-codes, and back up.
    void StufeRunter();
    void StufeZurueck();

    QLabel* LabelHauptCode = nullptr;
    vx::ui::DbEdit* EditCode = nullptr;
    QLabel* LabelRest = nullptr;
    QToolButton* ButtonBack = nullptr;

protected:
    QString takenText() const override;
    void showList() override { levelSetup(); }
    void gridActivated() override { StufeRunter(); }
    void escapeInBrowse() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void formClose() override;

private:
    void levelSetup();
    void updateRest();
    QString returnCode_;
};
