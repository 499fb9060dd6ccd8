#pragma once

#include "addresses/forms/SuggestionTracker.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbNavigator;
class PageControl;
}  // namespace vx::ui

namespace vx::addresses {
class PickerBinding;
}

class TDlgAdresseBelegKennung;

// The editor of one address: every control follows the current record of the data module's
// address table, whose rules do the checks of a save. The address list shows it modally on
// its current address, or on a new one it has just started.
class TFormAdresse : public vx::ui::Form {
    Q_OBJECT

public:
    enum Page {
        TabSheetCom,
        TabSheetPA,
        TabSheetKunde,
        TabSheetBank,
        TabSheetLastschrift,
        TabSheetMahnung,
        TabSheetLieferant,
        TabSheetRabatte,
        TabSheetEinkaufsverband,
        TabSheetOptionen,
        PageCount
    };

    // What the editor uses of other subsystems; an absent service leaves its buttons disabled.
    struct Services {
        // Draws the next debtor (true) or creditor account number into the address being
        // edited, given back when the save does not keep it; -1 when there is none.
        std::function<int(bool debitor)> kontoZiehen;
        // The choice of purchasing associations: "- keiner -", then "ID Name1".
        std::function<QStringList()> einkaufsverbaende;
        // The shared check-list chooser for use 1 (article-text identifiers) or 2 (print
        // options) over `value`, editable when `editing`: the new value after OK.
        std::function<std::optional<QString>(int use, const QString& value, bool editing,
                                             QWidget* parent)>
            checkList;
    };

    explicit TFormAdresse(QWidget* parent = nullptr);
    ~TFormAdresse() override;

    void setServices(Services services);
    const Services& services() const { return services_; }

    // The duplicate check on leaving the town fields: only for a new address whose duplicate
    // key was not checked yet. "Eingabe abbrechen" gives the new record up and shows the
    // address chosen in the list.
    void CheckDuplicate();
    // Runs the exit rules of the name or town field that has the focus, so that they are done
    // before the record is saved. False when they gave the new record up.
    bool CommitFocusedNameField();
    void RemoveUnchangedSuggestion();
    // The save of F2, the navigator and the close query: exit rules first, then the post.
    // False when the record was not saved (refused, or given up for an existing address).
    bool SaveRecord();
    // The close query; true when the window may close.
    bool AskSaveChanges();

    void UpdateCoupleLayout();
    void UpdateCoupleCaptions();
    void UpdateInstalmentLayout();
    void UpdateAssociationLayout();
    void ShowPriceTier();
    void FocusFirstField();
    void WarnAccountsCopied();
    // Contact persons (1), additional addresses (2), bank accounts (3) of the saved address.
    void OpenRelatedList(int kind);
    void ButtonBelegKennungIDaClick();
    // The check-list choosers of the article-text identifiers (1) and print options (2).
    void ButtonCheckListClick(int use);
    // The input list of the print options holds at least one.
    bool printOptionsDefined() const;
    // Draws the debtor (true) or creditor account number while the field is empty.
    void ButtonKontoClick(bool debitor);
    // "Maße anzeigen" of person 1 or 2: the measurements of the saved address.
    void ButtonMasseClick(int person);
    // "Konfektionsgröße" of person 1 or 2: the size tables, taking a size while editing.
    void ButtonKonfektionClick(int person);
    void EinkaufsverbaendeLaden();
    void ComboBoxEinkaufsverbandChange(int index);
    // Quick edit: typing into a field starts the edit; every save remembers the address.
    void EnterQuickEdit();
    void LeaveQuickEdit();
    void ButtonQuickEditClick(bool down);
    bool quickEdit() const { return quickEdit_; }

    // The entry and exit rules of the edit fields (also run by their focus events).
    void fieldEntered(QWidget* control);
    void fieldLeft(QWidget* control);

    vx::addresses::PickerBinding& pickers() { return *pickers_; }
    const vx::addresses::SuggestionTracker& suggestion() const { return suggestion_; }
    // The duplicate key checked last for the new record; emptied at every insert.
    const QString& lastCheckedKey() const { return lastCheckedKey_; }
    // The key rights of the shared key handler (read-only: show only).
    int keyRights() const { return keyRights_; }

    vx::ui::DbNavigator* DBNavigator = nullptr;
    QToolButton *ButtonQuickEdit = nullptr, *ButtonAns = nullptr, *ButtonZusatzadressen = nullptr,
                *ButtonBank = nullptr, *ButtonKalender = nullptr;
    QGroupBox *GroupBoxAnschrift = nullptr, *GroupBoxSonstiges = nullptr, *GroupBoxBank = nullptr,
              *GroupBoxEKVB = nullptr, *GroupBoxEKVBRabatt = nullptr;
    QLabel *LabelName1 = nullptr, *LabelName2 = nullptr;
    vx::ui::DbEdit *EditAdresseID = nullptr, *EditName1 = nullptr, *EditName2 = nullptr,
                   *EditStrasse = nullptr, *EditPlz = nullptr, *EditOrt = nullptr,
                   *EditPostfachPlz = nullptr, *EditPostfachOrt = nullptr, *EditTelefon1 = nullptr,
                   *EditTelefon2 = nullptr, *EditFax = nullptr, *EditEmail1 = nullptr,
                   *EditEmail2 = nullptr, *EditHomepage1 = nullptr, *EditHomepage2 = nullptr,
                   *EditMatchCode = nullptr, *EditDebKto = nullptr, *EditKredKto = nullptr,
                   *EditBelegKennungIDa = nullptr, *EditBelegArtikelText = nullptr,
                   *EditDruckOptionen = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxAnrede = nullptr;
    QComboBox* ComboBoxAdressenPreisStaffel = nullptr;
    QPushButton *ButtonBelegKennungIDa = nullptr, *ButtonBelegArtikelText = nullptr,
                *ButtonDruckOptionen = nullptr;
    QToolButton *ButtonDebKonto = nullptr, *ButtonKredKonto = nullptr, *ButtonEKVBRefresh = nullptr;
    QComboBox* ComboBoxEinkaufsverband = nullptr;
    vx::ui::DbEdit* EditEKVBAdresse = nullptr;
    vx::ui::PageControl* PageControl = nullptr;
    QWidget* PanelTools = nullptr;
    QList<QWidget*> instalmentControls;

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Builder;
    void buildToolBar();
    void buildAddress();
    void buildPages();
    QWidget* massZeile(QWidget* parent, int person);
    void applyFeatures();
    void watch(vx::ui::DbEdit* edit);
    void recordChanged();
    void buildMatchCode(QWidget* control);
    bool couple() const;
    bool editing() const;
    vx::db::Table& adressen() const;
    void moveGroup(bool forward);
    void updateServiceButtons();

    vx::db::DataSource* source_ = nullptr;
    vx::addresses::PickerBinding* pickers_ = nullptr;
    vx::addresses::SuggestionTracker suggestion_;
    TDlgAdresseBelegKennung* belegKennung_ = nullptr;
    QHash<QString, QWidget*> byField_;
    QHash<QWidget*, QString> kept_;  // the text on entering a name or town field
    QString lastCheckedKey_;
    bool focusJump_ = false;
    bool duplicateCancelled_ = false;
    int keyRights_ = 31;
    bool quickEdit_ = false;
    std::optional<bool> autoEditKept_;
    std::unique_ptr<vx::db::Table> duplicates_;  // the duplicate check's own cursor  // the address
                                                 // source's own while the editor shows
    Services services_;
    QStringList verbaende_;
};
