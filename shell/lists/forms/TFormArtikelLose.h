#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <functional>

class QLabel;

namespace vx::ui {
class DbEdit;
class DbRadioGroup;
}  // namespace vx::ui

// The lots of the current article ("Artikel-Lose"); the key taken is the lot's number.
class TFormArtikelLose : public vx::shell::IntKeyListForm<TFormArtikelLose, 0> {
    Q_OBJECT

public:
    explicit TFormArtikelLose(QWidget* parent = nullptr);

    // The articles subsystem applies its index and lot restriction again after the filter
    // changed.
    static inline std::function<void()> LosFilterGeaendert;

    // Shows the purchase prices as the employee's price mode says.
    void EKPreisAnzeige();

    vx::ui::DbEdit* EditLosIDa = nullptr;
    vx::ui::DbRadioGroup* RadioGroupLos = nullptr;
    QLabel* LabelEK = nullptr;

protected:
    int keyOptions() const override;
    void showList() override;

private:
    QWidget* priceBlock_ = nullptr;
    QList<QWidget*> ekWidgets_;
    int shownMode_ = -1;
};
