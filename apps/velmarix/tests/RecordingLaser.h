#pragma once

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/printing/DocumentPrinting.h"

#include <memory>

namespace vx::test {

// The program's devices with one installed queue, "Laser", whose device records what it prints;
// `last` points at the device opened last (it lives as long as the client's print channel).
inline printforms::DeviceSources recordingLaser(TDatenModul& dm, print::RecordingDevice*& last) {
    printforms::DeviceSources s = printforms::programDeviceSources(dm);
    s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
    s.open = [&last](const QString& name) {
        auto device = std::make_unique<print::RecordingDevice>(name);
        last = device.get();
        return device;
    };
    return s;
}

// Slot 1 of employee 1 on "Laser", where the employee exists.
inline void firstPrinterOnLaser(TDatenModul& dm) {
    db::Table& benutzer = *dm.TBenutzer;
    benutzer.refresh();
    if (benutzer.locate(QStringLiteral("ID"), {1})) {
        benutzer.edit();
        benutzer.fieldByName(QStringLiteral("Drucker1")).setValue(QStringLiteral("Laser"));
        benutzer.post();
    }
}

}  // namespace vx::test
