#pragma once

#include <QString>
#include <stdexcept>

namespace vx::printforms::barcode {

// A text the symbology cannot encode; nothing of the barcode is drawn.
class BarcodeError : public std::runtime_error {
public:
    explicit BarcodeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace vx::printforms::barcode
