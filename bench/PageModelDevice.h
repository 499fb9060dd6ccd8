#pragma once

#include "platform/print/PdfDevice.h"
#include "platform/print/PrintDevice.h"

#include <vector>

namespace vx::bench {

// Measures text as the PDF device does and keeps the pages of the last printed job instead of
// writing a file: the page model a run makes for a PDF, without the PDF.
class PageModelDevice final : public print::PrintDevice {
public:
    QString name() const override { return print::PdfDevice::deviceName(); }
    // The forms measured here print upright, as the PDF device measures before its first job.
    print::DeviceMetrics metrics() const override { return pdf_.metrics(); }
    int textWidth(const QFont& font, const QString& text) const override {
        return pdf_.textWidth(font, text);
    }
    int ascent(const QFont& font) const override { return pdf_.ascent(font); }
    int descent(const QFont& font) const override { return pdf_.descent(font); }

    const std::vector<print::Page>& printedPages() const { return printed_; }

protected:
    bool render(const QString&, const std::vector<print::Page>& pages, const QByteArray&) override {
        printed_ = pages;
        return true;
    }

private:
    print::PdfDevice pdf_;
    std::vector<print::Page> printed_;
};

}  // namespace vx::bench
