/*
 * Fills the colour and signal lists so that an item's index equals its number, with 0 for none.
 * Names 1 to 6 come from the Termine section of Velmarix.ini.
 */
#include "calendar/appointments/forms/TerminListen.h"

#include "calendar/appointments/TerminTexte.h"
#include "core/settings/IniFile.h"
#include "platform/os/ProgramFolder.h"

#include <QColor>
#include <QComboBox>
#include <QPixmap>

namespace vx::calendar {

namespace {

// Colours are kept with red in the low byte.
QColor farbe(int stored) {
    // 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

QString terminName(const char* key, int n) {
    // The file is loaded again for each name, so a refill picks up edits.
    core::IniFile ini;
    ini.load(os::programPath(QStringLiteral("Velmarix.ini")));
    return ini.readString(QStringLiteral("Termine"), QString::fromLatin1(key) + QString::number(n));
}

}  // namespace

void FillColourCombo(QComboBox& combo) {
    combo.clear();
    for (int n = 0; n <= 6; ++n) {
        QPixmap swatch(12, 12);
        swatch.fill(farbe(DarkenColour(TerminFarbe(n), false)));
        const QString name = n == 0 ? QStringLiteral("keine") : terminName("Farbe", n);
        // The item data keeps the undarkened colour; only the swatch is darkened.
        combo.addItem(QIcon(swatch), name, farbe(TerminFarbe(n)));
    }
}

void FillSignalCombo(QComboBox& combo) {
    combo.clear();
    combo.addItem(QStringLiteral("keines"));
    for (int n = 1; n <= 6; ++n) {
        const QString name = terminName("Melodie", n);
        // An empty name still takes its place, so later indexes do not shift.
        combo.addItem(name.isEmpty() ? QStringLiteral("- ohne -") : name);
    }
}

}  // namespace vx::calendar
