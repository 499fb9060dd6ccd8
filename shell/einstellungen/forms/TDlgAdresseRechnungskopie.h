#pragma once

#include "platform/ui/Form.h"
#include "shell/einstellungen/Folgearbeiten.h"

class QLabel;
class QRadioButton;

// Asks how the invoice-copy flags of the addresses follow a changed client setting.
class TDlgAdresseRechnungskopie : public vx::ui::Form {
    Q_OBJECT
public:
    // `generellKopie`: the new client setting. `umkehrenErlaubt`: inverting every flag may be
    // offered (not while other clients read the same addresses).
    TDlgAdresseRechnungskopie(bool generellKopie, bool umkehrenErlaubt, QWidget* parent = nullptr);

    vx::shell::RechnungskopieWahl Wahl() const { return wahl_; }

protected:
    void formShow() override;
    bool canClose() override;

private:
    void ausfuehren();

    QRadioButton* wahl1_ = nullptr;
    QRadioButton* wahl2_ = nullptr;
    QRadioButton* wahl3_ = nullptr;
    vx::shell::RechnungskopieWahl wahl_ = vx::shell::RechnungskopieWahl::Keine;
};

// The dialog of the settings run: shown modally, returns the choice made.
vx::shell::RechnungskopieWahl RechnungskopieWaehlen(bool generellKopie, bool umkehrenErlaubt,
                                                    QWidget* parent = nullptr);
