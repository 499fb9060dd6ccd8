#include "articles/PriceColumns.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/ValueCodec.h"

#include <QVariant>
#include <array>
#include <utility>
#include <vector>

namespace vx::articles {

namespace {

// The column fields by kind, named once: every save sorts the columns.
enum Art { Code, Menge, Preis, NeuPreis, Einheit, kArten };

const QString& spaltenName(Art art, int n) {
    static const auto namen = [] {
        constexpr const char* stamm[kArten] = {"StaffelCode", "StaffelMenge", "StaffelPreis",
                                               "NeuStaffelPreis", "StaffelEinheitIDa"};
        std::array<std::array<QString, 5>, kArten> out;
        for (int a = 0; a < kArten; ++a)
            for (int i = 0; i < 5; ++i)
                out[size_t(a)][size_t(i)] = QString::fromLatin1(stamm[a]) + QString::number(i + 1);
        return out;
    }();
    return namen[size_t(art)][size_t(n - 1)];
}

// The column fields of a table, looked up once per field list (see Table::layoutStamp).
struct Spalten {
    quint64 stamp = 0;
    std::array<std::array<db::Field*, 5>, kArten> felder{};
};

db::Field& column(db::Table& t, Art art, int n) {
    static Spalten known;
    if (known.stamp != t.layoutStamp()) {
        Spalten neu;
        for (int a = 0; a < kArten; ++a)
            for (int i = 1; i <= 5; ++i)
                neu.felder[size_t(a)][size_t(i - 1)] = t.findField(spaltenName(Art(a), i));
        neu.stamp = t.layoutStamp();
        known = neu;
    }
    db::Field* f = known.felder[size_t(art)][size_t(n - 1)];
    return f ? *f : t.fieldByName(spaltenName(art, n));  // a missing one is refused as before
}

// The fields that move with a column's quantity.
constexpr Art kMoving[] = {Menge, Preis, NeuPreis, Einheit};

// As asInteger() and asFloat(): every save reads the five codes twice, mostly blank, and the
// general conversion of QVariant costs more than the read.
int ganzzahl(const db::Field& f) {
    const QVariant v = f.value();
    const int kind = db::codec::kindOf(v);
    if (kind == QMetaType::UnknownType)
        return 0;
    return kind == QMetaType::Int ? *static_cast<const int*>(v.constData()) : v.toInt();
}

double zahl(const db::Field& f) {
    const QVariant v = f.value();
    const int kind = db::codec::kindOf(v);
    if (kind == QMetaType::UnknownType)
        return 0;
    return kind == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
}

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

EigeneSpalten EigeneSpaltenMemo::operator()(db::Table& artikel, db::Table& preisfindung) {
    const QString scheme = artikel.fieldByName(QStringLiteral("PreisFindungIDa")).asString();
    if (scheme.isEmpty())
        return kAlleSpalten;
    const quint64 stamp = preisfindung.currentStamp();
    if (table_ != &preisfindung || stamp_ != stamp || known_.size() > 1024) {
        known_.clear();
        table_ = &preisfindung;
        stamp_ = stamp;
    }
    const auto it = known_.constFind(scheme);
    if (it != known_.constEnd())
        return it.value();
    const EigeneSpalten own = EigeneStaffelSpalten(artikel, preisfindung);
    known_.insert(scheme, own);
    return own;
}

void StaffelnSortieren(db::Table& t, int code, const EigeneSpalten& eigene) {
    std::vector<int> cols;
    for (int n = 1; n <= 5; ++n) {
        if (eigene[n - 1] && ganzzahl(column(t, Code, n)) == code &&
            zahl(column(t, Menge, n)) > 0.009)
            cols.push_back(n);
    }
    if (cols.size() < 2)
        return;
    const auto menge = [&](size_t i) { return zahl(column(t, Menge, cols[i])); };
    for (size_t pass = cols.size() - 1; pass >= 1; --pass) {
        for (size_t j = 0; j < pass; ++j) {
            if (!(menge(j + 1) < menge(j)))
                continue;
            for (const Art art : kMoving) {
                db::Field& a = column(t, art, cols[j]);
                db::Field& b = column(t, art, cols[j + 1]);
                const QVariant va = a.value();
                a.setValue(b.value());
                b.setValue(va);
            }
        }
    }
}

}  // namespace vx::articles
