#pragma once

#include "platform/print/PrintDevice.h"

#include <QString>

namespace vx::printforms {

// A form's page margins in millimetres.
struct FormMargins {
    double top = 0, bottom = 0, left = 0, right = 0;
};

// The margins in dots from the printable corner, and the message when one lies inside the
// device's unprintable strip (empty when all fit).
struct PrintMargins {
    int top = 0, bottom = 0, left = 0, right = 0;
    QString error;
};

// Each margin is measured from its own side's strip, so a printer whose bottom strip is wider
// than its top one is checked at the bottom too. Labels check only top and left.
PrintMargins computePrintMargins(const print::DeviceMetrics& device, const FormMargins& form,
                                 bool label, const QString& formName, const QString& deviceName);

}  // namespace vx::printforms
