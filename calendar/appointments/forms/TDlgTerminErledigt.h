#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbMemo;
class DbText;
}  // namespace vx::ui

namespace vx::calendar {

// Takes the closing notes and the contact person when an appointment or info is completed:
// "Erledigt" (OK), "Erledigt + Neu" (Yes) or "Abbrechen". Made per use.
class TDlgTerminErledigt : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgTerminErledigt(QWidget* parent = nullptr);

    // Binds the notes and the contact person to the caller's row.
    void bind(db::DataSource* source, bool ansprechpartnerVerbergen);

    ui::DbMemo* MemoNotizen = nullptr;
    ui::DbText* EditAnsprechpartner = nullptr;
    QPushButton *ButtonAnsprechpartnerID = nullptr, *ButtonOK = nullptr, *ButtonNeu = nullptr,
                *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
};

}  // namespace vx::calendar
