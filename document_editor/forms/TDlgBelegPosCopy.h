#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vx::ui {
class DbEdit;
}

// One source position at a time (TBelegPosSumme): confirmed for a take-over in mode 1, or given
// the quantity to deliver in mode 2. The purchase price and the foreign article number of the
// new position can be edited on the way.
class TDlgBelegPosCopy : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegPosCopy(QWidget* parent = nullptr);

    // 2 switches a new dialog to the delivery mode.
    void SetMode(int modus);
    int Modus() const { return modus_; }
    double LieferMenge() const { return lieferMenge_; }

    QGroupBox *GroupBoxPosition = nullptr, *GroupBoxLieferung = nullptr;
    vx::ui::DbEdit *EditID = nullptr, *EditGeliefert = nullptr;
    QLineEdit* EditLiefern = nullptr;
    QPushButton *ButtonYes = nullptr, *ButtonNo = nullptr, *ButtonAlle = nullptr,
                *ButtonAbbrechen = nullptr, *ButtonLiefern = nullptr, *ButtonNaechste = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    void reject() override;

private:
    void liefern();
    void alle();

    int modus_ = 1;
    double lieferMenge_ = 0;
};
