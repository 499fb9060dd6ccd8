/*
 * Runs form text line by line: it strips comments, follows conditional blocks and loops, and gives
 * the lines that apply to the decoder. Which lines apply depends on the shared block state, where
 * a line runs only if the active level equals the current depth. Loops work by setting back the
 * line index that the stepping loop in runLines advances. Text modules and jump blocks come back
 * through that same loop, so they share the block state and the one loop record of their layer.
 */
#include "printforms/language/LineRunner.h"

#include "platform/ui/DialogService.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"

#include <exception>

namespace vx::printforms {

namespace {

// The count is 1 on the first pass. After 200 passes the loop goes back once more; if its
// condition still holds, the count becomes 201 and the closing bracket reports the error.
constexpr int MaxLoopCount = 201;

QString withoutLeadingBlanks(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    return line.mid(i);
}

QString withoutTrailingBlanks(QString line) {
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

}  // namespace

LineRunner::LineRunner(FormInterpreter& in) : in_(in), s_(in.state()) {}

QString LineRunner::prefix(TextKind kind) {
    switch (kind) {
    case TextKind::Initialisierung:
        return QStringLiteral("Init ");
    case TextKind::Unterbereiche:
        return QStringLiteral("Unterbereich ");
    case TextKind::Textbaustein:
        return QStringLiteral("Textbaustein ");
    default:
        return {};
    }
}

bool LineRunner::levelActive() const {
    // Depth counts the blocks that are open, active the ones whose branch runs. With depth 2 and
    // active 1 the inner block is being skipped.
    return s_.block.active == s_.block.depth;
}

bool LineRunner::condition(const QString& text) {
    // Without an evaluator each condition is false, so its block is skipped.
    return s_.ports.conditions && s_.ports.conditions->evaluate(s_, text, s_.trace);
}

void LineRunner::runLines(TextKind kind, const QStringList& lines, int first, int end) {
    // The index lives in the layer and not in a local variable because closeBlock rewrites it to
    // repeat a loop. The caller's index is put back at the end, since a jump or a text module can
    // start a nested run in the middle of an outer one.
    LayerState& layer = s_.layerState();
    const int saved = layer.lineIndex;
    for (layer.lineIndex = first; layer.lineIndex < end && s_.running(); ++layer.lineIndex)
        PrepareLine(kind, layer.lineIndex + 1, lines.at(layer.lineIndex));
    layer.lineIndex = saved;
}

void LineRunner::PrepareLine(TextKind kind, int lineNumber, const QString& line) {
    if (!s_.running())
        return;
    // Nested lines overwrite the current line number; restoring it lets the outer line go on under
    // its own.
    const int saved = s_.currentLine;
    s_.currentLine = lineNumber;
    // A branch not taken neither looks its text modules up nor stops on a missing one.
    if (line.trimmed().startsWith(QStringLiteral("{T"))) {
        if (levelActive())
            InsertTextbaustein(line, lineNumber);
    } else {
        try {
            process(kind, lineNumber, line);
        } catch (const std::exception& e) {
            // An exception from decoding ends here as a form error that names the kind of text and
            // the line, and does not leave the interpreter.
            FormularError(s_.engine,
                          QString::fromLocal8Bit(e.what()) +
                              QStringLiteral("\nFehler beim Interpretieren der ") + prefix(kind) +
                              QStringLiteral("Zeile ") + QString::number(lineNumber),
                          line, true);
        }
    }
    s_.currentLine = saved;
}

void LineRunner::process(TextKind kind, int lineNumber, QString line) {
    line = withoutLeadingBlanks(line);
    // The description is set before anything is evaluated, so errors raised further down can refer
    // to this line.
    s_.engine.LineDescription =
        prefix(kind) + QStringLiteral("Zeile ") + QString::number(lineNumber) +
        QStringLiteral(": ") + line;
    if (line.startsWith(QStringLiteral("//")))
        return;
    if (const qsizetype cut = line.indexOf(QStringLiteral("//")); cut >= 0) {
        // A blank after "//" keeps the blanks in front of it: "Sum  // x" leaves "Sum  ", while
        // "Sum  //x" leaves "Sum". This lets a form keep trailing blanks on purpose.
        const bool blankAfter = cut + 2 < line.size() && line.at(cut + 2) == u' ';
        line.truncate(cut);
        if (!blankAfter)
            line = withoutTrailingBlanks(line);
    }
    // Feed and capture apply to one line and must not carry over from the one before.
    s_.lineFeed = false;
    s_.capture = CaptureMode::None;
    s_.trace = line.size() > 2 && line.startsWith(QStringLiteral("{D}"));
    // The "{D}" mark is cut off before the first character is looked at, so a traced line can
    // still open or close a block.
    if (s_.trace) {
        s_.engine.TraceUsed = true;
        line.remove(0, 3);
    }
    if (line.isEmpty()) {
        // An empty line is a blank line on paper, but only where its branch runs.
        if (levelActive())
            s_.lineFeed = true;
    } else if (line.at(0) == u'[') {
        openBlock(kind, line);
    } else if (line.at(0) == u']') {
        closeBlock();
    } else if (line.at(0) == u'|') {
        elseLine(line);
    } else if (levelActive()) {
        if (line.startsWith(QStringLiteral("{w")))
            tableLoop(line);
        else
            in_.decoder().DecodeLine(line, true);
    }
    // A stopped run ends no more lines. Block lines leave the flag false and so take no space on
    // the page.
    if (s_.lineFeed && s_.running())
        endLine(true);
    // Text collected for a message is shown once the whole line is done, with "|" as line break.
    if (!s_.lineMessage.isEmpty()) {
        ui::showInformation(QString(s_.lineMessage).replace(u'|', u'\n'));
        s_.lineMessage.clear();
    }
}

void LineRunner::endLine(bool markPrinted) {
    in_.page().FormularLineEnd();
    // The rows of a table loop come here with false and leave the layer's printed mark alone.
    if (markPrinted)
        s_.layerState().linePrinted = true;
    in_.page().toLeftMargin();
    // Both settings hold for one line; the next one is again open to page breaks.
    s_.out.noPageBreak = false;
    s_.out.breakChecksOn = true;
}

void LineRunner::openBlock(TextKind kind, const QString& line) {
    BlockState& b = s_.block;
    // Raised for skipped blocks as well, so that the matching "]" lowers it again. The block
    // itself runs only if active is then brought up to this depth.
    ++b.depth;
    const bool enclosingActive = b.active == b.depth - 1;
    if (line.startsWith(QStringLiteral("[@"))) {
        // Inside a skipped branch the user is not asked; the block stays inactive.
        if (enclosingActive)
            question(line.mid(2));
        return;
    }
    if (line.startsWith(QStringLiteral("[#"))) {
        sortBlock(kind);
        return;
    }
    const bool loop = line.startsWith(QStringLiteral("[["));
    // The enclosing level is tested first, so conditions in skipped branches are not evaluated.
    // "[[" marks a loop and is two characters long, "[" one.
    const bool taken = enclosingActive && condition(line.mid(loop ? 2 : 1));
    // Evaluating the condition can itself stop the run, and its result no longer matters then.
    if (!s_.running())
        return;
    // Satisfied records that a branch of this block has run, which keeps a later "|" from running
    // a second one.
    if (taken)
        b.active = b.satisfied = b.depth;
    if (!loop)
        return;
    LoopRecord& l = s_.layerState().loop;
    if (!taken) {
        // The loop's own condition has turned false. Clearing the level lets "]" pass without
        // going back. A record with another level belongs to an enclosing loop and stays.
        if (l.level == b.depth)
            l.level = -1;
    } else if (l.level == b.depth) {
        // The same loop line is reached again after a jump back, so this is a further pass and not
        // a nested loop.
        ++l.count;
    } else if (l.level == -1) {
        // A level of -1 means no loop is running. The record notes this line as the place to
        // return to.
        l = LoopRecord{s_.layerState().lineIndex, b.depth, 1};
    } else {
        FormularError(s_.engine,
                      QStringLiteral("Schleifen können nicht ineinander verschachtelt werden"),
                      line, true);
    }
}

void LineRunner::closeBlock() {
    BlockState& b = s_.block;
    LoopRecord& l = s_.layerState().loop;
    // Only the bracket at the loop's own depth repeats it; an inner block's bracket has a greater
    // depth.
    if (l.level == b.depth && b.depth > 0) {
        if (l.count < MaxLoopCount) {
            s_.layerState().lineIndex = l.start - 1;
        } else {
            FormularError(s_.engine,
                          QStringLiteral("Eine Schleife darf maximal 200 Wiederholungen machen"),
                          {}, true);
            l.level = -1;
        }
    }
    // This also happens when a loop goes back, since openBlock raises the depth again. A surplus
    // "]" leaves the depth at 0, and active is cut so that it does not exceed the depth.
    b.depth = std::max(0, b.depth - 1);
    b.active = std::min(b.active, b.depth);
    b.satisfied = b.active;
}

void LineRunner::elseLine(const QString& line) {
    // While sort keys are collected, the first bar line with text after it supplies the smallest
    // key.
    if (s_.sort == SortState::Collecting && s_.minSortKey.isEmpty() && line.size() > 1)
        s_.minSortKey = line.mid(1);
    BlockState& b = s_.block;
    if (b.depth <= 0)
        return;
    // The branch above has just run to its end; everything up to the next bar or bracket is now
    // skipped.
    if (b.active == b.depth) {
        --b.active;
        return;
    }
    // A branch is considered only if none has run at this depth and the enclosing level is active.
    if (b.satisfied >= b.depth || b.active != b.depth - 1)
        return;
    bool take = false;
    // On the sorted pass the "[#" part is skipped, and the first bar opens its branch whatever
    // text follows it, since that text is a key and not a condition.
    if (s_.sort == SortState::SortedPass && s_.firstElsePending) {
        take = true;
    } else {
        const QString c = line.mid(1).trimmed();
        // "|" alone is a plain else; "|" with text is an else-if whose condition must hold.
        take = c.isEmpty() || condition(c);
    }
    if (take) {
        b.active = b.satisfied = b.depth;
        s_.firstElsePending = false;
    }
}

void LineRunner::question(const QString& text) {
    QString shown;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(QStringLiteral("{V"), from);
        // A "{V" without a closing brace is not replaced; the remaining text is shown as written.
        const qsizetype close = at < 0 ? -1 : text.indexOf(u'}', at);
        if (close < 0) {
            shown += text.mid(from);
            break;
        }
        const QString value =
            s_.ports.values ? s_.ports.values->resolve(s_, text.mid(at + 2, close - at - 2),
                                                       false, false)
                                  .text
                            : QString();
        // Values are inserted once and not searched again, so one that contains a variable itself
        // is refused.
        if (value.contains(QStringLiteral("{V"))) {
            FormularError(s_.engine,
                          QStringLiteral("Bei Fragen sind Variable in Variable nicht erlaubt"),
                          text, true);
            return;
        }
        shown += text.mid(from, at - from) + value;
        // The search goes on after the brace: "{V5} Stück?" with the value 12 is asked as "12
        // Stück?".
        from = close + 1;
    }
    // On No the level stays below the depth, and the block is skipped.
    if (ui::askYesNo(shown.replace(u'|', u'\n')))
        s_.block.active = s_.block.depth;
}

void LineRunner::sortBlock(TextKind kind) {
    BlockState& b = s_.block;
    // Leaving the block inactive on the sorted pass skips the key part; elseLine then opens the
    // first branch.
    if (s_.sort == SortState::SortedPass)
        return;
    // For later records during collection the table already exists, so the block is just entered.
    if (s_.sort == SortState::Collecting) {
        if (b.active == b.depth - 1)
            b.active = b.depth;
        return;
    }
    const auto fatal = [this](const QString& message) {
        FormularError(s_.engine, message, {}, true);
    };
    const EngineState& e = s_.engine;
    const int area = e.CurrentArea;
    // The sort line must directly follow the area's start line. If area 3 starts at index 40, only
    // index 41 is accepted.
    const bool firstLine = area >= 1 && std::size_t(area) < s_.areaStarts.size() &&
                           s_.layerState().lineIndex == s_.areaStarts[std::size_t(area - 1)] + 1;
    const int typ = s_.form.typ;
    if (kind != TextKind::Formular)
        return fatal(QStringLiteral("Die Sortierfunktion kann nur im Hauptformular verwendet "
                                    "werden"));
    // The depth already includes the sort block itself, so 1 means that nothing encloses it.
    if (b.depth >= 2)
        return fatal(QStringLiteral("Die Sortierfunktion kann nicht innerhalb von Bedingungen "
                                    "verwendet werden"));
    if (!firstLine)
        return fatal(QStringLiteral("Die Sortierfunktion muß in der ersten Zeile eines "
                                    "Bereiches stehen"));
    if (typ != 3 && typ != 20 && typ != 23 && typ != 30)
        return fatal(QStringLiteral("Die Sortierfunktion kann nur für folgende Formular-Typen "
                                    "verwendet werden in:\nListen (3), Reporte (20), "
                                    "Artikel-Umsatz (23), Umsatz & Erlös (30)"));
    if (area != 3)
        return fatal(QStringLiteral("Die Sortierfunktion kann nur im dritten Bereich verwendet "
                                    "werden"));
    // Without a sort table the state does not change and the block stays skipped.
    if (!s_.ports.tables || !s_.ports.tables->createSortTable(s_))
        return;
    s_.sort = SortState::Collecting;
    s_.minSortKey.clear();
    if (s_.ports.progress && s_.ports.progress->visible())
        s_.ports.progress->showCaption(QStringLiteral("Sortierindex erstellen"));
    b.active = b.satisfied = b.depth;
}

void LineRunner::tableLoop(const QString& line) {
    const QString rest = line.mid(2);
    qsizetype close = -1;
    bool bracket = false;
    // A "}" between square brackets belongs to the condition. In "{w30[{V1}=2]}A|B" the search
    // passes the brace after V1 and stops at the one after "]".
    for (qsizetype i = 0; i < rest.size() && close < 0; ++i) {
        const QChar c = rest.at(i);
        if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (c == u'}' && !bracket)
            close = i;
    }
    if (close < 0) {
        FormularError(s_.engine,
                      bracket ? QStringLiteral("Fehler in Wiederholungszeile, Bedingung nicht "
                                               "abgeschlossen ']'")
                              : QStringLiteral("Fehler in Wiederholungszeile"),
                      line, true);
        return;
    }
    const QString head = rest.left(close);
    QString text = rest.mid(close + 1);
    QString number = head;
    QString cond;
    QString module;
    bool hasCondition = false;
    // With a condition, "30[{V1}=2]" splits into table 30 and "{V1}=2". With a comma, "30,KOPF"
    // becomes table 30 and the module line "{TKOPF}".
    if (const qsizetype open = head.indexOf(u'['); open >= 0) {
        number = head.left(open);
        cond = head.mid(open + 1);
        if (cond.endsWith(u']'))
            cond.chop(1);
        hasCondition = true;
    } else if (const qsizetype comma = head.indexOf(u','); comma >= 0) {
        number = head.left(comma);
        module = QStringLiteral("{T") + head.mid(comma + 1) + u'}';
    }
    bool ok = false;
    const int table = number.trimmed().toInt(&ok);
    if (!ok) {
        FormularError(s_.engine, QStringLiteral("Tabellennummer kann nicht gelesen werden"), line,
                      true);
        return;
    }
    QString elseText;
    bool hasElse = false;
    // Only a conditional loop has an else part; without a condition a "|" is ordinary text.
    if (hasCondition) {
        if (const qsizetype bar = text.indexOf(u'|'); bar >= 0) {
            elseText = text.mid(bar + 1);
            text.truncate(bar);
            hasElse = true;
        }
    }
    if (!in_.areas().CheckUnterlisteNummer(s_.run().CurrentTableNumber, table))
        return;
    // The table number is switched for the length of the loop, so rows and nested checks see this
    // table, and set back afterwards.
    const int saved = s_.run().CurrentTableNumber;
    s_.run().CurrentTableNumber = table;
    TableBinder* tables = s_.ports.tables;
    constexpr int Slot = 96;
    if (tables && tables->bind(s_, Slot, table) && tables->first(Slot)) {
        do {
            tables->locateRelated(s_, Slot, table);
            if (!module.isEmpty()) {
                InsertTextbaustein(module, s_.currentLine);
                // In a do-while, continue goes to the test at the bottom, which moves on to the
                // next record.
                continue;
            }
            // An empty condition in brackets accepts each record.
            const bool taken = cond.trimmed().isEmpty() || condition(cond);
            if (!s_.running())
                break;
            if (taken)
                in_.decoder().DecodeLine(text, false);
            else if (hasElse)
                in_.decoder().DecodeLine(elseText, false);
            // Each row that printed ends its own line here. A row skipped without an else part
            // takes no space.
            if ((taken || hasElse) && s_.lineFeed && s_.running())
                endLine(false);
        } while (s_.running() && tables->next(Slot));
    }
    s_.run().CurrentTableNumber = saved;
    // The rows have already ended their lines; a flag left true would make process add one more.
    s_.lineFeed = false;
}

void LineRunner::InsertTextbaustein(const QString& line, int lineNumber) {
    const auto fatal = [this](const QString& message, const QString& context) {
        FormularError(s_.engine, message, context, true);
    };
    // The mark is set while a module's lines run, so a module that calls another, or itself, is
    // stopped here.
    if (s_.textModuleActive)
        return fatal(QStringLiteral("Textbausteine in Textbausteinen nicht zulässig"), line);
    const QString trimmed = line.trimmed();
    s_.engine.LineDescription =
        QStringLiteral("Zeile ") + QString::number(lineNumber) + QStringLiteral(": ") + trimmed;
    const QString rest = trimmed.mid(2);
    const qsizetype close = rest.indexOf(u'}');
    // A close of 0 means an empty name, as in "{T}"; a negative one means the brace is absent.
    if (close <= 0)
        return fatal(QStringLiteral("Unzureichende Angaben für Textbaustein"), trimmed);
    QString name = rest.left(close);
    bool keepChanges = false;
    if (const qsizetype comma = name.indexOf(u','); comma >= 0) {
        // "X" is the only parameter accepted. "{TKOPF,X}" runs KOPF and lets its font, colours,
        // line height and alignment stay in force afterwards.
        if (name.mid(comma + 1) != u"X")
            return fatal(QStringLiteral("Ungültiger Parameter für Textbaustein"), trimmed);
        keepChanges = true;
        name.truncate(comma);
    }
    TextModuleStore* store = s_.ports.modules;
    if (!store || !store->open())
        return fatal(QStringLiteral("Fehler beim Öffnen der Textbausteine"), name);
    const std::optional<TextModule> module = store->module(name);
    if (!module)
        return fatal(QStringLiteral("Textbaustein \"") + name + QStringLiteral("\" nicht gefunden"),
                     {});
    QString text = module->text;
    // A translation is looked up only for a module that is not multilingual and when the language
    // is known and differs from the store's own. If none is found, the user is told and the
    // module's own text is printed.
    if (const QString language = textModuleLanguage();
        !module->multilingual && !language.isEmpty() && language != store->ownLanguage()) {
        if (const std::optional<QString> translated = store->translation(name, language))
            text = *translated;
        else
            ui::showInformation(QStringLiteral("Zum Formular-Textbaustein \"") + name +
                                QStringLiteral("\" ist kein Text für Sprache \"") + language +
                                QStringLiteral("\" hinterlegt!"));
    }
    // Copies taken before the module runs, because its commands change the shared state directly.
    // The cursor is not among them, so printing goes on where the module ended.
    const QFont font = s_.font;
    const QColor colour = s_.color;
    const QColor background = s_.background;
    const int lineHeight = s_.page.lineHeight;
    const Alignment alignment = s_.out.alignment;
    QStringList lines = text.remove(u'\r').split(u'\n');
    s_.textModuleActive = true;
    runLines(TextKind::Textbaustein, lines, 0, int(lines.size()));
    s_.textModuleActive = false;
    if (!keepChanges) {
        s_.font = font;
        s_.color = colour;
        s_.background = background;
        s_.page.lineHeight = lineHeight;
        s_.out.alignment = alignment;
    }
}

// Documents' forms print their modules in the document's language, address forms in the
// address's; other forms in the modules' own.
QString LineRunner::textModuleLanguage() {
    // The number of the table whose SpracheIDa field holds the language; typ 2, for example, asks
    // for "10.SpracheIDa". An empty result means no translation is wanted.
    int table = 0;
    switch (s_.form.typ) {
    case 1:
    case 5:
    case 9:
    case 17:
        table = 30;
        break;
    case 2:
        table = 10;
        break;
    default:
        return {};
    }
    if (!s_.ports.values)
        return {};
    return s_.ports.values
        ->resolve(s_, QString::number(table) + QStringLiteral(".SpracheIDa"), false, true)
        .fieldText;
}

void LineRunner::RunSprung(const QString& line) {
    const QString call = line.trimmed();
    s_.engine.LineDescription = call;
    const qsizetype close = call.indexOf(u'}');
    if (close < 0) {
        FormularError(s_.engine, QStringLiteral("Unzureichende Angaben für Sprung"), call, true);
        return;
    }
    // For "{JA}" the name is "A", and the block lies between the lines "{J+A}" and "{J-A}".
    const QString name = call.mid(2, close - 2);
    const QString mark = name + u'}';
    const QString startMark = QStringLiteral("{J+") + mark;
    const QString endMark = QStringLiteral("{J-") + mark;
    const auto fatalAt = [this](const QString& message, int index, const QString& text) {
        // Indexes count from 0, the line numbers shown to the user from 1.
        s_.engine.LineDescription =
            QStringLiteral("Zeile ") + QString::number(index + 1) + QStringLiteral(": ") + text;
        FormularError(s_.engine, message, {}, true);
    };
    int start = -1;
    int end = -1;
    const QStringList& lines = s_.formLines;
    // The search ends as soon as both marks are found. The checks for foreign marks, areas and
    // jumps apply only between the start mark and the end mark.
    for (int i = 0; i < lines.size() && (start < 0 || end < 0); ++i) {
        const QString t = lines.at(i).trimmed();
        const bool inside = start >= 0 && end < 0;
        if (t.startsWith(QStringLiteral("{J+")) || t.startsWith(QStringLiteral("{J-"))) {
            // The whole trimmed line must equal the mark, so nothing may follow the closing brace.
            if (t.mid(3) != mark) {
                if (inside)
                    return fatalAt(QStringLiteral("Innerhalb eines Sprung-Blocks dürfen keine "
                                                  "weiteren Sprungmarken gesetzt werden"),
                                   i, t);
                continue;
            }
            const bool isStart = t.at(2) == u'+';
            int& found = isStart ? start : end;
            if (found >= 0)
                return fatalAt((isStart ? QStringLiteral("Sprung-Anfangsmarke \"")
                                        : QStringLiteral("Sprung-Endmarke \"")) +
                                   (isStart ? startMark : endMark) +
                                   QStringLiteral("\" doppelt definiert"),
                               i, t);
            found = i;
        } else if (inside && t.startsWith(QStringLiteral("{W"))) {
            return fatalAt(QStringLiteral("Ein Sprungblock muss innerhalb eines Bereiches "
                                          "liegen"),
                           i, t);
        } else if (inside && t.startsWith(QStringLiteral("{J"))) {
            return fatalAt(QStringLiteral("Innerhalb eines Sprung-Blocks dürfen keine anderen "
                                          "Sprünge aufgerufen werden"),
                           i, t);
        }
    }
    QString message;
    if (start < 0 && end < 0)
        message = QStringLiteral("Sprungmarke \"") + name + QStringLiteral("\" nicht definiert");
    else if (start < 0)
        message = QStringLiteral("Sprung-Anfangsmarke \"") + startMark +
                  QStringLiteral("\" nicht gefunden");
    else if (end < 0)
        message = QStringLiteral("Sprung-Endmarke \"") + endMark +
                  QStringLiteral("\" nicht gefunden");
    else if (end < start)
        message = QStringLiteral("Sprungmarken \"") + startMark + QStringLiteral("\" und \"") +
                  endMark + QStringLiteral("\" vertauscht");
    if (!message.isEmpty()) {
        // These errors concern the pair of marks and no single line, so the line description is
        // emptied.
        s_.engine.LineDescription.clear();
        FormularError(s_.engine, message, {}, true);
        return;
    }
    // Runs the lines strictly between the two marks; adjacent marks give an empty range.
    runLines(TextKind::Formular, lines, start + 1, end);
}

}  // namespace vx::printforms
