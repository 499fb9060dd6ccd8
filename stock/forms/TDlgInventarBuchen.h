#pragma once

#include "platform/ui/Form.h"
#include "stock/inventory/InventarBuchung.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// " Inventar / Werkzeug buchen": where the current item goes, its usage on return and the
// condition it comes back in. The whereabouts chosen stay for the next booking.
class TDlgInventarBuchen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgInventarBuchen(QWidget* parent = nullptr);

    // Headline, conditions (the form's names) and usage row for the item.
    void vorbereiten(const vx::stock::BuchungsVorlage& v, const QStringList& zustaende);
    vx::stock::BuchungsEingabe eingabe() const;
    // "Buchen": the checks, then OK.
    void ButtonOKClick();

    QLabel* PanelKopf = nullptr;
    QComboBox* ComboVerbleib = nullptr;
    QLabel *LabelNutzung = nullptr, *LabelEinheit = nullptr;
    QLineEdit* EditNutzung = nullptr;
    QGroupBox* RadioGroupZustand = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

private:
    vx::stock::BuchungsVorlage vorlage_;
    QButtonGroup* zustand_ = nullptr;
};
