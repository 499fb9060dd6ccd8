/*
 * Adds up a month's cash movements and reads the book's balance, both as whole numbers of the
 * smallest currency unit. Each reading uses a cursor of its own, so the row and range of the
 * shared cash table stay put. Without that table the results are zero.
 */
#include "accounting/records/KasseSummen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <QDate>
#include <cmath>
#include <memory>

namespace vx::accounting::records {

qint64 KasseEinheiten(double betrag, int stellen) {
    // The product can lie just under the whole number: 19.99 * 100 is 1998.999… in a double, which
    // a plain cast would cut to 1998, while llround gives 1999.
    return qint64(std::llround(core::RundeWert(stellen, betrag) * std::pow(10.0, stellen)));
}

KassenSummen KasseMonatsSummen(TDatenModul& dm, int jahr, int monat) {
    KassenSummen s;
    if (!dm.TKasse || monat < 1 || monat > 12)
        return s;
    const int stellen = dm.Mandant.NachKommaWaehrung;
    const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TKasse);
    const QDate von(jahr, monat, 1);
    t->setIndexName(QStringLiteral("DatumIdx"));
    t->setRange({von}, {von.addMonths(1).addDays(-1)});
    db::Field& art = t->fieldByName(QStringLiteral("BuchungsArt"));
    db::Field& betrag = t->fieldByName(QStringLiteral("Betrag"));
    for (t->first(); !t->eof(); t->next()) {
        const qint64 e = KasseEinheiten(betrag.asFloat(), stellen);
        (art.asInteger() < 0 ? s.ausgang : s.eingang) += e;
        ++s.eintraege;
    }
    return s;
}

qint64 KasseStandEinheiten(TDatenModul& dm) {
    if (!dm.TKasse)
        return 0;
    const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TKasse);
    // No index or range is set here, because the end in date order need not be the entry recorded
    // last.
    t->last();
    return t->isEmpty() ? 0
                        : KasseEinheiten(t->fieldByName(QStringLiteral("Saldo")).asFloat(),
                                         dm.Mandant.NachKommaWaehrung);
}

}  // namespace vx::accounting::records
