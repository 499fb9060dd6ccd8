/*
 * Works out which of an article's five price columns count as its own and sorts those of one code
 * by quantity. The mask from EigeneStaffelSpalten, or from the memo that caches it per scheme, is
 * what StaffelnSortieren takes as `eigene`. The sort reads and writes the current record through
 * column() and neither opens an edit nor posts.
 */
#include "articles/PriceColumns.h"

#include "platform/db/Field.h"
#include "platform/db/FieldsByName.h"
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

// The column fields, kind by kind: the names of kind `a`, column n, stand at a * 5 + n - 1.
std::vector<QString> spaltenNamen() {
    // The order must match enum Art, whose values index this list.
    constexpr const char* stamm[kArten] = {"StaffelCode", "StaffelMenge", "StaffelPreis",
                                           "NeuStaffelPreis", "StaffelEinheitIDa"};
    std::vector<QString> out;
    for (int a = 0; a < kArten; ++a)
        for (int i = 1; i <= 5; ++i)
            out.push_back(QString::fromLatin1(stamm[a]) + QString::number(i));
    return out;
}

db::Field& column(db::Table& t, Art art, int n) {
    // Preis in column 3 gives 2 * 5 + 2 = 12, "StaffelPreis3". n starts at 1; a 0 would reach into
    // the kind before.
    static db::FieldsByName felder(spaltenNamen());
    return felder(t, size_t(art) * 5 + size_t(n - 1));
}

// The fields that move with a column's quantity.
constexpr Art kMoving[] = {Menge, Preis, NeuPreis, Einheit};

// As asInteger() and asFloat(): every save reads the five codes twice, mostly blank, and the
// general conversion of QVariant costs more than the read.
template <typename T>
T priceColumnsWert(const db::Field& f) {
    const QVariant v = f.value();
    const int kind = db::codec::kindOf(v);
    if (kind == QMetaType::UnknownType)
        return 0;
    // The direct cast is valid only when the stored type is exactly T; an int read as double must
    // be converted.
    return kind == qMetaTypeId<T>() ? *static_cast<const T*>(v.constData()) : v.value<T>();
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
    // Codes 0, 3, 0, 0, 7 give true, false, true, true, false; a null code converts to 0 and
    // counts as own.
    for (int i = 0; i < 5; ++i)
        own[i] = codes[i].toInt() == 0;
    return own;
}

EigeneSpalten EigeneSpaltenMemo::operator()(db::Table& artikel, db::Table& preisfindung) {
    const QString scheme = artikel.fieldByName(QStringLiteral("PreisFindungIDa")).asString();
    if (scheme.isEmpty())
        return kAlleSpalten;
    const quint64 stamp = preisfindung.currentStamp();
    // The size test bounds the cache: past 1024 schemes it starts afresh, even if this scheme was
    // known.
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
        if (eigene[n - 1] && priceColumnsWert<int>(column(t, Code, n)) == code &&
            priceColumnsWert<double>(column(t, Menge, n)) > 0.009)
            cols.push_back(n);
    }
    // Also keeps size() - 1 below from wrapping around for an empty list.
    if (cols.size() < 2)
        return;
    const auto menge = [&](size_t i) {
        return priceColumnsWert<double>(column(t, Menge, cols[i]));
    };
    // Bubble sort over the chosen columns: quantities 50, 10, 20 in columns 1, 3, 4 become 10, 20,
    // 50 after the first pass, and columns 2 and 5 are untouched.
    for (size_t pass = cols.size() - 1; pass >= 1; --pass) {
        for (size_t j = 0; j < pass; ++j) {
            // The strict comparison leaves equal quantities in place, which makes the sort stable.
            if (!(menge(j + 1) < menge(j)))
                continue;
            // The code needs no swap, since the chosen columns all hold the same one.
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
