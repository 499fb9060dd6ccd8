#pragma once

#include "worktime/forms/AZListForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

namespace vx::worktime {

class TDatenModulArbeitszeit;
class TDlgArbeitszeitAbrechnung;

// The daily working-time records of one employee, or the general days of no employee: listed
// newest first, edited with the controls of the record's kind, and recomputed from a record.
// While it exists the module's record rules read its date edit, break boxes and choices.
class TFormArbeitszeiten : public AZListForm<TFormArbeitszeiten> {
    Q_OBJECT

public:
    explicit TFormArbeitszeiten(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);
    ~TFormArbeitszeiten() override;

    void ApplyRights();
    // The date of the newest settlement record shown becomes the module's last settlement.
    void FindLastSettlement();
    // Arranges the entry controls for the kind `meldeArt` ("4" when empty); nothing when the
    // kind is the one last arranged.
    void UpdateKindControls(const QString& meldeArt);
    void ShowBookingDirection();
    void ButtonBerechnenClick();
    void ButtonHeuteClick();
    // The monthly settlement of the employee: month checks, then the booking job.
    void ButtonBuchenClick();
    void ButtonPrintClick();
    // Who set the current record.
    void ButtonBelegBemerkungClick();
    // Stores the date edit's text as the record's date; false when the text is no date.
    bool StoreDateText();

    QToolButton *ButtonBerechnen = nullptr, *ButtonHeute = nullptr, *ButtonBuchen = nullptr;
    QToolButton* ButtonPrint = nullptr;
    QLineEdit* EditDatum = nullptr;
    QLabel *LabelZeitVon = nullptr, *LabelZeitBis = nullptr;
    ui::DbEdit *EditZeitVon = nullptr, *EditZeitBis = nullptr;
    ui::DbLookupComboBox* ComboBoxMeldeCode = nullptr;
    QToolButton *ButtonMeldeCode = nullptr, *ButtonBelegBemerkung = nullptr;
    QLabel* LabelMeldeCode = nullptr;
    QRadioButton *RadioButtonZu = nullptr, *RadioButtonAb = nullptr;
    QCheckBox *CheckBoxPause1 = nullptr, *CheckBoxPause2 = nullptr;

protected:
    void showList() override;
    void formClose() override;
    bool canClose() override;
    bool memberKeyDown(QKeyEvent& event) override;
    int keyOptions() const override;
    void afterDataSetKey() override;

private:
    void couple();
    void moveDate(int days);
    void pickCode();
    void breakClicked(QCheckBox* box, const char* field);
    void directionClicked();
    bool unpaid(int row) const;

    TDatenModulArbeitszeit& az_;
    QChar lastKind_ = QLatin1Char(' ');
    QString timeChars_;
    QGridLayout* arbeitszeit_ = nullptr;
    // Made on first use; keeps the month, year and date last chosen.
    TDlgArbeitszeitAbrechnung* abrechnung_ = nullptr;
};

// Shows the records of the employee `benutzerId` named `name` (mode 2), or the general days
// (mode 1), modally; the module's entry mode is the form's mode while it is shown.
void ShowFormArbeitszeiten(TDatenModulArbeitszeit& az, int mode, int benutzerId,
                           const QString& name);

}  // namespace vx::worktime
