#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbMemo;
class DbText;
}  // namespace vx::ui

namespace vx::addresses {
class LeistungArtikel;
class LeistungRegeln;
}  // namespace vx::addresses

// The service the services view stands on, edited in place: put into insert or edit before
// the dialog shows. Saving checks a newly typed article first.
class TDlgAdresseLeistung : public vx::ui::Form {
    Q_OBJECT

public:
    TDlgAdresseLeistung(vx::addresses::LeistungRegeln& regeln,
                        vx::addresses::LeistungArtikel& artikel, QWidget* parent = nullptr);

    // False when the service could not be saved; true also when a newly typed article was
    // taken over instead (the row then stays in its edit state).
    bool LeistungSpeichern();
    void ButtonSaveClick();
    void EditDatumExit();
    void EditArtikelIDaExit();
    // The "Rabattpreis" row and the multiplier follow the row.
    void showState();

    QLineEdit* EditDatum = nullptr;
    vx::ui::DbCheckBox* CheckBoxBestellen = nullptr;
    vx::ui::DbText *EditErfasstDatum = nullptr, *EditErfasstBenutzer = nullptr,
                   *EditGeaendertDatum = nullptr, *EditGeaendertBenutzer = nullptr;
    QTabWidget* PageControl = nullptr;
    vx::ui::DbEdit *EditArtikelIDa = nullptr, *EditMenge = nullptr, *EditMultiplikator = nullptr,
                   *EditFremdArtikelIDa = nullptr, *EditEinzelPreis = nullptr,
                   *EditPosRabatt = nullptr, *EditEKNetto = nullptr, *EditGewichtPos = nullptr,
                   *EditKostenstelle = nullptr, *EditEK = nullptr, *EditEKRabatt = nullptr,
                   *EditVolumenPunkte = nullptr;
    QLabel *LabelMultiplikator = nullptr, *LabelEinzelpreis = nullptr,
           *LabelVolumenpunkte = nullptr;
    vx::ui::DbMemo* MemoBezeichnung = nullptr;
    vx::ui::DbText *EditEPNetto = nullptr, *EditGesamtPreis = nullptr, *EditSummeEK = nullptr,
                   *EditArtikelTyp = nullptr, *EditEKNettoPos = nullptr, *DBTextMwStSatz = nullptr;
    vx::ui::DbCheckBox *CheckBoxSkonto = nullptr, *CheckBoxRabatt = nullptr,
                       *CheckBoxMultiplikator = nullptr;
    QPushButton *ButtonKalkulation = nullptr, *ButtonSave = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    bool editing() const;

    vx::addresses::LeistungRegeln& regeln_;
    vx::addresses::LeistungArtikel& artikel_;
};
