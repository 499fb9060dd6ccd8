#pragma once

#include <QString>

namespace vx::printforms {

class FormInterpreter;
struct FormState;

// The output primitives: geometry, the baseline cursor, the pending item and page changes.
class PageFlow {
public:
    explicit PageFlow(FormInterpreter& in);

    // Geometry from the device and the form; a new page starts at the margins.
    void setUpGeometry();
    void resetFont();
    void updateLineHeight(double factor = 0);
    // Cursor to the left margin (SetFormularX), the text column back to 0.
    void toLeftMargin();
    void setX(int x);

    bool CheckNewPage();
    void PrintLine(const QString& context = {});
    void PageFeedKeepingLine();
    bool CheckPageFull();
    // The end of a line: the baseline moves down by one line height.
    void FormularLineEnd();
    // Lines of flowing text in a text file: joined and cut, or the first line cut.
    void FlushTextFileFlow(const QString& text, int width);
    // Millimetres in `text` as a dot number in text.
    QString MmToDeviceText(const QString& text, bool vertical);
    // False after the report when a command without parameters has some.
    bool CheckNoParameters(const QString& command);
    int BlockSize(const QString& item);

private:
    struct Kept;
    Kept keep() const;
    void restore(const Kept& kept);
    void drawItem(QString text);
    FormInterpreter& in_;
    FormState& s_;
};

}  // namespace vx::printforms
