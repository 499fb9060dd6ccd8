#pragma once

#include "calendar/appointments/KalenderDruck.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx::calendar {

// The options of a printed calendar sheet, its form of type 18 and the printer slot; OK only
// with a form that is there and a printer chosen.
class TDlgKalenderDruck : public ui::Form {
    Q_OBJECT

public:
    using Formulare = std::vector<std::pair<QString, QString>>;
    explicit TDlgKalenderDruck(QWidget* parent = nullptr);

    void setOptionen(const KalenderDruckOptionen& o, const Formulare& formulare,
                     const QStringList& drucker);
    // The controls' options with the form and slot taken.
    KalenderDruckOptionen optionen() const;
    void ButtonPrintClick();

    QString FormName;
    int PrinterSlot = -1;
    // The forms as they are now, asked again at printing; empty: the list shown holds.
    std::function<Formulare()> formulareJetzt;

    QCheckBox *CheckBoxKalender = nullptr, *CheckBoxKW = nullptr, *CheckBoxMarkTerm = nullptr,
              *CheckBoxUmranden = nullptr, *CheckBoxSchrift = nullptr, *CheckBoxFarbe = nullptr,
              *CheckBoxTerminAdresse = nullptr, *CheckBoxTermine = nullptr,
              *CheckBoxWiedervorlage = nullptr, *CheckBoxToDo = nullptr, *CheckBoxSave = nullptr;
    QSpinBox *EditMonat = nullptr, *EditJahr = nullptr, *EditUmfang = nullptr, *EditZeile = nullptr,
             *EditKalenderWochen = nullptr;
    QRadioButton *AuswahlAlle = nullptr, *AuswahlAb = nullptr, *AuswahlNach = nullptr,
                 *FormKreis = nullptr, *FormRechteck = nullptr;
    QWidget *RadioGroupAuswahl = nullptr, *RadioGroupForm = nullptr;
    QComboBox *ComboBoxFormulare = nullptr, *ComboBoxDrucker = nullptr;
    QPushButton *ButtonPrint = nullptr, *ButtonAbbrechen = nullptr;

private:
    void freigeben();
    std::vector<QWidget*> uebersicht_;
    KalenderDruckOptionen rest_;
};

}  // namespace vx::calendar
