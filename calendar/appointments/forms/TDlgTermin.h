#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace vx::db {
class Table;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class DbText;
}  // namespace vx::ui

namespace vx::calendar {

class TDatenModulTermin;
enum class ErinnerungsPunkt;

// The appointment editor on the current row of TTermine: an appointment or a contact record,
// edited while the caller put the row into edit or insert state, else only shown. Made once by
// the first use and kept with the appointment module.
class TDlgTermin : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgTermin(TDatenModulTermin& modul, QWidget* parent = nullptr);

    // Saves an edited row; false (the editor stays open) when the rules refused it.
    bool Speichern();
    void ButtonSpeichernClick();
    void ButtonAbbrechenClick();
    void ButtonDeleteClick();
    // Steps the end time forward or back.
    void ZeitBisSchritt(bool vor);
    // Applies the chosen type's defaults.
    void TerminArtGewaehlt();
    // The reminder menu's item, as the menu runs it.
    void Erinnerung(ErinnerungsPunkt p);
    // The menu with the items offered for the row now.
    QMenu* erinnerungsMenue();
    // The row the editor works on.
    db::Table& termine() const;

    ui::DbEdit *EditDatum = nullptr, *EditZeit = nullptr, *EditZeitBis = nullptr,
               *EditErinnernDatum = nullptr, *EditErinnernZeit = nullptr;
    ui::DbCheckBox *CheckBoxKW = nullptr, *CheckBoxT = nullptr, *CheckBoxAB = nullptr,
                   *CheckBoxPrivat = nullptr;
    ui::DbLookupComboBox *ComboBoxArt = nullptr, *ComboBoxBenutzer = nullptr;
    ui::DbMemo* MemoNotizen = nullptr;
    ui::DbText *EditKunde = nullptr, *EditAnsprechpartner = nullptr, *EditAuftrag = nullptr,
               *TextArt = nullptr, *EditErledigtBenutzer = nullptr;
    QLabel *StaticTextStatus = nullptr, *LabelBenutzer = nullptr, *LabelErledigt = nullptr,
           *LabelBis = nullptr;
    QComboBox *ComboBoxFarbe = nullptr, *ComboBoxSignal = nullptr;
    QGroupBox* GroupBoxErinnerung = nullptr;
    QPushButton *ButtonAdresse = nullptr, *ButtonPlay = nullptr, *ButtonTerminArt = nullptr,
                *ButtonZeitBisPlus = nullptr, *ButtonZeitBisMinus = nullptr,
                *ButtonErinnern = nullptr, *ButtonEigen = nullptr, *ButtonDelAdr = nullptr,
                *ButtonDelBeleg = nullptr, *ButtonDelUser = nullptr, *ButtonDelete = nullptr,
                *ButtonUebersicht = nullptr, *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    void done(int r) override;
    void formClose() override;

private:
    bool editing() const;
    bool termin() const;
    void zeitenZeigen();
    void erinnerungZeigen();
    void listenZeigen();

    TDatenModulTermin& modul_;
    bool editing_ = false;
    bool gespeichert_ = false;
    bool filterAn_ = false;  // this window switched the employee filter on
};

}  // namespace vx::calendar
