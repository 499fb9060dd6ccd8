#include "shell/lists/VatRates.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"

namespace vx::shell {

std::optional<double> MwStSatz(db::Table& mwstSaetze, int id, const QDate& datum) {
    const QVariantList row = mwstSaetze.lookup(QStringLiteral("ID"), {id},
                                               QStringLiteral("AbDatum;MwStSatzAlt;MwStSatzNeu"));
    if (row.isEmpty())
        return std::nullopt;
    const QDate ab = row[0].toDate();
    if (!ab.isValid() || !datum.isValid() || ab > datum)
        return row[1].toDouble();
    return row[2].toDouble();
}

double LoadMwStSatz(db::Table& mwstSaetze, int id, const QDate& datum) {
    if (const std::optional<double> satz = MwStSatz(mwstSaetze, id, datum))
        return *satz;
    core::ReportError(QStringLiteral("LoadMwStSatz"), QString::number(id),
                      QStringLiteral("MwSt-Kennung %1 nicht gefunden!").arg(id));
    return 0;
}

double LoadMwStSatz(int id, const QDate& datum) {
    return LoadMwStSatz(*DatenModul()->TMwStSaetze, id, datum);
}

}  // namespace vx::shell
