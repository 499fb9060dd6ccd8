/*
 * Draws a bitmap from the data folder onto the form page. Without a semicolon in the parameters it
 * starts at the page origin and takes the page width; with items it stands at the cursor, in its
 * pixel size or a given width, or covers the physical sheet. The items are read first and may move
 * the cursor, then the file is checked and loaded, and the target rectangle is worked out last.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/records/UtilityRoutines.h"
#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/graphics/GraphicsItems.h"
#include "printforms/language/FormInterpreter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <stdexcept>

namespace vx::printforms {

void FormGraphics::picture(FormState& state, const QString& parameters) {
    DrawPicture(state, parameters);
}

void FormGraphics::DrawPicture(FormState& s, const QString& parameters) {
    EngineState& e = s.engine;
    // This has to run before the cursor is read, because the picture's position is taken from the
    // cursor further down.
    if (s.out.forceNewPage && s.layer == 0) {
        s.out.pendingMinY = s.out.pendingOffsetY = 0;
        in_.page().CheckNewPage();
    }
    const bool placed = parameters.contains(u';');
    const QStringList items = parameters.split(u';');
    QPoint at(0, 0);
    double widthMm = -1;
    bool fullSheet = false;
    int edgeLeft = 0, edgeTop = 0, edgeRight = 0, edgeBottom = 0;
    try {
        if (placed) {
            at = QPoint(e.CursorX, e.CursorY);
            // Zero keeps the pixel size unless a W item follows. The -1 from above isn't used as a
            // width, since a picture without items takes the page width.
            widthMm = 0;
            for (qsizetype i = 1; i < items.size(); ++i) {
                const QString& item = items.at(i);
                if (item.isEmpty())
                    continue;
                switch (item.at(0).unicode()) {
                    case 'W':
                        widthMm = ItemFloat(item);
                        break;
                    case 'F':
                        fullSheet = true;
                        break;
                    case 'L':
                        edgeLeft = ItemInteger(item);
                        break;
                    case 'O':
                        edgeTop = ItemInteger(item);
                        break;
                    case 'R':
                        edgeRight = ItemInteger(item);
                        break;
                    case 'U':
                        edgeBottom = ItemInteger(item);
                        break;
                    default:
                        // A position item moves the cursor itself, so the target point must be
                        // read again to follow it.
                        if (applyPositionItem(s, item))
                            at = QPoint(e.CursorX, e.CursorY);
                }
            }
        }
        // The name comes from form texts, which may come from outside: it stays a plain file
        // name inside the client's data folder.
        const QString name = core::cleanFileName(items.at(0));
        const QString file = QDir(sources_.dataFolder).filePath(name + QStringLiteral(".bmp"));
        if (name.isEmpty() || !QFileInfo(file).isFile()) {
            fatal(QStringLiteral("Grafikdatei nicht gefunden"), file);
            return;
        }
        const QImage image(file);
        // The file exists at this point, but QImage stays null when it can't decode the content.
        // The message travels as UTF-8, which is how the handler below reads it.
        if (image.isNull())
            throw std::runtime_error(
                QStringLiteral("Die Grafik \"%1\" ist nicht lesbar").arg(file).toStdString());
        const PageGeometry& g = s.page;
        if (fullSheet) {
            // Coordinates start at the printable area, so the offset is subtracted to reach the
            // paper's edge. With offset 50, page width 2300 and no edge values the sheet runs from
            // -50 to 2350, 2400 dots wide.
            const int left = core::MmToDots(edgeLeft, e.DpiX) - g.physOffsetX;
            const int top = core::MmToDots(edgeTop, e.DpiY) - g.physOffsetY;
            const int right = g.pageWidth + g.physOffsetX + core::MmToDots(edgeRight, e.DpiX);
            const int bottom = g.pageHeight + g.physOffsetY + core::MmToDots(edgeBottom, e.DpiY);
            const QRect sheet(left, top, right - left, bottom - top);
            s.device().drawImage(sheet, image);
        } else {
            const int width = placed ? core::MmToDots(widthMm, e.DpiX) : g.pageWidth;
            QSize size = image.size();
            if (width > 0 && image.width() > 0) {
                // Keeps the proportions on paper when the resolutions differ: 400 x 200 pixels
                // drawn 300 dots wide at 600 dpi across and 300 down give 200 * 0.75 / 600 * 300 =
                // 75 dots.
                const double h = image.height() * (double(width) / image.width()) / e.DpiX * e.DpiY;
                size = QSize(width, int(std::nearbyint(h)));
            }
            s.device().drawImage(QRect(at, size), image);
            e.PageDirty = true;
        }
    } catch (const std::exception& ex) {
        fatal(QStringLiteral("Fehler beim Druck der Grafik\n") + QString::fromUtf8(ex.what()),
              parameters);
    }
    s.out.pendingMinY = s.out.pendingOffsetY = 0;
}

}  // namespace vx::printforms
