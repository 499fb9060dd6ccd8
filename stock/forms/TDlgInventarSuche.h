#pragma once

#include "platform/ui/Form.h"
#include "stock/inventory/WerteSuche.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// " Inventar", "Suche nach Dynamischen Werten": bounds on the values a definition names and its
// text value; the bounds stay for the next search while the dialog lives.
class TDlgInventarSuche : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgInventarSuche(QWidget* parent = nullptr);

    // The rows the definition names.
    void SetupFields(const vx::stock::WerteDefinition& d);
    // "Suchen": reads the bounds; an invalid one keeps the dialog open on it.
    void ButtonSuchenClick();
    // The search as read on "Suchen", for the code shown.
    vx::stock::WerteFilter filter() const;

    QLabel* LabelKopf = nullptr;
    QLineEdit* EditSuchCode = nullptr;
    std::array<QLabel*, 4> LabelWert{}, LabelBis{}, LabelEinheit{};
    std::array<QLineEdit*, 4> EditVon{}, EditBis{};
    QLabel* LabelText = nullptr;
    QLineEdit* EditText = nullptr;
    QComboBox* ComboText = nullptr;
    QPushButton *ButtonSuchen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::stock::WerteFilter filter_;
};
