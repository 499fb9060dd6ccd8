#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

struct EngineState;
class PrintDriver;

struct EntryHooks {
    // The active client's list printer slot (0: none set).
    std::function<int()> listenDrucker;
    // The file name the data module's save dialog last gave a text-file run.
    std::function<QString()> savedFileName;
};

// How other subsystems print: they position the form table or name a list form, and the
// per-run output settings are reset after the run. A call while a run is going returns false.
class PrintEntryPoints {
public:
    PrintEntryPoints(EngineState& engine, db::Table& formulare, PrintDriver& driver,
                     EntryHooks hooks = {});

    bool PrintCurrentForm(int slot, bool piecewise);
    // Slot 0: the client's list printer.
    void PrintFormularListe(int tableNumber, int slot, const QString& key);
    void ResetFormularOutput(bool keepChannel);

private:
    bool run(int slot, bool piecewise);

    EngineState& engine_;
    db::Table& form_;
    PrintDriver& driver_;
    EntryHooks hooks_;
    bool busy_ = false;
};

// The field separator of the current export form; a null TabText1 under choice 4 gives one
// character of code 0.
QString FormularSeparatorText(db::Table& form, bool forTextFile);

// The per-run output settings back to their start, so that the next caller starts clean: with
// `keepChannel` (a document export of a batch) the channel mode, the fax data and the choices
// of the print dialogs stay.
void ResetFormularOutput(EngineState& engine, bool keepChannel);
// What a list print that went out tells the user: "Ausgabe beendet!", or, while the run left its
// pages in the job held open, where they wait.
QString OutputEndedText(const EngineState& engine);
// The quote character of the current export form, empty when values are not quoted.
QString FormularQuoteText(db::Table& form);
// The same by the form's `PosZusammenhalten` and `TabText2`.
QString FormularQuoteText(int posZusammenhalten, const QString& tabText2);

}  // namespace vx::printforms
