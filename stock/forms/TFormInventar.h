#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QTabWidget;
class QLabel;
class QMenuBar;
class QToolButton;
class TDlgInventarBuchen;
class TDlgInventarSuche;

namespace vx::core {
class OptionalModules;
}
namespace vx::db {
class Field;
}
namespace vx::stock {
class InventarAufgaben;
class InventarDruckItems;
class TDatenModulInventar;
}  // namespace vx::stock
namespace vx::ui {
class DbComboBox;
class DbEdit;
class DbLookupComboBox;
class DbRadioGroup;
}  // namespace vx::ui

// "Inventar und Werkzeuge": the items above, the current one's editor below; searched by
// number, code or name, watched for due maintenance, booked out and back, filtered by their
// dynamic values, and their keyword index rebuilt.
class TFormInventar : public vx::shell::IntKeyListForm<TFormInventar, 0> {
    Q_OBJECT

public:
    explicit TFormInventar(vx::stock::TDatenModulInventar& m, QWidget* parent = nullptr);
    ~TFormInventar() override;

    // The item of the last closing in this run; an item asked for wins over it.
    static inline QString GemerktIDa;
    static inline int GemerktID = 0;
    // Shows the item asked for, else the remembered one.
    void positionieren(const QString& ida, int id);

    void QuickSearch();
    // A scanned tool number: the item with that `WerkzeugID`, sorted by it.
    void ShowWerkzeug(const QString& schluessel);
    // "Index-Suche": an item by one of its keywords.
    void IndexSuche();
    void ToggleWartungsAnzeige();
    // Ends the due-maintenance view when it is on.
    void WartungsAnzeigeBeenden();
    void ButtonBuchenClick();
    void WerteSucheClick();
    void SuchindexAktualisieren();
    void ShowDynamischeWerte(bool erzwingen);
    void sortieren(int eintrag);
    // The place of the item through the warehouse windows (`waehlen`: taken into the item).
    void ChooseLagerOrt(bool waehlen);
    void ChooseAdresse(const QString& feld, QWidget* knopf);
    // "Datei-Ablage": the files of the current item; the button tells whether it has any.
    void ButtonDateiAblageClick();
    void SetDateiAblageButton();
    // Once the window is closed: the item remembered, the value filter off, the dialogs gone.
    void nachDemSchliessen();
    bool wartungsAnzeige() const { return wartungsAnzeige_; }

    QMenuBar* MainMenu = nullptr;
    QToolButton *ButtonSchnellsuche = nullptr, *ButtonDrucken = nullptr, *ButtonFilter = nullptr,
                *ButtonWartung = nullptr, *ButtonBuchen = nullptr, *ButtonDateiAblage = nullptr;
    // The tasks and events of the current item.
    vx::stock::InventarAufgaben* Aufgaben = nullptr;
    // The print items; a label collection running ends with the window.
    vx::stock::InventarDruckItems* Druck = nullptr;
    QComboBox* ComboSortieren = nullptr;
    vx::ui::DbLookupComboBox *ComboGruppe = nullptr, *ComboGehoertZu = nullptr;
    vx::ui::DbRadioGroup* RadioGroupStatus = nullptr;
    QTabWidget* PageControl = nullptr;
    QComboBox *ComboEinbuchen = nullptr, *ComboEinheit = nullptr;
    QToolButton* ButtonLagerOrt = nullptr;
    QLabel *LabelEinheitGrenze = nullptr, *LabelEinheitNutzung = nullptr;
    vx::ui::DbEdit *EditID = nullptr, *EditGehoertZuID = nullptr, *EditNummer = nullptr,
                   *EditBezeichnung = nullptr, *EditSuchCode = nullptr, *EditSuchBegriffe = nullptr,
                   *EditWerkzeugID = nullptr, *EditKostenstelle = nullptr, *EditLagerOrt = nullptr,
                   *EditNaechsteWartung = nullptr, *EditWertText = nullptr;
    QComboBox* ComboVerbleib = nullptr;
    vx::ui::DbRadioGroup* RadioGroupZustand = nullptr;
    std::array<QLabel*, 4> LabelWert{}, LabelEinheit{};
    std::array<vx::ui::DbEdit*, 4> EditWert{};
    QLabel* LabelText = nullptr;
    vx::ui::DbComboBox* ComboWertText = nullptr;

protected:
    void showList() override;
    void gridActivated() override;
    void escapeInBrowse() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void stateChanged() override;

private:
    // The parts of the editor that follow the changed field (nullptr: the whole record).
    void datenGeaendert(vx::db::Field* f);
    // A choice of a small-integer field, written while editing, else showing the stored value.
    QComboBox* auswahl(QGridLayout* g, int row, int column, const QString& label, const char* feld,
                       const QStringList& eintraege);
    // The picker and clear button of an address number beside its text `anzeige`.
    void adressKnoepfe(QGridLayout* g, int row, int column, const QString& feld,
                       const QString& hinweis, QWidget* anzeige);
    // The choices show their fields' values; the unit labels the unit.
    void verbleibZeigen();
    void filterAnwenden();

    vx::stock::TDatenModulInventar& m_;
    bool wartungsAnzeige_ = false;
    int sortierung_ = 0;
    QString angezeigterSuchCode_, angezeigteDefinition_;
    bool werteGezeigt_ = false;
    std::unique_ptr<TDlgInventarSuche> suche_;
    std::unique_ptr<TDlgInventarBuchen> buchen_;
    std::vector<std::pair<QComboBox*, QString>> auswahlen_;
    std::vector<std::pair<QWidget*, std::function<void()>>> adressWahl_;
    QString gewaehlterLagerOrt_, letzterIndexSuchtext_;
    // The warehouse module of the place choice, freed with the window.
    std::unique_ptr<vx::core::OptionalModules> lagerModule_;
};
