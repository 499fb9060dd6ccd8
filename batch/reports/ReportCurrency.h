#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::batch::reports {

struct ReportTable;

// Converts a report's amounts into the client's currency. A currency that cannot be converted
// shows its box once per report and adds one error row; its records stay out of every sum.
class ReportCurrency {
public:
    ReportCurrency(db::Table& waehrungen, QString mandantWaehrung, int decimals)
        : waehrungen_(waehrungen), to_(std::move(mandantWaehrung)), decimals_(decimals) {}

    // Nothing when `from` cannot be converted; the first time also the box and the error row.
    std::optional<double> convert(const QString& from, double amount, ReportTable& report);

private:
    db::Table& waehrungen_;
    QString to_;
    int decimals_;
    QSet<QString> failed_;
};

}  // namespace vx::batch::reports
