#pragma once

#include "shell/lists/forms/ListUnits.h"

class QLabel;
class QToolButton;

namespace vx::ui {
class DbEdit;
class DbRadioGroup;
}  // namespace vx::ui

// The payment terms ("Zahlungsbedingung").
class TFormZahlungsbedingungen : public vx::shell::TextKeyListForm<TFormZahlungsbedingungen> {
    Q_OBJECT

public:
    explicit TFormZahlungsbedingungen(QWidget* parent = nullptr);

    // Net days only for the normal payment kind; the cash-discount days read "Valuta Tage"
    // for the others.
    void ZahlArtAnzeige();

    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbEdit* EditSkontoTage = nullptr;
    vx::ui::DbEdit* EditNettoTage = nullptr;
    QLabel* LabelSkontoTage = nullptr;
    QLabel* LabelNettoTage = nullptr;
    vx::ui::DbRadioGroup* RadioGroupBankeinzug = nullptr;
    QToolButton* ButtonFibuKonto = nullptr;
};
