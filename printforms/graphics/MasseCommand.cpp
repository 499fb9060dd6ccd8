/*
 * Prints a block of measurements arranged by a fixed grid of bytes read from a file in the program
 * folder. A non-blank byte selects one measure: the byte itself looks up the name, and its
 * distance from the blank forms the field key for the value. The form's parameters give the column
 * width and the gap. Rows advance through the page's line end, so the cursor carries the vertical
 * position from row to row.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/graphics/GraphicsItems.h"
#include "printforms/language/FormInterpreter.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace vx::printforms {

namespace {

constexpr int Rows = 16;
constexpr int Columns = 8;
const char* const LayoutFile = "MasseDruck.pck";

}  // namespace

void FormGraphics::dimensions(FormState& state, const QString& parameters) {
    PrintMasse(state, parameters);
}

void FormGraphics::PrintMasse(FormState& s, const QString& parameters) {
    EngineState& e = s.engine;
    QString text = parameters;
    if (text.startsWith(u'L') || text.startsWith(u'l'))
        text.remove(0, 1);
    if (text.startsWith(u';'))
        text.remove(0, 1);
    try {
        // Splitting yields at least one entry even for empty text, so items.at(0) exists. "L;30"
        // arrives here as "30": a 30 mm column with the default gap of 10 mm.
        const QStringList items = text.split(u';');
        const int width = core::MmToDots(FloatText(items.at(0)), e.DpiX);
        const int gap = core::MmToDots(items.size() > 1 ? FloatText(items.at(1)) : 10.0, e.DpiX);
        QFile file(QDir(sources_.programFolder).filePath(QString::fromLatin1(LayoutFile)));
        if (!file.open(QIODevice::ReadOnly)) {
            fatal(QStringLiteral("Fehler beim Laden des Druckformates der Maße"), parameters);
            return;
        }
        const QByteArray cells = file.read(Rows * Columns);
        if (cells.size() < Rows * Columns)
            throw std::runtime_error("Die Datei ist kürzer als 128 Bytes");
        // Row of the last non-blank cell; byte 19 gives 19 / 8 = 2. Blank rows above it still take
        // a line, those below it take none.
        int lastRow = 0;
        for (int k = 0; k < cells.size(); ++k)
            if (cells.at(k) != ' ')
                lastRow = k / Columns;
        const QLocale german(QLocale::German, QLocale::Germany);
        for (int row = 0; row < Rows && s.running(); ++row) {
            for (int column = 0; column < Columns; ++column) {
                // The cast keeps bytes above 127 positive: 'A' (65) gives measure 33 and byte 196
                // gives 164, not a negative number.
                const uchar cell = uchar(cells.at(row * Columns + column));
                if (cell == ' ')
                    continue;
                const int measure = cell - 32;
                const int x = e.CursorX + column * (width + gap);
                if (sources_.massName) {
                    const QString name = sources_.massName(QChar(cell));
                    if (!name.isEmpty())
                        s.device().drawText(QPoint(x, e.CursorY), name, s.font, s.color);
                }
                if (!s.ports.values)
                    continue;
                const ResolvedValue v = s.ports.values->resolve(
                    s, QStringLiteral("15.Mass") + QString::number(measure), false, true);
                if (!v.fieldValue.isValid() || v.fieldValue.isNull())
                    continue;
                // Rounding to an integer and German grouping turn 1234.5 into 1.235. The text then
                // ends at the column's right edge, while the name starts at the left one.
                const QString value =
                    german.toString(qlonglong(std::llround(v.fieldValue.toDouble())));
                s.device().drawText(
                    QPoint(x + width - s.device().textWidth(s.font, value), e.CursorY), value,
                    s.font, s.color);
                e.PageDirty = true;
            }
            if (row <= lastRow)
                in_.page().FormularLineEnd();
        }
        in_.page().FormularLineEnd();
        in_.page().toLeftMargin();
    } catch (const std::exception& ex) {
        fatal(QStringLiteral("Fehler beim Drucken der Maße\n") + QString::fromUtf8(ex.what()),
              parameters);
    }
    s.out.pendingMinY = s.out.pendingOffsetY = 0;
}

}  // namespace vx::printforms
