#include "articles/mass/PreisSchema.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QString>

namespace vx::articles {

namespace {

PreisSchema::Wert wert(db::Table& t, const QString& name) {
    const db::Field* f = t.findField(name);
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}

int zahl(db::Table& t, const QString& name) {
    return t.fieldByName(name).asInteger();
}

}  // namespace

PreisSchema PreisSchema::lesen(db::Table& s) {
    PreisSchema p;
    p.basisNetto = zahl(s, QStringLiteral("BasisNetto"));
    p.basisBrutto = zahl(s, QStringLiteral("BasisBrutto"));
    p.faktorNetto = wert(s, QStringLiteral("FaktorNetto"));
    p.betragNetto = wert(s, QStringLiteral("BetragNetto"));
    p.faktorBrutto = wert(s, QStringLiteral("FaktorBrutto"));
    p.betragBrutto = wert(s, QStringLiteral("BetragBrutto"));
    for (int n = 1; n <= 5; ++n) {
        Spalte& c = p.spalten[size_t(n - 1)];
        const QString nr = QString::number(n);
        c.code = zahl(s, QStringLiteral("Code") + nr);
        c.basis = zahl(s, QStringLiteral("Basis") + nr);
        c.menge = wert(s, QStringLiteral("Menge") + nr);
        c.faktor = wert(s, QStringLiteral("Faktor") + nr);
        c.betrag = wert(s, QStringLiteral("Betrag") + nr);
    }
    return p;
}

}  // namespace vx::articles
