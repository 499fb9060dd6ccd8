#pragma once

#include "shell/lists/forms/ListUnits.h"

class QAction;

namespace vx::ui {
class DbEdit;
}

namespace vx::production {

class TDatenModulAuftrag;

// The size tables: the 45 standard measures of each ready-made size, kept by hand or loaded
// from a size-table file; in take mode the choice of a size.
class TFormMasse : public shell::TextKeyListForm<TFormMasse> {
    Q_OBJECT

public:
    explicit TFormMasse(TDatenModulAuftrag& auftrag, QWidget* parent = nullptr);
    ~TFormMasse() override;

    ui::DbEdit* EditIDa = nullptr;
    ui::DbEdit* EditMass[45] = {};
    QAction* ActionLaden = nullptr;
    // How much lower the window is for the rows of unnamed measures.
    int KuerzerUm = 0;

    // Asks for a size-table file and reads it into the record being edited, or a new one.
    void MasTabelleLaden();
    // Reads `path` into the record being edited, or a new one; the record stays unsaved.
    void MasTabelleLesen(const QString& path);

protected:
    void showList() override;
    void stateChanged() override;

private:
    TDatenModulAuftrag& auftrag_;
};

// The size chosen by the last selection; empty: none.
QString& GewaehlteKonfektionsgroesse();

// Opens the size tables near `anchor`; in selection mode the chosen size is in
// GewaehlteKonfektionsgroesse() afterwards.
void ShowMasse(TDatenModulAuftrag& auftrag, QWidget* anchor, bool auswahl);

}  // namespace vx::production
