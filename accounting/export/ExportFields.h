#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace vx::accounting::exports {

// Fields of the fixed-width accounting and bank export records, and the month arithmetic their
// writers share.

// Left-aligned and blank-filled to exactly `width`; an empty value becomes "*".
QString PadExportText(const QString& value, int width);
// Right-aligned and '0'-filled to exactly `width`, inner blanks as '0', the rightmost digits of
// a longer value; an empty value gives `width` blanks.
QString PadExportNumber(const QString& value, int width);
// "yymmdd".
QString FormatExportDate(const QDate& date);
QString BlankExportField(int width);
// Moves `date` back by `days`, every full 30 days counted as one calendar month and the rest as
// days. A negative count is taken as 0.
QDate SubtractDaysAsMonths(int days, const QDate& date);
// Moves `date` back by whole months (30 days each in the rule above).
QDate SubtractMonths(quint16 months, const QDate& date);

// Creates the export folder with its parents. When it still does not exist, an error box names
// the folder and the kind ("Fibu-Export", "DTAus-Export", "KK-Export") and false is returned.
bool EnsureExportDirectory(const QString& folder, const QString& kind);

}  // namespace vx::accounting::exports
