#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
}

namespace vx::ui {
class DbGrid;
}

// The addresses with the same postal address as the one being entered, over the lookup cursor
// the caller ranged. Cancel result: take the address selected in the grid; OK: go on with the
// new one. It cannot be closed without a choice.
class TFormAdresseDoppelt : public vx::ui::Form {
    Q_OBJECT

public:
    // 1 the address editor, 2 the web-shop order import.
    enum Mode { ModeEditor = 1, ModeImport = 2 };

    explicit TFormAdresseDoppelt(vx::db::DataSource* adressenLink, QWidget* parent = nullptr);

    void SetMode(int mode);
    int mode() const { return mode_; }

    void ButtonAbbruchClick();
    void ButtonWeiterClick();
    void DBGridAdressenDblClick() { ButtonAbbruchClick(); }

    vx::ui::DbGrid* DBGridAdressen = nullptr;
    QPushButton *ButtonAbbruch = nullptr, *ButtonWeiter = nullptr;
    QLabel* LabelWeiter = nullptr;

protected:
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    int mode_ = ModeEditor;
    bool chosen_ = false;
};
