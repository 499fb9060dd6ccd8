/*
 * Collects a job as pages of drawing items plus raw bytes, and shows it to the concrete device
 * only at the end. start() asks prepare() and opens the first page, the draw calls append to the
 * last page, and finish() empties the store and calls render() unless the job is discarded. mark()
 * and rollBack() work on the same store, so output can be taken back while the job is open.
 */
#include "platform/print/PrintDevice.h"

namespace vx::print {

QString PrintDevice::noDirectPrintText() {
    return QStringLiteral("Der gewählte Druckertreiber unterstützt kein DirectPrint!");
}

bool PrintDevice::prepare(const QString& title, bool landscape) {
    Q_UNUSED(title);
    Q_UNUSED(landscape);
    return true;
}

bool PrintDevice::start(const QString& title, bool landscape) {
    if (active_)
        return false;
    error_.clear();
    // The job state changes only after the device has agreed, so a refused start keeps the title
    // and orientation of the last job.
    if (!prepare(title, landscape))
        return false;
    active_ = true;
    title_ = title;
    landscape_ = landscape;
    pages_.assign(1, Page{landscape, {}});
    raw_.clear();
    return true;
}

Page& PrintDevice::current() {
    // Drawing outside a job still lands on a page, which the next start() drops.
    if (pages_.empty())
        pages_.push_back(Page{landscape_, {}});
    return pages_.back();
}

void PrintDevice::newPage() {
    pages_.push_back(Page{landscape_, {}});
}

void PrintDevice::drawText(QPoint baseline, const QString& text, const QFont& font,
                           const QColor& color, int angle) {
    current().items.emplace_back(TextItem{baseline, text, font, color, angle});
}

void PrintDevice::drawLine(const QLine& line, const QPen& pen) {
    current().items.emplace_back(LineItem{line, pen});
}

void PrintDevice::drawRect(const QRect& rect, const QPen& pen, const QBrush& brush) {
    current().items.emplace_back(RectItem{rect, pen, brush});
}

void PrintDevice::drawImage(const QRect& target, const QImage& image) {
    current().items.emplace_back(ImageItem{target, image});
}

bool PrintDevice::writeRaw(const QByteArray& bytes) {
    if (!supportsRaw()) {
        error_ = noDirectPrintText();
        return false;
    }
    raw_ += bytes;
    return true;
}

bool PrintDevice::finish(FinishMode mode) {
    if (!active_)
        return false;
    active_ = false;
    std::vector<Page> pages;
    // The store is emptied and the job closed before render() runs, so a failed print still leaves
    // the device ready for a new start(). Title and orientation stay readable during render().
    pages.swap(pages_);
    QByteArray raw;
    raw.swap(raw_);
    if (mode == FinishMode::Discard)
        return true;
    // Drops texts left by a refused writeRaw(), so that false with an empty text can only come
    // from render().
    error_.clear();
    return render(title_, pages, raw);
}

JobMark PrintDevice::mark() const {
    JobMark m;
    m.pages = pages_.size();
    // The last page's count is enough, because drawing never adds to an earlier page.
    m.items = pages_.empty() ? 0 : pages_.back().items.size();
    m.rawBytes = raw_.size();
    return m;
}

void PrintDevice::rollBack(const JobMark& m) {
    // Pages go first, so that the last one left is the page that was open at the mark. With a mark
    // at 2 pages and 5 items, then 3 more items and a new page, the third page is dropped and the
    // second cut from 8 items to 5.
    if (pages_.size() > m.pages)
        pages_.resize(m.pages);
    if (!pages_.empty() && pages_.back().items.size() > m.items)
        pages_.back().items.resize(m.items);
    if (raw_.size() > m.rawBytes)
        raw_.truncate(m.rawBytes);
}

}  // namespace vx::print
