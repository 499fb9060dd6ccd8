#pragma once

#include "printforms/engine/EngineState.h"
#include "printforms/engine/RunState.h"
#include "printforms/language/Ports.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vx::print {
class PrintDevice;
}

namespace vx::printforms {

enum class Alignment { Left = 0, Right = 1, Centre = 2, Decimal = 3 };

struct TabStop {
    int x = 0;
    Alignment kind = Alignment::Left;
};

// The temporary tab stops of one layer.
struct TabSet {
    static constexpr int MaxStops = 9;
    std::array<TabStop, MaxStops> stops{};
    int count = 0;
    int current = 0;  // 1-based, 0 before the first move
    bool capture = false;
};

// The one loop a layer may have open.
struct LoopRecord {
    int start = 0;
    int level = -1;
    int count = 0;
};

// Main flow (0) and headers, footers and the initialisation (1) keep these apart.
struct LayerState {
    LoopRecord loop;
    int lineIndex = 0;
    TabSet tabs;
    bool linePrinted = false;
};

// Condition depth, active depth and satisfied depth of the block machine.
struct BlockState {
    int depth = 0;
    int active = 0;
    int satisfied = 0;
};

enum class SortState { None, Collecting, SortedPass };
enum class CaptureMode { None = 0, LineMessage = 1, RunMessage = 2 };

// The form record's values the interpreter reads.
struct FormSettings {
    int typ = 0;
    QString key;  // IDa
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    double lineSpacing = 0;  // ZeilenAbstand, 0 when empty
    bool directPrint = false;
    double randOben = 0, randUnten = 0, randLinks = 0, randRechts = 0;
    double posDruckenBis = 0, fussDruckenAb = 0, abstandRechts = 0;
    QString formText;
    QString initText;
    QString subAreaText;
    // The block-text switch as the run found it.
    bool blockText = false;
};

// Page geometry in device dots beside the engine's margins and cursor.
struct PageGeometry {
    int physOffsetX = 0;
    int physOffsetY = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int positionLimitY = 0;
    int rightGap = 0;
    int lineHeight = 0;
    int startLineHeight = 0;
    int pageNumber = 1;
    int textColumn = 0;
};

// The pending item of the line and the switches of page flow.
struct LineOutput {
    QString text;
    Alignment alignment = Alignment::Left;
    int clipWidth = 0;
    int fixedWidth = 0;
    bool fixedCut = false;
    bool fixedRightAlign = false;
    QChar fixedFill = u' ';
    int pendingMinY = 0;
    int pendingOffsetY = 0;
    bool noPageBreak = true;
    bool breakChecksOn = true;
    bool forceNewPage = false;
    bool collectArea = false;  // the driver collects the area into a text
    // Where a tab stop inside flowing text moved to: the text goes on there, and so do the
    // paragraph's following lines.
    std::optional<int> flowTabX;
};

// Everything one run of the form language shares; the components take it by reference.
struct FormState {
    FormState(EngineState& e, RunState& r, print::PrintDevice& d)
        : engine(e), runState(&r), device_(&d) {}

    EngineState& engine;
    // The device of the slot the run prints on; a printer change inside the run moves it.
    print::PrintDevice& device() const { return *device_; }
    void setDevice(print::PrintDevice& d) { device_ = &d; }
    // The driver's run of the moment; a run binds it when it starts.
    RunState* runState;
    RunState& run() { return *runState; }
    FormPorts ports;
    FormSettings form;
    PageGeometry page;
    LineOutput out;

    // Texts and areas.
    QStringList formLines;
    QStringList secondaryLines;
    std::vector<int> areaStarts;  // index of the line before each area's first, plus the end
    bool fileOutputLine = false;
    bool mailMode = false;
    QString filePart1, filePart2, filePart3;

    // Line and block machine.
    std::array<LayerState, 2> layers;
    int layer = 0;
    BlockState block;
    SortState sort = SortState::None;
    QString minSortKey;
    // Whether printed text goes into the collection buffer instead of the output: in an
    // import, while the driver collects an area, and while a sorted print collects the sort
    // texts of its records.
    bool collectsText() const {
        return engine.ImportMode || out.collectArea || sort == SortState::Collecting;
    }
    bool firstElsePending = false;
    bool textModuleActive = false;
    bool lineFeed = false;
    bool trace = false;
    int currentLine = 0;
    bool inInitText = false;
    bool areaStarted = false;

    // Decoder.
    CaptureMode capture = CaptureMode::None;
    QString lineMessage;
    double flowWidthMm = -1;
    bool stopSubList = false;
    bool abortDocument = false;
    bool skipImportLine = false;
    bool matchCode = false;
    bool dialDigits = false;
    int priceCode = 0;  // 1 "k", 2 "K"
    bool currencyCode = false;
    bool currencySetting = false;  // WaehrungsDruck 2
    QPoint mark;
    int categoryNumber = 0;
    QString importCollection;
    QString importKey;
    bool importIsNew = false;
    QString importFieldText;

    // Font of the output.
    QFont font;
    QColor color = Qt::black;
    QColor background;  // invalid: transparent
    bool ownFont = false;
    QFont fontBeforeOwn;
    int fontAngle = 0;  // tenths of a degree, of the own font

    LayerState& layerState() { return layers[std::size_t(layer)]; }
    TabSet& tabs() { return layerState().tabs; }
    bool running() const { return engine.Running; }

private:
    print::PrintDevice* device_;
};

}  // namespace vx::printforms
