#pragma once

#include "addresses/AddressPrinting.h"
#include "core/datamodule/OptionalModules.h"
#include "core/records/TableRules.h"
#include "stock/inventory/InventarEinstellungen.h"
#include "stock/inventory/WerteSuche.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TDatenModul;

class QWidget;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::stock {

class InventarRegeln;

// What the inventory reaches of higher subsystems; each empty service leaves its part out.
struct InventarDienste {
    // The one-line text of an address.
    std::function<QString(int adresse)> adresseText;
    // True after its message when files of the archive are linked to the record.
    core::LinkCheck archivLinks;
    // The shared calculated fields of a task row.
    std::function<void(db::Table& aufgabe)> aufgabeFelder;
    // The index search on the keyword index, started with `suchtext`, which afterwards holds
    // the dialog's text: the group and number of the item taken; nullopt when the dialog did not
    // open.
    std::function<std::optional<std::pair<QString, int>>(db::Table& index, QString& suchtext)>
        indexSuche;
    // Rebuilds the predecessor chain of a task group after one of its tasks went.
    std::function<void(int gruppe)> aufgabenGruppeNeu;
    // Lists, labels, single forms and exports of the items (table 110) through the print forms'
    // dialogs; an empty member leaves its items disabled.
    addresses::AddressPrinting drucken;
    // Told of the item table while the window shows it, and with nullptr once it closes: the
    // print forms read the items from there.
    std::function<void(db::Table* inventar)> druckTabelle;
    // The archive of the current item (kind 110) while the archive is in use: whether it has
    // files (nullopt when it cannot have any, as an unsaved item), and its files shown.
    std::function<std::optional<bool>()> ablageDateien;
    std::function<void(QWidget* parent)> ablageZeigen;
};

// The tools and machines of the active client: the items, their keyword index, the value
// definitions by search code, the group list, the item's tasks and (with its switch) the item
// articles, with the shown values and the rules of every write. Made by the optional modules
// once CheckDMInventar registered it.
class TDatenModulInventar : public core::TDatenModulOptional {
    struct Tabellen;
    std::unique_ptr<Tabellen> own_;  // first: the references below point into it

public:
    TDatenModulInventar(TDatenModul& dm, InventarDienste dienste);
    ~TDatenModulInventar() override;

    db::Table &TInventar, &TInventarLink, &TInventarGruppen, &TInventarIndex, &TInventarWerte,
        &TInventarAufgaben;
    db::DataSource &DSInventar, &DSInventarLink, &DSInventarGruppen, &DSInventarAufgaben,
        &DSInventarWerte;
    // nullptr without the item articles' switch.
    db::Table* TInventarArtikel() const;

    void SetDatabaseNames() override;
    void OpenTables() override;
    void CloseTables() override;

    // Reads the section "Inventar" of the program's settings file; the form's condition
    // choice, when one is shown, is filled anew.
    void LoadIniSettings();
    bool UpdateSuchIndex(int modus, const QString& ida, const QString& suchBegriffe, int id,
                         QString* fehler = nullptr);
    // Limits the task view to the tasks of the current item.
    void RangeAufgaben();

    TDatenModul& dm() const { return dm_; }
    const InventarDienste& dienste() const { return dienste_; }

    // The module's state while it lives.
    QString AlteSuchBegriffe;
    int GeloeschteAufgabeGruppeID = 0;
    std::array<bool, 7> WartungBeiZustand{};
    InventarEinstellungen Einstellungen;
    // The search by values the item view's record filter applies while it is filtered; none:
    // every item passes.
    std::optional<WerteFilter> Werte;
    // The condition choice of the open form; empty while none is shown.
    std::function<void(const QStringList& auswahl)> zustandAuswahlFuellen;

private:
    void felderAnlegen();

    TDatenModul& dm_;
    InventarDienste dienste_;
    std::unique_ptr<InventarRegeln> regeln_;
    bool artikel_;
};

// Registers the module with `modules`, creates it on first need and opens its tables; nullptr,
// after the reported error, when they could not be opened.
TDatenModulInventar* CheckDMInventar(core::OptionalModules& modules, InventarDienste dienste = {});
void FreeDMInventar(core::OptionalModules& modules);

}  // namespace vx::stock
