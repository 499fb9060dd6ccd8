/*
 * Copies the current record of a price scheme into a plain PreisSchema. The result holds no
 * reference to the table, so it stays usable after the cursor has moved on.
 */
#include "articles/mass/PreisSchema.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QString>

namespace vx::articles {

namespace {

// Empty and zero stay distinct: an empty factor gives nothing, a stored 0 gives 0. A field the
// table does not have also counts as empty.
PreisSchema::Wert preisSchemaWert(db::Table& t, const QString& name) {
    const db::Field* f = t.findField(name);
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}

// Unlike the values above, codes and bases are read through a reference to the field, so their
// columns have to exist.
int preisSchemaZahl(db::Table& t, const QString& name) {
    return t.fieldByName(name).asInteger();
}

}  // namespace

PreisSchema PreisSchema::lesen(db::Table& s) {
    PreisSchema p;
    p.basisNetto = preisSchemaZahl(s, QStringLiteral("BasisNetto"));
    p.basisBrutto = preisSchemaZahl(s, QStringLiteral("BasisBrutto"));
    p.faktorNetto = preisSchemaWert(s, QStringLiteral("FaktorNetto"));
    p.betragNetto = preisSchemaWert(s, QStringLiteral("BetragNetto"));
    p.faktorBrutto = preisSchemaWert(s, QStringLiteral("FaktorBrutto"));
    p.betragBrutto = preisSchemaWert(s, QStringLiteral("BetragBrutto"));
    for (int n = 1; n <= 5; ++n) {
        // The field names count from 1 and the array from 0: Code3 and Menge3 go to spalten[2].
        Spalte& c = p.spalten[size_t(n - 1)];
        const QString nr = QString::number(n);
        c.code = preisSchemaZahl(s, QStringLiteral("Code") + nr);
        c.basis = preisSchemaZahl(s, QStringLiteral("Basis") + nr);
        c.menge = preisSchemaWert(s, QStringLiteral("Menge") + nr);
        c.faktor = preisSchemaWert(s, QStringLiteral("Faktor") + nr);
        c.betrag = preisSchemaWert(s, QStringLiteral("Betrag") + nr);
    }
    return p;
}

}  // namespace vx::articles
