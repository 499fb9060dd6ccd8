#include "addresses/filter/AddressFilterBuilder.h"

#include "addresses/keywords/KeywordRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

using db::FieldType;

namespace {

const char* const kOperatoren[AddressFilterOperatorCount] = {"=",  "<>", "<", ">",
                                                             "<=", ">=", "ist leer",
                                                             "ist nicht leer"};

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

QString filterOperatorText(int op) {
    return op >= 0 && op < AddressFilterOperatorCount ? QString::fromUtf8(kOperatoren[op])
                                                      : QString();
}

int AddressValueKind(const QString& fieldName, bool kennung1L, bool kennung2L) {
    static const struct {
        const char* field;
        int kind;
    } kinds[] = {{"AnredeIDa", 1},
                 {"LandIDa", 2},
                 {"BundeslandIDa", 3},
                 {"GruppeIDa", 4},
                 {"StatusIDa", 5},
                 {"MitarbeiterID", 6},
                 {"ErfasstBenutzerID", 6},
                 {"GeaendertBenutzerID", 6},
                 {"TourIDa", 7},
                 {"BrancheIDa", 8},
                 {"WaehrungIDa", 9},
                 {"SpracheIDa", 10},
                 {"KundenZahlBedIDa", 11},
                 {"LieferantenZahlBedIDa", 11},
                 {"KundenLieferBedIDa", 12},
                 {"LieferantenLieferBedIDa", 12},
                 {"PreisStaffel", 13}};
    for (const auto& k : kinds)
        if (fieldName == QLatin1String(k.field))
            return k.kind;
    if (fieldName == QLatin1String("Kennung1IDa"))
        return kennung1L ? 14 : 0;
    if (fieldName == QLatin1String("Kennung2IDa"))
        return kennung2L ? 15 : 0;
    return 0;
}

int inputListKind(int valueKind) {
    switch (valueKind) {
        case 3: return 2;
        case 4: return 4;
        case 5: return 9;
        case 7: return 7;
        case 8: return 6;
        case 10: return 3;
        case 14: return 20;
        case 15: return 21;
        default: return 0;
    }
}

QString filterQuoted(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

std::optional<QString> BuildFilterLine(const AddressFilterCondition& c, const QString& connector) {
    const bool jaNein = c.kind == 0 && c.typ == FieldType::Boolean;
    if (jaNein && c.op != OpGleich && c.op != OpUngleich) {
        ui::showError(QStringLiteral("Ungültiger Operator für einen Ja/Nein-Typ!"));
        return std::nullopt;
    }
    QString line = connector.isEmpty() ? QString() : connector + QLatin1Char(' ');
    line += c.feld + QLatin1Char(' ') + filterOperatorText(c.op);
    if (c.op > OpGroesserGleich)
        return line;
    const QString blank = QStringLiteral(" ");
    if (c.kind == 13)
        return line + blank + filterQuoted(QString::number(c.preisStaffel));
    if (c.kind > 0)
        return line + blank + filterQuoted(c.key.value_or(QString()));
    if (jaNein) {
        static const char* const werte[] = {"1", "0", "Null"};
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
    if (index == 0 && !lines.isEmpty()) {
        const qsizetype blank = lines[0].indexOf(QLatin1Char(' '));
        lines[0] = blank < 0 ? QString() : lines[0].mid(blank + 1);
    }
}

QString FilterExpression(const QStringList& lines, const db::Table& adressen) {
    QString expr;
    for (int i = 0; i < lines.size(); ++i) {
        QString s = lines[i];
        if (i > 0) {
            const bool und = s.startsWith(QLatin1String("und"));
            expr += und ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            s = s.mid(und ? 4 : 5);
        }
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        const QString feld = blank < 0 ? s : s.left(blank);
        s = blank < 0 ? QString() : s.mid(blank + 1);
        if (s == QLatin1String("ist leer")) {
            expr += feld + QStringLiteral("=Null");
        } else if (s == QLatin1String("ist nicht leer")) {
            expr += QStringLiteral("NOT ") + feld + QStringLiteral("=Null");
        } else {
            const qsizetype next = s.indexOf(QLatin1Char(' '));
            const QString op = next < 0 ? s : s.left(next);
            QString wert = next < 0 ? QString() : s.mid(next + 1);
            const db::Field* f = adressen.findField(feld);
            if (f && f->dataType() == FieldType::Float && wert.contains(QLatin1Char(',')))
                wert = filterQuoted(wert);
            expr += feld + op + wert;
        }
    }
    return expr;
}

bool ApplyFilterList(TDatenModul& dm, KeywordRules& keywords, const QStringList& lines,
                     int keyword) {
    db::Table& adressen = *dm.TAdressen;
    const QString expr = FilterExpression(lines, adressen);
    // Only the grammar's fields, operators and literals reach the table.
    try {
        db::Filter(expr, db::filterFieldsOf(adressen.definition()));
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    keywords.setStichwortFilterID(keyword);
    adressen.setFilter(expr);
    adressen.setFiltered(!expr.isEmpty() || keyword != 0);
    return true;
}

}  // namespace vx::addresses
