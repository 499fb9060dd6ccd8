#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <QStringList>

class QLabel;
class TDatenModul;

namespace vx::ui {
class DbEdit;
class DbRadioGroup;
}  // namespace vx::ui

namespace vx::production {

// The production stages of the central module; in take mode the chosen stage's number is
// TakeResult.
class TFormProduktionsStufen : public shell::IntKeyListForm<TFormProduktionsStufen, 0> {
    Q_OBJECT

public:
    // `orte`: the names of the locations 1 … 8 (an empty one is not used).
    explicit TFormProduktionsStufen(const QStringList& orte, QWidget* parent = nullptr);

    // Paints the colour panel with the current stage's colour, the info colour without one.
    void ShowStufenFarbe();
    // While editing: the colour dialog on the stored colour, a chosen one is stored.
    void PanelColorClick();

    // A stored colour keeps its bytes in blue-green-red order.
    static QColor storedColour(int value);
    static int storedValue(const QColor& c);

    vx::ui::DbEdit *EditKennung = nullptr, *EditBezeichnung = nullptr, *EditInfoCode = nullptr;
    vx::ui::DbRadioGroup* RadioGroupAktion = nullptr;
    QLabel* PanelColor = nullptr;

protected:
    void showList() override;
    void stateChanged() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::WindowStates lastState_ = Qt::WindowNoState;
};

// The names of the production locations 1 … 8 for the client in `dm`'s current client record:
// 4 to 6 from its settings, empty when not used.
QStringList ObjektOrte(TDatenModul& dm, bool sorvanta);

}  // namespace vx::production
