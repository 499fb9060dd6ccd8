#include "batch/reports/ReportCurrency.h"

#include "articles/CurrencyConversion.h"
#include "batch/reports/ReportTable.h"
#include "platform/ui/DialogService.h"

namespace vx::batch::reports {

std::optional<double> ReportCurrency::convert(const QString& from, double amount,
                                              ReportTable& report) {
    if (failed_.contains(from))
        return std::nullopt;
    QString error;
    const std::optional<double> result =
        articles::WaehrungUmrechnen(waehrungen_, from, to_, amount, decimals_, error);
    if (result)
        return result;
    failed_.insert(from);
    ui::showError(error);
    QString row = error;
    while (row.endsWith(u'!'))
        row.chop(1);
    // Unclipped, so the long text neither widens the first column nor is cut by it.
    report.addRow(kUnclipped + QStringLiteral("FEHLER: ") + row + u'!');
    return std::nullopt;
}

}  // namespace vx::batch::reports
