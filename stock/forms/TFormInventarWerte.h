#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <array>

namespace vx::stock {
class TDatenModulInventar;
}
namespace vx::ui {
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// "Inventar: Dynamische Werte": per search code what an item's four values and its text value
// mean, and the texts the text value may take; in take mode one code is chosen.
class TFormInventarWerte : public vx::shell::TextKeyListForm<TFormInventarWerte> {
    Q_OBJECT

public:
    explicit TFormInventarWerte(vx::stock::TDatenModulInventar& m, QWidget* parent = nullptr);
    ~TFormInventarWerte() override;

    vx::ui::DbEdit *EditSuchCode = nullptr, *EditBezeichnung = nullptr, *EditText = nullptr;
    std::array<vx::ui::DbEdit*, 4> EditWert{}, EditEinheit{};
    vx::ui::DbMemo* MemoAuswahl = nullptr;

protected:
    QString takenText() const override;
    bool memberKeyDown(QKeyEvent& event) override;
};

namespace vx::stock {

// The definitions window near `anker`, modally; in take mode the code chosen, else empty. The
// window keeps its height for the run.
QString ShowInventarWerte(TDatenModulInventar& m, QWidget* anker, bool uebernehmen);

}  // namespace vx::stock
