#pragma once

#include "accounting/payments/ZahlungVerbuchen.h"
#include "platform/ui/Form.h"

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The allocation dialog: shows the payment, the open item and the proposed allocation, lets
// the user change the amount, the discount percentage or the discount amount, and returns the
// amounts on "Speichern" after its checks. The booking writes them afterwards.
class TDlgZahlungVerbuchen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgZahlungVerbuchen(QWidget* parent = nullptr);

    // Fills the controls from the booking's values and proposal.
    void Anzeigen(const vx::accounting::payments::VerrechnungsDaten& daten);
    // The amounts "Speichern" confirmed; nullopt before or after a cancel.
    const std::optional<vx::accounting::payments::VerrechnungsWerte>& ergebnis() const {
        return ergebnis_;
    }
    const vx::accounting::payments::Verrechnungsrechnung& rechnung() const { return r_; }

    // The reactions of the controls, in the order the user meets them.
    void EditBetragEnter();
    void EditBetragSkontoEnter();
    void EditBetragExit();
    void EditBetragSkontoExit();
    void EditSkontoChange();
    void EditSkontoExit();
    void ButtonSkontoClick();
    void CheckBoxErledigtClick();
    // False when a check keeps the dialog open.
    bool ButtonSpeichernClick();

    QLineEdit *EditZBetrag = nullptr, *EditZWeg = nullptr, *EditZFrei = nullptr;
    QLineEdit *EditOBetrag = nullptr, *EditOGebuehren = nullptr, *EditOWeg = nullptr,
              *EditOBezahltSkonto = nullptr, *EditOFrei = nullptr;
    QLineEdit *EditSkontoDatum = nullptr, *EditSkontoBetrag = nullptr, *EditNettoDatum = nullptr,
              *EditNochOffen = nullptr;
    QCheckBox* CheckBoxTeilzahlung = nullptr;
    QPushButton* ButtonSkonto = nullptr;
    QLineEdit *EditSkonto = nullptr, *EditBetrag = nullptr, *EditBetragSkonto = nullptr;
    QLabel* StaticTextRest = nullptr;
    QCheckBox* CheckBoxErledigt = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads a typed amount into `wert`; an unreadable text keeps the value.
    void lesen(QLineEdit* edit, double& wert);
    // Shows the calculation's values; the percentage field's change reaction stays off.
    void zeigen();

    std::vector<QLabel*> waehrungen_, postenWaehrungen_, buchungWaehrungen_;
    vx::accounting::payments::VerrechnungsDaten daten_;
    vx::accounting::payments::Verrechnungsrechnung r_{0, 2};
    std::optional<vx::accounting::payments::VerrechnungsWerte> ergebnis_;
};

// Shows the dialog for one allocation: the booking's dialog port.
std::optional<vx::accounting::payments::VerrechnungsWerte> ZahlungVerbuchenDialog(
    const vx::accounting::payments::VerrechnungsDaten& daten, QWidget* parent = nullptr);
