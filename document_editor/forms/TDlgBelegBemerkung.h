#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
}

namespace vx::ui {
class DbMemo;
}

// " Beleg-Info": shows a remark and asks whether it goes along, in mode 1 the remark of a
// document taken over, in mode 2 the comment of an imported order. Created by each caller.
class TDlgBelegBemerkung : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegBemerkung(QWidget* parent = nullptr);

    // 1 binds the memo to the documents, 2 to `importAuftraege`; other values are only kept.
    void SetMode(int modus);
    int Modus() const { return modus_; }

    // The imported orders, set by the order import before mode 2.
    vx::db::DataSource* importAuftraege = nullptr;

    QLabel* LabelText = nullptr;
    vx::ui::DbMemo* MemoBelegBemerkung = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    int modus_ = 0;
};

// Shows the remark of the current document after a take-over; true when it goes along.
bool BelegBemerkungUebernehmen(QWidget* parent);
