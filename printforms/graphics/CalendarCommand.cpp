/*
 * Draws a sheet of month tables, each with a title band, weekday heads, the days and, if asked
 * for, week numbers. The items are read over defaults into CalendarSettings, calendarGeometry
 * turns those into dots, and one loop places the months from left to right and row by row. The
 * cursor, which position items may move beforehand, is the sheet's upper left corner; at the end
 * it stands below the last row. Numbers or dates that cannot be read leave as exceptions, which
 * are not caught here.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/graphics/CalendarGeometry.h"
#include "printforms/graphics/GraphicsItems.h"
#include "printforms/language/FormInterpreter.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace vx::printforms {

namespace {

const QColor Silver(192, 192, 192);
const QColor MarkedDay(255, 238, 204);

int calendarCommandRoundEven(double value) {
    return int(std::nearbyint(value));
}

// The height is in dots of the device, hence pixels instead of points. Qt refuses a pixel size of
// 0 or less, so very small sheets get 1.
QFont calendarFont(const QString& face, int height, bool italic) {
    QFont f(face);
    f.setPixelSize(std::max(1, height));
    f.setItalic(italic);
    f.setBold(false);
    return f;
}

// Centred at x: drawn from x minus half its width.
void drawCentred(print::PrintDevice& d, int x, int baseline, const QString& text, const QFont& f,
                 const QColor& c = Qt::black) {
    d.drawText(QPoint(x - d.textWidth(f, text) / 2, baseline), text, f, c);
}

void drawRight(print::PrintDevice& d, int x, int baseline, const QString& text, const QFont& f,
               const QColor& c = Qt::black) {
    d.drawText(QPoint(x - d.textWidth(f, text), baseline), text, f, c);
}

// The device lists take no ellipses: the circle goes in as a picture of the cell.
void drawEllipse(print::PrintDevice& d, const QRect& cell, const QColor& fill, const QPen& outline,
                 int dpiX, int dpiY) {
    QImage image(cell.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(dpiX / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpiY / 0.0254 + 0.5));
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outline);
    p.setBrush(fill);
    // Qt centres the stroke on the outline, so half of it would fall outside the image. A width of
    // 3 insets by 2, a width of 0 by nothing.
    const int inset = (outline.width() + 1) / 2;
    p.drawEllipse(QRect(QPoint(0, 0), cell.size()).adjusted(inset, inset, -inset, -inset));
    p.end();
    d.drawImage(cell, image);
}

}  // namespace

void FormGraphics::calendar(FormState& s, const QString& parameters) {
    EngineState& e = s.engine;
    const QDate today = core::Clock::today();
    CalendarSettings c;
    c.width = s.page.printableWidth;
    c.startMonth = today.month();
    c.startYear = today.year();
    c.fontFace = s.form.fontName;
    for (const QString& item : parameters.split(u';')) {
        if (item.isEmpty())
            continue;
        switch (item.at(0).unicode()) {
            case 'M':
                c.startMonth = ItemInteger(item);
                break;
            case 'J':
                c.startYear = ItemInteger(item);
                break;
            case 'A':
                c.months = ItemInteger(item);
                break;
            case '#':
                c.markerForm = ItemInteger(item);
                break;
            case 'Z':
                c.perRow = ItemInteger(item);
                break;
            case 'W':
                c.width = core::MmToDots(ItemFloat(item), e.DpiX);
                break;
            case 'K':
                c.weekNumbers = true;
                break;
            case 'D':
                c.markDate = QDate::fromString(item.mid(1).trimmed(), QStringLiteral("dd.MM.yyyy"));
                if (!c.markDate.isValid())
                    throw std::invalid_argument(QStringLiteral("\"%1\" ist kein gültiges Datum")
                                                    .arg(item.mid(1))
                                                    .toStdString());
                break;
            case 'F':
                c.fontFace = item.mid(1);
                break;
            default:
                if (!applyPositionItem(s, item)) {
                    fatal(QStringLiteral("Unbekannter Parameter für Kalender"), item);
                    return;
                }
                if (item.startsWith(u'y'))
                    s.out.alignment = Alignment::Left;
        }
    }
    // Without the print dialog the framed forms become the plain ones with a frame.
    if (c.markerForm == 2 || c.markerForm == 3) {
        // 2 becomes the circle and 3 the rectangle, both framed.
        c.markerForm -= 2;
        c.markerFrame = true;
    }
    const CalendarGeometry g = calendarGeometry(c, e.DpiX, e.DpiY);
    // A Z of 0 or less gives a month width of 0 and ends here too, so the % and / by perRow below
    // cannot divide by zero.
    if (g.monthWidth <= 30) {
        fatal(QStringLiteral("Ungültige Breite für Kalenderdruck"),
              QStringLiteral("#") + parameters);
        return;
    }
    print::PrintDevice& d = s.device();
    // Moves the weekday columns one place to the right when the week numbers take the first.
    const int k = c.weekNumbers ? 1 : 0;
    const int fh = g.fontHeight;
    const QPen pen(Qt::black, g.penWidth);
    const int sx = e.CursorX, sy = e.CursorY;
    const QFont title = calendarFont(c.fontFace, fh, false);
    const QFont small = calendarFont(c.fontFace, calendarCommandRoundEven(fh / 1.4), true);
    const QFont heads = calendarFont(c.fontFace, calendarCommandRoundEven(fh / 1.2), true);
    const QFont days = calendarFont(c.fontFace, calendarCommandRoundEven(fh / 1.2), false);
    const QFont weeks = calendarFont(c.fontFace, calendarCommandRoundEven(fh / 1.3), true);
    static const QStringList shortDays = {
        QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
        QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
    // Centres a two-digit number in its cell: a 40 dot cell and a 28 dot text leave 6. Single
    // digits share that right edge, and the same offset lowers the rows of days.
    const int dayOffset = (g.dayWidth - d.textWidth(days, QStringLiteral("88"))) / 2;
    // Month numbers outside 1 to 12 are pulled to the nearer end. The day has to be the first,
    // because the day loop starts from this date.
    QDate month(c.startYear, std::clamp(c.startMonth, 1, 12), 1);
    int bottom = sy;
    for (int i = 1; i <= c.months && month.isValid(); ++i, month = month.addMonths(1)) {
        const int x = sx + ((i - 1) % c.perRow) * g.monthWidth;
        const int y = sy + ((i - 1) / c.perRow) * g.rowHeight;
        d.drawRect(QRect(x, y, g.monthWidth, g.bandHeight), Qt::NoPen, Silver);
        drawCentred(d, x + g.monthWidth / 2, y + fh,
                    core::MonthNames().at(month.month() - 1) + u' ' + QString::number(month.year()),
                    title);
        if (c.weekNumbers) {
            d.drawText(QPoint(x + g.margin, y + 2 * fh), QStringLiteral("KW"), small);
            d.drawRect(
                QRect(x, y + g.bandHeight, g.dayWidth + g.margin, g.rowHeight - g.bandHeight),
                Qt::NoPen, Silver);
        }
        // With a month width of 300 and no week numbers, days are 40 wide and the offset is 10, so
        // Monday's head is centred at x + 30 and Sunday's at x + 270.
        for (int wd = 1; wd <= 7; ++wd)
            drawCentred(d, x + g.weekOffset + (wd - 1 + k) * g.dayWidth + g.dayWidth / 2,
                        y + 2 * fh, shortDays.at(wd - 1), heads,
                        wd == 7 ? QColor(Qt::red) : QColor(Qt::black));
        int lastLine = 0;
        for (QDate day = month; day.month() == month.month(); day = day.addDays(1)) {
            const int column = day.dayOfWeek();
            const int line = calendarLine(day);
            const int baseline = y + (line + 2) * fh + dayOffset;
            if (c.markDate.isValid() && day == c.markDate) {
                const QRect cell(x + g.weekOffset + (column + k - 1) * g.dayWidth,
                                 y + dayOffset + calendarCommandRoundEven((line + 1.24) * fh),
                                 g.dayWidth,
                                 calendarCommandRoundEven((line + 2.24) * fh) -
                                     calendarCommandRoundEven((line + 1.24) * fh));
                // Any form but 1 is drawn as a circle. Without a frame its pen takes the fill
                // colour, so no outline shows.
                if (c.markerForm == 1)
                    d.drawRect(cell, c.markerFrame ? pen : QPen(Qt::NoPen), MarkedDay);
                else
                    drawEllipse(d, cell, MarkedDay,
                                c.markerFrame ? pen : QPen(MarkedDay, g.penWidth), e.DpiX, e.DpiY);
            }
            drawRight(d, x + g.weekOffset + (column + k) * g.dayWidth - dayOffset, baseline,
                      QString::number(day.day()), days,
                      column == 7 ? QColor(Qt::red) : QColor(Qt::black));
            // True for the first day of each line; lastLine starts at 0 so that this holds for day
            // 1 as well. The number is the ISO week, so 1 January 2021 shows 53.
            if (c.weekNumbers && line != lastLine)
                drawRight(d, x + g.dayWidth, baseline, QString::number(day.weekNumber()), weeks);
            lastLine = line;
        }
        // Drawn last, so that the frame lies over the silver areas.
        d.drawRect(QRect(x, y, g.monthWidth, g.rowHeight), pen, Qt::NoBrush);
        bottom = y + g.rowHeight;
    }
    s.out.text.clear();
    // If no month was drawn, this is still the starting height.
    e.CursorY = bottom;
    e.PageDirty = true;
    e.OutputProduced = true;
}

}  // namespace vx::printforms
