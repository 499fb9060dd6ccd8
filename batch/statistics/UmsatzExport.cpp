/*
 * Turns turnover figures into delimited text files, one for the addresses of a year and one for
 * whole years. Both exports collect their rows in memory as lists of unescaped fields, then hand
 * them to schreiben, which escapes and joins each row through zeile and UmsatzFeld. Which
 * addresses are written depends on the range the caller has set on the table. Amounts get their
 * decimal comma before the escaping.
 */
#include "batch/statistics/UmsatzExport.h"

#include "batch/reports/ReportTable.h"
#include "batch/statistics/UmsatzJahre.h"
#include "core/tools/AnsiTextFile.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QStringList>

namespace vx::batch::statistics {

namespace {

const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// With the quote " and the separator ; the fields a and b give "a";"b"; with an empty quote the
// same join gives a;b.
QString zeile(const QStringList& felder, const CsvZeichen& z) {
    QStringList f;
    for (const QString& t : felder)
        f.append(UmsatzFeld(t, z));
    return z.quote + f.join(z.quote + z.separator + z.quote) + z.quote;
}

// Writes the lines under a temporary name; false after the system's message.
bool schreiben(const QString& path, const QList<QStringList>& zeilen, const CsvZeichen& z) {
    core::AnsiTextFile file;
    if (!file.open(path)) {
        ui::showError(file.errorString());
        return false;
    }
    for (const QStringList& felder : zeilen)
        file.writeLine(zeile(felder, z));
    if (file.finish(true))
        return true;
    ui::showError(file.errorString());
    return false;
}

QStringList monatsNamen() {
    QStringList names;
    for (const char* m : kMonate)
        names.append(QString::fromUtf8(m));
    return names;
}

}  // namespace

CsvZeichen csvZeichen(QChar maske, QChar trenner) {
    CsvZeichen z;
    z.quote = maske.isSpace() || maske.isNull() ? QString() : QString(maske);
    z.separator = QString(trenner);
    return z;
}

QString UmsatzFeld(const QString& text, const CsvZeichen& z) {
    QString t = text;
    // The pair goes first, so a CR LF line break becomes one blank and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    if (!z.quote.isEmpty())
        t.replace(z.quote, z.quote + z.quote);
    else if (!z.separator.isEmpty())
        t.remove(z.separator);
    return t;
}

QString UmsatzBetrag(double amount) {
    const double v = core::RundeWert(4, amount);
    if (v == 0)
        return {};
    // The fixed format has a point that stops the trimming: 100 goes from "100.0000" over "100."
    // to "100", and 12.5 ends as "12,5".
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

QString UmsatzZahl(double value) {
    // An average such as 100 / 3 comes out as 33,3333333333333.
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

QString AdressExportName(int art, int jahr) {
    return (art == 2 ? QStringLiteral("Lieferantenumsatz ") : QStringLiteral("Kundenumsatz ")) +
           QString::number(jahr);
}

bool ExportAdressUmsatz(db::Table& umsatz, const CsvZeichen& z, const QString& path) {
    QList<QStringList> zeilen;
    zeilen.append(QStringList{QStringLiteral("AdressNr."), QStringLiteral("Adresse"),
                              QStringLiteral("Summe")} +
                  monatsNamen());
    {
        // The guard's block ends before the file is written, with the cursor back on the first
        // record by then.
        db::ControlsGuard controls(umsatz);
        for (umsatz.first(); !umsatz.eof(); umsatz.next()) {
            QStringList f{umsatz.fieldByName("AdresseID").asString()};
            // A table without this field still gives an empty entry, so each row keeps its 15
            // fields.
            const db::Field* adresse = umsatz.findField("Adresse");
            f.append(adresse ? adresse->asString() : QString());
            f.append(UmsatzBetrag(umsatz.fieldByName("Summe").asFloat()));
            for (int m = 1; m <= 12; ++m)
                f.append(
                    UmsatzBetrag(umsatz.fieldByName(QStringLiteral("Monat%1").arg(m)).asFloat()));
            zeilen.append(f);
        }
        umsatz.first();
    }
    return schreiben(path, zeilen, z);
}

bool ExportJahre(const UmsatzJahre& jahre, const CsvZeichen& z, const QString& path) {
    QList<QStringList> zeilen;
    zeilen.append(
        QStringList{QStringLiteral("Jahr"), QStringLiteral("Summe"), QStringLiteral("Schnitt")} +
        monatsNamen());
    for (const UmsatzJahr& j : jahre.zeilen()) {
        // Total and months are held in hundredths and converted here; the average is in the
        // currency already.
        QStringList f{QString::number(j.jahr), UmsatzZahl(reports::fromCents(j.summe)),
                      UmsatzZahl(j.schnitt)};
        for (qint64 m : j.monate)
            f.append(UmsatzZahl(reports::fromCents(m)));
        zeilen.append(f);
    }
    return schreiben(path, zeilen, z);
}

}  // namespace vx::batch::statistics
