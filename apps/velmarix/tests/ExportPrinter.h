#pragma once

#include "core/datamodule/TDatenModul.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/printing/DocumentPrinting.h"

#include <functional>
#include <memory>

namespace vx::test {

// Recording devices behind the PDF slot and the one installed printer "Laser", which is the
// export printer: an export's lines take its metrics. `opened` hears of each device made.
inline std::function<printforms::DeviceSources(TDatenModul&)> exportPrinterDevices(
    std::function<void(print::RecordingDevice&)> opened = {}) {
    return [opened](TDatenModul& d) {
        printforms::DeviceSources s = printforms::programDeviceSources(d);
        s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
        s.slots = [slots = s.slots] {
            printforms::SlotSettings settings = slots();
            settings.altPrinter = QStringLiteral("Laser");
            return settings;
        };
        s.open = [opened](const QString& name) {
            auto made = std::make_unique<print::RecordingDevice>(name);
            if (opened)
                opened(*made);
            return made;
        };
        return s;
    };
}

}  // namespace vx::test
