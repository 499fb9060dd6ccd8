/*
 * Implements DialLine on QSerialPort, with each call acting on the one port object that the
 * instance owns.
 */
#include "addresses/dialling/DialNumber.h"

#include <QSerialPort>

namespace vx::addresses {

namespace {

class SerialDialLine final : public DialLine {
public:
    bool open(const QString& device) override {
        port_.setPortName(device);
        return port_.open(QIODevice::WriteOnly);
    }
    bool setUp(int rate, bool parity, int dataBits, int stopBits) override {
        port_.setReadBufferSize(256);
        // Checked before the casts below, since QSerialPort::DataBits has values for 5 to 8 only.
        if (dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2))
            return false;
        return port_.setBaudRate(rate) &&
               port_.setParity(parity ? QSerialPort::EvenParity : QSerialPort::NoParity) &&
               port_.setDataBits(QSerialPort::DataBits(dataBits)) &&
               port_.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    }
    void write(const QByteArray& bytes) override {
        // What the modem makes of it is not read back.
        port_.write(bytes);
        // QSerialPort buffers the bytes, and DialNumber closes the line without returning to the
        // event loop, so they are sent out here, waiting at most 1000 ms.
        port_.waitForBytesWritten(1000);
    }
    void close() override { port_.close(); }

private:
    QSerialPort port_;
};

}  // namespace

std::unique_ptr<DialLine> serialDialLine() {
    return std::make_unique<SerialDialLine>();
}

}  // namespace vx::addresses
