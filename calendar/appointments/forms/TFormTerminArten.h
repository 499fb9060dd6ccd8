#pragma once

#include "shell/lists/forms/ListUnits.h"

class QComboBox;

namespace vx::calendar {

class TDatenModulTermin;

// The appointment types with their print, colour and signal defaults: maintained, or one taken
// in choose mode ("Termin-Art auswählen"). Made once and kept with the appointment module.
class TFormTerminArten : public shell::TextKeyListForm<TFormTerminArten> {
    Q_OBJECT

public:
    explicit TFormTerminArten(TDatenModulTermin& modul, QWidget* parent = nullptr);

    QComboBox *ComboBoxFarbe = nullptr, *ComboBoxSignal = nullptr;

protected:
    void showList() override;
    void stateChanged() override;

private:
    void listenZeigen();
    TDatenModulTermin& modul_;
};

// Shows the types window modally, in choose mode with the take-over button; the type code
// taken, empty when none was.
QString ShowFormTerminArten(TFormTerminArten& form, bool waehlen);

}  // namespace vx::calendar
