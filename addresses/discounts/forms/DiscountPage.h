#pragma once

#include <QObject>
#include "addresses/discounts/forms/TFormRabattErfassen.h"
#include "addresses/forms/PageParts.h"

#include <QObject>
#include <QPointer>

class QPushButton;
class QGroupBox;
class QRadioButton;
class TFormAdresse;

namespace vx::ui {
class DbGrid;
}

namespace vx::addresses {

class AdressInfoPruefung;
class DiscountRules;

// The "Rabatte" page of the address editor: the discounts of the address with the actions to
// add, change and delete one. Lives as a child of the editor.
class DiscountPage : public QObject {
    Q_OBJECT

public:
    // `check`: the notes shown before a new discount (nullptr: none).
    DiscountPage(TFormAdresse& editor, DiscountRules& rules, AdressInfoPruefung* check);
    ~DiscountPage() override;

    // The list's texts and prices are worked out only while this page shows.
    void HookDiscountCalc();
    void SpeedButtonNeuerRabattClick();
    void ButtonRabattAendernClick();
    void SpeedButtonRabattLoeschenClick();
    TFormRabattErfassen* window() const { return window_; }

    vx::ui::DbGrid* DBGridRabatte = nullptr;
    QPushButton *ButtonRabattAendern = nullptr, *SpeedButtonNeuerRabatt = nullptr,
                *SpeedButtonRabattLoeschen = nullptr;
    QGroupBox* RadioGroupRabatte = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool addressBrowsing() const;
    TFormRabattErfassen& ensureWindow();
    void updateButtons();

    TFormAdresse& editor_;
    DiscountRules& rules_;
    AdressInfoPruefung* check_;
    QPointer<TFormRabattErfassen> window_;
    // Last, so that the widgets go before the tables they show.
    PageParts parts_;
};

}  // namespace vx::addresses
