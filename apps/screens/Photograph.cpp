/*
 * Shows a widget, lets the event loop run for settleMs and writes what it then looks like to an
 * image file.
 */
#include "apps/screens/Photograph.h"

#include <QFileInfo>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace vx::screens {

bool photograph(QWidget& window, const QString& file, int settleMs) {
    window.show();
    QTest::qWait(settleMs);
    // A window that closed itself is only reported; it is still grabbed, and the result depends on
    // the save alone.
    if (!window.isVisible())
        std::fprintf(stderr, "vx_screens: %s closed itself before the picture\n",
                     qUtf8Printable(QFileInfo(file).completeBaseName()));
    const bool saved = window.grab().save(file);
    std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "FAILED", qUtf8Printable(file), window.width(),
                window.height());
    window.hide();
    return saved;
}

}  // namespace vx::screens
