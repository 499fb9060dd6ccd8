#include "printforms/PrintDriver.h"

#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/Formulartyp.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/OutputChannel.h"

#include <exception>

namespace vx::printforms {

namespace {

int number(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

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
    run_ = RunState();
    // Another workstation may have changed the form.
    form_.refreshRecord();
    if (form_.fieldByName(QStringLiteral("Formular")).asString().isEmpty()) {
        ui::showError(QStringLiteral("Das Formular ist leer!"));
        return false;
    }
    run_.FormType = number(form_, "TypID");
    if (!engine_.TestPrint && (piecewise || run_.FormType == 4 || run_.FormType == 13))
        return false;  // printed piece by piece: not built yet
    run_.Result = singleRun(slot, fromDefinition);
    return run_.Result;
}

void PrintDriver::runBody(BodyContext& context) {
    const int typ = run_.FormType;
    const FormBody* body = typ == 13 ? nullptr : bodies_.find(typ);
    if (typ < 1 || typ > FormulartypMax || !body) {
        ui::showError(QStringLiteral("Unbekannter Formulartyp!"));
        engine_.Running = false;
        return;
    }
    (*body)(context);
}

bool PrintDriver::singleRun(int slot, bool fromDefinition) {
    const bool keepOpen = engine_.KeepJobOpen;
    if (engine_.OpenJobSlot == 0 && channel_.busy(engine_))
        return false;
    const int typ = run_.FormType;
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
    else if (number(form_, "DateiAusgabe") == 1)
        run_.OperationWord = QStringLiteral("Export");

    bool landscape = number(form_, "Ausrichtung") == 1;
    // Only a print definition's own position may turn the page; elsewhere its record is stale.
    if (fromDefinition && !engine_.TestPrint && (typ == 1 || typ == 2 || typ == 9) &&
        hooks_.andereAusrichtung && hooks_.andereAusrichtung())
        landscape = !landscape;

    const auto cleanUp = [this] {
        engine_.PresetOutputFile.clear();
        engine_.PresetOverwrite = false;
    };
    // What the job kept open held before this run, to come back to when the run fails.
    const bool jobDirty = engine_.OpenJobSlot > 0 && engine_.PageDirty;
    if (!channel_.start(engine_, slot, run_.JobTitle, landscape)) {
        cleanUp();
        return false;
    }
    if (engine_.OpenJobSlot > 0)
        channel_.newPage(engine_);
    run_.DriverStep = 0;
    engine_.ErrorContext.clear();
    engine_.CurrentArea = 0;

    BodyContext context{engine_, run_, form_, channel_, slot};
    try {
        if (hooks_.prepareRun)
            hooks_.prepareRun(context);
        if (engine_.Running)
            runBody(context);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Fehler beim ") + run_.OperationWord +
                      QStringLiteral(" an Position ") + QString::number(run_.DriverStep) +
                      QStringLiteral("!\n") + engine_.ErrorContext + u'\n' +
                      QString::fromLocal8Bit(e.what()));
        engine_.Running = false;
    }

    const bool result = run_.ForceSuccess || engine_.Running;
    if (!engine_.Running || engine_.FormularDebugger || engine_.TraceUsed)
        engine_.PageDirty = false;
    else if (!engine_.PageDirty)
        ui::showInformation(QStringLiteral("Keine Daten zum Drucken vorhanden!"));

    if (keepOpen) {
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

void PrintDriver::endMessages() {
    if (!engine_.RunMessage.isEmpty())
        ui::showInformation(lineBreaks(engine_.RunMessage));
    if (engine_.Running || engine_.OutputSuppressed)
        return;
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
