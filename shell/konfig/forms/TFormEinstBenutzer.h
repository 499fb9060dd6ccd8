#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vx::core {
struct UserOptionen;
}
namespace vx::ui {
class PageControl;
class TSpinEditPlus;
}  // namespace vx::ui

// The logged-in employee's start-up reminders and his output choice when documents are saved.
class TFormEinstBenutzer : public vx::ui::Form {
    Q_OBJECT
public:
    enum Seite { Geburtstage, Aufgaben, Belege };

    explicit TFormEinstBenutzer(QWidget* parent = nullptr);

    // Shows the birthday page and fills the ten output lists; the first entry names the
    // system-wide choice of the group.
    void FillPrintOnSaveChoices();
    void setWerte(const vx::core::UserOptionen& o);
    void werte(vx::core::UserOptionen& o) const;

protected:
    void formShow() override;

private:
    void enablingRule();

    vx::ui::PageControl* pages_ = nullptr;
    QCheckBox* melden_ = nullptr;
    QLabel* labelTageVor_ = nullptr;
    vx::ui::TSpinEditPlus* tageVor_ = nullptr;
    QLabel* labelTageNach_ = nullptr;
    vx::ui::TSpinEditPlus* tageNach_ = nullptr;
    QCheckBox* user_ = nullptr;
    QCheckBox* inventarMelden_ = nullptr;
    QLabel* labelInventarTageVor_ = nullptr;
    vx::ui::TSpinEditPlus* inventarTageVor_ = nullptr;
    std::array<QComboBox*, 11> combos_{};
};

namespace vx::shell {

// Shows the dialog with `o`; on OK takes the values into `o` and writes them to the user file
// of `employeeId`. True after OK.
bool RunEinstBenutzer(int employeeId, core::UserOptionen& o, QWidget* parent = nullptr);

}  // namespace vx::shell
