#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::batch::statistics {

class UmsatzJahre;

// The quote character (none when the setting `Maske` is a blank) and the separator of the
// general exports.
struct CsvZeichen {
    QString quote = QStringLiteral("\"");
    QString separator = QStringLiteral(";");
};
CsvZeichen csvZeichen(QChar maske, QChar trenner);

// A field's text: a quote inside is doubled; without quotes the separator is taken out, so
// every line keeps its field count.
QString UmsatzFeld(const QString& text, const CsvZeichen& z);
// An amount with at most four decimals and no thousands separators; 0 gives an empty field.
QString UmsatzBetrag(double amount);
// A grid number as plain decimal text of up to 15 significant digits; 0 gives "0".
QString UmsatzZahl(double value);

// "Kundenumsatz 2012" or "Lieferantenumsatz 2012".
QString AdressExportName(int art, int jahr);

// The addresses `umsatz` shows (one kind and year, highest total first) with their totals and
// month amounts; the cursor goes back to its first record. False after the system's message.
bool ExportAdressUmsatz(db::Table& umsatz, const CsvZeichen& z, const QString& path);
// The rows of the month and year page. False after the system's message.
bool ExportJahre(const UmsatzJahre& jahre, const CsvZeichen& z, const QString& path);

}  // namespace vx::batch::statistics
