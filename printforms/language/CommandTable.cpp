/*
 * Executes brace commands by writing their effect into the shared form state or by handing the
 * work to a port or the page flow. DecodeCommand filters by text-file mode, run() picks the action
 * by the first character, and exceptions thrown on the way end as a reported error. Many commands
 * just leave a flag, such as forceNewPage, lineFeed or PendingPrinterSlot, so their effect shows
 * only when other code reads it. Others prepare a later command: a tab stop must be defined before
 * a move to it, and the price and dial switches last until the next value is resolved.
 */
#include "printforms/language/CommandTable.h"

#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vx::printforms {

namespace {

// Only these run into a text file; the others shape a page.
bool runsInTextFile(QChar c) {
    return QStringLiteral("AHKVachjkntv#").contains(c);
}

// Throws instead of returning a default, so a bad number leaves the command at that point;
// DecodeCommand catches it and adds the command text. State changed before the throw stays
// changed.
int toInt(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(text).toStdString());
    return n;
}

// Accepts comma or point as the decimal sign: "2,5" gives 2.5. Thousands separators are not
// removed, so "1.234,5" becomes "1.234.5" and throws.
double toReal(const QString& text) {
    bool ok = false;
    const double d = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("\"%1\" ist kein gültiger Gleitkommawert").arg(text).toStdString());
    return d;
}

// A null QChar, passed when the command has no second character, falls to the default and aligns
// left, as does an unknown letter.
Alignment alignmentOf(QChar letter) {
    switch (letter.toUpper().unicode()) {
        case 'R':
            return Alignment::Right;
        case 'C':
            return Alignment::Centre;
        case 'D':
            return Alignment::Decimal;
        default:
            return Alignment::Left;
    }
}

// Removes one semicolon at most; a second one stays, as an empty first parameter.
QString withoutLeadingSemicolon(QString text) {
    if (text.startsWith(u';'))
        text.remove(0, 1);
    return text;
}

}  // namespace

CommandTable::CommandTable(FormInterpreter& in) : in_(in), s_(in.state()) {}

// The constant false lets a check such as inBody() report and fail in one return statement.
// Callers must still return by themselves, since control comes back here.
bool CommandTable::fatal(const QString& message, const QString& context) {
    FormularError(s_.engine, message, context, true);
    return false;
}

void CommandTable::DecodeCommand(const QString& command, bool flowing) {
    if (command.isEmpty())
        return;
    // Skipped commands are dropped before their parameters are parsed, so a bad number in a page
    // command raises no error in a text file.
    if (s_.engine.TextFileMode && !runsInTextFile(command.at(0)))
        return;
    try {
        run(command, flowing);
    } catch (const std::exception& e) {
        fatal(QString::fromLocal8Bit(e.what()) + QStringLiteral("\nFehler in Kommando"), command);
    }
}

// Expects a non-empty command, which DecodeCommand ensures before c.at(0) is read. Case matters:
// "S8" sets a size, while "s" goes back to the form's own.
void CommandTable::run(const QString& c, bool flowing) {
    EngineState& e = s_.engine;
    PageFlow& page = in_.page();
    const QString arg = c.mid(1);
    switch (c.at(0).unicode()) {
        case 'B':
        case 'b':
        case 'I':
        case 'i':
        case 'U':
        case 'u':
            style(c);
            break;
        case 'F':
            if (arg.isEmpty())
                fatal(QStringLiteral("Schriftname fehlt"), c);
            else if (arg.contains(u';'))
                SetFontEx(arg);
            else
                s_.font.setFamily(arg);
            break;
        case 'f':
            page.CheckNoParameters(c);
            // The own font has to go first, because restoring replaces the whole font and would
            // overwrite a family set before it. Size and style are not reset here.
            RestoreFormularFont();
            s_.font.setFamily(s_.form.fontName);
            break;
        case 'S':
            s_.font.setPointSize(std::max(1, toInt(arg)));
            break;
        case 's':
            page.CheckNoParameters(c);
            s_.font.setPointSize(std::max(1, s_.form.fontSize));
            break;
        case 'C':
            colour(c);
            break;
        case '0':
        case '+':
            defineTab(c);
            break;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case '-':
            moveToTab(c, flowing);
            break;
        case 'x':
        case 'X':
            // Raw printing turns the position into device text for the output and leaves the
            // cursor alone. Otherwise the text port computes it from the whole command, letter
            // included, and without that port nothing moves.
            if (s_.form.directPrint)
                s_.out.text += page.MmToDeviceText(arg, false);
            else if (s_.ports.text)
                page.setX(c.at(0) == u'x' ? s_.ports.text->tabPosition(s_, c)
                                          : s_.ports.text->xPosition(s_, c));
            break;
        case 'Y':
            if (s_.form.directPrint)
                s_.out.text += page.MmToDeviceText(arg, true);
            else if (s_.ports.text)
                e.CursorY = s_.ports.text->yPosition(s_, c);
            break;
        case 'y':
            yCommand(c);
            break;
        case 'M':
            // "MC" is a switch of its own only during an import; elsewhere its "C" is a surplus
            // parameter to the mark command, which stores the cursor position.
            if (e.ImportMode && c == u"MC") {
                s_.matchCode = true;
            } else {
                page.CheckNoParameters(c);
                s_.mark = QPoint(e.CursorX, e.CursorY);
            }
            break;
        case 'R':
            margin(c);
            break;
        case 'z':
            if (c == u"zz")
                s_.page.lineHeight = s_.page.startLineHeight;
            else
                page.updateLineHeight();
            break;
        case 'Z':
            page.updateLineHeight(toReal(arg));
            break;
        case 'A':
            s_.out.text += QChar(toInt(arg));
            break;
        case 'V':
        case 'v':
            value(c);
            break;
        case 'h':
            page.CheckNoParameters(c);
            s_.capture = CaptureMode::LineMessage;
            break;
        case 'H':
            capture(c);
            break;
        case 'j':
            page.CheckNoParameters(c);
            s_.dialDigits = true;
            break;
        case 'k':
        case 'K':
            page.CheckNoParameters(c);
            s_.priceCode = c.at(0) == u'k' ? 1 : 2;
            break;
        case 'o':
            s_.currencyCode = true;
            break;
        case 'n':
        case 't':
            page.CheckNoParameters(c);
            s_.lineFeed = false;
            break;
        case 'r':
            page.CheckNoParameters(c);
            s_.out.breakChecksOn = false;
            break;
        case 'c': {
            // The sign alone decides and a number after it is not read: "c" and "c-" step back by
            // one, "c+" or "c5" forward by one. Both counters move together.
            const int step = arg.isEmpty() || arg.at(0) == u'-' ? -1 : 1;
            e.RecordCounter += step;
            s_.run().PositionNumber += step;
            break;
        }
        case 'p':
            if (inBody(c)) {
                // Breaks when the requested millimetres reach or pass the limit: with the cursor
                // at 2000, 200 dots asked for and a limit of 2200, the page is changed. Enough
                // room sets the flag to false, which also withdraws an earlier request.
                s_.out.forceNewPage = e.CursorY + core::MmToDots(toInt(arg), e.DpiY) >= pageLimit();
                s_.lineFeed = false;
            }
            break;
        case 'P':
            keepBlock(c);
            break;
        case 'q':
            s_.flowWidthMm = toReal(arg);
            break;
        case 'g':
            if (s_.ports.graphics) {
                const qsizetype semi = arg.indexOf(u';');
                s_.ports.graphics->barcode(s_, semi < 0 ? arg : arg.left(semi),
                                           semi < 0 ? QString() : arg.mid(semi + 1));
            }
            break;
        case 'G': {
            QString rest = arg;
            const QChar channel = rest.isEmpty() ? QChar() : rest.at(0);
            // A leading channel letter limits the picture to some outputs: "B" to anything but the
            // printer, "F" to fax, "P" to PDF. It is removed before the port sees the rest, so
            // "GP;x" arrives as "x".
            if (channel == u'B' || channel == u'F' || channel == u'P') {
                const bool wanted = channel == u'B'   ? e.Ausgabe != AusgabeModus::Drucker
                                    : channel == u'F' ? e.Ausgabe == AusgabeModus::Fax
                                                      : e.Ausgabe == AusgabeModus::Pdf;
                if (!wanted)
                    break;
                rest.remove(0, 1);
            }
            if (s_.ports.graphics)
                s_.ports.graphics->picture(s_, withoutLeadingSemicolon(rest));
            break;
        }
        case 'L':
            if (s_.ports.graphics)
                s_.ports.graphics->lineItems(s_, withoutLeadingSemicolon(arg));
            // The page counts as used even when no graphics port is there to draw.
            e.PageDirty = true;
            break;
        case 'l':
            if (s_.ports.graphics)
                s_.ports.graphics->rectangle(s_, withoutLeadingSemicolon(arg));
            e.PageDirty = true;
            break;
        case 'm':
            // The graphics port is asked only if the current run reports 15 as used.
            if (s_.run().used(15) && s_.ports.graphics)
                s_.ports.graphics->dimensions(s_, arg);
            break;
        case '#':
            number(c);
            break;
        case '$':
            if (e.ImportMode) {
                // "$N" writes 1 for a new record and 0 for a known one, "$U" the key in capitals,
                // and any other parameter the key unchanged.
                if (arg == u"N")
                    s_.out.text += s_.importIsNew ? u'1' : u'0';
                else
                    s_.out.text += arg == u"U" ? s_.importKey.toUpper() : s_.importKey;
            }
            break;
        case '@':
            printerChange(c);
            break;
        case 'O':
            if (!s_.inInitText)
                fatal(QStringLiteral("Befehl \"O\" ist nur in der Initialisierung erlaubt"), c);
            else if (s_.ports.tables)
                s_.ports.tables->reportDefinition(s_, arg);
            break;
        case 'a':
            stop(c);
            break;
        case 'J':
            ui::showInformation(QStringLiteral("Funktion {J} in Arbeit."));
            break;
        case 'Q':
            s_.skipImportLine = true;
            break;
        // Accepted without any action here, so that these letters do not reach the unknown-command
        // error below.
        case 'E':
        case 'N':
        case 'W':
        case 'e':
        case 'w':
            break;
        default:
            fatal(QStringLiteral("Unbekanntes Kommando"), c);
    }
}

void CommandTable::style(const QString& c) {
    const QChar letter = c.at(0);
    const bool on = letter.isUpper();
    switch (letter.toUpper().unicode()) {
        case 'B':
            s_.font.setBold(on);
            break;
        case 'I':
            s_.font.setItalic(on);
            break;
        default:
            s_.font.setUnderline(on);
    }
    in_.page().CheckNoParameters(c);
}

// Sets the text colour, with "C#" the background, and with "C%" paints a band at once. A name that
// yields no colour leaves everything as it was.
void CommandTable::colour(const QString& c) {
    const bool background = c.startsWith(QStringLiteral("C#"));
    const bool band = c.startsWith(QStringLiteral("C%"));
    const QString name = c.mid(background || band ? 2 : 1);
    std::optional<QColor> colour;
    if (s_.ports.graphics)
        colour = s_.ports.graphics->colour(s_, name);
    else if (QColor(name).isValid())
        colour = QColor(name);
    if (!colour)
        return;
    if (!background && !band) {
        s_.color = *colour;
        return;
    }
    s_.background = *colour;
    if (!band)
        return;
    // One band across the printable width: there is no cursor to wait for under capture,
    // import, a text file or raw output.
    EngineState& e = s_.engine;
    const bool canvas = s_.capture == CaptureMode::None && !s_.collectsText() && !e.TextFileMode &&
                        !s_.form.directPrint && !s_.inInitText;
    if (canvas) {
        // Only the main flow checks for a new page. The check comes before the rectangle is
        // computed, so the band uses the cursor position that the check leaves behind.
        if (s_.layer == 0)
            in_.page().CheckNewPage();
        const int ascent = s_.device().ascent(s_.font);
        s_.device().drawRect(QRect(e.LeftMargin, e.CursorY - ascent, s_.page.printableWidth,
                                   ascent + s_.device().descent(s_.font)),
                             Qt::NoPen, *colour);
        // The cursor ends at the right edge of the band, so text meant to stand on it needs a
        // cursor move first.
        e.CursorX = e.LeftMargin + s_.page.printableWidth;
    }
    // The band's colour must not stay behind later text, so the background becomes transparent
    // again, whether or not the band was drawn. A background set earlier by "C#" is gone as well.
    s_.background = QColor();
}

// Records the present cursor column as a stop; the second character gives its alignment, so "+R"
// adds a right-aligned one. "0" drops the earlier stops and starts again with a single one.
void CommandTable::defineTab(const QString& c) {
    TabSet& tabs = s_.tabs();
    const Alignment kind = alignmentOf(c.size() > 1 ? c.at(1) : QChar());
    if (c.at(0) == u'0') {
        tabs.stops[0] = TabStop{s_.engine.CursorX, kind};
        tabs.count = tabs.current = 1;
        return;
    }
    // With the capture switch set, the first "+" discards the old stops. This has to precede the
    // limit check, or a full set of nine could not be replaced.
    if (tabs.capture) {
        tabs.count = 0;
        tabs.capture = false;
    }
    if (tabs.count >= TabSet::MaxStops) {
        fatal(QStringLiteral("Maximal 9 temporäre Tab-Stops erlaubt"), c);
        return;
    }
    tabs.stops[std::size_t(tabs.count)] = TabStop{s_.engine.CursorX, kind};
    // The new stop becomes the current one, so a "-" straight afterwards asks for a stop that does
    // not exist yet.
    tabs.current = ++tabs.count;
}

void CommandTable::moveToTab(const QString& c, bool flowing) {
    TabSet& tabs = s_.tabs();
    // "-" means the stop after the current one: with three stops and current at 1 it moves to 2.
    // Since current is never negative and the digits start at 1, n - 1 below is a valid index once
    // n has passed the check against count.
    const int n = c.at(0) == u'-' ? tabs.current + 1 : c.at(0).digitValue();
    if (n > tabs.count) {
        fatal(QStringLiteral("Kein ") + QString::number(n) +
                  QStringLiteral(". temporärer Tab-Stops definiert"),
              c);
        return;
    }
    const TabStop& stop = tabs.stops[std::size_t(n - 1)];
    tabs.current = n;
    s_.out.alignment = stop.kind;
    EngineState& e = s_.engine;
    const QString rest = c.mid(1);
    if (rest.startsWith(u'L')) {
        // The start has to be saved before the cursor moves, as the leader line runs from the old
        // column to the stop. The move happens even without a graphics port.
        const QPoint from(e.CursorX, e.CursorY);
        e.CursorX = stop.x;
        if (s_.ports.graphics)
            s_.ports.graphics->leaderLine(s_, from, QPoint(e.CursorX, e.CursorY),
                                          withoutLeadingSemicolon(rest.mid(1)));
        return;
    }
    e.CursorX = stop.x;
    // Inside flowing text the column is also kept for the paragraph's following lines.
    if (flowing)
        s_.out.flowTabX = e.CursorX;
}

// "y" returns to the top of the print area and "yy" goes to its bottom, optionally shifted by
// signed millimetres; both then start left-aligned at the left margin.
void CommandTable::yCommand(const QString& c) {
    EngineState& e = s_.engine;
    if (s_.form.directPrint) {
        s_.out.text += in_.page().MmToDeviceText(c.mid(1), true);
        return;
    }
    if (c.startsWith(QStringLiteral("yy"))) {
        // Half a line and one dot above the lower edge: top margin 100, printable height 3000 and
        // line height 40 give 100 + 3000 - 20 - 1 = 3079.
        e.CursorY = e.TopMargin + s_.page.printableHeight - s_.page.lineHeight / 2 - 1;
        const QString rest = c.mid(2);
        if (!rest.isEmpty()) {
            if (rest.at(0) != u'+' && rest.at(0) != u'-') {
                fatal(QStringLiteral("Ungültiger Wert für unteren Rand"), c);
                return;
            }
            const int dots = core::MmToDots(toReal(rest.mid(1)), e.DpiY);
            e.CursorY += rest.at(0) == u'+' ? dots : -dots;
        }
    } else {
        e.CursorY = e.TopMargin + e.OriginY;
    }
    s_.out.alignment = Alignment::Left;
    in_.page().toLeftMargin();
}

void CommandTable::margin(const QString& c) {
    EngineState& e = s_.engine;
    PageGeometry& g = s_.page;
    const QChar side = c.size() > 1 ? c.at(1) : QChar();
    const QString text = c.mid(2);
    // Without a number the form's margin applies, less the part the device cannot print on; an
    // explicit number is converted as it stands, with no offset taken off.
    const auto dots = [&](double formMm, int dpi, int offset) {
        return text.trimmed().isEmpty() ? core::MmToDots(formMm, dpi) - offset
                                        : core::MmToDots(toReal(text), dpi);
    };
    switch (side.unicode()) {
        case 'L':
            e.LeftMargin = dots(s_.form.randLinks, e.DpiX, g.physOffsetX);
            break;
        case 'R':
            g.rightMargin = dots(s_.form.randRechts, e.DpiX, g.physOffsetX);
            break;
        case 'O':
            // Moves the limit of pageLimit() too, because that adds the printable height, which is
            // not recalculated here.
            e.TopMargin = dots(s_.form.randOben, e.DpiY, g.physOffsetY);
            break;
        case 'U':
            g.bottomMargin = dots(s_.form.randUnten, e.DpiY, g.physOffsetY);
            break;
        default:
            break;
    }
}

void CommandTable::value(const QString& c) {
    // "VL" and "Vl" locate a record instead of printing and leave the pending price and dial
    // switches untouched; "vL" is resolved as an ordinary value.
    if (c.at(0) == u'V' && c.size() > 1 && c.at(1).toUpper() == u'L') {
        if (s_.ports.values)
            s_.ports.values->locate(s_, c.mid(1));
        return;
    }
    if (!s_.ports.values)
        return;
    const bool lower = c.at(0) == u'v';
    const ResolvedValue v = s_.ports.values->resolve(s_, c.mid(1), lower, false);
    // These switches hold for one value only. They are cleared after resolve(), which receives the
    // state while they are still set, and before the barcode exit, so a barcode uses them up too.
    s_.dialDigits = false;
    s_.priceCode = 0;
    if (v.barcode) {
        // A barcode is drawn for "V" only; for "v" neither bars nor text appear.
        if (!lower && s_.ports.graphics)
            s_.ports.graphics->barcode(s_, v.barcodeContent, v.barcodeOptions);
        return;
    }
    s_.out.text += v.text;
}

// "H" starts a fresh run message, while "HX" continues the present one on a new line. With any
// other parameter the capture mode stays unchanged.
void CommandTable::capture(const QString& c) {
    const QString arg = c.mid(1);
    if (arg.isEmpty())
        s_.engine.RunMessage.clear();
    else if (arg == u"X")
        s_.engine.RunMessage += u'\n';
    else {
        fatal(QStringLiteral("Einziger möglicher Parameter für den Befehl \"H\" ist \"X\""), c);
        return;
    }
    s_.capture = CaptureMode::RunMessage;
}

bool CommandTable::inBody(const QString& c) {
    if (s_.layer == 0)
        return true;
    return fatal(QStringLiteral("Befehl \"") + c.left(1) +
                     QStringLiteral("\" in Kopf und Übertrag verboten"),
                 c);
}

// The position limit holds while a further area is still to come. In the last area, or with no
// limit set, the full printable height counts.
int CommandTable::pageLimit() const {
    const EngineState& e = s_.engine;
    if (s_.page.positionLimitY > 0 && e.CurrentArea < e.AreaCount)
        return s_.page.positionLimitY;
    return e.TopMargin + s_.page.printableHeight;
}

void CommandTable::keepBlock(const QString& c) {
    if (!inBody(c))
        return;
    // Set before the page-break test, so the command causes no line feed even where page breaks
    // are switched off.
    s_.lineFeed = false;
    if (s_.out.noPageBreak)
        return;
    if (c == u"P") {
        in_.page().PageFeedKeepingLine();
        return;
    }
    QString items = c.mid(1);
    int lines = 0;
    // A leading "P" keeps the current position's description lines with the block.
    if (items.startsWith(u'P')) {
        items.remove(0, 1);
        lines += positionTextLines();
    }
    for (const QString& item : withoutLeadingSemicolon(items).split(u';', Qt::SkipEmptyParts)) {
        // Measuring an item can end the run; then no page break is requested from an incomplete
        // sum.
        lines += in_.page().BlockSize(item);
        if (!s_.running())
            return;
    }
    // Reaching the limit exactly already breaks: cursor 2000 plus 4 lines of 50 against a limit of
    // 2200 forces a new page.
    s_.out.forceNewPage = s_.engine.CursorY + lines * s_.page.lineHeight >= pageLimit();
}

int CommandTable::positionTextLines() {
    const int typ = s_.form.typ;
    const int table = s_.run().CurrentTableNumber;
    const bool positions =
        typ == 1 || typ == 5 || typ == 6 || typ == 7 || (typ == 3 && (table == 30 || table == 31));
    if (!s_.form.blockText || !positions || !s_.ports.values)
        return 0;
    const ResolvedValue v =
        s_.ports.values->resolve(s_, QStringLiteral("31.BezeichnungZeilen"), false, true);
    // Text that is not a number converts to 0, and a negative count is raised to 0, so the block
    // never shrinks.
    return std::max(0, v.text.trimmed().toInt());
}

// One character with three meanings, tested in this order: the collection name in an import, a
// running line number, otherwise a calendar, which a text file leaves out.
void CommandTable::number(const QString& c) {
    if (s_.engine.ImportMode) {
        s_.out.text += c == u"#U" ? s_.importCollection.toUpper() : s_.importCollection;
        return;
    }
    // The category exports number their lines, whichever channel they write to.
    if (s_.form.typ == 24 || s_.form.typ == 31) {
        s_.out.text += QString::number(++s_.categoryNumber);
        return;
    }
    if (s_.ports.graphics && !s_.engine.TextFileMode)
        s_.ports.graphics->calendar(s_, c.mid(1));
}

void CommandTable::printerChange(const QString& c) {
    EngineState& e = s_.engine;
    const QString arg = c.mid(1);
    if (e.ImportMode) {
        s_.out.text += s_.importFieldText;
        return;
    }
    // Must be tested before the number is parsed, since a bare sign would fail there as an invalid
    // slot.
    if (arg == u"+" || arg == u"-") {
        e.KeepJobOpen = arg == u"+";
        return;
    }
    if (e.LastSlot >= 9)
        return;
    if (arg.isEmpty()) {
        e.PendingOrientationFlip = true;
        // A slot already requested is kept; only without one does the flip apply to the slot in
        // use.
        if (e.PendingPrinterSlot == 0)
            e.PendingPrinterSlot = e.LastSlot;
        return;
    }
    const qsizetype comma = arg.indexOf(u',');
    bool ok = false;
    const int n = (comma < 0 ? arg : arg.left(comma)).trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 9) {
        fatal(QStringLiteral("Ungültiger Wert für Druckerwechsel (zulässige Werte 1-9)"), c);
        return;
    }
    int onSlot = 0;
    if (comma >= 0) {
        bool mOk = false;
        const int m = arg.mid(comma + 1, 5).trimmed().toInt(&mOk);
        // Zero stands for "no condition", which is also the result of an unreadable or
        // non-positive number after the comma.
        onSlot = mOk && m >= 1 ? m : 0;
    }
    if (n == 0)
        return;
    // "@3,2" requests slot 3 only while slot 2 is in use; "@3" requests it unless slot 3 is in use
    // already. Slot 0 was accepted above but changes nothing.
    if (onSlot > 0 ? e.LastSlot == onSlot : n != e.LastSlot)
        e.PendingPrinterSlot = n;
}

// "aa" ends just the sub-list and lets the run go on. The other forms stop the run: "ax" without a
// message, and with further text after showing it as an error.
void CommandTable::stop(const QString& c) {
    const QString arg = c.mid(1);
    if (arg == u"a") {
        s_.stopSubList = true;
        return;
    }
    if (arg == u"x") {
        if (s_.form.typ == 1)
            s_.abortDocument = true;
    } else if (!arg.isEmpty()) {
        ui::showError(arg);
    }
    s_.engine.Running = false;
}

// Builds the font completely before storing it. A bad parameter therefore leaves the form's font
// in force, as an earlier own font has been restored by then.
void CommandTable::SetFontEx(const QString& fontText) {
    RestoreFormularFont();
    const QStringList parts = fontText.split(u';');
    QFont font(parts.at(0).isEmpty() ? s_.form.fontName : parts.at(0));
    double heightMm = 4;
    int width = 0;
    int angle = 0;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        const QChar letter = p.isEmpty() ? QChar() : p.at(0).toUpper();
        switch (letter.unicode()) {
            case 'A':
                angle = toInt(p.mid(1));
                break;
            case 'B':
                font.setBold(true);
                break;
            case 'H':
                heightMm = toReal(p.mid(1));
                break;
            case 'I':
                font.setItalic(true);
                break;
            case 'S':
                font.setStrikeOut(true);
                break;
            case 'U':
                font.setUnderline(true);
                break;
            case 'W':
                width = toInt(p.mid(1));
                break;
            default:
                // An empty part ends here too, so "Arial;;B" or a trailing semicolon is an error.
                fatal(QStringLiteral("Unbekannter Parameter für Schriftart"), p);
                return;
        }
    }
    const EngineState& e = s_.engine;
    print::PrintDevice& d = s_.device();
    // The height is that of the character cell, as the form's millimetres mean it.
    const int cell = std::max(1, core::MmToDots(heightMm, e.DpiY));
    font.setPixelSize(cell);
    // Corrects the size by the measured cell: if 100 dots are wanted and the font measures 125, it
    // is set to 100 * 100 / 125 = 80.
    if (const int measured = d.fontHeight(font); measured > 0 && measured != cell)
        font.setPixelSize(std::max(1, int(std::lround(double(cell) * cell / measured))));
    if (width > 0) {
        // The width counts in 600ths of an inch: 60 at 300 dpi asks for an "x" 30 dots wide, and a
        // natural 20 gives a stretch of 150. The height must be final before this, because the
        // natural width depends on it.
        const int wanted = int(std::lround(width * e.DpiX / 600.0));
        if (const int natural = d.textWidth(font, QStringLiteral("x")); natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * wanted / natural)), 1, 4000));
    }
    // Never an own font, thanks to the restore at the start, so definitions do not nest and one
    // restore leads back to the form's font.
    s_.fontBeforeOwn = s_.font;
    s_.font = font;
    s_.fontAngle = angle;
    s_.ownFont = true;
}

// Can be called at any time, as it does nothing without an own font. Style or size changes made
// while the own font was in force are lost.
void CommandTable::RestoreFormularFont() {
    if (!s_.ownFont)
        return;
    s_.font = s_.fontBeforeOwn;
    s_.fontAngle = 0;
    s_.ownFont = false;
}

// Uses the width that an earlier "q" command stored in millimetres; without a text port the rest
// of the line is not printed.
void CommandTable::startFlowText(const QString& rest) {
    if (s_.ports.text)
        s_.ports.text->flowText(s_, core::MmToDots(s_.flowWidthMm, s_.engine.DpiX), rest);
}

}  // namespace vx::printforms
