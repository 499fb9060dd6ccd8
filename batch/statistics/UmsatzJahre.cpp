/*
 * Sums the turnover table into one row per year and keeps the rows that the year grid, the chart
 * and the export read. UmsatzJahrLesen computes a year from the records, AddYear appends it when
 * its total is not zero, and JahrHinzufuegen first steps one year back. Added this way, the rows
 * stand newest first.
 */
#include "batch/statistics/UmsatzJahre.h"

#include "batch/reports/ReportTable.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <memory>

namespace vx::batch::statistics {

QString UmsatzArtName(int art) {
    return art == 2 ? QStringLiteral("Lieferanten") : QStringLiteral("Kunden");
}

UmsatzJahr UmsatzJahrLesen(TDatenModul& dm, int art, int jahr, const QDate& heute) {
    UmsatzJahr z;
    z.jahr = jahr;
    std::unique_ptr<db::Table> own;
    db::Table& u = core::ownCursor(own, *dm.TUmsatz);
    u.setIndexName(QStringLiteral("UmsatzIdx"));
    u.setRange({art, jahr}, {art, jahr});
    for (u.first(); !u.eof(); u.next())
        for (int m = 0; m < 12; ++m)
            z.monate[std::size_t(m)] +=
                reports::toCents(u.fieldByName(QStringLiteral("Monat%1").arg(m + 1)).asFloat());
    for (qint64 m : z.monate)
        z.summe += m;
    // On 15 March 2024 this gives 12 for 2023, 2 for 2024 and 0 for 2025; in January the current
    // year has 0 too.
    const int gezaehlt = jahr < heute.year() ? 12 : jahr == heute.year() ? heute.month() - 1 : 0;
    qint64 teil = 0;
    for (int m = 0; m < gezaehlt; ++m)
        teil += z.monate[std::size_t(m)];
    // With 100, 200 and 60 in January to March the total is 360, but the average taken in March is
    // 300 / 2 = 150.
    z.schnitt = gezaehlt > 0 ? reports::fromCents(teil) / gezaehlt : 0.0;
    return z;
}

UmsatzJahre::UmsatzJahre(TDatenModul& dm, int art, const QDate& heute)
    : dm_(dm), art_(art), heute_(heute), letztesJahr_(heute.year()) {}

bool UmsatzJahre::AddYear(int jahr) {
    const UmsatzJahr z = UmsatzJahrLesen(dm_, art_, jahr, heute_);
    if (z.summe == 0) {
        // The form asks for the year again while its grid is empty; the remembered year keeps the
        // message from coming back.
        if (gewarnt_ != jahr)
            ui::showError(QStringLiteral("Keine ") + name() +
                          QStringLiteral("-Umsätze für das Jahr ") + QString::number(jahr) +
                          QStringLiteral(" vorhanden!"));
        gewarnt_ = jahr;
        return false;
    }
    zeilen_.push_back(z);
    return true;
}

bool UmsatzJahre::JahrHinzufuegen() {
    // The step stays even when that year has no turnover, so the next call tries the year before
    // it.
    --letztesJahr_;
    return AddYear(letztesJahr_);
}

QString UmsatzJahre::ExportName() const {
    if (zeilen_.empty())
        return {};
    QString name = QStringLiteral("Umsatz ") + QString::number(zeilen_.front().jahr);
    if (zeilen_.size() > 1)
        name += u'-' + QString::number(zeilen_.back().jahr);
    return name;
}

}  // namespace vx::batch::statistics
