#pragma once

#include <QString>
#include <QStringList>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The program identifier and the format numbers the exchange files are written with.
inline constexpr int kProgrammID = 1;
inline constexpr int kFormatFormular = 4;
inline constexpr int kFormatTextbaustein = 2;

// What the header lines 3 and 4 of a written file name: the edition and the program's title.
struct ExchangeWriter {
    int modus = 1;
    QString title;
};
// The running program's edition and title.
ExchangeWriter ProgramExchangeWriter();

// The outcome of writing a form or text module to its file.
struct ExportResult {
    bool written = false;
    QString path;
    // One entry per field that held characters Windows-1252 has no place for ("?" in the file).
    QStringList lostCharacters;
};

enum class ImportStatus {
    Saved,      // the record was stored
    Renamed,    // a new record under the file's key waits unsaved for a key of its own
    Cancelled,  // the user stopped, or the file ended the import without a message
    Failed,     // a message told why; the table kept its state
};

struct ImportResult {
    ImportStatus status = ImportStatus::Cancelled;
    QString key;  // the key the file carries
    // The form type set from the file (0: left as it was); the designer selects it in its list.
    int typ = 0;
};

// The folder exchange files are written to: "Formulare" below the database folder.
QString FormsExchangeFolder(const QString& dataFolder);

// Writes the form on which `formulare` stands (also an unsaved edit) to "<key>.frm" in the
// exchange folder, replacing an older file, and tells the user how it went. The key is cleaned
// into a file name that stays inside the folder.
ExportResult ExportFormular(db::Table& formulare, const QString& dataFolder,
                            const ExchangeWriter& writer);
// The same for the current text module and "<key>.frt"; refused while it is being edited or
// when it has no key.
ExportResult ExportTextbaustein(db::Table& formularTBS, const QString& dataFolder,
                                const ExchangeWriter& writer);

// Asks for a ".frm" (`textbaustein` false) or ".frt" file, offering the folder last chosen,
// else the exchange folder when it exists, else `programFolder`. Empty: cancelled.
QString ChooseExchangeFile(bool textbaustein, const QString& dataFolder,
                           const QString& programFolder);

// Reads the form of `path` into `formulare`: an existing key asks whether to overwrite it,
// to append the form as a new record left unsaved for the user to give it another key, or to
// stop. Needs the form module's right.
ImportResult ImportFormularFile(db::Table& formulare, const QString& path);
// The same for a text module of a ".frt" file; refused while `formularTBS` is being edited.
ImportResult ImportTextbausteinFile(db::Table& formularTBS, const QString& path);

// The importers as the windows' buttons run them: the file is asked for first (cancelled: status
// Cancelled, nothing read).
ImportResult ImportFormular(db::Table& formulare, const QString& dataFolder,
                            const QString& programFolder);
ImportResult ImportTextbaustein(db::Table& formularTBS, const QString& dataFolder,
                                const QString& programFolder);

}  // namespace vx::printforms
