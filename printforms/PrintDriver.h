#pragma once

#include "printforms/FormBody.h"
#include "printforms/JobTitle.h"
#include "printforms/engine/RunState.h"

#include <QString>
#include <functional>
#include <optional>

namespace vx::printforms {

// What the driver reaches in the interpreter and in other subsystems; empty hooks mean
// "not present" (no document checks, no text set-up, no orientation request).
struct DriverHooks {
    // Loads the form text, resets the run fully, runs the initialisation and splits the areas.
    std::function<void(BodyContext&)> prepareRun;
    std::function<bool()> belegHatPositionen;  // type 1
    std::function<bool()> kundeHatPosten;      // type 2: dunning items or credits
    std::function<JobTitleData()> titleData;
    // The position of the print definition being run asks for the other orientation.
    std::function<bool()> andereAusrichtung;
    // Shows the main window's item that ends the job kept open.
    std::function<void()> showOpenJob;
    // The clean-up of every run that started: the article's elements, whose cursor a run may
    // have walked, are put back on the current article.
    std::function<void()> reloadSubArticles;

    // The pieces of label and working-time runs.
    std::function<void(BodyContext&, bool full)> resetRun;  // a full reset clears every value
    std::function<void(BodyContext&)> runInitialisierung;
    std::function<void(BodyContext&)> setBereiche;
    std::function<void(BodyContext&, int area)> printArea;
    std::function<void(BodyContext&)> locateRecord;  // the tables related to the run's record
    std::function<void(BodyContext&)> initFont;
    // Feeds a page keeping the current line; without it the channel starts a new page.
    std::function<void(BodyContext&)> pageFeed;
    // The label dialog's manual fields 1 .. 5, while the dialog is open.
    std::function<std::optional<QString>(int field)> labelFieldText;
    std::function<void(int field, const QString& text)> setLabelFieldText;
};

// Runs the form the table `formulare` stands on: start checks, the channel, the body of its
// type, the end messages and the clean-up.
class PrintDriver {
public:
    PrintDriver(EngineState& engine, db::Table& formulare, OutputChannel& channel,
                const BodyRegistry& bodies, DriverHooks hooks = {});

    // `fromDefinition`: the run prints a position of a print definition, whose orientation
    // request then counts. True when the run succeeded.
    bool PrintFormular(int slot, bool piecewise, bool fromDefinition = false);

    const RunState& run() const { return run_; }

private:
    bool singleRun(int slot, bool fromDefinition);
    bool openPieces(int slot);
    bool printPiece();
    bool closePieces();
    BodyContext context(int slot) { return BodyContext{engine_, run_, form_, channel_, slot}; }
    void runBody(BodyContext& context);
    void endMessages();

    EngineState& engine_;
    db::Table& form_;
    OutputChannel& channel_;
    const BodyRegistry& bodies_;
    DriverHooks hooks_;
    RunState run_;
};

// The information a run shows after its keyword command gave keywords to addresses.
QString KeywordSummary(const KeywordStatistics& keywords);

}  // namespace vx::printforms
