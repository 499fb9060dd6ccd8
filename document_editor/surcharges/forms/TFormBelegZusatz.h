#pragma once

#include "shell/lists/forms/ListUnits.h"

class QToolButton;

namespace vx::beleg {
class TDatenModulBelegZusatz;
}

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// The client's surcharge rules ("Vorlagen für Beleg-Zusatzpositionen"), maintained in a list
// grouped by country.
class TFormBelegZusatz : public vx::shell::IntKeyListForm<TFormBelegZusatz, 0> {
    Q_OBJECT

public:
    explicit TFormBelegZusatz(vx::beleg::TDatenModulBelegZusatz& module, QWidget* parent = nullptr);
    ~TFormBelegZusatz() override;

    // Saves a pending edit, then swaps the rule with its neighbour of the same country; a beep
    // when there is none.
    void MoveRule(bool up);
    // A typed article number that is not in the article table opens the list.
    void CheckArtikelIDa();
    // The article list, placed on the typed number, for the search index (0 number, 1 search
    // code); leaving it without a choice puts the previous number back.
    void ChooseArtikel(int suchIndex);

    QToolButton* ButtonHoch = nullptr;
    QToolButton* ButtonRunter = nullptr;
    QToolButton* ButtonLand = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxLandIDa = nullptr;
    vx::ui::DbEdit* EditBezeichnung = nullptr;
    QToolButton* ButtonArtikel = nullptr;
    vx::ui::DbEdit* EditArtikelIDa = nullptr;
    QToolButton* SpeedButtonArtikel = nullptr;
    QToolButton* ButtonWaehrungen = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxWaehrung = nullptr;

protected:
    bool memberKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(const char* name, const QString& text);
    void pick(void (*waehlen)(QWidget*, bool), const QString& field, const QString& (*chosen)());

    vx::beleg::TDatenModulBelegZusatz& module_;
};

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {
// The document list's "Beleg-Zusatzpositionen": the rules' window, with their module made for
// it and freed after.
void registerSurchargeRules(vx::ui::Catalogue& catalogue);
}  // namespace vx::beleg
