#pragma once

#include <QString>
#include <QStringList>

namespace vx::printforms {

class FormInterpreter;
struct FormState;

// The kinds of text that run through the same line processor.
enum class TextKind { Formular = 0, Initialisierung = 1, Unterbereiche = 2, Textbaustein = 3 };

// Steps lines through the block machine (depth, active, satisfied, one loop per layer) and
// hands the lines that run to the decoder.
class LineRunner {
public:
    explicit LineRunner(FormInterpreter& in);

    void PrepareLine(TextKind kind, int lineNumber, const QString& line);
    void InsertTextbaustein(const QString& line, int lineNumber);
    void RunSprung(const QString& line);
    // Runs lines[first, end) with the layer's own line index, so loops repeat within them.
    void runLines(TextKind kind, const QStringList& lines, int first, int end);

    static QString prefix(TextKind kind);

private:
    void process(TextKind kind, int lineNumber, QString line);
    void openBlock(TextKind kind, const QString& line);
    void closeBlock();
    void elseLine(const QString& line);
    void question(const QString& text);
    void sortBlock(TextKind kind);
    void tableLoop(const QString& line);
    void endLine(bool markPrinted);
    bool condition(const QString& text);
    bool levelActive() const;
    QString textModuleLanguage();
    FormInterpreter& in_;
    FormState& s_;
};

}  // namespace vx::printforms
