/*
 * Keeps amounts as whole hundredths and turns them into text when a cell is read.
 */
#include "batch/reports/ReportTable.h"

#include "core/tools/NumberText.h"

#include <cmath>

namespace vx::batch::reports {

QString ReportCell::shown() const {
    return cents ? core::FormatAmount(fromCents(*cents), 2) : text;
}

ReportRow& ReportTable::addRow(const QString& caption) {
    ReportRow& r = rows.emplace_back();
    r.caption = caption;
    r.cells.resize(std::size_t(cellCount()));
    return r;
}

QString ReportTable::text(std::size_t row, std::size_t column) const {
    // A row or cell out of range reads as empty text.
    if (row >= rows.size())
        return {};
    const ReportRow& r = rows[row];
    if (column == 0)
        return r.caption;
    return column - 1 < r.cells.size() ? r.cells[column - 1].shown() : QString();
}

// llround removes the binary remainder: 0.29 * 100.0 is slightly below 29, and a plain cast would
// give 28.
qint64 toCents(double amount) {
    return qint64(std::llround(core::RundeWert(2, amount) * 100.0));
}

double fromCents(qint64 cents) {
    return double(cents) / 100.0;
}

}  // namespace vx::batch::reports
