/*
 * Rebuilds the open items table row by row while splitting amounts into net and VAT. The VAT rates
 * and the latest payment dates are first read into hashes; then replaceTable calls splitOpenItem
 * for the rows it copies, which looks both up in memory. The item type decides the work: type V
 * gets its amounts split, and settled items of type O get a payment date.
 */
#include "updater/OpenItemSplit.h"

#include "updater/TableRebuild.h"
#include "updater/UpdaterSql.h"
#include "updater/VatSplit.h"

#include "platform/db/Database.h"

#include <QHash>
#include <optional>

namespace vx::updater {

namespace {

struct VatRate {
    double alt = 0;
    QString abDatum;  // ISO date; empty: the new rate never applies
    double neu = 0;
};

// The VAT rates of one unit by key.
class VatRates {
public:
    void load(const UpdaterSql& sql, const QString& store) {
        sql.each(QStringLiteral("SELECT ID, MwStSatzAlt, AbDatum, MwStSatzNeu FROM %1")
                     .arg(UpdaterSql::qualified(store, QStringLiteral("MwStSaetze"))),
                 {}, [&](const std::vector<QVariant>& r) {
                     rates_.insert(r[0].toLongLong(),
                                   VatRate{r[1].toDouble(), r[2].toString(), r[3].toDouble()});
                 });
    }
    // The rate of `key` valid on `date`; none for an empty or unknown key.
    std::optional<double> FindMwStSatz(const QVariant& key, const QVariant& date) const {
        // The key is checked before conversion, since a null would turn into key 0 and could hit a
        // real rate.
        if (key.isNull())
            return std::nullopt;
        const auto it = rates_.constFind(key.toLongLong());
        if (it == rates_.constEnd())
            return std::nullopt;
        const QString on = date.toString();
        // ISO dates sort as text, and the start day itself counts. With 16 before and 19 from
        // 2007-01-01, the date 2006-12-31 gives 16 and 2007-01-01 gives 19. An empty document date
        // gives the old rate.
        if (!it->abDatum.isEmpty() && !on.isEmpty() && it->abDatum <= on)
            return it->neu;
        return it->alt;
    }

private:
    QHash<qlonglong, VatRate> rates_;
};

// The latest payment date of each open item that payments were booked to.
QHash<qlonglong, QString> latestPayments(const UpdaterSql& sql, const QString& store) {
    QHash<qlonglong, QString> out;
    // Blank dates are filtered out, so an item with only undated payments has no entry here;
    // grouping gives one row per item.
    sql.each(QStringLiteral("SELECT b.OffenePostenID, MAX(z.Datum) FROM %1 b JOIN %2 z ON z.ID = "
                            "b.ZahlungID WHERE z.Datum IS NOT NULL AND z.Datum <> '' GROUP BY "
                            "b.OffenePostenID")
                 .arg(UpdaterSql::qualified(store, QStringLiteral("ZahlungBuchungen")),
                      UpdaterSql::qualified(store, QStringLiteral("Zahlungen"))),
             {}, [&](const std::vector<QVariant>& r) {
                 out.insert(r[0].toLongLong(), r[1].toString());
             });
    return out;
}

bool filled(const QVariant& v) {
    return !v.isNull() && !v.toString().isEmpty();
}

// Reads the old row through r.old and writes the new one through r[...], so the order of the
// assignments does not affect what is read.
void splitOpenItem(CopyRow& r, const VatRates& rates, const QHash<qlonglong, QString>& paid) {
    const QVariant key = r.old(QStringLiteral("MwStSatzID"));
    if (!key.isNull())
        r[QStringLiteral("MwStSatzID1")] = key;
    r[QStringLiteral("Verwendungszweck")] = 0;
    const QString art = r.old(QStringLiteral("OPArt")).toString();
    if (art == QLatin1String("V")) {
        const std::optional<double> rate =
            rates.FindMwStSatz(key, r.old(QStringLiteral("BelegDatum")));
        // A null or zero FiBuSplitt means the item is unsplit and its amount stands in Betrag;
        // from 1 on the first part stands in Betrag1.
        const bool split = r.old(QStringLiteral("FiBuSplitt")).toInt() >= 1;
        const QVariant gross = r.old(split ? QStringLiteral("Betrag1") : QStringLiteral("Betrag"));
        // Without a known rate the whole amount goes to net and MwSt1 is not set; a missing amount
        // stays null.
        if (!rate || gross.isNull()) {
            r[QStringLiteral("Netto1")] = gross;
        } else {
            const NetAndVat s = splitGross(gross.toDouble(), *rate, !split);
            r[QStringLiteral("Netto1")] = s.netto;
            r[QStringLiteral("MwSt1")] = s.mwst;
        }
        if (split) {
            // The further parts were booked without VAT.
            for (int n = 2; n <= 5; ++n) {
                // A null part is skipped, leaving its net column unassigned.
                const QVariant part = r.old(QStringLiteral("Betrag") + QString::number(n));
                if (!part.isNull())
                    r[QStringLiteral("Netto") + QString::number(n)] = part;
            }
        } else {
            // An unsplit item now counts as having one part, matching the Netto1 just filled.
            r[QStringLiteral("FiBuSplitt")] = 1;
        }
    } else if (art == QLatin1String("O") &&
               r.old(QStringLiteral("Status")).toString() == QLatin1String("E") &&
               filled(r.old(QStringLiteral("Valuta")))) {
        const auto it = paid.constFind(r.old(QStringLiteral("ID")).toLongLong());
        // An item without a dated payment gets no date here.
        if (it != paid.constEnd())
            r[QStringLiteral("BezahltDatum")] = *it;
    }
}

}  // namespace

void rebuildOpenItems(db::Database& db, const QString& folder, const QString& vatFolder,
                      const db::TableDef& final) {
    // Both lookups are complete before the table is replaced; the row callback holds them by
    // reference, and they outlive the call.
    const UpdaterSql sql(db.handle());
    VatRates rates;
    rates.load(sql, db.storeOf(vatFolder, false));
    const QHash<qlonglong, QString> paid = latestPayments(sql, db.storeOf(folder, false));
    replaceTable(db, folder, QStringLiteral("OffenePosten"), final,
                 [&](CopyRow& r) { splitOpenItem(r, rates, paid); }, QStringLiteral("OPNeu"),
                 {QStringLiteral("Fehler beim Löschen der OffenePosten-Altdateien"),
                  QStringLiteral("Fehler beim Umbenennen der OffenePosten-Neudateien")});
}

}  // namespace vx::updater
