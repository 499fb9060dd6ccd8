#pragma once

#include "platform/print/PrintDevice.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace vx::print {

// The internal PDF printer: A4 at 600 dpi without unprintable strips. The file is the one set
// beforehand, moved to a numbered name when it exists, or else the one chosen in the save dialog.
class PdfDevice final : public PrintDevice {
public:
    static constexpr int Resolution = 600;
    static QString deviceName();

    PdfDevice();

    // Used for the next job only.
    void setTargetFile(const QString& path) { target_ = path; }
    // Offered in the save dialog when no target file is set.
    void setSuggestedFileName(const QString& name) { suggested_ = name; }
    // The file the last printed job went to.
    const QString& writtenFile() const { return written_; }

    // Writes `pages` as a PDF file under a temporary name moved in place at the end. False with
    // `error` set when that failed.
    static bool writePdf(const QString& path, const QString& title, const std::vector<Page>& pages,
                         QString* error);

    QString name() const override { return deviceName(); }
    DeviceMetrics metrics() const override;
    int textWidth(const QFont& font, const QString& text) const override;
    int ascent(const QFont& font) const override;
    int descent(const QFont& font) const override;

protected:
    bool prepare(const QString& title, bool landscape) override;
    bool render(const QString& title, const std::vector<Page>& pages,
                const QByteArray& raw) override;

private:
    static QPageLayout layout(bool landscape);
    QString chooseFile();

    QBuffer measureBuffer_;
    QPdfWriter measure_;
    bool landscapeNow_ = false;
    QString target_;
    QString suggested_;
    QString written_;
};

}  // namespace vx::print
