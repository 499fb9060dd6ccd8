#pragma once

#include "printforms/import/ImportRun.h"

#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

namespace vx::printforms {

// How an import form reads its file: the separator, the quote character (null: none), the
// first data line and the key definition.
struct ImportSetup {
    QString fileName;
    QChar separator;
    QChar quote;
    int startLine = 1;
    QString keySpec;
};

// The files beside an import file: its full name with ".log" or ".csv" added.
QString importLogPath(const QString& importFile);
QString importProtocolPath(const QString& importFile);

// A field joined to a line: the separator, then the field, quoted when a quote character is set
// and the field is not blank.
QString AppendCsvField(const QString& line, const QString& field, QChar separator, QChar quote);

// A line of an import file and the number of the file line it starts on.
struct ImportLine {
    QString text;
    int number = 0;
};

// The counts of one import.
struct ImportCounts {
    int created = 0;
    int existing = 0;
    int skippedNew = 0;
    int skippedExisting = 0;
    int failed = 0;
    int lines = 0;
};

// Runs the import of the form over the open file `input`: one record of the target table per
// data line. The form's lines run for each line through the line port; the summary is shown
// at the end. `tabelle` is the form's name of the target for the summary.
class ImportCsv {
public:
    ImportCsv(ImportRun& run, ImportSetup setup, QStringList formLines, QString tabelle);

    // False when the import could not start or was stopped.
    bool run(QIODevice& input);

    const ImportCounts& counts() const { return counts_; }
    QString summary() const { return summary_; }

private:
    enum class KeyMode { None, Column, Generated };
    enum class RecordState { None, New, Changed };

    bool readKeySpec();
    bool openFiles();
    bool importLine(const QString& line);
    // The key column of a line, its column commands applied.
    QString keyOf(const QString& line);
    // False after the message why the line's key cannot be the target's key.
    bool checkKey(const ImportLine& line);
    bool runFormText(const QString& line);
    bool save();
    void addSummary(const QString& text);
    void writeLog(const QString& text);

    ImportRun& r_;
    ImportSetup setup_;
    QStringList formLines_;
    QString tabelle_;
    ImportCounts counts_;
    QString summary_;
    KeyMode keyMode_ = KeyMode::None;
    int keyColumn_ = 0;
    QString keyCommands_;
    bool onlyNew_ = false;
    bool onlyExisting_ = false;
    bool protocol_ = false;
    QString counter_;
    bool askSaveErrors_ = true;
    RecordState state_ = RecordState::None;
    std::unique_ptr<QIODevice> logFile_;
    std::unique_ptr<QIODevice> protocolFile_;
};

}  // namespace vx::printforms
