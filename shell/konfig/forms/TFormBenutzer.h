#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <functional>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QToolButton;

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbRadioGroup;
class PageControl;
}  // namespace vx::ui

namespace vx::shell {
class DruckerZuweisung;
class TextbausteinZuweisung;
}  // namespace vx::shell

// The employees: personal and business data, login and rights, printers, text blocks,
// appointment defaults and working-time rights. Only an employee with the right to edit
// employees sees the login, the private and contract data and the rights.
class TFormBenutzer : public vx::shell::IntKeyListForm<TFormBenutzer, 0> {
    Q_OBJECT
public:
    enum Seite {
        Privat,
        Dienstlich,
        Arbeitsverhaeltnis,
        Drucker,
        Textbausteine,
        Zeiterfassung,
        Rechte
    };

    explicit TFormBenutzer(QWidget* parent = nullptr);
    ~TFormBenutzer() override;

    // The list shows active employees only; true at start and again after every close.
    static inline bool NurAktive = true;

    // The working-time windows of the selected employee (0: none) by the item of the menu
    // "&Zeiten" (0 production times ... 8 rounding values); not set: no working-time module.
    static inline std::function<void(int item, int employeeId)> ZeitenOeffnen;
    // The employee's working-time contracts with their buttons on the page "Zeiterfassung",
    // made by the working-time windows; `saveEmployee` saves a pending employee record first and
    // tells whether it is saved. Not set, or nullptr: no contracts shown.
    static inline std::function<QWidget*(QWidget* page, std::function<bool()> saveEmployee)>
        VertragsListe;

    void setAnzeigeAktive(bool nurAktive);
    void DelPasswordClick();
    void ButtonMichClick();
    // The quick search by number, name or login name; the list follows the chosen order.
    void ButtonSearchClick();
    void ButtonEDVNameClick();
    void NetzwerkBenutzerName();
    // Opens a working-time item for the selected employee; the first three only for oneself
    // unless one may edit employees.
    void ZeitenClick(int item);
    // Sorts by the clicked column: number, login name, or name for every other column.
    void sortByColumn(const QString& field);

    QToolButton* ToolButtonDelPassword = nullptr;
    QToolButton* ButtonMich = nullptr;
    QToolButton* ButtonSearch = nullptr;
    QToolButton* ButtonPrint = nullptr;
    QToolButton* ButtonAktive = nullptr;
    QToolButton* ButtonAlle = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* PasswortZuruecksetzen = nullptr;
    QMenu* MenuZeiten = nullptr;
    QList<QAction*> ZeitenAktionen;
    QGroupBox* GroupBoxKennung = nullptr;
    QGroupBox* GroupBoxAnmeldung = nullptr;
    QGroupBox* GroupBoxTermine = nullptr;
    QGroupBox* GroupBoxAuftragsZeit = nullptr;
    QGroupBox* GroupBoxPersonalZeit = nullptr;
    QWidget* GroupBoxArbeitszeit = nullptr;
    vx::ui::PageControl* PageControl = nullptr;
    vx::ui::DbEdit* EditBenutzerID = nullptr;
    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbEdit* EditEDVName = nullptr;
    QToolButton* ButtonEDVName = nullptr;
    vx::shell::DruckerZuweisung* drucker = nullptr;
    vx::shell::TextbausteinZuweisung* textbausteine = nullptr;

protected:
    void showList() override;
    void formClose() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void afterDataSetKey() override;
    void gridActivated() override;

private:
    QWidget* buildPrivat();
    QWidget* buildDienstlich();
    QWidget* buildArbeitsverhaeltnis();
    QWidget* buildDrucker();
    QWidget* buildTextbausteine();
    QWidget* buildZeiterfassung();
    QWidget* buildRechte();
    void buildMenus();
    void applyFeatureSwitches();
    void applyAdministratorVisibility();
    void prepareNewRecord();
    int selectedId() const;

    QList<QWidget*> kurzwahl_;
    vx::ui::DbCheckBox* geburtstagMelden_ = nullptr;
    vx::ui::DbCheckBox* briefLesen_ = nullptr;
    vx::ui::DbRadioGroup* lohnGruppe_ = nullptr;
};

namespace vx::shell {

// Opens the employee list, the selection routine MitarbeiterWaehlen of the catalogue.
void BenutzerListeWaehlen(QWidget* control, bool takeMode);

}  // namespace vx::shell
