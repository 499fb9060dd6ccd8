/*
 * Places text on the page: it works out margins and line height, checks for a page change before
 * an item is printed, and sends the item to a text file, as raw bytes or as drawn text. Commands
 * elsewhere fill the pending line output, and PrintLine consumes it. A page change can run other
 * areas through the same shared state, so the half-built line is saved before and restored after.
 * The geometry must be set up before anything is printed, since cursor and page limits derive from
 * it.
 */
#include "printforms/language/PageFlow.h"

#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/channel/DirectPrintLine.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"
#include "printforms/engine/RunState.h"
#include "printforms/language/FormInterpreter.h"

#include <QRegularExpression>
#include <cmath>

namespace vx::printforms {

// What a page change keeps of the half-built line.
struct PageFlow::Kept {
    int area = 0;
    QString text;
    Alignment alignment = Alignment::Left;
    int cursorX = 0;
    int pendingMinY = 0;
    int pendingOffsetY = 0;
    int clipWidth = 0;
    QFont font;
    QColor color;
    QColor background;
    int lineHeight = 0;
    bool lineFeed = false;
};

PageFlow::PageFlow(FormInterpreter& in) : in_(in), s_(in.state()) {}

void PageFlow::setUpGeometry() {
    EngineState& e = s_.engine;
    PageGeometry& g = s_.page;
    // Metrics are in device dots. Form margins count from the paper's edge, while the cursor
    // counts from the printable corner, so the unprintable strip is subtracted: a margin of 240
    // dots with a strip of 50 gives 190.
    const print::DeviceMetrics m = s_.device().metrics();
    e.DpiX = m.dpiX;
    e.DpiY = m.dpiY;
    g.physOffsetX = m.unprintable.left();
    g.physOffsetY = m.unprintable.top();
    g.pageWidth = m.printable.width();
    g.pageHeight = m.printable.height();
    const FormSettings& f = s_.form;
    e.TopMargin = core::MmToDots(f.randOben, e.DpiY) - g.physOffsetY;
    // Each margin counts from its own side's strip: inkjets have a wider one at the bottom.
    g.bottomMargin = core::MmToDots(f.randUnten, e.DpiY) - m.unprintable.bottom();
    e.LeftMargin = core::MmToDots(f.randLinks, e.DpiX) - g.physOffsetX;
    g.rightMargin = core::MmToDots(f.randRechts, e.DpiX) - m.unprintable.right();
    g.printableWidth = g.pageWidth - e.LeftMargin - g.rightMargin;
    g.printableHeight = g.pageHeight - e.TopMargin - g.bottomMargin;
    // These two are measured from the sheet's printable corner as the form gives them.
    g.positionLimitY = core::MmToDots(f.posDruckenBis, e.DpiY);
    e.FooterStartY = core::MmToDots(f.fussDruckenAb, e.DpiY);
    e.CursorX = e.LeftMargin;
    e.CursorY = e.TopMargin;
    g.pageNumber = 1;
    // Needs the resolution set above for the right gap, and computes the line height that is noted
    // next.
    resetFont();
    g.startLineHeight = g.lineHeight;
}

void PageFlow::resetFont() {
    s_.font = QFont(s_.form.fontName);
    // A point size below 1 is raised to 1.
    s_.font.setPointSize(std::max(1, s_.form.fontSize));
    s_.color = Qt::black;
    // A default QColor is invalid, which drawItem takes as no background.
    s_.background = QColor();
    s_.ownFont = false;
    s_.page.rightGap = core::MmToDots(s_.form.abstandRechts, s_.engine.DpiX);
    updateLineHeight();
}

void PageFlow::updateLineHeight(double factor) {
    // Without a factor the form's spacing applies, or 1.1 if it has none. A font height of 40 dots
    // then gives 44.
    if (factor <= 0)
        factor = s_.form.lineSpacing > 0 ? s_.form.lineSpacing : 1.1;
    s_.page.lineHeight = int(std::lround(s_.device().fontHeight(s_.font) * factor));
}

void PageFlow::toLeftMargin() {
    setX(s_.engine.LeftMargin);
    s_.page.textColumn = 0;
}

void PageFlow::setX(int x) {
    s_.engine.CursorX = x;
}

PageFlow::Kept PageFlow::keep() const {
    return Kept{s_.engine.CurrentArea,
                s_.out.text,
                s_.out.alignment,
                s_.engine.CursorX,
                s_.out.pendingMinY,
                s_.out.pendingOffsetY,
                s_.out.clipWidth,
                s_.font,
                s_.color,
                s_.background,
                s_.page.lineHeight,
                s_.lineFeed};
}

void PageFlow::restore(const Kept& k) {
    s_.engine.CurrentArea = k.area;
    s_.out.text = k.text;
    s_.out.alignment = k.alignment;
    s_.engine.CursorX = k.cursorX;
    s_.out.clipWidth = k.clipWidth;
    s_.font = k.font;
    s_.color = k.color;
    s_.background = k.background;
    s_.page.lineHeight = k.lineHeight;
    s_.lineFeed = k.lineFeed;
    // The line's own vertical position holds on the new page too.
    s_.out.pendingMinY = k.pendingMinY;
    s_.out.pendingOffsetY = k.pendingOffsetY;
    // CursorY itself is not saved, since the page change has set it for the new page. An offset is
    // applied to it again; otherwise a minimum pulls it down: with a minimum of 500 a cursor at
    // 300 moves to 500, and one at 700 stays.
    if (k.pendingOffsetY != 0)
        s_.engine.CursorY += k.pendingOffsetY;
    else if (k.pendingMinY >= 1)
        s_.engine.CursorY = std::max(s_.engine.CursorY, k.pendingMinY);
}

bool PageFlow::CheckNewPage() {
    EngineState& e = s_.engine;
    if (s_.form.typ == 4)
        return false;
    // Here the height plays no part; a page change runs only while nothing has marked the page as
    // used. The vertical positions are zeroed, so restore leaves the cursor alone.
    if (e.TextFileMode || !s_.out.breakChecksOn) {
        if (e.PageDirty)
            return false;
        Kept k = keep();
        k.pendingMinY = k.pendingOffsetY = 0;
        s_.out.text.clear();
        in_.areas().PrintSeitenwechsel();
        restore(k);
        return true;
    }
    const int lh = s_.page.lineHeight;
    const int bottom = e.TopMargin + s_.page.printableHeight;
    // A page not yet used is opened before anything outside area 1 prints, even if the line is
    // exempt from breaks.
    const bool unopened = !e.PageDirty && e.CurrentArea != 1;
    const bool exempt = s_.out.noPageBreak || e.CurrentArea == e.AreaCount - 1;
    // The lower edge tolerates half a line: with a line height of 40 and the bottom at 3000, a
    // cursor at 2979 still fits and 2980 does not. The position limit wants the whole line: with a
    // limit of 2500, 2460 is already too low.
    const bool full = e.CursorY + lh / 2 >= bottom || s_.out.forceNewPage ||
                      (s_.page.positionLimitY > 0 && e.CurrentArea < e.AreaCount &&
                       e.CursorY + lh >= s_.page.positionLimitY);
    if (!unopened && (exempt || !full))
        return false;
    // Cleared before the areas run, so a line they print does not force a further page. While a
    // line is exempt, the request stays pending.
    s_.out.forceNewPage = false;
    const Kept k = keep();
    s_.out.text.clear();
    s_.out.alignment = Alignment::Left;
    const bool checks = s_.out.breakChecksOn;
    // Break checks are on during the page change and afterwards return to what the interrupted
    // line had set.
    s_.out.breakChecksOn = true;
    in_.areas().PrintSeitenwechsel();
    s_.out.breakChecksOn = checks;
    restore(k);
    return true;
}

void PageFlow::PrintLine(const QString& context) {
    Q_UNUSED(context);
    EngineState& e = s_.engine;
    LineOutput& o = s_.out;
    QString text = o.text;
    const bool collecting = s_.collectsText();
    if (text.isEmpty()) {
        // Even a line without text opens an unused page, so the page's areas are printed before
        // the feed moves the cursor.
        if (s_.layer == 0 && !e.PageDirty && !collecting && !s_.inInitText)
            CheckNewPage();
        o.fixedWidth = 0;
        return;
    }
    // Pads short text, and cuts long text only if fixedCut is set. With width 6, fill "0" and
    // right alignment, "42" becomes "000042"; a cut to 6 turns "1234567" into "234567".
    if (o.fixedWidth > 0 && (o.fixedCut || text.size() < o.fixedWidth)) {
        if (text.size() < o.fixedWidth) {
            const QString fill(o.fixedWidth - text.size(), o.fixedFill);
            text = o.fixedRightAlign ? fill + text : text + fill;
        } else {
            text = o.fixedRightAlign ? text.right(o.fixedWidth) : text.left(o.fixedWidth);
        }
    }
    // The width holds for one item and is used up here.
    o.fixedWidth = 0;
    o.text.clear();
    // Messages are caught before the tests for import and initialisation, so they can be built in
    // those modes as well.
    if (s_.capture == CaptureMode::LineMessage) {
        s_.lineMessage += text;
        return;
    }
    if (s_.capture == CaptureMode::RunMessage) {
        e.RunMessage += text;
        return;
    }
    if (collecting) {
        s_.importCollection += text;
        return;
    }
    // The initialisation sets things up; its literal text never reaches the page.
    if (s_.inInitText)
        return;
    if (s_.layer == 0) {
        // The finished text goes back into the output for the check, so that a page change saves
        // and restores it with the rest of the line. It is cleared afterwards to keep it from
        // printing twice.
        o.text = text;
        CheckNewPage();
        o.text.clear();
        // The page change may have stopped the run.
        if (!e.Running)
            return;
    }
    s_.page.textColumn += int(text.size());
    if (e.TextFileMode) {
        if (!e.OutputSuppressed && s_.ports.output)
            s_.ports.output->writeText(s_, text);
    } else if (s_.form.directPrint) {
        QString error;
        const std::optional<QByteArray> bytes = directPrintBytes(text, &error);
        if (!bytes)
            FormularError(e, error, text, true);
        else if (!s_.device().writeRaw(*bytes))
            FormularError(e, QStringLiteral("Fehler bei DirectPrint-Ausgabe"), text, true);
    } else {
        drawItem(text);
    }
    // A vertical position counts for a page change only until its first item is out.
    o.pendingMinY = 0;
    o.pendingOffsetY = 0;
    // In a form with a single area the item itself marks the page as used.
    if (e.AreaCount == 1)
        e.PageDirty = true;
    e.OutputProduced = true;
}

void PageFlow::drawItem(QString text) {
    EngineState& e = s_.engine;
    print::PrintDevice& d = s_.device();
    const int w = d.textWidth(s_.font, text);
    TabSet& tabs = s_.tabs();
    // A tab stop can be taken from a printed item: its middle for a centred stop, else its first
    // comma, else its right edge. With the cursor at 200 and "123" 60 dots wide, "123,45" puts the
    // stop at 260.
    if (tabs.capture) {
        if (tabs.current >= 1 && tabs.current <= tabs.count) {
            TabStop& stop = tabs.stops[std::size_t(tabs.current - 1)];
            const qsizetype comma = text.indexOf(u',');
            if (stop.kind == Alignment::Centre)
                stop.x = e.CursorX + w - w / 2;
            else if (comma >= 0)
                stop.x = e.CursorX + d.textWidth(s_.font, text.left(comma));
            else
                stop.x = e.CursorX + w;
        }
        tabs.capture = false;
    }
    int x = e.CursorX;
    switch (s_.out.alignment) {
        case Alignment::Left:
            if (s_.out.clipWidth > 0 && w > s_.out.clipWidth) {
                const int room = s_.out.clipWidth - d.textWidth(s_.font, QStringLiteral(".."));
                // With 10 dots or less left beside the dots, the text is drawn unshortened.
                if (room > 10) {
                    while (!text.isEmpty() && d.textWidth(s_.font, text) > room)
                        text.chop(1);
                    text += QStringLiteral("..");
                }
            }
            e.CursorX += w;
            break;
        case Alignment::Right:
            // The gap moves the text but not the cursor, so it does not add up. With the cursor at
            // 1000, a width of 120 and a gap of 10, the text starts at 870 and the cursor goes to
            // 880; the next item ends at 870.
            x = e.CursorX - w - s_.page.rightGap;
            e.CursorX -= w;
            break;
        case Alignment::Centre:
            x = e.CursorX - w / 2;
            // The second half is w - w / 2 so that odd widths add up: a width of 101 at 500 starts
            // at 450 and leaves the cursor at 551, the text's end.
            e.CursorX += w - w / 2;
            break;
        case Alignment::Decimal: {
            // The comma, or failing that a colon, is placed at the cursor. For "12,50" at 300,
            // with "12" 20 and the whole 50 wide, the text starts at 280 and the cursor ends at
            // 330. Without a separator the text ends at the cursor.
            qsizetype sep = text.indexOf(u',');
            if (sep < 0)
                sep = text.indexOf(u':');
            if (sep < 0) {
                x = e.CursorX - w;
            } else {
                const int before = d.textWidth(s_.font, text.left(sep));
                x = e.CursorX - before;
                e.CursorX += w - before;
            }
            break;
        }
    }
    // Drawn before the text so it lies behind it. The width is measured again because clipping may
    // have shortened the text.
    if (s_.background.isValid()) {
        const int ascent = d.ascent(s_.font);
        d.drawRect(
            QRect(x, e.CursorY - ascent, d.textWidth(s_.font, text), ascent + d.descent(s_.font)),
            Qt::NoPen, s_.background);
    }
    d.drawText(QPoint(x, e.CursorY), text, s_.font, s_.color, s_.fontAngle);
    // Right alignment stays for further items, which line up towards the left; the others hold for
    // one item.
    if (s_.out.alignment != Alignment::Right)
        s_.out.alignment = Alignment::Left;
    s_.out.clipWidth = 0;
}

void PageFlow::PageFeedKeepingLine() {
    EngineState& e = s_.engine;
    // Only a change of paper slot or orientation makes it necessary to save the line; on a plain
    // feed its state is not touched.
    const bool change = e.PendingPrinterSlot > 0 || e.PendingOrientationFlip;
    Kept k = keep();
    if (change) {
        s_.out.text.clear();
        s_.out.alignment = Alignment::Left;
    }
    const bool fed =
        s_.ports.output ? s_.ports.output->pageFeed(s_) : (s_.device().newPage(), true);
    if (!fed)
        e.Running = false;
    e.CursorY = e.TopMargin;
    ++s_.page.pageNumber;
    // Runs after the cursor is at the top margin, because restore applies the line's vertical
    // offset to that position.
    if (change && e.Running)
        restore(k);
    e.PendingPrinterSlot = 0;
    e.PendingOrientationFlip = false;
}

bool PageFlow::CheckPageFull() {
    const EngineState& e = s_.engine;
    if (e.TextFileMode || !s_.out.breakChecksOn || s_.out.noPageBreak)
        return false;
    // Uses the same half-line tolerance as CheckNewPage, but just feeds the page and runs no
    // areas.
    if (e.CursorY + s_.page.lineHeight / 2 < e.TopMargin + s_.page.printableHeight)
        return false;
    PageFeedKeepingLine();
    return true;
}

void PageFlow::FormularLineEnd() {
    EngineState& e = s_.engine;
    if (e.TextFileMode) {
        if (!e.OutputSuppressed && s_.ports.output)
            s_.ports.output->endTextLine(s_);
        s_.page.textColumn = 0;
        return;
    }
    // Neither importing nor the initialisation uses up space on the page.
    if (e.ImportMode || s_.inInitText)
        return;
    e.CursorY += s_.page.lineHeight;
}

void PageFlow::FlushTextFileFlow(const QString& text, int width) {
    // The sign of the width selects one of two ways to shape the line, its amount is the length.
    const int n = std::abs(width);
    s_.out.text = width < 0 ? core::TextToOneLine(text, n) : core::TextToOneLine(text, n, true);
    PrintLine(QStringLiteral("FlushFlowText"));
}

QString PageFlow::MmToDeviceText(const QString& text, bool vertical) {
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+([.,]\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) {
        FormularError(s_.engine, QStringLiteral("Ungültiger Wert"), text, true);
        return {};
    }
    // Accepts a comma or a point and replaces only the first number, keeping the text around it.
    // At 10 dots per millimetre "X10,5" becomes "X105".
    const double mm = m.captured().replace(u',', u'.').toDouble();
    const int dots = core::MmToDots(mm, vertical ? s_.engine.DpiY : s_.engine.DpiX);
    return text.left(m.capturedStart()) + QString::number(dots) + text.mid(m.capturedEnd());
}

bool PageFlow::CheckNoParameters(const QString& command) {
    if (command.size() <= 1)
        return true;
    FormularError(s_.engine,
                  QStringLiteral("Der Befehl \"") + command.left(1) +
                      QStringLiteral("\" erwartet keine Parameter"),
                  command, true);
    return false;
}

int PageFlow::BlockSize(const QString& item) {
    const auto fail = [this](const QString& why) {
        FormularError(s_.engine, QStringLiteral("Fehler beim Ermitteln der Blockgröße"), why, true);
        return 0;
    };
    QString rest = item.trimmed();
    int factor = 1;
    // An integer before the first comma multiplies the result: "2,3" gives 6. Anything else before
    // that comma is an error, which is reported and yields 0.
    if (const qsizetype comma = rest.indexOf(u','); comma > 0) {
        bool ok = false;
        factor = rest.left(comma).toInt(&ok);
        if (!ok)
            return fail(item);
        rest = rest.mid(comma + 1);
    }
    if (rest.startsWith(u'V') || rest.startsWith(u'v')) {
        const bool plain = rest.startsWith(u'v');
        QString reference = rest.mid(1);
        QChar test;
        QString wanted;
        if (!plain) {
            // For "V5>10" this gives the reference "5", the test ">" and the wanted text "10". The
            // "v" form takes no test.
            const qsizetype at = reference.indexOf(QRegularExpression(QStringLiteral("[=>]")));
            if (at >= 0) {
                test = reference.at(at);
                wanted = reference.mid(at + 1);
                reference = reference.left(at);
            }
        }
        if (!s_.ports.values)
            return 0;
        const ResolvedValue v = s_.ports.values->resolve(s_, reference, plain, true);
        bool isNumber = false;
        // A decimal comma is turned into a point so that the value can be read as a number.
        const double value = v.text.trimmed().replace(u',', u'.').toDouble(&isNumber);
        // The plain form cuts the value before multiplying: 2,5 with factor 2 gives 4. The other
        // form multiplies first and then rounds, giving 5.
        if (plain)
            return isNumber ? int(value) * factor : 0;
        if (!v.isField)
            return isNumber ? int(std::lround(value * factor)) : 0;
        // For a field without a test, the factor itself is the size if the field is filled, and 0
        // if it is empty.
        if (test.isNull())
            return v.empty ? 0 : factor;
        if (test == u'=')
            return v.text == wanted ? factor : 0;
        bool wantedNumber = false;
        const double limit = wanted.toDouble(&wantedNumber);
        // Compares as numbers if both sides can be read as such, otherwise as text, where "9" is
        // greater than "10".
        const bool greater = isNumber && wantedNumber ? value > limit : v.text > wanted;
        return greater ? factor : 0;
    }
    bool ok = false;
    const int lines = rest.toInt(&ok);
    return ok ? lines * factor : fail(item);
}

}  // namespace vx::printforms
