/*
 * Turns the conditions a user sets for the article list into filter text and reads or writes them
 * as files. Conditions exist as text lines: BuildFilterLine makes one from its parts, and
 * BuildArtikelFilter translates a list of them into one expression for the database engine.
 * Conditions on available stock do not enter that expression but come back separately in the
 * result's lager part. The quick filter takes a shorter way, joining field and value pairs
 * directly.
 */
#include "articles/ArticleFilterBuilder.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

namespace vx::articles {

namespace {

// Returns the error instead of throwing it, so that the throw stands visibly at the call; the text
// carries the whole line as the user knows it.
db::DbError syntax(const QString& line) {
    return db::DbError(db::ErrorCode::FilterSyntax,
                       QStringLiteral("Ungültige Filterbedingung: ") + line);
}

}  // namespace

// Gives the kind of look-up list for a field, or 0 for a field whose value is typed in. Names are
// compared with exact case, and both user fields share kind 8.
int LookupKind(const QString& fieldName, bool kennung2L, bool kennung3L) {
    static const struct {
        const char* field;
        int kind;
    } kinds[] = {{"WarenGruppeIDa", 1},    {"MengenEinheitIDa", 2},    {"WaehrungIDa", 3},
                 {"SpracheIDa", 4},        {"MwStSatzID", 6},          {"PreisFindungIDa", 7},
                 {"ErfasstBenutzerID", 8}, {"GeaendertBenutzerID", 8}, {"LandIDa", 9},
                 {"KennungIDa", 10}};
    for (const auto& k : kinds)
        if (fieldName == QLatin1String(k.field))
            return k.kind;
    // Shop classes are never available: ShopKlasseIDa stays a plain field.
    if (fieldName == QLatin1String("Kennung2IDa"))
        return kennung2L ? 11 : 0;
    if (fieldName == QLatin1String("Kennung3IDa"))
        return kennung3L ? 12 : 0;
    return 0;
}

// Pairs the lists by position and ignores surplus entries of the longer one. Pairs with an empty
// value or name drop out before the join, so no stray AND appears; with nothing filled in the
// result is empty.
QString QuickFilterText(const QStringList& fields, const QStringList& values) {
    QStringList terms;
    for (int i = 0; i < fields.size() && i < values.size(); ++i)
        if (!values[i].isEmpty() && !fields[i].isEmpty())
            terms << fields[i] + QLatin1Char('=') + core::filterQuoted(values[i]);
    return terms.join(QStringLiteral(" AND "));
}

// Finds the field regardless of case and returns the table's own spelling. Calculated fields count
// as missing, and a miss shows the message before returning nullopt.
std::optional<QString> quickFilterField(const db::Table& artikel, const QString& name) {
    for (const db::Field* f : artikel.fields())
        if (!f->isCalculated() && f->fieldName().toUpper() == name.toUpper())
            return f->fieldName();
    ui::showError(QStringLiteral("Feld \"") + name +
                  QStringLiteral("\" zum Filtern nicht in der Artikeltabelle vorhanden!"));
    return std::nullopt;
}

// A condition on a look-up field carries its text quoted in listValue; for kind 0 listValue stays
// unset.
std::optional<QString> BuildFilterLine(const FilterBedingung& b, const QString& connector) {
    core::FilterLineCondition c{b.feld, b.typ, b.op, std::nullopt, b.text, b.jaNein};
    if (b.lookupKind > 0)
        c.listValue = core::filterQuoted(b.text);
    return core::buildFilterLine(c, connector);
}

// Throws on a malformed line, so a caller gets either the complete result or none. The passed
// lager supplies the operator and value that a stock line may leave open.
ArtikelFilterText BuildArtikelFilter(const QStringList& lines, const db::Table& artikel,
                                     LagerBedingung lager, bool warnen) {
    ArtikelFilterText r;
    r.lager = lager;
    // Active only once a stock line has been accepted, whatever the caller passed in.
    r.lager.aktiv = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString s = lines[i];
        bool und = true;
        // The first line has no connector; each later one must start with "und " or "oder ", blank
        // included, in lower case.
        if (i > 0) {
            if (s.startsWith(QLatin1String("und "))) {
                s = s.mid(4);
            } else if (s.startsWith(QLatin1String("oder "))) {
                und = false;
                r.oderGesehen = true;
                s = s.mid(5);
            } else {
                throw syntax(lines[i]);
            }
        }
        const core::FilterLineParts p = core::splitFilterLine(s);
        if (!p.complete)
            throw syntax(lines[i]);
        const QString& feld = p.feld;
        const bool leer = p.leer;
        const bool nichtLeer = p.nichtLeer;
        const QString& symbol = p.symbol;
        const QString& wert = p.wert;
        // Tests for empty or not empty need no operator. The stock field is exempt as well,
        // because without a known operator it keeps the one passed in.
        if (!leer && !nichtLeer && core::filterLineOperatorIndex(symbol) < 0 && feld != kVerfuegbar)
            throw syntax(lines[i]);
        if (feld == kVerfuegbar) {
            if (leer) {
                r.lager.op = 3;
                r.lager.wert = 0.001;
            } else if (nichtLeer) {
                r.lager.op = 4;
                r.lager.wert = 0.0009;
            } else {
                // The stored operator counts from 1, so list index 0 becomes 1.
                if (const int op = core::filterLineOperatorIndex(symbol); op >= 0)
                    r.lager.op = op + 1;
                bool ok = true;
                // Accepts a decimal comma: "2,5" is read as 2.5, while "1.000,5" turns into
                // "1.000.5" and is reported. A missing value counts as 0.
                QString zahl = wert;
                zahl.replace(QLatin1Char(','), QLatin1Char('.'));
                r.lager.wert = wert.isEmpty() ? 0 : zahl.toDouble(&ok);
                if (!ok) {
                    core::ReportError(QStringLiteral("ArtikelFilter"), QStringLiteral("Verfügbar"),
                                      QStringLiteral("\"") + wert +
                                          QStringLiteral("\" ist kein gültiger Gleitkommawert|"
                                                         "Feld Verfügbar"));
                    continue;
                }
            }
            r.lager.aktiv = true;
            continue;
        }
        // The connector is written only between two terms. If a stock line comes first and "und
        // ..." second, the text starts directly with the second line's term.
        if (!r.FilterText.isEmpty())
            r.FilterText += und ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        const db::Field* f = artikel.findField(feld);
        // A name the table does not know is treated as not being a floating-point field.
        r.FilterText += core::filterLineTerm(p, f && f->dataType() == db::FieldType::Float);
    }
    // The engine's grammar reads the text once here, so a bad line never reaches the cursor.
    if (!r.FilterText.isEmpty())
        db::Filter(r.FilterText, db::filterFieldsOf(artikel.definition()));
    if (warnen && r.lager.aktiv && r.oderGesehen)
        ui::showWarning(
            QStringLiteral("Die Verfügbarkeit wird im Filter immer mit UND verknüpft!"));
    return r;
}

// Overwrites an existing file, one UTF-8 line per condition. True means that every byte was
// accepted and flushed; an empty list gives an empty file and also true.
bool SaveFilterFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

// Returns nullopt only if the file cannot be opened; an empty file gives an empty list.
std::optional<QStringList> LoadFilterFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Files of older installations are in Windows-1252: UTF-8 only when the bytes are.
    const QByteArray bytes = file.readAll();
    // The error flag is known only after decoding. A lone byte FC, "ü" in Windows-1252, is invalid
    // UTF-8 and sends the whole file through the second decoder.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1252").decode(bytes);
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Accepts CRLF and plain LF alike. Blank lines are dropped, among them the empty piece
        // after the final line break.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

}  // namespace vx::articles
