#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

struct EngineState;

// What an import reaches outside the engine; an empty port is a module that is not there.
struct ImportPorts {
    // Runs one line of the import form's text for the current file line (1-based number).
    std::function<void(int lineNumber, const QString& line)> runLine;
    // The target table by its number, opened; and a second cursor on the addresses.
    std::function<db::Table*(int tableNumber)> target;
    std::function<db::Table*()> addressLookup;
    std::function<QString(int kind, bool plural)> recordKindName;
    // Whether the client numbers new addresses itself.
    std::function<bool()> addressNumberRange;
    // The match code of an address from its names and town.
    std::function<QString(const QString& name1, const QString& name2, const QString& ort)>
        matchCode;
    // The three-choice dialog: the index of the button pressed, nothing when closed; and
    // whether it may be shown now.
    std::function<std::optional<int>(const QString& headline, const QStringList& buttons,
                                     const QStringList& texts, int helpNumber)>
        choose;
    std::function<bool()> mayChoose;
    // The error log's report of a field an import never changes.
    std::function<void(const QString& routine, const QString& context, const QString& message)>
        reportError;
    std::function<void(const QString& text)> debugMessage;  // the form debugger's line
    std::function<void(int line)> progress;
    bool debugger = false;
};

// The state of one import, shared by the engine and the field assignment.
struct ImportRun {
    explicit ImportRun(EngineState& e) : engine(e) {}

    EngineState& engine;
    ImportPorts ports;
    db::Table* target = nullptr;
    int targetNumber = 0;
    QString keyText;
    QString fieldText;   // the current column
    QString collection;  // printed since the column's section started
    bool recordNew = false;
    bool rebuildMatchCode = false;
    bool skipLine = false;
    int fieldErrorCount = 0;
    bool askFieldErrors = true;
    std::function<void(const QString& line)> log;
};

// Whether an import may write into the table of this number.
bool isImportTable(int tableNumber);
QString importRefusal(const ImportRun& run, int tableNumber);

// Writes the value text of an import assignment ("10.Name1=#3": table 10, field "Name1",
// value "#3") into the field of that name of the import's target record.
void ApplyImportField(ImportRun& run, int tableNumber, const QString& field,
                      const QString& valueText);

}  // namespace vx::printforms
