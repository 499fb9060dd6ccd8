#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vx::batch::reports {

enum class ReportAlign { Left, Right, Center };

struct ReportColumn {
    QString caption;
    ReportAlign align = ReportAlign::Left;
    int width = 0;
};

// A cell holds a text or an amount counted in hundredths; an amount is formatted only when it is
// shown, printed or exported, so no sum is ever read back from a text.
struct ReportCell {
    QString text;
    std::optional<qint64> cents;

    static ReportCell amount(qint64 cents) { return {QString(), cents}; }
    bool isAmount() const { return cents.has_value(); }
    // The text as shown: an amount with thousands separators, two decimals and a trailing blank.
    QString shown() const;
};

struct ReportRow {
    QString caption;
    std::vector<ReportCell> cells;
};

// One report: a caption, the columns (the first one holds the row captions) and the rows.
struct ReportTable {
    QString caption;
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;

    void addColumn(const QString& caption, ReportAlign align, int width) {
        columns.push_back({caption, align, width});
    }
    // A row with one empty cell for each column after the first.
    ReportRow& addRow(const QString& caption = {});
    // The text of a column of a row as shown; column 0 is the caption.
    QString text(std::size_t row, std::size_t column) const;
    int cellCount() const { return columns.empty() ? 0 : int(columns.size()) - 1; }
};

// An amount rounded to two decimals as hundredths.
qint64 toCents(double amount);
double fromCents(qint64 cents);

// The marker that lets a cell be drawn unclipped and leaves it out of the print's widths.
inline constexpr QChar kUnclipped = QChar(5);
// The marker after a colour number (view) that prints the cell bold.
inline constexpr QChar kColourMark = QChar(1);

}  // namespace vx::batch::reports
