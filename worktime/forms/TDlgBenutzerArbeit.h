#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
class FieldLayout;
}  // namespace vx::ui

namespace vx::worktime {

class TDatenModulArbeitszeit;

// One working-time contract of an employee (the current record of the contracts, in insert or
// edit state): start date, pay, leave and the three models it refers to.
class TDlgBenutzerArbeit : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgBenutzerArbeit(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);
    ~TDlgBenutzerArbeit() override;

    // Stores the typed start date and saves; closes with OK once saved.
    void ButtonSpeichernClick();

    QLineEdit* EditDatumAb = nullptr;
    ui::DbEdit *EditVerdienst = nullptr, *EditStundenWert = nullptr, *EditJahresUrlaub = nullptr;
    ui::DbLookupComboBox *ComboBoxZeiten = nullptr, *ComboBoxZuschlag = nullptr,
                         *ComboBoxGrenzen = nullptr;
    QPushButton *ButtonZeiten = nullptr, *ButtonZuschlag = nullptr, *ButtonGrenzen = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editing() const;
    // The date edit's text into `DatumAb` (an invalid date is reported and empties it), shown
    // again.
    void storeDate();
    void showDate();
    // One of the model lists, in selection mode while the contract is edited.
    void pick(QPushButton* button);

    TDatenModulArbeitszeit& az_;
    std::unique_ptr<ui::FieldLayout> fields_;
};

}  // namespace vx::worktime
