/*
 * Lays a ReportTable out on a print job, measuring, placing and breaking pages itself. run() opens
 * the job upright, measures the columns with the device's own text widths and, if their sum
 * exceeds the page, discards that job and starts again in landscape. Then header() and the rows
 * move y_ down the page, and newPage() sets it back to the top. Positions are device dots counted
 * from the edge of the printable area.
 */
#include "batch/reports/ReportPrint.h"

#include "batch/ListCellText.h"
#include "batch/reports/ReportTable.h"
#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/DialogService.h"

#include <QFont>
#include <QPen>
#include <cmath>
#include <exception>

namespace vx::batch::reports {

namespace {

const QString kTitle = QStringLiteral("Velmarix Liste");

QFont arial(int points, bool bold = false) {
    QFont f(QStringLiteral("Arial"), points);
    f.setBold(bold);
    return f;
}

// One print run on an opened job: the page frame, the widths and the line position.
class ReportPrinter {
public:
    // Keeps references to all three arguments, so the printer must not outlive the PrintReport
    // call that creates it.
    ReportPrinter(const ReportTable& r, print::PrintDevice& d, const ReportPrintOptions& o)
        : r_(r), d_(d), o_(o) {}

    bool run();

private:
    bool begin(bool landscape);
    void measure();
    void header();
    void newPage();
    // `x` is the cell's left edge.
    void cell(int x, int width, ReportAlign align, const QString& raw);

    const ReportTable& r_;
    print::PrintDevice& d_;
    const ReportPrintOptions& o_;
    QFont font_ = arial(10);
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    int lineHeight_ = 0, gap_ = 0, y_ = 0, page_ = 1;
    std::vector<int> widths_;
    int total_ = 0;
};

// Can run twice in one print. The metrics are read after the job has started, and page and
// position are reset for the new job.
bool ReportPrinter::begin(bool landscape) {
    if (!d_.start(kTitle, landscape)) {
        ui::showError(QStringLiteral("Printer-Error!"));
        return false;
    }
    const print::DeviceMetrics m = d_.metrics();
    // The strip the printer cannot reach is taken off the 10 mm margin. A margin of 118 dots and a
    // strip of 50 give an inset of 68; a strip of 130 gives 0 instead of a negative inset.
    const auto inset = [](int mm10, int strip) { return std::max(0, mm10 - strip); };
    const int mmX = core::MmToDots(10, m.dpiX);
    const int mmY = core::MmToDots(10, m.dpiY);
    left_ = inset(mmX, m.unprintable.left());
    right_ = m.printable.width() - inset(mmX, m.unprintable.right());
    top_ = inset(mmY, m.unprintable.top());
    bottom_ = m.printable.height() - inset(mmY, m.unprintable.bottom());
    // A tenth of the font height is added as line spacing: a font 50 dots high gives lines of 55
    // and a gap of 11.
    lineHeight_ = int(std::lround(d_.fontHeight(font_) * 1.1));
    gap_ = lineHeight_ / 5;
    page_ = 1;
    y_ = top_;
    return true;
}

// Needs a job opened by begin(), since the widths come from the device. A column is as wide as its
// widest text, caption included, plus three blanks and two letters as space to its neighbour.
void ReportPrinter::measure() {
    widths_.assign(r_.columns.size(), 0);
    const auto width = [this](const QString& text) {
        return d_.textWidth(font_, text + QStringLiteral("   XX"));
    };
    for (std::size_t c = 0; c < r_.columns.size(); ++c) {
        int w = width(r_.columns[c].caption);
        for (std::size_t row = 0; row < r_.rows.size(); ++row) {
            const QString t = r_.text(row, c);
            // A long unclipped text would otherwise widen its column and could push the whole
            // table into landscape.
            if (!t.startsWith(kUnclipped))
                w = std::max(w, width(t));
        }
        widths_[c] = w;
    }
    total_ = 0;
    for (int w : widths_)
        total_ += w;
}

void ReportPrinter::cell(int x, int width, ReportAlign align, const QString& raw) {
    const ListCellText c = parseListCellText(raw);
    if (c.text.isEmpty())
        return;
    const QFont f = c.colour || raw.contains(kColourMark) ? arial(10, true) : font_;
    const int w = d_.textWidth(f, c.text);
    // Right-aligned text ends one blank before the column's edge: at x 100 and width 80, a text of
    // 30 and a blank of 5 start at 145.
    int at = x;
    if (align == ReportAlign::Right)
        at = x + width - d_.textWidth(f, QStringLiteral(" ")) - w;
    else if (align == ReportAlign::Center)
        at = x + (width - w) / 2;
    d_.drawText({at, y_}, c.text, f);
}

void ReportPrinter::header() {
    const QFont titel = arial(12, true);
    d_.drawText({left_, y_}, r_.caption, titel);
    if (o_.druckdatum) {
        const int x =
            left_ + d_.textWidth(titel, r_.caption) + core::MmToDots(5, d_.metrics().dpiX);
        d_.drawText({x, y_},
                    QStringLiteral("Druckdatum ") +
                        o_.jetzt.date().toString(QStringLiteral("dd.MM.yyyy")) +
                        QStringLiteral("  ") + o_.jetzt.time().toString(QStringLiteral("HH:mm:ss")),
                    font_);
    }
    if (page_ > 1) {
        const QFont f = arial(12);
        const QString seite = QStringLiteral("Seite ") + QString::number(page_);
        d_.drawText({right_ - d_.textWidth(f, seite), y_}, seite, f);
    }
    y_ += int(std::lround(1.5 * d_.fontHeight(titel)));
    int x = left_;
    for (std::size_t c = 0; c < r_.columns.size(); ++c) {
        cell(x, widths_[c], r_.columns[c].align, r_.columns[c].caption);
        x += widths_[c];
    }
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, core::MmToDots(0.2, d_.metrics().dpiX)));
    d_.drawLine(QLine(left_ + total_ + gap_, y_ + gap_, left_ - gap_, y_ + gap_), pen);
    y_ += lineHeight_ + gap_;
}

void ReportPrinter::newPage() {
    d_.newPage();
    ++page_;
    y_ = top_;
    header();
}

bool ReportPrinter::run() {
    if (!begin(false))
        return false;
    measure();
    // Margins and widths belong to the job, so both are taken again after the landscape start.
    // Nothing has been drawn on the discarded job yet.
    if (total_ > right_ - left_) {
        d_.finish(print::FinishMode::Discard);
        if (!begin(true))
            return false;
        measure();
    }
    header();
    for (std::size_t row = 0; row < r_.rows.size(); ++row) {
        // Checked before drawing, so that no row runs into the margin: with bottom_ 3000 and lines
        // of 55, a row at 2945 still fits and one at 2946 opens a page.
        if (y_ + lineHeight_ > bottom_)
            newPage();
        int x = left_;
        for (std::size_t c = 0; c < r_.columns.size(); ++c) {
            // A cell that throws loses its own text but not the row: x still moves on, so the next
            // columns keep their place. The message counts row and column from zero.
            try {
                cell(x, widths_[c], c == 0 ? ReportAlign::Left : r_.columns[c].align,
                     r_.text(row, c));
            } catch (const std::exception&) {
                ui::showError(QStringLiteral("Fehler in Zeile ") + QString::number(row) +
                              QStringLiteral(" Spalte ") + QString::number(c));
            }
            x += widths_[c];
        }
        y_ += lineHeight_;
    }
    if (d_.finish(print::FinishMode::Print))
        return true;
    // A cancelled save dialog leaves no text; nothing to tell then.
    if (!d_.errorText().isEmpty())
        ui::showError(d_.errorText());
    return false;
}

}  // namespace

bool PrintReport(const ReportTable& report, print::PrintDevice& device,
                 const ReportPrintOptions& options) {
    ReportPrinter printer(report, device, options);
    return printer.run();
}

}  // namespace vx::batch::reports
