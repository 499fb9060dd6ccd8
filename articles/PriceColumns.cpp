#include "articles/PriceColumns.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace vx::articles {

namespace {

db::Field& column(db::Table& t, const char* name, int n) {
    return t.fieldByName(QString::fromLatin1(name) + QString::number(n));
}

// The fields that move with a column's quantity.
constexpr const char* kMoving[] = {"StaffelMenge", "StaffelPreis", "NeuStaffelPreis",
                                   "StaffelEinheitIDa"};

}  // namespace

EigeneSpalten EigeneStaffelSpalten(db::Table& artikel, db::Table& preisfindung) {
    const QString scheme = artikel.fieldByName(QStringLiteral("PreisFindungIDa")).asString();
    if (scheme.isEmpty())
        return kAlleSpalten;
    const QVariantList codes = preisfindung.lookup(QStringLiteral("IDa"), {scheme},
                                                   QStringLiteral("Code1;Code2;Code3;Code4;Code5"));
    if (codes.isEmpty())
        return kAlleSpalten;
    EigeneSpalten own{};
    for (int i = 0; i < 5; ++i)
        own[i] = codes[i].toInt() == 0;
    return own;
}

void StaffelnSortieren(db::Table& t, int code, const EigeneSpalten& eigene) {
    std::vector<int> cols;
    for (int n = 1; n <= 5; ++n) {
        if (eigene[n - 1] && column(t, "StaffelCode", n).asInteger() == code &&
            column(t, "StaffelMenge", n).asFloat() > 0.009)
            cols.push_back(n);
    }
    if (cols.size() < 2)
        return;
    const auto menge = [&](size_t i) { return column(t, "StaffelMenge", cols[i]).asFloat(); };
    for (size_t pass = cols.size() - 1; pass >= 1; --pass) {
        for (size_t j = 0; j < pass; ++j) {
            if (!(menge(j + 1) < menge(j)))
                continue;
            for (const char* name : kMoving) {
                db::Field& a = column(t, name, cols[j]);
                db::Field& b = column(t, name, cols[j + 1]);
                const QVariant va = a.value();
                a.setValue(b.value());
                b.setValue(va);
            }
        }
    }
}

}  // namespace vx::articles
