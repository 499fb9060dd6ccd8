/*
 * Computes five totals of a turnover row from its quantity and amount fields and hooks that
 * computation to a cursor. addTurnoverTotals creates the fields first and then registers
 * TArtikelUmsatzCalcFields, which fills them. Both go by the names in kTotals.
 */
#include "articles/ArticleTurnover.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <initializer_list>

namespace vx::articles {

namespace {

// The sum of the `plus` fields less the `minus` fields.
double total(db::Table& t, std::initializer_list<const char*> plus,
             std::initializer_list<const char*> minus) {
    double v = 0;
    for (const char* name : plus)
        v += t.fieldByName(QString::fromLatin1(name)).asFloat();
    for (const char* name : minus)
        v -= t.fieldByName(QString::fromLatin1(name)).asFloat();
    return v;
}

// The order pairs each name with the value at the same position in TArtikelUmsatzCalcFields, so a
// change here needs the same change there.
constexpr const char* kTotals[] = {"Abgang", "Verkauft", "Widerruf", "Abschreibung", "Umsatz"};

}  // namespace

void TArtikelUmsatzCalcFields(db::Table& t) {
    // Written-off quantities leave the second total and enter the fourth: RMenge 10, RMengeAS 2
    // and GMenge 3, the rest 0, give Verkauft 5 and Abschreibung 2.
    const double values[] = {
        total(t, {"LMenge", "LMengeBG"}, {"LMengeGS", "LMengeGSBG"}),
        total(
            t, {"RMenge", "RMengeBG"},
            {"RMengeAS", "GMenge", "GMengeBG", "GMengeWR", "GMengeWRBG", "GMengeAS", "GMengeASBG"}),
        total(t, {"GMengeWR", "GMengeWRBG"}, {}),
        total(t, {"RMengeAS", "GMengeAS", "GMengeASBG"}, {}),
        total(t, {"RUmsatz", "RUmsatzBG"},
              {"GUmsatz", "GUmsatzBG", "GUmsatzWR", "GUmsatzWRBG", "GUmsatzAS", "GUmsatzASBG",
               "GUmsatzPN", "GUmsatzPNBG"}),
    };
    for (int i = 0; i < 5; ++i)
        t.fieldByName(QString::fromLatin1(kTotals[i])).setValue(values[i]);
}

void addTurnoverTotals(db::Table& t, const char* rule) {
    for (const char* name : kTotals) {
        // A field that already exists keeps its type and display format.
        if (!t.findField(QString::fromLatin1(name))) {
            db::Field& f = t.addCalculatedField(QString::fromLatin1(name), db::FieldType::Float);
            f.setDisplayFormat(QStringLiteral("#,###,##0.00"));
        }
    }
    t.onCalcFields.add(QString::fromLatin1(rule), db::RulePhase::Check, &TArtikelUmsatzCalcFields);
}

}  // namespace vx::articles
