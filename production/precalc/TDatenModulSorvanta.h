#pragma once

#include "platform/ui/DialogService.h"

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::production {

class PrecalcRun;
class TDatenModulArbeitsvorgang;
class TDatenModulSorvantaKalk;

// Shows the pre-calculation window modally on the head of the module (`newHead`: just made;
// `belege`: the document, put into edit by "Ändern"); Ok when it was closed with "Schließen",
// Abort after the whole calculation was deleted.
using PrecalcWindow =
    std::function<ui::DialogResult(TDatenModulSorvantaKalk& kalk, PrecalcRun& run,
                                   const QString& caption, bool newHead, db::Table& belege)>;

// Shows the templates form modally for choosing, on the module's open template tables; Ok when
// it closed on the template taken.
using TemplateChoice = std::function<ui::DialogResult(TDatenModulSorvantaKalk& kalk,
                                                      TDatenModulArbeitsvorgang* workshop)>;

// The screen-printing edition's operations on the pre-calculation of a document position: open
// it in its window, and delete it with its position.
class TDatenModulSorvanta {
public:
    TDatenModulSorvanta(TDatenModul& dm, ui::DialogService& dialogs, PrecalcWindow window);

    // Opens the pre-calculation of the current record of `positions` (the document head is the
    // current record of `belege`; only while it is edited the calculation may change). A failure
    // releases everything and reports "Fehlercode " with the step it happened in.
    void ShowVorkalkulation(db::DataSource& positions, db::Table& belege);
    // Deletes the pre-calculation of the current record of `positions`, lines first.
    void DeleteVorkalkulation(db::DataSource& positions);
    // Copies the pre-calculation of the position with the keys `source` (group, document,
    // barcode) to the position with the keys `target`, in one transaction: the head's values
    // into the target's head (made when missing), the source's lines appended to the target's.
    // False with "Vorkalkualtion nicht gefunden!" when the source has none.
    bool CopyVorkalkulation(const QVariantList& source, const QVariantList& target);

    // The step ShowVorkalkulation has reached; for the failure message.
    int step() const { return step_; }
    // Called at each step; a test makes a step fail through it.
    std::function<void(int step)> stepReached;
    // "&Anlegen" offers the templates through it; empty: a new head starts without lines.
    TemplateChoice templates;

private:
    void reach(int step);
    void showSteps(db::DataSource& positions, db::Table& belege);
    // The template chosen into a new head with one production line per template line; false
    // when none was taken or taking it failed (reported; nothing of it is stored).
    bool takeTemplate(TDatenModulSorvantaKalk& kalk, TDatenModulArbeitsvorgang* workshop);

    TDatenModul& dm_;
    ui::DialogService& dialogs_;
    PrecalcWindow window_;
    int step_ = 0;
};

// Deletes the head with its service, material and production lines in one transaction; with
// `emptyPrices` the position's run prices are emptied and written in it too (the position is
// left in edit state). A failure leaves every table as it was and is passed on.
void DeleteWholeCalculation(TDatenModulSorvantaKalk& kalk, bool emptyPrices);

// A new head of the module's position with one production line per line of the current
// template, in one transaction; a line whose key is not found keeps the keys before it and the
// message is given after the commit. A failure leaves no head and no line and is passed on.
void TakeTemplateLines(TDatenModul& dm, TDatenModulArbeitsvorgang* workshop,
                       TDatenModulSorvantaKalk& kalk, ui::DialogService& dialogs);

}  // namespace vx::production
