#pragma once

#include "shell/lists/forms/ListForm.h"

#include <QPointer>

class QPushButton;

namespace vx::ui {
class DbEdit;
class DbGrid;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulArbeitsvorgang;
class TDatenModulSorvantaKalk;
class TFormArbeitsvorgaenge;

// The calculation templates: a key and a name each, and lines naming a cost centre, a work
// process and a performance value. In choice mode it closes with OK on the template taken.
class TFormKalkVorgabe : public shell::ListForm {
    Q_OBJECT

public:
    // `workshop`: the work processes a new line chooses from (nullptr: none are chosen).
    TFormKalkVorgabe(TDatenModulSorvantaKalk& kalk, TDatenModulArbeitsvorgang* workshop,
                     QWidget* parent = nullptr);
    ~TFormKalkVorgabe() override;

    void ButtonRUpClick();
    void ButtonRDownClick();
    void ButtonRDelClick();
    // The line dialog for a new line or the current one.
    void EditLine(bool neu);

    ui::DbEdit *EditKennung = nullptr, *EditBezeichnung = nullptr;
    ui::DbGrid* DBGridPos = nullptr;
    QPushButton *ButtonRUp = nullptr, *ButtonRDown = nullptr, *ButtonRNew = nullptr,
                *ButtonRDel = nullptr, *ButtonREdit = nullptr;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The cost centre, work process and performance value of a new line.
    void chooseKeys(db::Table& line);

    TDatenModulSorvantaKalk& kalk_;
    TDatenModulArbeitsvorgang* workshop_;
    QPointer<TFormArbeitsvorgaenge> arbeitsvorgaenge_;
    Qt::WindowStates lastState_ = Qt::WindowNoState;
};

// The templates near `control`, modal; the caller opened the template tables before.
ui::DialogResult ShowKalkVorgabe(TDatenModulSorvantaKalk& kalk, TDatenModulArbeitsvorgang* workshop,
                                 QWidget* control, bool choose);

}  // namespace vx::production
