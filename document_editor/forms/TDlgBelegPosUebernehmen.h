#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QPushButton;

// Where a single position is copied from: this document, all documents, the documents of
// this customer or supplier, or those of this project. Created once and kept.
class TDlgBelegPosUebernehmen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegPosUebernehmen(QWidget* parent = nullptr);

    // 0 none (Escape), else the number of the button pressed.
    int Wahl() const { return wahl_; }
    bool ProjektSichtbar() const { return projektSichtbar_; }
    void SetProjektSichtbar(bool sichtbar);

    QLabel* PanelHeadline = nullptr;
    std::array<QPushButton*, 4> Buttons{};

protected:
    void formShow() override;

private:
    int wahl_ = 0;
    bool projektSichtbar_ = true;
};

// The program's one dialog, created on first use.
TDlgBelegPosUebernehmen& DlgBelegPosUebernehmen();
