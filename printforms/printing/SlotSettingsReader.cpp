/*
 * Collects an employee's name and nine printers, with the configured slot names, in one
 * SlotSettings.
 */
#include "printforms/printing/SlotSettingsReader.h"

#include "platform/db/Table.h"

namespace vx::printforms {

SlotSettings readSlotSettings(db::Table& benutzer, int employeeId,
                              const std::array<QString, 8>& slotNames, const QString& altPrinter) {
    SlotSettings s;
    s.employeeId = employeeId;
    s.slotNames = slotNames;
    s.altPrinter = altPrinter;
    QString fields = QStringLiteral("Name");
    for (int i = 1; i <= 9; ++i)
        fields += QStringLiteral(";Drucker%1").arg(i);
    const QVariantList row = benutzer.lookup(QStringLiteral("ID"), {employeeId}, fields);
    // Name and Drucker1 to Drucker9 make ten values, so index i of the row is printer i. Any other
    // size means the employee was not found, and the printers stay unset.
    if (row.size() != 10)
        return s;
    s.employeeFound = true;
    s.employeeName = row.at(0).toString();
    for (int i = 1; i <= 9; ++i)
        s.drucker[std::size_t(i)] = row.at(i).toString();
    return s;
}

}  // namespace vx::printforms
