#pragma once

#include "platform/print/PrintDevice.h"

#include <functional>

namespace vx::print {

// A device that prints into memory with metrics and a font of fixed size, so that layouts can
// be checked without fonts or printers. Every printed job is kept with its pages.
class RecordingDevice final : public PrintDevice {
public:
    struct FakeFont {
        int charWidth = 10;  // every character is this wide, whatever the font
        int ascent = 30;
        int descent = 10;
    };
    struct Job {
        QString title;
        bool landscape = false;
        std::vector<Page> pages;
        QByteArray raw;
    };

    // 254 dpi (10 dots a millimetre), an A4 sheet with 5 mm strips all round.
    RecordingDevice();
    explicit RecordingDevice(QString name);
    ~RecordingDevice() override {
        if (onDestroyed)
            onDestroyed(*this);
    }

    // Called as the device goes, for a test whose device the program owns and ends.
    std::function<void(const RecordingDevice&)> onDestroyed;

    void setMetrics(const DeviceMetrics& metrics) { metrics_ = metrics; }
    void setFakeFont(const FakeFont& font) { font_ = font; }
    void setSupportsRaw(bool raw) { raw_ = raw; }
    // The next start() fails with this text.
    void failNextStart(const QString& text) { startError_ = text; }
    // The next printed job fails with this text and is not kept.
    void failNextPrint(const QString& text) { printError_ = text; }

    QString name() const override { return name_; }
    DeviceMetrics metrics() const override;
    int textWidth(const QFont& font, const QString& text) const override;
    int ascent(const QFont& font) const override;
    int descent(const QFont& font) const override;
    bool supportsRaw() const override { return raw_; }

    const std::vector<Job>& printed() const { return printed_; }
    // The texts of one printed page in drawing order.
    QStringList texts(std::size_t job, std::size_t page) const;

protected:
    bool prepare(const QString& title, bool landscape) override;
    bool render(const QString& title, const std::vector<Page>& pages,
                const QByteArray& raw) override;

private:
    QString name_;
    DeviceMetrics metrics_;
    FakeFont font_;
    bool raw_ = false;
    bool landscapeNow_ = false;
    QString startError_;
    QString printError_;
    std::vector<Job> printed_;
};

}  // namespace vx::print
