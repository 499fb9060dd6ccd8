#pragma once

#include "platform/ui/Form.h"

#include <QChar>
#include <QList>
#include <QString>
#include <array>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// The default document markers of an address, one marker of input list 19 per document kind.
// The caller sets the value and whether the address is being edited; after OK it takes
// value(), always 13 characters.
class TDlgAdresseBelegKennung : public vx::ui::Form {
    Q_OBJECT

public:
    static constexpr int Slots = 13;

    explicit TDlgAdresseBelegKennung(QWidget* parent = nullptr);

    void setValue(const QString& value, bool edit);
    const QString& value() const { return slots_; }

    // Shows the slots of the value; codes list 19 no longer holds are dropped, each reported
    // once while the dialog lives.
    void FillSlots();
    // Slot `slot` (0-based) takes the marker of item `index` of its combo box.
    void chooseMarker(int slot, int index);
    // The clear button of a slot.
    void clearSlot(int slot);
    // Del in the combo box of a slot.
    void deleteSlot(int slot);

    std::array<QComboBox*, Slots> ComboBox{};
    std::array<QToolButton*, Slots> ButtonDelKennung{};
    std::array<QLabel*, Slots> LabelK{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadChoices();
    void showSlot(int slot);

    QList<std::pair<QChar, QString>> choices_;  // code, description of list 19
    QList<QChar> reported_;
    QString slots_;
    bool edit_ = false;
    int previousKind_ = 0;
};
