#pragma once

#include "production/orders/KalkulationSummen.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::production {

class TDatenModulAuftrag;

// The post-calculation of one production order, for one opening of its window: the labour,
// material and bought-in service lines of the order's position, priced with the order's wages
// and mark-ups.
class TDatenModulKalkulation {
    std::array<std::unique_ptr<db::Table>, 3> tables_;

public:
    TDatenModulKalkulation(TDatenModul& dm, TDatenModulAuftrag& auftrag);
    ~TDatenModulKalkulation();
    TDatenModulKalkulation(const TDatenModulKalkulation&) = delete;
    TDatenModulKalkulation& operator=(const TDatenModulKalkulation&) = delete;

    db::Table& TArbeit;
    db::Table& TMaterial;
    db::Table& TFremdleistung;
    db::DataSource* DSArbeit() const { return sources_[0].get(); }
    db::DataSource* DSMaterial() const { return sources_[1].get(); }
    db::DataSource* DSFremdleistung() const { return sources_[2].get(); }
    db::Table& auftraege() const;
    db::DataSource* auftraegeSource() const;

    // The cost centre or article number of the current line when it went into editing.
    QString LetzterSchluessel;
    // The window's take-over of an entry it has not taken over yet, run before a line of that
    // table is saved; empty while the window does not exist.
    std::function<void(db::Table& line)> offeneUebernahme;

    void SetDatabaseNames();
    void OpenTables();
    void CloseTables();
    // Whether the lines may be changed: they follow the order's.
    void setEditable(bool on);
    bool editable() const { return editable_; }

    // The sums over the order's lines, each rounded to the price decimals.
    double SummeArbeit() const;
    double SummeMaterial() const;
    double SummeFremd() const;
    std::array<int, 3> SummeZeiten() const;
    // The summary with the order's mark-ups.
    KalkulationSummen Summen() const;
    // Production costs and final amount into the order, which is in editing.
    void ErgebnisSchreiben();
    // Every line of the order's post-calculation goes, and with them its wages, mark-ups and
    // results, in one transaction; a failure keeps everything and passes on.
    void KalkulationLoeschen();

private:
    void lineRules(db::Table& t);
    void arbeitRules();
    double summe(db::Table& t, const char* field) const;
    void setFormats();

    TDatenModul& dm_;
    TDatenModulAuftrag& auftrag_;
    std::array<std::unique_ptr<db::DataSource>, 3> sources_;
    bool editable_ = true;
};

// Opens the post-calculation of the current order: a document that may not be changed shows
// only an existing one; a missing one is created on request with the client's defaults. The
// window `fenster` is shown on the module; the order is saved afterwards.
void ShowKalkulation(TDatenModul& dm, TDatenModulAuftrag& auftrag, bool editable,
                     const std::function<void(TDatenModulKalkulation&)>& fenster);

}  // namespace vx::production
