#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vx::db {
class Table;
}

namespace vx::worktime {

// The stop-watch of a task being edited: the whole minutes since its start, which the user may
// correct, added to the task's time account on "Speichern".
class TDlgAufgabeZeit : public ui::Form {
    Q_OBJECT

public:
    TDlgAufgabeZeit(db::Table& aufgabe, bool erledigt, QWidget* parent = nullptr);

    void ButtonSpeichernClick();

    QLineEdit *EditStart = nullptr, *EditJetzt = nullptr, *EditMinuten = nullptr,
              *EditGespeichert = nullptr, *EditSumme = nullptr;
    QCheckBox *CheckBoxBerechnen = nullptr, *CheckBoxErledigt = nullptr, *CheckBoxDatum = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    void minutenGeaendert();

    db::Table& aufgabe_;
};

// Shows the dialog on the task of `aufgabe` (in edit state), "Aufgabe erledigt" preset.
void AufgabeZeitAnzeigen(db::Table& aufgabe, bool erledigt);

}  // namespace vx::worktime
