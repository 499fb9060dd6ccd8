#pragma once

#include "calendar/archive/EintragVorgaben.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "platform/ui/Form.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vx::calendar {

// The entry dialog for a file being filed: its name, description and storage kind. Saving and
// the close question run the same checks; a refused entry keeps the dialog open.
class TDlgFileLink : public ui::Form {
    Q_OBJECT

public:
    TDlgFileLink(TDatenModulFileLink& modul, const NeuerEintrag& eintrag,
                 QWidget* parent = nullptr);
    ~TDlgFileLink() override;

    // The entry as the dialog leaves it.
    const NeuerEintrag& eintrag() const { return eintrag_; }
    // Whether the entry was completed, by the save button or by the close question.
    bool gespeichert() const { return gespeichert_; }

    void ButtonSpeichernClick();

    // 1 one file, 2 the first of several (they may be filed together), 3 and 4 a scan import
    // (always moved). `kopieren` presets the copy choice.
    void SetDialogMode(int mode, bool kopieren = false);
    // An entry already filed: edited (name, description, storage kind), or only viewed without a
    // save button.
    void SetEditMode(bool nurAnsehen);
    // The file being filed; moving it is refused while another program holds it.
    void setQuelle(const QString& path) { quelle_ = path; }
    // The choices for storing the source file(s).
    bool kopieren() const;
    bool zusammen() const;
    // Whether the dialog ended with "&Nächste" (the scan import goes on with the next file).
    bool uebersprungen() const { return uebersprungen_; }
    // During a scan import: the file's name goes on the blacklist and the file is skipped.
    void BlacklistClick();
    // The expiry menu of the expiry date: 30 and 90 days, one or several years from today, or
    // no automatic deletion; its items act only while the entry may be changed.
    QMenu* ablaufMenu();
    // "Gruppe" (F5): a group chosen from the groups list, its defaults applied once;
    // ButtonDelGruppe empties it.
    void ButtonSuchCodeClick();
    void setGruppe(const QString& gruppe);
    // The chosen group's expiry, description, storage kind and picture roles, unless they were
    // applied for it already.
    void ApplyGroupDefaults();
    void setAblaufDatum(const QDate& datum);
    void setDatum(const QDate& datum);
    // "Kalender" (F5 in a date field): the date picker on the field's date; a chosen date is
    // taken while the entry may be changed.
    void ButtonDatumClick();
    void ButtonAblaufDatumClick();
    // The employee's default descriptions: the typed one added to or removed from the list after
    // the question; a removed one is emptied from the entry.
    void ButtonAddClick();
    void ButtonDeleteClick();

    QLineEdit *EditDateiName = nullptr, *EditBeschreibung = nullptr;
    QComboBox* ComboBoxBeschreibung = nullptr;
    QPushButton *ButtonAdd = nullptr, *ButtonDelete = nullptr;
    QLineEdit* EditDatum = nullptr;
    QPushButton *ButtonDatum = nullptr, *ButtonAblaufDatum = nullptr;
    QLabel* LabelDateien = nullptr;
    QLineEdit *EditAblaufDatum = nullptr, *EditGruppe = nullptr;
    QPushButton *ButtonSuchCode = nullptr, *ButtonDelGruppe = nullptr;
    QPushButton* ButtonAblauf = nullptr;
    QRadioButton *RadioButtonMove = nullptr, *RadioButtonCopy = nullptr;
    QCheckBox* CheckBoxTogether = nullptr;
    std::array<QRadioButton*, 3> RadioGroupAblage{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr, *ButtonSkip = nullptr;

protected:
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    // The checks of a save; false after the refusal.
    bool pruefen();
    int gewaehlteAblage() const;
    bool geaendert() const;
    // The picker's date on `start`; nullopt when none was chosen or the entry is only
    // viewed.
    std::optional<QDate> datumWaehlen(QWidget* feld, const QDate& start);
    void vorgabenZeigen();

    TDatenModulFileLink& modul_;
    NeuerEintrag eintrag_;
    const NeuerEintrag vorher_;
    bool fertig_ = false;
    bool gespeichert_ = false;
    int mode_ = 1;
    bool uebersprungen_ = false;
    bool nurAnsehen_ = false;
    GruppenVorgabe vorgabe_;
    QString quelle_;
    QDate letzteWahl_;
};

}  // namespace vx::calendar
