#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QPushButton;

// One of the ten document groups before a search or listing over one group. Created once and
// kept: the next showing starts on the group chosen last.
class TDlgBelegGruppe : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegGruppe(QWidget* parent = nullptr);

    // The group 1 to 10 of the button pressed; 0 none. Kept after closing.
    int GewaehlteGruppe() const { return gruppe_; }

    QLabel* PanelHeadline = nullptr;
    std::array<QPushButton*, 10> Buttons{};

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;

private:
    void ButtonGruppe1Click(QPushButton* button);

    int gruppe_ = 0;
    QPushButton* fokus_ = nullptr;
};

// The program's one dialog, created on first use.
TDlgBelegGruppe& DlgBelegGruppe();
// Shows the dialog; the group chosen, 0 when none was.
int BelegGruppeWaehlen();
