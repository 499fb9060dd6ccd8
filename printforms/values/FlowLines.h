#pragma once

#include <QString>
#include <functional>

namespace vx::printforms {

// Where the line splitter of flowing text stands between its pieces.
struct FlowCursor {
    QString rest;  // paragraphs end with a carriage return
    bool newParagraph = true;
    bool isCommand = false;
    int hangIndent = 0;
};

// One piece of a flowing-text line: text, or the command between braces.
struct FlowPiece {
    QString line;
    bool endsBeforeCommand = false;
    bool isCommand = false;
    int indent = 0;  // the indent of the lines after it
};

// What the splitter measures and reports with.
struct FlowMeasure {
    std::function<int(const QString&)> width;
    std::function<void(const QString&)> inform;  // "Zu wenig Platz für linken Einzug!"
    std::function<bool(const QString& message, const QString& context)> fatal;
};

// Takes the next piece of `c.rest` that fits `width`; false when the text is done or the run
// stopped.
bool NextFlowLine(FlowCursor& c, int width, FlowPiece& piece, const FlowMeasure& m);

}  // namespace vx::printforms
