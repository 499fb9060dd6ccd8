#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vx::addresses {
class DiscountRules;
}

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// One customer discount of the current address (the record of TRabatte being inserted or
// edited): on an article group or on an article, the article's prices and a special price.
class TFormRabattErfassen : public vx::ui::Form {
    Q_OBJECT

public:
    enum Page { TabSheetWarengruppe, TabSheetArtikel };

    explicit TFormRabattErfassen(vx::addresses::DiscountRules& rules, QWidget* parent = nullptr);

    double vk() const { return vk_; }
    bool neuerPreis() const { return neu_; }
    void setPage(Page page);

    void ClearArticlePrices();
    void ShowArticlePrices();
    void ShowSpecialPrice(bool clearPreis);
    void ApplySpecialPrice();
    void ButtonSpeichernClick();
    void SpeedButtonWarengruppeClick();
    void SpeedButtonArtikelClick();

    QTabWidget* PageControl1 = nullptr;
    QPushButton *SpeedButtonWarengruppe = nullptr, *SpeedButtonArtikel = nullptr,
                *ButtonArtikelIDa = nullptr, *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxWarengruppe = nullptr;
    vx::ui::DbEdit *EditRabattW = nullptr, *EditDatumW = nullptr, *EditArtikelIDa = nullptr,
                   *EditRabattA = nullptr, *EditDatumA = nullptr;
    QLabel *StaticTextNettoEK = nullptr, *StaticTextPreisstaffel = nullptr,
           *StaticTextKundenVK = nullptr, *LabelNeu = nullptr;
    QLineEdit* EditSonderPreis = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString currency() const;
    // Writes what the bound controls hold into the record; false when one refused.
    bool flushControls();

    vx::addresses::DiscountRules& rules_;
    double vk_ = 0;
    bool neu_ = false;
};
