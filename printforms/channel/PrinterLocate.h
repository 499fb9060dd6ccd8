#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vx::printforms {

// What a printer slot is resolved from: the current employee's printer fields and the slot
// names of the settings.
struct SlotSettings {
    bool employeeFound = false;
    int employeeId = 0;
    QString employeeName;
    std::array<QString, 10> drucker;   // Drucker1 .. Drucker9 (index 0 unused)
    std::array<QString, 8> slotNames;  // Name1 .. Name7 (index 0 unused)
    QString altPrinter;
};

// The display text of a slot's name ("PDF-Drucker", "Fax", "AltPrinter" or the settings' name).
QString slotDisplayName(int slot, const SlotSettings& settings);

// The items of a slot choice, "n - name" for the named slots of 1 to 7, then the PDF and the
// fax slot; the first character is the slot.
QStringList FillPrinterSlots(const std::array<QString, 8>& slotNames);

// The device a slot prints on, compared exactly with the installed printers; slot 8 is always
// the internal PDF device. nullopt after the message that says why.
std::optional<QString> PrinterLocate(int slot, const SlotSettings& settings,
                                     const QStringList& installed);

}  // namespace vx::printforms
