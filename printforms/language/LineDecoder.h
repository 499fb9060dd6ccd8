#pragma once

#include <QString>

namespace vx::printforms {

class FormInterpreter;
struct FormState;

// Takes a line apart into literal text and brace commands, with the prefixes that make a line
// depend on its values.
class LineDecoder {
public:
    explicit LineDecoder(FormInterpreter& in);

    void DecodeLine(const QString& line, bool prefixes, bool suppressFinalPrint = false);

private:
    // The "{E", "{N", "{e" pre-scan: whether the line is decoded at all.
    bool probeLine(const QString& line, QChar prefix);
    bool reportBraces(int depth, bool atEnd, const QString& line);
    FormInterpreter& in_;
    FormState& s_;
};

}  // namespace vx::printforms
