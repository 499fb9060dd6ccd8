#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

class TDatenModul;

namespace vx::addresses {

class TDatenModulMark;

// The fixed-column mail-merge file of the marks: a header of the 14 column names, then one line
// per mark in the mark list's current order, each value quoted and every field followed by
// `separator`. A value keeps its line: a quote in it is doubled, a line break becomes a blank.
// Marks whose address or contact person is gone are left out.
QStringList MarkSteuerdateiZeilen(TDatenModul& dm, TDatenModulMark& marks, QChar separator);

// Writes those lines (Windows-1252, CR LF) under a temporary name and puts the file in place
// only when all of it was written; the number of marks written, nullopt when the file could
// not be written (an older file of that name is left as it was).
std::optional<int> MarkSteuerdateiSchreiben(TDatenModul& dm, TDatenModulMark& marks,
                                            const QString& path, QChar separator);

}  // namespace vx::addresses
