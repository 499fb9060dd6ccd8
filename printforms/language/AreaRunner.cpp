/*
 * Cuts a form's lines at their "{W" separators into numbered areas and runs these through the line
 * interpreter: for the main flow, for records and their sub-lists, and at page changes.
 * SetBereiche builds the table of area borders that the printing methods rely on, so it has to run
 * before them. The state is shared with the interpreter, and a page change can come in the middle
 * of an area; headers and footers therefore keep their position in a second layer. The loops ask
 * for the running state between steps, which is how a failure ends the run.
 */
#include "printforms/language/AreaRunner.h"

#include "platform/ui/DialogService.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

namespace vx::printforms {

namespace {

QStringList linesOf(const QString& text) {
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return {};
    return QString(text).remove(u'\r').split(u'\n');
}

// The date and time as a day number with fraction, counted from 30.12.1899.
QString dayNumberText(const QDateTime& now) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const double days = double(epoch.msecsTo(now)) / 86400000.0;
    // Noon on 31.12.1899 gives "1,5". The decimal comma keeps the number free of dots when it
    // becomes part of a file name.
    return QString::number(days, 'g', 15).replace(u'.', u',');
}

// Lines of the leading "{O…}" of a report's initialisation, which is its definition.
int definitionLines(const QStringList& lines) {
    // The lines are joined because the definition may span several of them. For "{O", "x}", "y"
    // the brace closes on the second line, so 2 is returned and running starts at "y". Text behind
    // the closing brace on its own line is skipped with it.
    const QString text = lines.join(u'\n');
    const qsizetype open = text.indexOf(QStringLiteral("{O"));
    // Only blank text may stand before the definition; otherwise there is none and the lines run
    // from the first.
    if (open < 0 || !text.left(open).trimmed().isEmpty())
        return 0;
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == u'{')
            ++depth;
        else if (text.at(i) == u'}' && --depth == 0)
            return int(text.left(i).count(u'\n')) + 1;
    }
    // The brace never closed, so all lines count as definition and none is run.
    return int(lines.size());
}

}  // namespace

AreaRunner::AreaRunner(FormInterpreter& in) : in_(in), s_(in.state()) {}

void AreaRunner::SetBereiche() {
    EngineState& e = s_.engine;
    const QStringList& lines = s_.formLines;
    e.AreaCount = 1;
    s_.areaStarts = {-1};
    // Type 21 is not divided: the whole form is one area, whatever its lines begin with.
    if (s_.form.typ != 21) {
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            if (!line.startsWith(QStringLiteral("{W")))
                continue;
            // The area above the first separator counts too, so nineteen separators reach the
            // limit of 20. A further one stops the run and is not recorded.
            if (e.AreaCount >= MaxAreas) {
                ui::showError(QStringLiteral("Zu viele Bereiche (max. 20)!"));
                e.Running = false;
                continue;
            }
            s_.areaStarts.push_back(i);
            ++e.AreaCount;
            if (line.startsWith(QStringLiteral("{WX")))
                readFileOutputLine(line);
        }
    }
    s_.areaStarts.push_back(int(lines.size()));
    // The file-output line ends the last area; what follows it is the control area.
    if (s_.fileOutputLine) {
        --e.AreaCount;
        s_.areaStarts.resize(std::size_t(e.AreaCount) + 1);
    }
}

QStringList AreaRunner::controlArea() const {
    if (!s_.fileOutputLine || s_.areaStarts.empty())
        return {};
    // Relies on SetBereiche having cut the table, so that its last entry is the file-output line
    // itself.
    return s_.formLines.mid(s_.areaStarts.back() + 1);
}

void AreaRunner::readFileOutputLine(const QString& line) {
    EngineState& e = s_.engine;
    s_.fileOutputLine = true;
    s_.mailMode = e.Ausgabe == AusgabeModus::Kuvertix;
    s_.filePart1.clear();
    s_.filePart2.clear();
    s_.filePart3.clear();
    // The run counts as stopped until the line proves complete, so each early return below leaves
    // it stopped after its message.
    e.Running = false;
    // Drops "{WX" and the first closing brace: "{WX/q/in.ps;/z}" yields the parts "/q/in.ps" and
    // "/z".
    QString rest = line.mid(3).trimmed();
    if (const qsizetype close = rest.indexOf(u'}'); close >= 0)
        rest.remove(close, 1);
    const qsizetype semi = rest.indexOf(u';');
    // A single part is enough in mail mode only; the other modes need a target as well.
    if (semi < 0) {
        if (rest.isEmpty())
            ui::showError(s_.mailMode
                              ? QStringLiteral("Keine Erweiterung für Kuvertix-Datei angegeben!")
                              : QStringLiteral("Keine Verzeichnisse für PS-Convert angegeben!"));
        else if (s_.mailMode) {
            s_.filePart1 = rest;
            e.Running = true;
        } else
            ui::showError(QStringLiteral("Kein Zielverzeichnis für PS-Convert angegeben!"));
        return;
    }
    s_.filePart1 = rest.left(semi).trimmed();
    const QString after = rest.mid(semi + 1);
    if (const qsizetype second = after.indexOf(u';'); second >= 0) {
        s_.filePart2 = after.left(second).trimmed();
        s_.filePart3 = after.mid(second + 1).trimmed();
    } else {
        s_.filePart2 = after.trimmed();
    }
    if (e.Ausgabe == AusgabeModus::Fax) {
        if (!s_.filePart2.endsWith(u'/'))
            s_.filePart2 += u'/';
        // Only the folder of the source file must exist, not the file. Both folders are checked
        // before the file name is appended, while the second part is still a plain directory.
        if (!QFileInfo(s_.filePart1).absoluteDir().exists()) {
            ui::showError(QStringLiteral("Quellverzeichnis für PS-Convert (") + s_.filePart1 +
                          QStringLiteral(") existiert nicht!"));
            return;
        }
        if (!QDir(s_.filePart2).exists()) {
            ui::showError(QStringLiteral("Zielverzeichnis für PS-Convert (") + s_.filePart2 +
                          QStringLiteral(") existiert nicht!"));
            return;
        }
        // Turns the target folder into a full file name, "/z/" into something like
        // "/z/45000,5.ps".
        s_.filePart2 += dayNumberText(QDateTime::currentDateTime()) + QStringLiteral(".ps");
    }
    e.Running = true;
    // A second part that repeats the first is treated as if none had been given.
    if (s_.mailMode && s_.filePart2 == s_.filePart1)
        s_.filePart2.clear();
}

// Puts the shared state back to the start of a run. Called after SetBereiche it would clear the
// file-output flag, which leaves controlArea empty, and lift a stop set there. Without `full` the
// record counter and the used-table marks survive.
void AreaRunner::ResetFormularRun(bool full) {
    EngineState& e = s_.engine;
    RunState& r = s_.run();
    s_.layer = 0;
    s_.inInitText = false;
    e.TraceUsed = false;
    s_.out.noPageBreak = true;
    s_.out.breakChecksOn = true;
    s_.out.forceNewPage = false;
    s_.stopSubList = false;
    s_.abortDocument = false;
    r.PositionNumber = 0;
    e.Running = true;
    s_.fileOutputLine = false;
    s_.mailMode = false;
    r.CurrentTableNumber = -1;
    r.HeaderTableNumber = -1;
    if (full) {
        // Labels count on across the pieces of one run.
        e.RecordCounter = 0;
        // Types 8 and 20 start with all tables marked as used, the others with none but those
        // marked below.
        r.TableUsed.fill(s_.form.typ == 8 || s_.form.typ == 20);
    }
    for (int n : {0, 8, 75, 99})
        r.markUsed(n);
    s_.block = BlockState();
    s_.layers = {};
    s_.sort = SortState::None;
    s_.minSortKey.clear();
    s_.firstElsePending = false;
    s_.lineFeed = false;
    s_.dialDigits = false;
    s_.priceCode = 0;
    s_.capture = CaptureMode::None;
    s_.lineMessage.clear();
    e.RunMessage.clear();
    s_.page.textColumn = 0;
    s_.currentLine = 0;
    e.LineDescription.clear();
    s_.currencyCode = s_.currencySetting;
    s_.categoryNumber = 0;
}

// Runs the form's initialisation text before its areas. secondaryLines is lent to that text for
// the time of the run and holds the sub-area text afterwards; type 21 returns before either is
// loaded.
void AreaRunner::RunInitialisierung() {
    if (s_.form.typ == 21)
        return;
    s_.inInitText = true;
    s_.layer = 1;
    s_.secondaryLines = linesOf(s_.form.initText);
    s_.engine.CurrentArea = 0;
    // A report's initialisation opens with its definition, which is not run as lines.
    const int first = s_.form.typ == 20 ? definitionLines(s_.secondaryLines) : 0;
    s_.block = BlockState();
    s_.layerState().loop.level = -1;
    in_.lines().runLines(TextKind::Initialisierung, s_.secondaryLines, first,
                         int(s_.secondaryLines.size()));
    s_.inInitText = false;
    s_.layer = 0;
    s_.secondaryLines = linesOf(s_.form.subAreaText);
}

bool AreaRunner::validArea(int area) {
    // runArea reads the table at both area - 1 and area, so the upper border must exist too. This
    // also catches a call made before the table was built.
    if (area >= 1 && area <= s_.engine.AreaCount && std::size_t(area) < s_.areaStarts.size())
        return true;
    FormularError(s_.engine, QStringLiteral("Ungültige Bereichsnummer"), QString::number(area),
                  true);
    return false;
}

// Runs the lines of one area. Headers and footers use the second layer, so a page change raised by
// a line leaves the interrupted area's line index and loop untouched. The index lives in the
// shared state, not in a local, and is read afresh for each line.
void AreaRunner::runArea(int area, bool headFoot) {
    LayerState& layer = s_.layers[headFoot ? 1 : 0];
    layer.loop.level = -1;
    const int end = s_.areaStarts[std::size_t(area)];
    for (layer.lineIndex = s_.areaStarts[std::size_t(area - 1)] + 1;
         layer.lineIndex < end && s_.running(); ++layer.lineIndex) {
        // Set again for each line, because a header or footer printed in between leaves its own
        // number here.
        s_.engine.CurrentArea = area;
        const QString& line = s_.formLines.at(layer.lineIndex);
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QStringLiteral("{J")))
            in_.lines().PrepareLine(TextKind::Formular, layer.lineIndex + 1, line);
        else if (trimmed.startsWith(QStringLiteral("{J+")) ||
                 trimmed.startsWith(QStringLiteral("{J-")))
            continue;
        else if (s_.block.active == s_.block.depth)  // an untaken branch calls nothing
            in_.lines().RunSprung(line);
    }
    // A condition must close within its area. After a stop the check is left out, as the rest of
    // the area was never read.
    if (s_.running() && s_.block.depth >= 1)
        FormularError(s_.engine, QStringLiteral("Nicht abgeschlossene Bedingung"),
                      QStringLiteral("Bereich ") + QString::number(area), true);
}

void AreaRunner::PrintBereich(int area) {
    if (!validArea(area))
        return;
    if (s_.form.typ != 4 && s_.lineFeed)
        in_.page().toLeftMargin();
    s_.areaStarted = true;
    s_.block = BlockState();
    runArea(area, false);
}

void AreaRunner::PrintKopfBereich(int area) {
    if (!validArea(area))
        return;
    s_.engine.CurrentArea = area;
    s_.block = BlockState();
    // A header or footer starts with the form's own font and colours, not with those of the area
    // it interrupts. QFont needs a point size above 0, hence the lower bound.
    if (!s_.engine.TextFileMode) {
        s_.font = QFont(s_.form.fontName);
        s_.font.setPointSize(std::max(1, s_.form.fontSize));
        s_.color = Qt::black;
        s_.background = QColor();
        s_.ownFont = false;
    }
    in_.page().toLeftMargin();
    if (area == 1 || area == 2)
        in_.page().CheckPageFull();
    runArea(area, true);
}

// Closes the current page and opens the next. On a fresh page only area 1 prints; on a used one
// the last area but one prints as footer, then the page feeds and area 2 heads the new page. Text
// files get area 1 each time, and a form with a single area has neither header nor footer.
void AreaRunner::PrintSeitenwechsel() {
    EngineState& e = s_.engine;
    if (e.AreaCount == 1) {
        if (!e.TextFileMode && e.PageDirty)
            in_.page().PageFeedKeepingLine();
        return;
    }
    // PrintKopfBereich resets the conditions, so those of the interrupted area are kept here and
    // put back at the end.
    const BlockState block = s_.block;
    s_.layer = 1;
    if (e.TextFileMode) {
        PrintKopfBereich(1);
    } else {
        // Remembered up front, since the choice of header further down depends on the page as it
        // was before the feed.
        const bool dirty = e.PageDirty;
        if (dirty) {
            // Moves down to the footer but never back up over printed lines: with the footer at
            // 270 a cursor at 250 goes to 270, one at 280 stays.
            e.CursorY = std::max(e.CursorY, e.FooterStartY);
            PrintKopfBereich(e.AreaCount - 1);
            if (s_.running())
                in_.page().PageFeedKeepingLine();
        }
        e.CursorY = e.TopMargin;
        if (s_.running())
            PrintKopfBereich(dirty ? 2 : 1);
    }
    e.PageDirty = true;
    s_.layer = 0;
    s_.block = block;
    s_.out.noPageBreak = true;
}

// Returns what the separator above an area says: "{W11;A}" gives "11;A". Area 1 has no separator,
// its table entry is -1, and the text is empty.
QString AreaRunner::separatorText(int area) const {
    const int index = area >= 1 && std::size_t(area) <= s_.areaStarts.size()
                          ? s_.areaStarts[std::size_t(area - 1)]
                          : -1;
    if (index < 0 || index >= s_.formLines.size())
        return {};
    const QString& line = s_.formLines.at(index);
    const qsizetype close = line.indexOf(u'}');
    return line.mid(2, close < 0 ? -1 : close - 2);
}

namespace {

// The table number before the first ";" (or ","), the flag after it.
std::pair<QString, QString> splitSeparator(const QString& text) {
    // A comma separates only where there is no semicolon: "11,A" splits, while "11,5;A" gives
    // "11,5" and "A".
    qsizetype at = text.indexOf(u';');
    if (at < 0)
        at = text.indexOf(u',');
    if (at < 0)
        return {text, {}};
    return {text.left(at), text.mid(at + 1)};
}

bool isAlways(const QString& flag) {
    // Only the first word counts, and it must be the single letter: "a Summe" is a yes, "Alle" is
    // not.
    return flag.trimmed().section(u' ', 0, 0).compare(u"A", Qt::CaseInsensitive) == 0;
}

}  // namespace

SubListNumber AreaRunner::GetUnterlistenNummer(int area) {
    const QString text = separatorText(area);
    const auto [number, flag] = splitSeparator(text);
    // Text after the leading digits is ignored, so "11 Kontakte" names table 11.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = digits.match(number);
    if (!m.hasMatch()) {
        FormularError(s_.engine, QStringLiteral("Ungültige Nummer für Unterlistentabelle"),
                      QStringLiteral("{W") + text + u'}', true);
        return {};
    }
    return SubListNumber{m.captured(1).toInt(), isAlways(flag)};
}

bool AreaRunner::alwaysFlag(int area) const {
    return isAlways(splitSeparator(separatorText(area)).second);
}

bool AreaRunner::CheckUnterlisteNummer(int currentTable, int subList) {
    if (currentTable != 19 || subList != 11)
        return true;
    ui::showError(
        QStringLiteral("Bei der Ausgabe markierter Adressen können Sie nicht direkt "
                       "auf die Ansprechpartner als Unterliste zugreifen!\nMarkieren "
                       "Sie die gewünschten Ansprechpartner zur Adresse."));
    s_.engine.Running = false;
    return false;
}

void AreaRunner::ShowListeProgress(const QString& text) {
    if (s_.ports.progress && s_.ports.progress->visible())
        s_.ports.progress->step(text);
}

// Second pass of a sorted list: walks the sort table, finds each record again, and prints area 3
// and its sub-lists.
void AreaRunner::PrintSortiert() {
    EngineState& e = s_.engine;
    TableBinder* tables = s_.ports.tables;
    ListProgress* progress = s_.ports.progress;
    s_.sort = SortState::SortedPass;
    if (progress && progress->visible())
        progress->restoreCaption();
    if (tables) {
        for (bool more = tables->sortFirst(); more && s_.running(); more = tables->sortNext()) {
            s_.firstElsePending = true;
            ShowListeProgress({});
            ++e.RecordCounter;
            // The index compares its keys without case, so the minimum does too.
            if (!s_.minSortKey.isEmpty() &&
                tables->sortKey().compare(s_.minSortKey, Qt::CaseInsensitive) < 0)
                continue;
            s_.layers[0].tabs = TabSet();
            if (!tables->locateSorted(s_)) {
                ui::showError(QStringLiteral("Datensatz nicht gefunden!"));
                e.Running = false;
                // Leaves the loop only, so that the sort table is still closed below.
                break;
            }
            PrintBereich(3);
            if (s_.running())
                PrintUnterlisten();
        }
        tables->closeSortTable();
    }
    s_.sort = SortState::None;
}

void AreaRunner::PrintUnterlisten(int first, int reserved, bool always) {
    EngineState& e = s_.engine;
    TableBinder* tables = s_.ports.tables;
    constexpr int Slot = 98;
    // A sub-list is the current table only for its own time: the record after it reads the
    // list's table again.
    const int current = s_.run().CurrentTableNumber;
    const auto restore = qScopeGuard([this, current] { s_.run().CurrentTableNumber = current; });
    // n is the footer of a group, n - 2 its lead and n - 1 the area per record. With 11 areas and
    // the defaults n takes 6 and 9, which covers areas 4 to 9 and leaves the last two alone.
    for (int n = first; n < e.AreaCount - reserved && s_.running(); n += 3) {
        const SubListNumber number = GetUnterlistenNummer(n - 2);
        // Tested before the number is used, since a bad separator yields table 0.
        if (!s_.running())
            return;
        s_.run().CurrentTableNumber = number.table;
        if (!CheckUnterlisteNummer(e.FormTableNumber, number.table))
            return;
        bool header = false;
        if (tables && tables->bind(s_, Slot, number.table) && tables->first(Slot)) {
            s_.layers[0].tabs = TabSet();
            do {
                tables->locateRelated(s_, Slot, number.table);
                // The lead waits for the first record, so an empty sub-list prints none and the
                // lead already finds the related records located.
                if (!header) {
                    PrintBereich(n - 2);
                    header = true;
                }
                PrintBereich(n - 1);
                // A requested stop skips the remaining records but not the footer; the flag is
                // cleared below so that the next group runs in full.
                if (s_.stopSubList)
                    break;
            } while (s_.running() && tables->next(Slot));
        }
        // Without records only the footer's flag is read: a footer names no table.
        if (s_.running() && (header || (always && alwaysFlag(n))))
            PrintBereich(n);
        s_.stopSubList = false;
        s_.run().CurrentTableNumber = current;
    }
}

void AreaRunner::PrintArtikelUmsatz() {
    constexpr int Turnover = 62;
    TableBinder* tables = s_.ports.tables;
    if (tables && tables->bind(s_, Turnover, Turnover) && tables->first(Turnover)) {
        RunState& run = s_.run();
        run.RunTotal[1] = 0;
        run.RunTotal[2] = 0;
        PrintBereich(4);
        while (s_.running()) {
            PrintBereich(5);
            // Moving to the last booking lets the end test below finish the loop; the trailer in
            // area 6 still prints.
            if (s_.stopSubList)
                tables->last(Turnover);
            if (!tables->next(Turnover))
                break;
        }
        s_.stopSubList = false;
        if (s_.running())
            PrintBereich(6);
    }
    if (s_.running())
        PrintBereich(7);
}

}  // namespace vx::printforms
