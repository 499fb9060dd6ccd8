/*
 * Drives a print run from the chosen form record to the closed output job. A normal run goes
 * through singleRun, which starts the channel, calls the body registered for the form type, and
 * then finishes the job or keeps it open. Labels (type 4) and type 13 are printed in pieces over
 * several calls: one opens, each further one prints a piece, the last one closes. These calls
 * share run_ and the engine state, so they must come in that order. Engine_.Running carries
 * failure through all steps, and PageDirty tells whether the current page holds output.
 */
#include "printforms/PrintDriver.h"

#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/Formulartyp.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"
#include "printforms/engine/OutputChannel.h"

#include <exception>

namespace vx::printforms {

namespace {

int printDriverNumber(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

double real(db::Table& t, const QString& name) {
    return t.fieldByName(name).asFloat();
}

// Message texts use "|" as line separator: "Fertig|3 Seiten" is shown on two lines.
QString lineBreaks(QString text) {
    return text.replace(u'|', u'\n');
}

}  // namespace

PrintDriver::PrintDriver(EngineState& engine, db::Table& formulare, OutputChannel& channel,
                         const BodyRegistry& bodies, DriverHooks hooks)
    : engine_(engine),
      form_(formulare),
      channel_(channel),
      bodies_(bodies),
      hooks_(std::move(hooks)) {}

bool PrintDriver::PrintFormular(int slot, bool piecewise, bool fromDefinition) {
    // Another workstation may have changed the form.
    form_.refreshRecord();
    if (form_.fieldByName(QStringLiteral("Formular")).asString().isEmpty()) {
        ui::showError(QStringLiteral("Das Formular ist leer!"));
        return false;
    }
    const int typ = printDriverNumber(form_, "TypID");
    // The pieces of one run share its state from the opening call on.
    if (!engine_.TestPrint && (piecewise || typ == 4 || typ == 13)) {
        // In a piecewise run the slot doubles as the command: a positive one opens the run on that
        // slot, 0 prints the next piece, a negative one closes.
        if (slot > 0)
            return openPieces(slot);
        return slot == 0 ? printPiece() : closePieces();
    }
    // Only a single run starts with a fresh state here; doing this for pieces would lose what the
    // opening call has set.
    run_ = RunState();
    run_.FormType = typ;
    run_.Result = singleRun(slot, fromDefinition);
    return run_.Result;
}

bool PrintDriver::openPieces(int slot) {
    const int typ = printDriverNumber(form_, "TypID");
    if (typ != 4 && typ != 13)
        return false;
    const bool landscape = printDriverNumber(form_, "Ausrichtung") == 1;
    const int across = printDriverNumber(form_, "Tab13");
    const int down = printDriverNumber(form_, "Tab14");
    // Each piece divides by these: a sheet without labels cannot be printed.
    if (typ == 4 && (across <= 0 || down <= 0)) {
        FormularError(engine_, QStringLiteral("Ungültige Anzahl Etiketten pro Bogen"),
                      QStringLiteral("%1 x %2").arg(across).arg(down), true);
        return false;
    }
    // The run is reset before the channel starts and the initialisation runs after both, so
    // that its assignments and the channel's geometry hold for every piece.
    run_ = RunState();
    run_.FormType = typ;
    engine_.RecordCounter = 0;
    BodyContext c = context(slot);
    // True marks the opening of the run; printPiece passes false for each piece.
    if (hooks_.resetRun)
        hooks_.resetRun(c, true);
    const bool labels = typ == 4;
    if (!channel_.start(engine_, slot,
                        labels ? QStringLiteral("Etiketten") : QStringLiteral("Arbeitszeit"),
                        landscape))
        return false;
    if (hooks_.runInitialisierung)
        hooks_.runInitialisierung(c);
    // The pieces print area 1 of the divided text, labels as well.
    if (hooks_.setBereiche)
        hooks_.setBereiche(c);
    if (!labels) {
        run_.markUsed(7);
        return engine_.Running;
    }
    for (int n : {1, 2, engine_.FormTableNumber})
        run_.markUsed(n);
    if (engine_.FormTableNumber == 20)
        run_.markUsed(24);
    if (engine_.FormTableNumber == 27 || engine_.FormTableNumber == 28) {
        run_.markUsed(25);
        run_.markUsed(26);
    }
    engine_.AreaCount = 1;
    LabelState& l = engine_.Labels;
    l = LabelState();
    // With 3 labels across and 8 down a sheet holds 24.
    l.perSheet = across * down;
    // Width and height are given in millimetres and converted separately, since the horizontal and
    // vertical resolution may differ.
    l.width = core::MmToDots(real(form_, QStringLiteral("Tab11")), engine_.DpiX);
    l.height = core::MmToDots(real(form_, QStringLiteral("Tab12")), engine_.DpiY);
    // Each label moves LeftMargin, so the original value is kept for computing every position from
    // the same base.
    l.savedLeftMargin = engine_.LeftMargin;
    // Five label fields may carry a running number. Field 1 has its name in TabText11 and its
    // preset in TabText16, field 5 in TabText15 and TabText20. A named field with the preset "#"
    // stores the length of its text at the opening; a width of 0 means the field does not count.
    for (int i = 1; i <= 5; ++i) {
        const QString preset =
            form_.fieldByName(QStringLiteral("TabText%1").arg(15 + i)).asString();
        const bool named =
            !form_.fieldByName(QStringLiteral("TabText%1").arg(10 + i)).asString().isEmpty();
        const std::optional<QString> text =
            hooks_.labelFieldText ? hooks_.labelFieldText(i) : std::nullopt;
        if (named && preset == u"#" && text)
            l.runningNumberWidths[std::size_t(i - 1)] = int(text->size());
    }
    return engine_.Running;
}

bool PrintDriver::printPiece() {
    if (!engine_.Running)
        return false;
    BodyContext c = context(0);
    try {
        // The preparation stands inside the try block too, so an exception from any hook ends the
        // run instead of reaching the caller.
        if (hooks_.resetRun)
            hooks_.resetRun(c, false);
        if (run_.FormType == 4) {
            LabelState& l = engine_.Labels;
            // The sheet changes only when another label really comes, so a last sheet that is
            // exactly full is not followed by an empty one.
            if (l.nextPosition > l.perSheet) {
                if (hooks_.pageFeed)
                    hooks_.pageFeed(c);
                else
                    channel_.newPage(engine_);
                l.nextPosition = 1;
            }
            if (hooks_.initFont)
                hooks_.initFont(c);
            const int across = printDriverNumber(form_, "Tab13");
            const int down = printDriverNumber(form_, "Tab14");
            // Positions count from 1, the grid from 0. On a sheet of 3 across and 8 down, position
            // 10 gives n = 9: row by row that is column 0, row 3; column by column it is column 1,
            // row 1.
            const int n = l.nextPosition - 1;
            const bool rowWise = printDriverNumber(form_, "EtikettenVerteilung") == 1;
            const int column = rowWise ? n % across : n / down;
            const int row = rowWise ? n / across : n % down;
            engine_.OriginX = column * l.width;
            engine_.OriginY = row * l.height;
            engine_.CursorY = engine_.OriginY + engine_.TopMargin;
            engine_.CursorX = l.savedLeftMargin + engine_.OriginX;
            // The margin moves along with the label, so that lines starting at the left margin
            // begin inside this label and not at the edge of the sheet.
            engine_.LeftMargin = engine_.CursorX;
            ++engine_.RecordCounter;
            if (hooks_.locateRecord)
                hooks_.locateRecord(c);
            if (hooks_.printArea)
                hooks_.printArea(c, 1);
            engine_.PageDirty = true;
            ++l.nextPosition;
            // The numbers advance after printing, so the first label shows the text as entered.
            // The width from the opening is passed on, not the current length.
            for (int i = 1; i <= 5; ++i) {
                const int w = l.runningNumberWidths[std::size_t(i - 1)];
                if (w <= 0 || !hooks_.labelFieldText || !hooks_.setLabelFieldText)
                    continue;
                if (const std::optional<QString> text = hooks_.labelFieldText(i))
                    hooks_.setLabelFieldText(i, core::IncrementTextAt(*text, w));
            }
        } else if (run_.FormType == 13 && hooks_.printArea) {
            hooks_.printArea(c, 3);
        }
    } catch (const std::exception&) {
        ui::showError(QStringLiteral("Fehler beim Druck!"));
        engine_.Running = false;
    }
    // A failed run, the form debugger and a trace leave no page to be put out, so the mark is
    // cleared.
    if (!engine_.Running || engine_.FormularDebugger || engine_.TraceUsed)
        engine_.PageDirty = false;
    return engine_.Running;
}

bool PrintDriver::closePieces() {
    if (run_.FormType == 13 && engine_.Running) {
        run_.LastPage = true;
        // The closing area starts at the footer position, or below it if the text has already run
        // further down.
        engine_.CursorY = std::max(engine_.CursorY, engine_.FooterStartY);
        if (hooks_.printArea) {
            BodyContext c = context(-1);
            hooks_.printArea(c, engine_.AreaCount);
        }
    }
    if (!engine_.Running)
        engine_.PageDirty = false;
    // The result is taken before finish, so it reflects the printing and not the closing of the
    // channel.
    const bool result = engine_.Running;
    channel_.finish(engine_, true);
    if (!engine_.RunMessage.isEmpty())
        ui::showInformation(lineBreaks(engine_.RunMessage));
    if (hooks_.reloadSubArticles)
        hooks_.reloadSubArticles();
    return result;
}

void PrintDriver::runBody(BodyContext& context) {
    const int typ = run_.FormType;
    // Type 13 has no body for a single run and therefore ends in the message below, as does a type
    // without a registered body.
    const FormBody* body = typ == 13 ? nullptr : bodies_.find(typ);
    if (typ < 1 || typ > FormulartypMax || !body) {
        ui::showError(QStringLiteral("Unbekannter Formulartyp!"));
        engine_.Running = false;
        return;
    }
    (*body)(context);
}

bool PrintDriver::singleRun(int slot, bool fromDefinition) {
    // The channel is asked only when no job is held open; with an open job this run continues in
    // it.
    if (engine_.OpenJobSlot == 0 && channel_.busy(engine_))
        return false;
    const int typ = run_.FormType;
    // These two checks come before the channel starts, so a document without positions or a
    // customer without items opens no job. An absent hook skips its check.
    if (typ == 1 && hooks_.belegHatPositionen && !hooks_.belegHatPositionen()) {
        ui::showInformation(QStringLiteral("Der Beleg hat keine Positionen!"));
        return false;
    }
    if (typ == 2 && hooks_.kundeHatPosten && !hooks_.kundeHatPosten()) {
        ui::showInformation(QStringLiteral("Der Kunde hat weder Offene Posten noch Guthaben!"));
        return false;
    }
    run_.JobTitle = JobTitle(typ, slot, hooks_.titleData ? hooks_.titleData() : JobTitleData{});
    if (typ == 21)
        run_.OperationWord = QStringLiteral("Import");
    else if (printDriverNumber(form_, "DateiAusgabe") == 1)
        run_.OperationWord = QStringLiteral("Export");

    bool landscape = printDriverNumber(form_, "Ausrichtung") == 1;
    // Only a print definition's own position may turn the page; elsewhere its record is stale.
    if (fromDefinition && !engine_.TestPrint && (typ == 1 || typ == 2 || typ == 9) &&
        hooks_.andereAusrichtung && hooks_.andereAusrichtung())
        landscape = !landscape;

    // The preset output file applies to one run, so it is cleared after a failed start as well as
    // at the end; otherwise the next run would take it over.
    const auto cleanUp = [this] {
        engine_.PresetOutputFile.clear();
        engine_.PresetOverwrite = false;
        if (hooks_.reloadSubArticles)
            hooks_.reloadSubArticles();
    };
    // What the job kept open held before this run, to come back to when the run fails.
    const bool jobDirty = engine_.OpenJobSlot > 0 && engine_.PageDirty;
    if (!channel_.start(engine_, slot, run_.JobTitle, landscape)) {
        cleanUp();
        return false;
    }
    // A run that joins an open job begins on a page of its own.
    if (engine_.OpenJobSlot > 0)
        channel_.newPage(engine_);
    run_.DriverStep = 0;
    engine_.ErrorContext.clear();
    engine_.CurrentArea = 0;

    BodyContext context = this->context(slot);
    try {
        if (hooks_.prepareRun)
            hooks_.prepareRun(context);
        if (engine_.Running)
            runBody(context);
    } catch (const std::exception& e) {
        // The message combines the step the body had reached, the engine's context and the
        // exception text, which is why DriverStep and ErrorContext are reset before the run.
        ui::showError(QStringLiteral("Fehler beim ") + run_.OperationWord +
                      QStringLiteral(" an Position ") + QString::number(run_.DriverStep) +
                      QStringLiteral("!\n") + engine_.ErrorContext + u'\n' +
                      QString::fromLocal8Bit(e.what()));
        engine_.Running = false;
    }

    // ForceSuccess affects only the value returned; the steps below still go by Running.
    const bool result = run_.ForceSuccess || engine_.Running;
    if (!engine_.Running || engine_.FormularDebugger || engine_.TraceUsed)
        engine_.PageDirty = false;
    else if (!engine_.PageDirty)
        ui::showInformation(QStringLiteral("Keine Daten zum Drucken vorhanden!"));

    // The caller's wish, or the form's own "+" or "-" during the run, holds the job open.
    if (engine_.KeepJobOpen) {
        // A failed run leaves nothing in the job that stays open.
        if (!engine_.PageDirty) {
            channel_.discardRun(engine_);
            engine_.PageDirty = jobDirty;
        }
        engine_.OpenJobSlot = engine_.LastSlot;
        if (hooks_.showOpenJob)
            hooks_.showOpenJob();
    } else {
        channel_.finish(engine_, true);
    }
    endMessages();
    cleanUp();
    return result;
}

QString KeywordSummary(const KeywordStatistics& k) {
    const auto n = [](int count) { return core::IntToDottedText(count); };
    QString text;
    // With several keywords, created 2, assigned 5 and total 8, the text reports 2 created, 5
    // assigned and, from 8 - 5, 3 that were already assigned. A single keyword is named in the
    // text instead.
    if (k.several) {
        if (k.created > 0)
            text = n(k.created) + QStringLiteral(" Stichwörter wurden angelegt,\r");
        text += n(k.assigned) + QStringLiteral(" Stichwörter wurden zugewiesen");
    } else {
        text = QStringLiteral("Das Stichwort \"") + k.single + QStringLiteral("\" wurde ") +
               (k.created > 0 ? QStringLiteral("angelegt und ") : QString()) + n(k.assigned) +
               QStringLiteral(" mal zugewiesen");
    }
    if (k.total > k.assigned)
        text += QStringLiteral(",\r") + n(k.total - k.assigned) +
                QStringLiteral(" mal war das Stichwort bereits zugewiesen");
    return text + u'.';
}

// The form's own message comes first, whether or not the run succeeded. The keyword summary needs
// a successful run, and the abort message appears only after a failed one whose output is not
// suppressed.
void PrintDriver::endMessages() {
    if (!engine_.RunMessage.isEmpty())
        ui::showInformation(lineBreaks(engine_.RunMessage));
    // What the keyword command gave the addresses of the run.
    if (engine_.Running && run_.Keywords.total > 0)
        ui::showInformation(KeywordSummary(run_.Keywords));
    if (engine_.Running || engine_.OutputSuppressed)
        return;
    // The number in brackets is the area the run was in when it stopped.
    const QString n = QString::number(engine_.CurrentArea);
    if (engine_.ImportMode)
        ui::showInformation(QStringLiteral("Import abgebrochen (") + n + QStringLiteral(")!"));
    else if (engine_.TextFileMode)
        ui::showInformation(QStringLiteral("Daten-Export abgebrochen (") + n +
                            QStringLiteral(")!"));
    else
        ui::showInformation(QStringLiteral("Druck abgebrochen (") + n + QStringLiteral(")!"));
}

}  // namespace vx::printforms
