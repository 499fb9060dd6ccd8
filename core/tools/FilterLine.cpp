/*
 * Writes filter conditions as text lines, takes such lines apart again and turns them into terms
 * of a filter text. buildFilterLine puts one blank between connector, field, operator and value,
 * and splitFilterLine cuts at exactly these blanks, so the two must keep to the same layout.
 * splitFilterLine does not look for a connector: it takes the first word as the field. Its result
 * is what filterLineTerm works on.
 */
#include "core/tools/FilterLine.h"

#include "platform/ui/DialogService.h"

namespace vx::core {

namespace {

using db::FieldType;

// Indexed by FilterLineOperator, so the order here must follow that enum.
const char* const kOperatoren[LineOperatorCount] = {"=",  "<>", "<",        ">",
                                                    "<=", ">=", "ist leer", "ist nicht leer"};

// Types whose value goes into the line as typed.
bool typedAsIs(FieldType t) {
    switch (t) {
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::AutoInc:
        case FieldType::Float:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
        case FieldType::Memo:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString filterLineOperatorText(int op) {
    return op >= 0 && op < LineOperatorCount ? QString::fromUtf8(kOperatoren[op]) : QString();
}

int filterLineOperatorIndex(const QString& symbol) {
    // Stops before the two operators made of words, so "ist leer" gives -1.
    for (int i = 0; i <= LineGroesserGleich; ++i)
        if (symbol == QLatin1String(kOperatoren[i]))
            return i;
    return -1;
}

QString filterQuoted(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

std::optional<QString> buildFilterLine(const FilterLineCondition& c, const QString& connector) {
    // A value from a list is written as it stands, so the operator limit for yes/no fields does
    // not apply to it.
    const bool jaNein = !c.listValue && c.typ == FieldType::Boolean;
    if (jaNein && c.op != LineGleich && c.op != LineUngleich) {
        ui::showError(QStringLiteral("Ungültiger Operator für einen Ja/Nein-Typ!"));
        return std::nullopt;
    }
    QString line = connector.isEmpty() ? QString() : connector + QLatin1Char(' ');
    line += c.feld + QLatin1Char(' ') + filterLineOperatorText(c.op);
    if (c.op > LineGroesserGleich)
        return line;
    const QLatin1Char blank(' ');
    if (c.listValue)
        return line + blank + *c.listValue;
    if (jaNein) {
        static const char* const werte[] = {"1", "0", "Null"};
        // qBound keeps the index inside the table: -1 writes 1, and 7 writes Null.
        return line + blank + QLatin1String(werte[qBound(0, c.jaNein, 2)]);
    }
    if (c.typ == FieldType::String)
        return line + blank + filterQuoted(c.text);
    if (typedAsIs(c.typ))
        return line + blank + c.text;
    return line;
}

void removeFilterLine(QStringList& lines, int index) {
    if (index < 0 || index >= lines.size())
        return;
    lines.removeAt(index);
    // The line that moves up now opens the filter and must not start with a connector: "und Ort =
    // 'Ulm'" becomes "Ort = 'Ulm'". The first word is cut unseen, so later lines need to have a
    // connector.
    if (index == 0 && !lines.isEmpty()) {
        const qsizetype blank = lines[0].indexOf(QLatin1Char(' '));
        lines[0] = blank < 0 ? QString() : lines[0].mid(blank + 1);
    }
}

FilterLineParts splitFilterLine(const QString& line) {
    FilterLineParts p;
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    p.complete = blank > 0;
    p.feld = blank < 0 ? line : line.left(blank);
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1);
    p.leer = rest == QLatin1String("ist leer");
    p.nichtLeer = rest == QLatin1String("ist nicht leer");
    // "Preis >= 10,5" gives field "Preis", symbol ">=" and value "10,5"; blanks inside the value
    // stay in it.
    const qsizetype next = rest.indexOf(QLatin1Char(' '));
    p.symbol = next < 0 ? rest : rest.left(next);
    p.wert = next < 0 ? QString() : rest.mid(next + 1);
    return p;
}

QString filterLineTerm(const FilterLineParts& p, bool floatField) {
    if (p.leer)
        return p.feld + QStringLiteral("=Null");
    if (p.nichtLeer)
        return QStringLiteral("NOT ") + p.feld + QStringLiteral("=Null");
    // "10,5" after ">=" becomes Preis>='10,5', while "10" stays bare. A value that already starts
    // with a quote is not quoted a second time.
    const bool komma =
        floatField && p.wert.contains(QLatin1Char(',')) && !p.wert.startsWith(QLatin1Char('\''));
    return p.feld + p.symbol + (komma ? filterQuoted(p.wert) : p.wert);
}

}  // namespace vx::core
