#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace vx::calendar::projects {

// One cell of the evaluation sheet: a text, or a formula as the sheet's program writes it
// ("=Sum(C10:C10)").
struct Zelle {
    int zeile = 1;   // from 1
    int spalte = 1;  // from 1 (A)
    QString text;
    bool formel = false;
};

// The cells of the evaluation of project `projekt` on `heute`: title, number, date, the two
// invoice sections with one data row each and their sums, the contribution margins and the
// rating.
std::vector<Zelle> ProjektAuswertungZellen(int projekt, const QDate& heute);

// The sheet's name.
QString ProjektAuswertungName();

// Writes `zellen` as a flat OpenDocument spreadsheet to `path` (font size 12, the first column
// wider than the next seven, landscape A4 on one page), under a temporary name renamed when
// complete. False when it could not be written; an older file stays then.
bool ProjektAuswertungSchreiben(const QString& path, const std::vector<Zelle>& zellen);

// The sheet program's formula in the file's notation ("of:=SUM([.C10:.C10])").
QString OpenFormula(const QString& formel);

}  // namespace vx::calendar::projects
