/*
 * Maps a slot number to the name of an installed printer and builds the texts under which slots
 * are shown. The lookup first rules out missing settings, then answers the PDF slot, and only then
 * picks a name and compares it with the installed list. The order of these checks decides which
 * message the user gets.
 */
#include "printforms/channel/PrinterLocate.h"

#include "core/tools/ErrorReport.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/DialogService.h"

namespace vx::printforms {

QString slotDisplayName(int slot, const SlotSettings& s) {
    switch (slot) {
        case -1:
            return QStringLiteral("AltPrinter");
        case 8:
            return QStringLiteral("PDF-Drucker");
        case 9:
            return QStringLiteral("Fax");
        default:
            // The range test comes first because the name array has only the indices 0 to 7; other
            // numbers give an empty text.
            return slot >= 1 && slot <= 7 ? s.slotNames[std::size_t(slot)] : QString();
    }
}

std::optional<QString> PrinterLocate(int slot, const SlotSettings& s,
                                     const QStringList& installed) {
    if (slot < 1 && s.altPrinter.isEmpty()) {
        // Reached unattended too (the time terminal's export): logged, not shown.
        core::ReportError(QStringLiteral("PrinterLocate"), QStringLiteral("Formulare"),
                          QStringLiteral("Kein AltPrinter definiert"), true);
        return std::nullopt;
    }
    // Slot -1 needs no employee, since it uses only the alternative printer. Every slot from 0 up
    // does, including the PDF slot, which is answered after this check.
    if (slot >= 0 && !s.employeeFound) {
        ui::showError(QStringLiteral("Mitarbeiter Nr. ") + QString::number(s.employeeId) +
                      QStringLiteral(" nicht gefunden!"));
        return std::nullopt;
    }
    // Answered before the installed list is consulted, so the PDF device need not appear in it.
    if (slot == 8)
        return print::PdfDevice::deviceName();
    const QString slotText =
        QString::number(slot) + QStringLiteral(" - ") + slotDisplayName(slot, s);
    const bool ownSlot = slot >= 1 && slot <= 9;
    // Numbers outside 1 to 9 fall back to the alternative printer, which also keeps the index
    // inside the ten entries of `drucker`.
    const QString wanted = ownSlot ? s.drucker[std::size_t(slot)] : s.altPrinter;
    if (ownSlot && wanted.isEmpty()) {
        ui::showError(QStringLiteral("Beim Mitarbeiter \"") + s.employeeName +
                      QStringLiteral("\" ist für den Drucker \"") + slotText +
                      QStringLiteral("\" kein Treiber hinterlegt!"));
        return std::nullopt;
    }
    if (installed.contains(wanted, Qt::CaseSensitive))
        return wanted;
    if (ownSlot)
        ui::showError(QStringLiteral("Der beim Mitarbeiter \"") + s.employeeName +
                      QStringLiteral("\" eingetragene Drucker für \"") + slotText +
                      QStringLiteral("\" mit Namen \"") + wanted +
                      QStringLiteral("\" ist ungültig!"));
    return std::nullopt;
}

QStringList FillPrinterSlots(const std::array<QString, 8>& slotNames) {
    // The number in front is the slot, not the position in the list: with names only for 2 and 5,
    // the items start with 2, 5, 8 and 9.
    QStringList items;
    // A slot without a name in the settings is not offered.
    for (int slot = 1; slot <= 7; ++slot)
        if (!slotNames[size_t(slot)].isEmpty())
            items << QString::number(slot) + QStringLiteral(" - ") + slotNames[size_t(slot)];
    items << QStringLiteral("8 - PDF-Drucker") << QStringLiteral("9 - Fax");
    return items;
}

}  // namespace vx::printforms
