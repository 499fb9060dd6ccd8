/*
 * Turns the conditions of the address filter into text lines, the lines into one filter
 * expression, and applies that to the address table. AddressValueKind decides where a condition's
 * value comes from, BuildFilterLine writes the line, and ApplyFilterList uses FilterExpression and
 * checks the result before anything is changed.
 */
#include "addresses/filter/AddressFilterBuilder.h"

#include "addresses/keywords/KeywordRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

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
    // With its switch off the identifier counts as a plain value and is typed as text.
    if (fieldName == QLatin1String("Kennung1IDa"))
        return kennung1L ? 14 : 0;
    if (fieldName == QLatin1String("Kennung2IDa"))
        return kennung2L ? 15 : 0;
    return 0;
}

int inputListKind(int valueKind) {
    switch (valueKind) {
        case 3:
            return 2;
        case 4:
            return 4;
        case 5:
            return 9;
        case 7:
            return 7;
        case 8:
            return 6;
        case 10:
            return 3;
        case 14:
            return 20;
        case 15:
            return 21;
        default:
            return 0;
    }
}

std::optional<QString> BuildFilterLine(const AddressFilterCondition& c, const QString& connector) {
    // listValue stays unset for kind 0, which leaves the edit text as the value. A list field with
    // no row chosen gets a quoted empty string instead.
    core::FilterLineCondition line{c.feld, c.typ, c.op, std::nullopt, c.text, c.jaNein};
    if (c.kind == 13)
        line.listValue = filterQuoted(QString::number(c.preisStaffel));
    else if (c.kind > 0)
        line.listValue = filterQuoted(c.key.value_or(QString()));
    return core::buildFilterLine(line, connector);
}

QString FilterExpression(const QStringList& lines, const db::Table& adressen) {
    QString expr;
    for (int i = 0; i < lines.size(); ++i) {
        QString s = lines[i];
        if (i > 0) {
            const bool und = s.startsWith(QLatin1String("und"));
            expr += und ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            // "und" with its blank is 4 characters, "oder" with its blank 5, so each line after
            // the first has to start with one of the two. The first line is taken whole.
            s = s.mid(und ? 4 : 5);
        }
        const core::FilterLineParts p = core::splitFilterLine(s);
        const db::Field* f = adressen.findField(p.feld);
        // A name the table does not have gives a null field and is treated as not Float.
        expr += core::filterLineTerm(p, f && f->dataType() == db::FieldType::Float);
    }
    return expr;
}

bool ApplyFilterList(TDatenModul& dm, KeywordRules& keywords, const QStringList& lines,
                     int keyword) {
    db::Table& adressen = *dm.TAdressen;
    const QString expr = FilterExpression(lines, adressen);
    // Only the grammar's fields, operators and literals reach the table.
    try {
        // Built just for its check: it throws on a line it cannot read, before the keyword or the
        // table's filter has been touched.
        db::Filter(expr, db::filterFieldsOf(adressen.definition()));
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    keywords.setStichwortFilterID(keyword);
    adressen.setFilter(expr);
    // A keyword without any lines still needs filtering switched on.
    adressen.setFiltered(!expr.isEmpty() || keyword != 0);
    return true;
}

}  // namespace vx::addresses
