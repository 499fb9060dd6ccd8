#pragma once

#include <QString>
#include <functional>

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
    // Walks the line at brace depth 0: literal characters (and each opening "{") go to
    // `literal`, each outer command with the index after its "}" to `command`, which ends the
    // walk by returning false. False after a brace report or when the run stopped.
    bool walk(const QString& line, const std::function<void(QChar)>& literal,
              const std::function<bool(const QString&, qsizetype)>& command);
    FormInterpreter& in_;
    FormState& s_;
};

}  // namespace vx::printforms
