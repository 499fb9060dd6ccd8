/*
 * Starts print runs for callers outside the driver and tidies up after them. A call passes the
 * busy check, the form table is on the wanted row, the driver runs it, and the per-run settings in
 * the shared engine state are then reset. Callers put their output choices into that state
 * beforehand, so a message that depends on them has to be built before the reset. The form readers
 * at the end turn numeric choice fields into the separator and quote text of an export.
 */
#include "printforms/PrintEntryPoints.h"

#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/PrintDriver.h"
#include "printforms/engine/EngineState.h"

namespace vx::printforms {

namespace {

int printEntryPointsNumber(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

}  // namespace

PrintEntryPoints::PrintEntryPoints(EngineState& engine, db::Table& formulare, PrintDriver& driver,
                                   EntryHooks hooks)
    : engine_(engine), form_(formulare), driver_(driver), hooks_(std::move(hooks)) {}

bool PrintEntryPoints::run(int slot, bool piecewise) {
    // A caller reached from inside a run (the message loop runs between records) must wait.
    if (busy_)
        return false;
    // Set around the driver call alone, so a nested call made while the driver works returns at
    // the check above.
    busy_ = true;
    const bool result = driver_.PrintFormular(slot, piecewise);
    busy_ = false;
    return result;
}

bool PrintEntryPoints::PrintCurrentForm(int slot, bool piecewise) {
    // Tested here as well as in run(): a nested call must neither change the table number nor
    // reset the settings the outer run is still using.
    if (busy_)
        return false;
    engine_.FormTableNumber = printEntryPointsNumber(form_, "TabellenNummer");
    const bool result = run(slot, piecewise);
    // A document export keeps its settings for the next document of the same batch.
    ResetFormularOutput(printEntryPointsNumber(form_, "TypID") == 1 &&
                        printEntryPointsNumber(form_, "DateiAusgabe") == 1);
    return result;
}

void PrintEntryPoints::PrintFormularListe(int tableNumber, int slot, const QString& key) {
    if (busy_)
        return;
    // A missing hook counts as 0, no list printer; that matters just for slot 0, since another
    // slot names its own target.
    const int listenDrucker = hooks_.listenDrucker ? hooks_.listenDrucker() : 0;
    if (slot == 0 && listenDrucker == 0) {
        ui::showError(
            QStringLiteral("In den Einstellungen ist kein Standard-Listendrucker definiert!"));
        return;
    }
    engine_.FormTableNumber = tableNumber;
    // Besides checking that the form exists, this puts the table on its row, which is the form the
    // driver then runs.
    if (!form_.findKey({key})) {
        ui::showError(QStringLiteral("Formular \"") + key + QStringLiteral("\" nicht gefunden!"));
        return;
    }
    if (printEntryPointsNumber(form_, "TypID") != 3) {
        ui::showError(QStringLiteral("Das Formular \"") + key +
                      QStringLiteral("\" ist nicht als Liste definiert!"));
        return;
    }
    // Slots 8 and 9 also select the channel mode; with another slot the mode stays as the caller
    // left it.
    if (slot == 8)
        engine_.Ausgabe = AusgabeModus::Pdf;
    else if (slot == 9)
        engine_.Ausgabe = AusgabeModus::Fax;
    // Slot 0 is replaced here: with list printer 3 set, the driver gets 3.
    const bool result = run(slot == 0 ? listenDrucker : slot, false);
    // PDF and fax runs end without a message from here, and so does a failed run.
    if (result && engine_.Ausgabe == AusgabeModus::Drucker) {
        if (engine_.TextFileMode) {
            QString file = hooks_.savedFileName ? hooks_.savedFileName() : QString();
            // Doubles each ampersand, so A&B.txt is passed on as A&&B.txt, the usual escape where
            // a single & marks a shortcut key.
            file.replace(u'&', QStringLiteral("&&"));
            ui::showInformation(QStringLiteral("Ausgabe in \"") + file +
                                QStringLiteral("\" beendet!"));
        } else {
            ui::showInformation(OutputEndedText(engine_));
        }
    }
    // Must follow the messages, because it clears the mode and the text-file flag they are chosen
    // by.
    ResetFormularOutput(false);
}

void PrintEntryPoints::ResetFormularOutput(bool keepChannel) {
    // The qualification is needed: inside the class the plain name finds this one-argument member
    // and hides the free function.
    printforms::ResetFormularOutput(engine_, keepChannel);
}

QString OutputEndedText(const EngineState& engine) {
    if (engine.OpenJobSlot > 0)
        return QStringLiteral(
            "Die Ausgabe wartet im offenen Druckjob; er wird über \"aktiven "
            "Druckjob beenden\" gedruckt.");
    return QStringLiteral("Ausgabe beendet!");
}

void ResetFormularOutput(EngineState& engine, bool keepChannel) {
    if (!keepChannel) {
        engine.Ausgabe = AusgabeModus::Drucker;
        engine.FaxNummer.clear();
        engine.FaxNummerBekannt = false;
        engine.AdressZeilenGeladen = false;
        engine.AGBMitschicken = false;
        engine.BelegDateienMitschicken = false;
        engine.ArtikelDateienMitschicken = false;
        engine.DunningListMode = false;
        engine.StartAtCurrent = false;
        engine.ManualChoices = {};
    }
    // These four go back even between the documents of a batch, so they have to be set again
    // before each run that needs them.
    engine.ChequeAmount = 0;
    engine.ImportMode = false;
    engine.TextFileMode = false;
    engine.OutputSuppressed = false;
}

QString FormularSeparatorText(db::Table& form, bool forTextFile) {
    switch (printEntryPointsNumber(form, "PosDruckenBis")) {
        case 1:
            return forTextFile ? QStringLiteral("\t") : QStringLiteral("{A9}");
        case 2:
            return QStringLiteral(";");
        case 3:
            return QStringLiteral(",");
        default: {
            const db::Field& tab = form.fieldByName(QStringLiteral("TabText1"));
            // Kept one character long: callers cut and compare by length.
            return tab.isNull() ? QString(QChar(0)) : tab.asString().left(1);
        }
    }
}

QString FormularQuoteText(db::Table& form) {
    return FormularQuoteText(printEntryPointsNumber(form, "PosZusammenhalten"),
                             form.fieldByName(QStringLiteral("TabText2")).asString());
}

QString FormularQuoteText(int posZusammenhalten, const QString& tabText2) {
    switch (posZusammenhalten) {
        case 1:
            return {};
        case 2:
            return QStringLiteral("\"");
        case 3:
            return QStringLiteral("'");
        default:
            // A longer TabText2 is cut to its first character, and an empty one means no quotes.
            return tabText2.left(1);
    }
}

}  // namespace vx::printforms
