#pragma once

#include "documents/ScannerEingabe.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace vx::documents {

// Hands every typed key of the watched controls to the shared scanner buffer: framing and
// refused code characters are consumed before the control sees them, and a completed scan is
// announced once. Each control names the code letter it accepts (see ScannerEingabePruefen).
class ScannerFilter : public QObject {
    Q_OBJECT

public:
    using Rahmen = std::function<shell::ScanSettings()>;
    explicit ScannerFilter(ScannerEingabe& scanner, Rahmen rahmen = mandantScanRahmen,
                           QObject* parent = nullptr);

    void watch(QObject* control, QChar expected);

Q_SIGNALS:
    void gescannt(QObject* control, bool marked, const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScannerEingabe& scanner_;
    Rahmen rahmen_;
    QHash<QObject*, QChar> expected_;
};

}  // namespace vx::documents
