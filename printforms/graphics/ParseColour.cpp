/*
 * Turns the colour text of a form command into a QColor. A leading $ leads to number parsing,
 * where up to three parts are packed into one number that colourFromNumber takes apart again;
 * other text is looked up in a palette built on first use. Text that can't be read is reported
 * through FormularError before the empty optional goes back, so a caller has to stop its work but
 * needs no report of its own.
 */
#include "printforms/graphics/ParseColour.h"

#include "printforms/engine/FormularError.h"

#include <QHash>

namespace vx::printforms {

namespace {

const QHash<QString, QColor>& paletteNames() {
    static const QHash<QString, QColor> names = {
        {QStringLiteral("WHITE"), QColor(255, 255, 255)},
        {QStringLiteral("SILVER"), QColor(192, 192, 192)},
        {QStringLiteral("LTGRAY"), QColor(192, 192, 192)},
        {QStringLiteral("GRAY"), QColor(128, 128, 128)},
        {QStringLiteral("DKGRAY"), QColor(128, 128, 128)},
        {QStringLiteral("BLACK"), QColor(0, 0, 0)},
        {QStringLiteral("AQUA"), QColor(0, 255, 255)},
        {QStringLiteral("BLUE"), QColor(0, 0, 255)},
        {QStringLiteral("NAVY"), QColor(0, 0, 128)},
        {QStringLiteral("TEAL"), QColor(0, 128, 128)},
        {QStringLiteral("LIME"), QColor(0, 255, 0)},
        {QStringLiteral("GREEN"), QColor(0, 128, 0)},
        {QStringLiteral("OLIVE"), QColor(128, 128, 0)},
        {QStringLiteral("MAROON"), QColor(128, 0, 0)},
        {QStringLiteral("RED"), QColor(255, 0, 0)},
        {QStringLiteral("FUCHSIA"), QColor(255, 0, 255)},
        {QStringLiteral("PURPLE"), QColor(128, 0, 128)},
        {QStringLiteral("YELLOW"), QColor(255, 255, 0)},
    };
    return names;
}

}  // namespace

QColor colourFromNumber(qint64 number) {
    // The masks drop everything above the lowest 24 bits. 33023 is 0x80FF, so red is 255, green
    // 128 and blue 0.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

std::optional<QColor> ParseColour(EngineState& engine, const QString& text) {
    if (text.isEmpty())
        return QColor(Qt::black);
    if (text.startsWith(u'$')) {
        QString numbers = text.mid(1);
        if (numbers.startsWith(u','))
            numbers.remove(0, 1);
        const QStringList parts = numbers.split(u',');
        qint64 value = 0;
        for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
            bool ok = false;
            const qint64 part = parts.at(i).trimmed().toLongLong(&ok);
            if (!ok || part < 0) {
                FormularError(engine,
                              QStringLiteral("Farbwerte ungültig\n\"%1\" ist kein gültiger "
                                             "Integerwert")
                                  .arg(parts.at(i)),
                              text, true);
                return std::nullopt;
            }
            // Parts are summed and not held to 255, which lets a single number carry a whole
            // colour: "$255,128,0" gives 255 + 128 * 256 = 33023, the same as "$33023". Parts
            // after the third are ignored.
            value += part << (8 * i);
        }
        return colourFromNumber(value);
    }
    // The palette keys are upper case, so the text has to be folded before the lookup.
    const auto found = paletteNames().constFind(text.toUpper());
    if (found == paletteNames().constEnd()) {
        FormularError(engine, QStringLiteral("Ungültiger Farbname"), text, true);
        return std::nullopt;
    }
    return *found;
}

}  // namespace vx::printforms
