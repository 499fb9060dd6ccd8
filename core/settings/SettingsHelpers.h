#pragma once

#include <QString>

namespace vx::core {

// The program folder with a trailing separator.
QString ProgramDir();

// Folder values of the settings file: a value that begins with "%" names a folder below the
// program folder ("%Bilder", "%\Bilder"); backslashes become separators, and a value of more than
// two characters gets a trailing separator.
void ExpandProgramPath(QString& folder);
void ExpandProgramPath(QString& folder, const QString& programDir);
// The same without the "%" rule, for plain folder values.
void IncludeTrailingSeparator(QString& folder);

// Appends `item` to a list text, with ", " between entries; an empty item changes nothing.
void AppendWithComma(QString& list, const QString& item);
// Whether `text` begins with `prefix`, both compared in upper case.
bool StartsWithText(const QString& text, const QString& prefix);
// Removes the text from the last `c` to the end, `c` included; without `c` the text becomes empty.
void CutAtLastChar(QString& text, QChar c);
// Deletes a file with a pause of 50 ms before the delete, or after it when `pauseAfter` is set.
bool DeleteFileWithPause(const QString& fileName, bool pauseAfter);

}  // namespace vx::core
