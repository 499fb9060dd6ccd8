#pragma once

#include "production/precalc/PrecalcEngine.h"
#include "production/precalc/UpsComputation.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::core {
class SaveTransaction;
}

namespace vx::production {

// What the ups dialog tells the module while it shows; empty: it does not show.
struct UpsDialogPort {
    std::function<bool()> showing;
    // A print-sheet format or automatic switch of its run changed: compute again.
    std::function<void()> recomputeCurrent;
    // A value of its run changed.
    std::function<void()> markChanged;
};

// The tables of the screen-printing pre-calculation of a document position: the head, its
// production, material and service lines, the sheet surcharges and the calculation templates,
// with their defaults, saving rules and the notices that make the window compute again.
class TDatenModulSorvantaKalk {
    // Made before the references to them below.
    std::array<std::unique_ptr<db::Table>, 7> tables_;

public:
    // `position`: the document positions whose current record the head belongs to.
    TDatenModulSorvantaKalk(TDatenModul& dm, db::DataSource* position);
    ~TDatenModulSorvantaKalk();
    TDatenModulSorvantaKalk(const TDatenModulSorvantaKalk&) = delete;
    TDatenModulSorvantaKalk& operator=(const TDatenModulSorvantaKalk&) = delete;

    db::Table& TVorkalkulation;
    db::Table& TPProduktion;
    db::Table& TPMaterial;
    db::Table& TPFremdleistung;
    db::Table& TAufschlag;
    db::Table& TKalkVorgabe;
    db::Table& TKalkVorgabePos;
    db::DataSource* DSVorkalkulation() const { return sources_[0].get(); }
    db::DataSource* DSPProduktion() const { return sources_[1].get(); }
    db::DataSource* DSPMaterial() const { return sources_[2].get(); }
    db::DataSource* DSPFremdleistung() const { return sources_[3].get(); }
    db::DataSource* DSAufschlag() const { return sources_[4].get(); }
    db::DataSource* DSKalkVorgabe() const { return sources_[5].get(); }
    db::DataSource* DSKalkVorgabePos() const { return sources_[6].get(); }
    db::DataSource* positionSource() const { return position_; }
    TDatenModul& dataModule() const { return dm_; }

    // Notices go to the window's computation only while this is true; false while a new line
    // takes its defaults and while the window computes.
    bool CalcEventsActive = true;
    bool SetTextActive = true;
    // Set by the window while the head is edited: the computation then writes its results.
    bool EditMode = false;
    // The key text the window's key edits remember.
    QString RememberedKeyText;
    void ResetFlags();

    // The window's computation of a section (everything, production, material, services),
    // every line or the current one; empty while the window does not exist.
    std::function<void(CalcSection section, bool allLines)> recalculate;
    // The window's check of a key typed but not yet confirmed, before a production line is
    // saved; empty while the window does not exist.
    std::function<void()> checkKeyEdit;
    UpsDialogPort upsDialog;

    void SetDatabaseNames();
    void SetDisplayFormats();
    void OpenTables();
    void CloseTables();
    void OpenVorgabeTables();
    void CloseVorgabeTables();

    // The ups of run `run` (1 … 4) from the raw and print-sheet formats; written when the head
    // is edited, the run computes its ups and `displayOnly` is false. Nothing when a format is
    // missing (the ups are then cleared).
    std::optional<UpsResult> ComputeNutzen(int run, bool displayOnly);
    // ComputeNutzen for every run that computes its ups.
    void RecomputeAutomatic();
    // The print sheet, ups and ups switch of run `source` into run `target` of the head, empty
    // values as empty.
    void CopySheetAndUps(int target, int source);

private:
    void installFieldRules();
    void notify(CalcSection section, bool allLines, bool marked);
    void headBeforePost(db::Table& t);
    void lineNewRecord(db::Table& t);

    TDatenModul& dm_;
    db::DataSource* position_;
    std::array<std::unique_ptr<db::DataSource>, 7> sources_;
    std::unique_ptr<core::SaveTransaction> vorgabeDelete_;
};

// The tables' folder: the active client's data folder.
QString SorvantaKalkFolder(TDatenModul& dm, const QString& table);

}  // namespace vx::production
