#pragma once

#include "accounting/payables/ArchivPort.h"
#include "accounting/payables/ERStorno.h"
#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbMemo;
class DbNavigator;
class DbRadioGroup;
}  // namespace vx::ui

// The incoming invoices of one supplier: the list of his payables and the editor of the
// current one, on the data module's open-item table restricted to him. The table's rules check
// and number what the window itself saves.
class TFormRechnungEingang : public vx::ui::Form {
    Q_OBJECT

public:
    // What the window uses of the rest of the program; empty: not there.
    struct Dienste {
        // The address the address list remembers (0: none).
        std::function<int()> gemerkteAdresse;
        vx::accounting::payables::GutschriftNeuBuchen gutschriftBuchen;
        vx::accounting::payables::ArchivPort archiv;
        // Whether the current payable has archived files.
        std::function<bool(vx::db::Table& posten)> archivStand;
        // The folder of scanned documents; empty: no scan import.
        std::function<QString()> scanOrdner;
        std::function<bool(const QString& ordner)> scanOrdnerZeigen;
        // Charges the current payable to a document.
        std::function<void(QWidget* parent)> belegZuordnen;
        // The amount decimals of a currency.
        std::function<int(const QString& waehrung)> stellen;
    };

    explicit TFormRechnungEingang(QWidget* parent = nullptr);
    ~TFormRechnungEingang() override;

    void setDienste(Dienste d) { dienste_ = std::move(d); }

    // Whether the window saves the record `t` is posting (not a routine writing it meanwhile).
    bool speichertSelbst(const vx::db::Table& t) const;
    // The date edit's text; nullopt while it cannot take the focus.
    std::optional<QString> datumText() const;
    // Gives the control of that object name the focus.
    void fokus(const QString& control);

    void ButtonStornoClick();
    void VerlegenClick();
    void BelegZuordnenClick();
    void ScanImportClick();
    void ScanOrdnerClick();
    void DokumenteAnzeigenClick();
    // The archive button shows whether the current payable has files.
    void SetDateiAblageButton();
    // Whether the list's menu offers the move to the remembered address.
    bool VerlegenMoeglich() const;
    // The save question of Esc and of closing; true when the window may close.
    bool AskSaveChanges();
    // Writes the date edit's text into the record (`tage`: then moves it by that many days).
    void DatumUebernehmen(int tage = 0);
    // The selection lists: in edit or insert state the chosen currency, VAT rate (line 1) or
    // payment term is written to the payable.
    void ButtonWaehrungClick();
    void ButtonMwStSatzClick();
    void ButtonZahlBedClick();
    // Clears `feld` in edit or insert state, unless its control is read-only.
    void FeldLeeren(const QString& feld, const QWidget* control);
    // The control the field-group keys move to from `von`, forward or back.
    QWidget* FeldGruppeZiel(const QWidget* von, bool vor) const;
    // Fills a VAT line's empty field from the others when it is entered.
    void MwStFeldBetreten(int zeile, bool mwst);

    vx::ui::DbGrid* DBGrid = nullptr;
    QLabel* LabelLieferant = nullptr;
    vx::ui::DbNavigator* DBNavigator = nullptr;
    QToolButton *ButtonStorno = nullptr, *ButtonDokumente = nullptr, *ButtonScanImport = nullptr,
                *ButtonScanOrdner = nullptr, *ButtonBelegZuordnen = nullptr,
                *ButtonDateiAblage = nullptr;
    QLineEdit* EditDatum = nullptr;
    vx::ui::DbEdit *EditJahr = nullptr, *EditLfdNr = nullptr, *EditBelegNummer = nullptr,
                   *EditBetrag = nullptr, *EditBemerkung = nullptr, *EditSkontoProzent = nullptr,
                   *EditSkontoTage = nullptr, *EditNettoTage = nullptr, *EditSkontoBetrag = nullptr,
                   *EditSkontoDatum = nullptr, *EditNettoDatum = nullptr, *EditSummeNetto = nullptr,
                   *EditSummeMwSt = nullptr, *EditSumme = nullptr;
    vx::ui::DbLookupComboBox *ComboBoxWaehrung = nullptr, *ComboBoxZahlBed = nullptr,
                             *ComboBoxFreigabeBenutzer = nullptr;
    vx::ui::DbCheckBox *CheckBoxGutschrift = nullptr, *CheckBoxFreigabe = nullptr,
                       *CheckBoxWiedervorlage = nullptr;
    vx::ui::DbRadioGroup* RadioGroupAktion = nullptr;
    vx::ui::DbMemo* MemoNotizen = nullptr;
    // The five VAT lines.
    std::array<vx::ui::DbLookupComboBox*, 5> ComboBoxMwStSatz{};
    std::array<vx::ui::DbEdit*, 5> EditNetto{}, EditMwSt{}, EditFiBuKonto{}, EditFiBuKontoBU{};
    QPushButton *ButtonWaehrung = nullptr, *ButtonMwStSatz = nullptr, *ButtonZahlBed = nullptr;
    // The small clear buttons of the VAT lines, the payment term and the release employee.
    std::array<QToolButton*, 5> ButtonLoeschenMwSt{};
    QToolButton *ButtonLoeschenZahlBed = nullptr, *ButtonLoeschenBenutzer = nullptr;
    QMenu *PopupMenuListe = nullptr, *PopupMenuDateiAblage = nullptr;
    QAction* ZurGemerktenAdresseVerlegen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void DataChange(const vx::db::Field* field);
    void StateChange();
    void StornoKnopfZeigen();
    void ArchivKnoepfeZeigen();
    bool editing() const;
    vx::db::Table* posten() const;
    // Runs a routine of the window's own: its saves are not the window's entry.
    template <class F>
    void routine(F&& f);

    vx::db::DataSource* source_ = nullptr;
    Dienste dienste_;
    std::vector<QWidget*> schreibbar_;
    bool schreibgeschuetzt_ = false;
    int routine_ = 0;
    // The employees who may release, for the release employee's list.
    std::unique_ptr<vx::db::Table> benutzer_;
    vx::db::DataSource* benutzerQuelle_ = nullptr;
};
