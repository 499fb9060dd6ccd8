#pragma once

#include "platform/print/PdfDevice.h"

namespace vx::print {

// The fax printer without a CUPS fax queue: the job is rendered as a PDF and turned into the
// PostScript spool file the fax converter collects, by pdftops started with an argument list.
class FaxSpoolDevice final : public PrintDevice {
public:
    FaxSpoolDevice();

    // The spool file of the next job (the form's file-output line names it).
    void setSpoolFile(const QString& path) { spool_ = path; }
    // The converter program; by default pdftops from the search path.
    void setConverter(const QString& program) { converter_ = program; }

    QString name() const override;
    DeviceMetrics metrics() const override { return pdf_.metrics(); }
    int textWidth(const QFont& font, const QString& text) const override {
        return pdf_.textWidth(font, text);
    }
    int ascent(const QFont& font) const override { return pdf_.ascent(font); }
    int descent(const QFont& font) const override { return pdf_.descent(font); }

protected:
    bool prepare(const QString& title, bool landscape) override;
    bool render(const QString& title, const std::vector<Page>& pages,
                const QByteArray& raw) override;

private:
    PdfDevice pdf_;  // for its measures and its page layout
    QString spool_;
    QString converter_;
};

}  // namespace vx::print
