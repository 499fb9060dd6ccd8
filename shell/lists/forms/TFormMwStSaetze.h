#pragma once

#include "shell/lists/forms/ListUnits.h"

class QLabel;
class QToolButton;

namespace vx::ui {
class DbEdit;
}

// The VAT rates ("Umsatzsteuersätze"); the key taken is the rate's number.
class TFormMwStSaetze : public vx::shell::IntKeyListForm<TFormMwStSaetze, -1> {
    Q_OBJECT

public:
    explicit TFormMwStSaetze(QWidget* parent = nullptr);

    // The account picker for `field`.
    void FibuKontoWaehlen(const QString& field);

    vx::ui::DbEdit* EditKennung = nullptr;
    QLabel* LabelSteuersatznummer = nullptr;
    QLabel* LabelSteuersatznummerNeu = nullptr;
    vx::ui::DbEdit* EditSteuersatznummer = nullptr;
    vx::ui::DbEdit* EditSteuersatznummerNeu = nullptr;
    QToolButton* ButtonFibuKonten = nullptr;

protected:
    void showList() override;
    void stateChanged() override;
};
