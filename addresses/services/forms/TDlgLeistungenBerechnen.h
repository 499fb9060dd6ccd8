#pragma once

#include "addresses/services/LeistungenAbrechnen.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// The invoice date and the choice between all and only the marked services before billing.
// The date is kept from one billing to the next.
class TDlgLeistungenBerechnen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgLeistungenBerechnen(QWidget* parent = nullptr);

    vx::addresses::AbrechnungsWahl wahl() const;
    void EditDatumExit();
    void ButtonBerechnenClick();

    QLineEdit* EditDatum = nullptr;
    QRadioButton *RadioAlle = nullptr, *RadioMarkierte = nullptr;
    QPushButton *ButtonBerechnen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate datum_;
};
