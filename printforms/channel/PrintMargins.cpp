/*
 * Converts a form's millimetre margins to dots, subtracts the device's unprintable strip on the
 * same side and then looks for a negative result. The margins are returned even when that check
 * fails, so a caller has to read `error` to learn whether they fit.
 */
#include "printforms/channel/PrintMargins.h"

#include "core/tools/NumberText.h"

#include <QLocale>
#include <cstdlib>

namespace vx::printforms {

PrintMargins computePrintMargins(const print::DeviceMetrics& device, const FormMargins& form,
                                 bool label, const QString& formName, const QString& deviceName) {
    const QMargins& strip = device.unprintable;
    PrintMargins m;
    m.top = core::MmToDots(form.top, device.dpiY) - strip.top();
    m.bottom = core::MmToDots(form.bottom, device.dpiY) - strip.bottom();
    m.left = core::MmToDots(form.left, device.dpiX) - strip.left();
    m.right = core::MmToDots(form.right, device.dpiX) - strip.right();
    struct Side {
        const char* word;
        int dots;
        int dpi;
        bool checked;
    };
    // The order decides which message appears when several sides fail, because the loop stops at
    // the first one. The words are stems completed by "er Rand", as in "Oberer Rand".
    const Side sides[] = {{"Ober", m.top, device.dpiY, true},
                          {"Unter", m.bottom, device.dpiY, !label},
                          {"Link", m.left, device.dpiX, true},
                          {"Recht", m.right, device.dpiX, !label}};
    for (const Side& s : sides) {
        if (!s.checked || s.dots >= 0)
            continue;
        // The negative dots are the shortfall: a margin of 60 dots on a strip of 70 gives -10,
        // which at 254 dpi reads "1,00" with the German decimal comma.
        const QString mm =
            QLocale(QLocale::German).toString(core::DotsToMm(std::abs(s.dots), s.dpi), 'f', 2);
        m.error = QString::fromLatin1(s.word) + QStringLiteral("er Rand ") + mm +
                  QStringLiteral(" mm kleiner als der nicht druckbare Bereich des Druckers!") +
                  QStringLiteral("\nFormular: ") + formName + QStringLiteral("\nDrucker: ") +
                  deviceName;
        break;
    }
    return m;
}

}  // namespace vx::printforms
