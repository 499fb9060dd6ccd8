#pragma once

#include "accounting/payables/BelegZuweisung.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The dialog that charges a payable to a document and one of its positions and, with
// production, books it as material of an order position.
class TDlgERBeleg : public vx::ui::Form {
    Q_OBJECT

public:
    // The chosen document with its texts for the read-only fields.
    struct Wahl {
        vx::accounting::payables::BelegWahl beleg;
        QString belegText, positionText;
    };

    explicit TDlgERBeleg(QWidget* parent = nullptr);

    // Opens the document selection; nullopt when nothing was chosen.
    std::function<std::optional<Wahl>(QWidget* control)> belegWaehlen;
    // Whether material records can be booked (the production tables are there).
    bool materialMoeglich = false;
    // The payable being charged.
    vx::accounting::payables::ZuweisungPosten posten;

    void ButtonBelegWaehlenClick();
    // Saves the links (and the material); closes with OK when it did.
    void ButtonSpeichernClick();

    QLineEdit *EditBeleg = nullptr, *EditPosition = nullptr, *EditBezeichnung = nullptr,
              *EditBelegText = nullptr, *EditBetrag = nullptr;
    QPushButton *ButtonBelegWaehlen = nullptr, *ButtonSpeichern = nullptr,
                *ButtonAbbrechen = nullptr;
    QCheckBox* CheckBoxMaterial = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void MaterialZeigen();

    std::optional<Wahl> wahl_;
};
