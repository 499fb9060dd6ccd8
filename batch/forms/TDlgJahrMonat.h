#pragma once

#include "batch/PeriodFields.h"
#include "platform/ui/Form.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx::ui {
class TSpinEditPlus;
}

namespace vx::batch {

// Links of the period dialog to modules above it, installed at start-up.
struct PeriodDialogHooks {
    // The employee selection; returns the chosen number, 0 or less for none. Not installed:
    // the selection buttons do nothing.
    std::function<int()> chooseEmployee;
    // The program-wide lookup key.
    int lookupKey = Qt::Key_F5;
};
PeriodDialogHooks& periodDialogHooks();

// Choice of a year, a month or a range of months, for some uses with employee or client numbers
// or an option. Starts from the period fields and writes them back on OK.
class TDlgJahrMonat final : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgJahrMonat(PeriodFields& fields, QWidget* parent = nullptr);

    // Mode 1 to 9: caption and visible controls; other modes leave the design state.
    void SetMode(quint8 mode);
    quint8 mode() const { return mode_; }
    // The two number fields as typed.
    QString mitarbeiter() const;
    QString mitarbeiterVorjahr() const;
    bool checked() const;

public Q_SLOTS:
    void ButtonOKClick();
    void SpeedButtonVertreterClick();
    void SpeedButtonVertreterVorjahrClick();

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    bool shown(const QWidget* w) const;
    void refuse(const QString& text, QWidget* field);
    static void appendNumber(QLineEdit* field);

    PeriodFields& fields_;
    quint8 mode_ = 0;

    ui::TSpinEditPlus* EditJahr;
    ui::TSpinEditPlus* EditMonatVon;
    ui::TSpinEditPlus* EditMonatBis;
    QLabel* LabelJahr;
    QLabel* LabelMonat;
    QLabel* LabelBis;
    QLabel* LabelMandant;
    QLineEdit* EditMitarbeiter;
    QLineEdit* EditMitarbeiterVorjahr;
    QPushButton* ButtonVertreter;
    QPushButton* ButtonVertreterVorjahr;
    QToolButton* SpeedButtonVertreter;
    QToolButton* SpeedButtonVertreterVorjahr;
    QCheckBox* CheckBox1;
    QPushButton* ButtonOK;
    QPushButton* ButtonAbbrechen;
};

// Makes the shared year and month choices of the program use this dialog on `fields`.
void installPeriodDialog(PeriodFields& fields);

}  // namespace vx::batch
