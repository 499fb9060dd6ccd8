#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDatenModul;

namespace vx::ui {
class DbEdit;
}

namespace vx::production {

class TDatenModulAuftrag;

// The alteration of a returned order item: the order position with the customer's address and the
// production hint, the alteration text and its price, saved into the production order.
class TFormAenderungWizard : public ui::Form {
    Q_OBJECT

public:
    TFormAenderungWizard(TDatenModul& dm, TDatenModulAuftrag& auftrag, QWidget* parent = nullptr);
    ~TFormAenderungWizard() override;

    // The captions and texts of the current document and position.
    void Prepare();
    // Saves the alteration and closes with OK.
    void ButtonDruckenClick();

    QLineEdit *EditBelegNummer = nullptr, *EditArtikel = nullptr, *EditMenge = nullptr,
              *EditBezeichnung = nullptr, *EditBeschriftung = nullptr, *EditPreis = nullptr,
              *EditVolumenpunkte = nullptr;
    QLabel *LabelBeschriftung = nullptr, *LabelPreis = nullptr, *LabelVolumenpunkte = nullptr;
    QPlainTextEdit *MemoAnschrift = nullptr, *MemoProduktion = nullptr, *MemoAenderung = nullptr;
    ui::DbEdit* EditAenderungPreis = nullptr;
    QPushButton *ButtonDrucken = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    TDatenModul& dm_;
    TDatenModulAuftrag& auftrag_;
    bool gespeichert_ = false;
};

// The wizard on the current position, modal; true when it closed with OK.
bool ZeigeAenderungWizard(TDatenModul& dm, TDatenModulAuftrag& auftrag, QWidget* parent);

}  // namespace vx::production
