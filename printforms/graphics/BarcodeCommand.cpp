/*
 * Turns a barcode command into a picture on the run's device. PlaceBarcode lets predefinedBarcode
 * replace short codes such as F0 by text built from the run's tables, then passes the options one
 * by one to BarcodeOption, which fills the request, the text layout in ean_ or the cursor. Only
 * then is the cursor read and the symbol prepared, painted into an image of its own size and
 * placed. An empty text prints nothing.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/barcode/BarcodeError.h"
#include "printforms/engine/FormularError.h"
#include "printforms/graphics/GraphicsItems.h"
#include "printforms/language/FormInterpreter.h"

#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace vx::printforms {

namespace {

// Maps 0 to 10 onto one character, so 7 gives "7" and 10 gives "A". Text that is no number, or a
// number from 11 up, gives an empty string, which leaves the group out of the barcode.
QString groupCharacter(const QString& group) {
    bool ok = false;
    const int g = group.toInt(&ok);
    const QString chars = QStringLiteral("0123456789A");
    return ok && g >= 0 && g < chars.size() ? QString(chars.at(g)) : QString();
}

barcode::BarcodeAlignment alignmentOf(Alignment a) {
    switch (a) {
        case Alignment::Right:
            return barcode::BarcodeAlignment::Right;
        case Alignment::Centre:
            return barcode::BarcodeAlignment::Centre;
        default:
            return barcode::BarcodeAlignment::Left;
    }
}

// Qt images hold their resolution in dots per metre, and an inch is 0.0254 m. Adding 0.5 before
// the cut rounds to the nearest whole: 300 dpi is 11811.02 and becomes 11811.
void setResolution(QImage& image, int dpiX, int dpiY) {
    image.setDotsPerMeterX(int(dpiX / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpiY / 0.0254 + 0.5));
}

}  // namespace

QString FormGraphics::predefinedBarcode(FormState& s, const QString& content) {
    // Matches F with one more character, or FX with one or two more. Other contents, "F12" for
    // instance, are printed as they stand.
    const bool twoLetters = content.size() == 2 && content.at(0) == u'F';
    const bool ownCode = content.size() >= 3 && content.size() <= 4 && content.startsWith(u"FX");
    if (!twoLetters && !ownCode)
        return content;
    const QString p = sources_.barcodePrefix;
    // A code whose table the run does not use gives an empty text, so PlaceBarcode draws nothing
    // unless an E or F option adds some.
    const auto used = [&](int table) { return s.run().used(table); };
    switch (content.at(1).unicode()) {
        case '0':
            return used(1) ? p + u'0' + field(s, 1, QStringLiteral("ID")) : QString();
        case '1':
            if (used(30))
                return p + u'1' + field(s, 30, QStringLiteral("AdresseID"));
            return used(10) ? p + u'1' + field(s, 10, QStringLiteral("ID")) : QString();
        case '2':
            if (used(31))
                return p + u'2' + field(s, 31, QStringLiteral("ArtikelIDa"));
            return used(20) ? p + u'2' + field(s, 20, QStringLiteral("IDa")) : QString();
        case '3':
            if (!used(30))
                return {};
            return p + u'3' + sources_.clientNumber +
                   groupCharacter(field(s, 30, QStringLiteral("GruppeID"))) +
                   field(s, 30, QStringLiteral("ID"));
        case '4':
            return used(40) ? p + u'4' + field(s, 40, QStringLiteral("ID")) : QString();
        case '5':
            return used(54) ? p + u'5' + field(s, 54, QStringLiteral("ID")) : QString();
        case '6':
            return used(6) ? p + u'6' + field(s, 6, QStringLiteral("ID")) : QString();
        case '7':
            return used(10) ? p + u'7' : QString();
        case '8':
            return used(24) ? p + u'8' + field(s, 24, QStringLiteral("ID")) : QString();
        case '9':
            if (!used(31))
                return {};
            return p + u'9' + sources_.clientNumber +
                   groupCharacter(field(s, 31, QStringLiteral("BelegGruppeID"))) +
                   field(s, 31, QStringLiteral("BelegID")) + u'P' +
                   field(s, 31, QStringLiteral("Barcode"));
        case 'A':
            return used(11) ? field(s, 11, QStringLiteral("ID")) : QString();
        case 'L': {
            // batchPrintMode may be unset, and calling an empty std::function throws, so it is
            // tested first.
            const bool linked = sources_.batchPrintMode && sources_.batchPrintMode() > 0;
            const int table = linked ? 28 : 27;
            if (!sources_.stockModule || !used(table))
                return {};
            // Pads to at least four characters and never cuts: 57 becomes 0057, 12345 stays.
            return p + u'L' + field(s, table, QStringLiteral("ID")).rightJustified(4, u'0');
        }
        case 'V':
            return sources_.distributionModule && used(90) ? field(s, 90, QStringLiteral("ID"))
                                                           : QString();
        case 'X':
            return p + content.mid(1, 3);
        default:
            return content;
    }
}

void FormGraphics::barcode(FormState& state, const QString& content, const QString& options) {
    PlaceBarcode(state, content, options);
}

// Applies one option; false means it is unknown. The option must not be empty, since its first
// character is read unchecked. Numbers that cannot be read throw, and PlaceBarcode catches that.
bool FormGraphics::BarcodeOption(FormState& s, const QString& option, barcode::BarcodeRequest& r) {
    const EngineState& e = s.engine;
    switch (option.at(0).unicode()) {
        case 'C':
            r.type = ItemInteger(option);
            return true;
        case 'H':
            r.height = core::MmToDots(ItemFloat(option), e.DpiY);
            return true;
        case 'W':
            r.module = core::MmToDots(ItemFloat(option), e.DpiX);
            return true;
        case 'A':
            r.angle = std::max(0.0, ItemFloat(option));
            return true;
        case 'P':
            r.check = true;
            return true;
        case 'E':
            r.text += option.mid(1);
            return true;
        case 'F':
            // Each F goes in front of what is there: text 1 with Fa;Fb ends as ba1.
            r.text.prepend(option.mid(1));
            return true;
        case 'D':
            ean_.offsetY = core::MmToDots(ItemFloat(option), e.DpiY);
            return true;
        case 'R':
            ean_.offsetX = core::MmToDots(ItemFloat(option), e.DpiX);
            return true;
        case 'S':
            ean_.gap = ItemInteger(option);
            return true;
        default:
            if (!applyPositionItem(s, option))
                return false;
            if (option.startsWith(u'y'))
                s.out.alignment = Alignment::Left;
            return true;
    }
}

void FormGraphics::PlaceBarcode(FormState& s, const QString& rawContent, const QString& options) {
    EngineState& e = s.engine;
    barcode::BarcodeRequest r;
    r.text = predefinedBarcode(s, rawContent);
    r.height = core::MmToDots(5, e.DpiY);
    r.module = core::MmToDots(0.25, e.DpiX);
    try {
        for (const QString& option : options.split(u';', Qt::SkipEmptyParts)) {
            if (!BarcodeOption(s, option, r)) {
                fatal(QStringLiteral("Unbekannter Parameter für Barcode"), option);
                return;
            }
        }
    } catch (const std::exception& ex) {
        fatal(QString::fromUtf8(ex.what()) + QStringLiteral("\nFehler in Kommando"), options);
        return;
    }
    if (!r.text.isEmpty()) {
        if (s.layer == 0)
            in_.page().CheckNewPage();
        // Read after the options and the page check, so that cursor moves made by either count.
        // The cursor marks the lower edge: at 1000 with a height of 100 the symbol starts at 900.
        r.x = e.CursorX;
        r.top = e.CursorY - r.height;
        // A tiny or negative W must still leave modules at least one dot wide.
        r.module = std::max(1, r.module);
        r.alignment = alignmentOf(s.out.alignment);
        r.ean = ean_;
        // The layout from D, R and S serves one barcode; the next starts from the defaults again.
        ean_ = barcode::EanTextLayout();
        try {
            // The final image's size depends on the prepared symbol, so a one-dot image with the
            // same resolution serves as the paint device here.
            QImage metrics(1, 1, QImage::Format_ARGB32_Premultiplied);
            setResolution(metrics, e.DpiX, e.DpiY);
            const std::optional<barcode::PreparedBarcode> b =
                barcode::prepareBarcode(r, s.font, &metrics);
            if (!b) {
                fatal(QStringLiteral("Fehler im Barcode"), r.text);
                return;
            }
            // Painted at the device's own resolution, so every module keeps its exact dots.
            const QRect bounds = barcode::barcodeBounds(*b, r);
            QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
            setResolution(image, e.DpiX, e.DpiY);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                // The request holds page coordinates, so the bounds' corner is shifted to the
                // image's 0,0.
                painter.translate(-bounds.topLeft());
                painter.setBrush(currentBrush(s));
                barcode::paintBarcode(painter, *b, r);
            }
            s.device().drawImage(bounds, image);
            e.CursorX += b->geometry.advance;
            e.PageDirty = true;
            e.OutputProduced = true;
        } catch (const std::exception&) {
            // Passes false where fatal passes true, and carries on to the resets below without
            // moving the cursor.
            FormularError(e,
                          QStringLiteral("Inhalt des Barcode im Format ") +
                              QString::number(r.type) + QStringLiteral(" nicht druckbar"),
                          r.text, false);
        }
    }
    // Runs for an empty text too. The background set by the colour command thus ends with this
    // barcode.
    s.out.pendingMinY = s.out.pendingOffsetY = 0;
    s.background = QColor();
}

}  // namespace vx::printforms
