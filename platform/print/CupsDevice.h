#pragma once

#include "platform/print/PrintDevice.h"

#include <QPrinter>

namespace vx::print {

// A CUPS queue through QPrinter. The origin is the printable corner (fullPage off) and the four
// strips are the queue's own minimum margins. Raw bytes go to the queue unfiltered through libcups.
class CupsDevice final : public PrintDevice {
public:
    explicit CupsDevice(const QString& queue);

    QString name() const override { return queue_; }
    DeviceMetrics metrics() const override;
    int textWidth(const QFont& font, const QString& text) const override;
    int ascent(const QFont& font) const override;
    int descent(const QFont& font) const override;
    bool supportsRaw() const override;

protected:
    bool prepare(const QString& title, bool landscape) override;
    bool render(const QString& title, const std::vector<Page>& pages,
                const QByteArray& raw) override;

private:
    bool renderPages(const QString& title, const std::vector<Page>& pages);
    bool sendRaw(const QString& title, const QByteArray& raw);

    QString queue_;
    QPrinter printer_;
};

}  // namespace vx::print
